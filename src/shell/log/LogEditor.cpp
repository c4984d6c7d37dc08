// SPDX-License-Identifier: MIT
#include "shell/log/LogEditor.h"

#include "core/LineEnds.h"
#include "core/LogCodec.h"
#include "shell/Utf16.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <utility>

namespace zumetra {
namespace {

// What inserted text may end its lines in: the document's own line ends, and a CR alone or before
// LF, as in a file, which the document takes as a line end too.
bool endsInsertedLine(QChar c) {
    return isLineEnd(c.unicode()) || c == QLatin1Char('\r');
}

bool isDigit(QStringView line, qsizetype at) {
    return at >= 0 && at < line.size() && line.at(at).unicode() >= '0' &&
           line.at(at).unicode() <= '9';
}

// A sign or a point opens a number only where it stands apart from a word or a number before
// it: "1-2" is two numbers, "1.2.3" holds no ".3".
bool standsApart(QStringView line, qsizetype at) {
    return at == 0 || !(line.at(at - 1).isLetterOrNumber() || line.at(at - 1) == QLatin1Char('.'));
}

bool opensFraction(QStringView line, qsizetype at) {
    return at < line.size() && line.at(at) == QLatin1Char('.') && isDigit(line, at + 1);
}

// Where the number that opens at `at` ends, or `at` when none opens there.
qsizetype numberEnd(QStringView line, qsizetype at) {
    qsizetype end = at;
    if (line.at(end) == QLatin1Char('+') || line.at(end) == QLatin1Char('-')) {
        if (!standsApart(line, end) || !(isDigit(line, end + 1) || opensFraction(line, end + 1)))
            return at;
        ++end;
    } else if (line.at(end) == QLatin1Char('.')) {
        if (!standsApart(line, end) || !opensFraction(line, end))
            return at;
    } else if (!isDigit(line, end)) {
        return at;
    }
    while (isDigit(line, end))
        ++end;
    if (opensFraction(line, end)) {
        ++end;
        while (isDigit(line, end))
            ++end;
    }
    if (end < line.size() &&
        (line.at(end) == QLatin1Char('E') || line.at(end) == QLatin1Char('e'))) {
        qsizetype exponent = end + 1;
        if (exponent < line.size() &&
            (line.at(exponent) == QLatin1Char('+') || line.at(exponent) == QLatin1Char('-')))
            ++exponent;
        if (isDigit(line, exponent)) {
            while (isDigit(line, exponent))
                ++exponent;
            end = exponent;
        }
    }
    return end;
}

// The number in `line` that holds all of [start, end): an optional sign, digits with a point
// between them, an optional exponent ("-455.8", "2.77778E-7"), as its half-open range; none when
// no number holds it whole.
std::optional<std::pair<qsizetype, qsizetype>> numberAround(QStringView line, qsizetype start,
                                                            qsizetype end) {
    for (qsizetype at = 0; at < line.size() && at <= start;) {
        const qsizetype numberStop = numberEnd(line, at);
        if (numberStop == at) {
            ++at;
            continue;
        }
        if (start >= at && end <= numberStop)
            return std::pair{at, numberStop};
        at = numberStop;
    }
    return std::nullopt;
}

} // namespace

// So that a save writes what the user sees.
QString logCharacters(const QString& text) {
    return QString::fromStdU16String(toLogCharacters(utf16(text)));
}

bool fitsAfterInsert(const QTextDocument& document, const QTextCursor& cursor, QStringView text,
                     const LogLimits& limits) {
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextBlock first = document.findBlock(start);
    const QTextBlock last = document.findBlock(end);
    // In the file a line end is two bytes, CR LF; the document holds one separator.
    const qint64 oldBytes = document.characterCount() - 1 + document.blockCount() - 1;
    const qint64 removedEnds = last.blockNumber() - first.blockNumber();
    qint64 bytes = oldBytes - (end - start) - removedEnds;
    qint64 lines = document.blockCount() - removedEnds;

    // The inserted text's lines; its first joins the line before the cursor, its last the rest
    // of the line after the selection.
    qint64 line = start - first.position();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (endsInsertedLine(c)) {
            // Inserted, CR LF is one line end, as in a file.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (line > limits.lineLength)
                return false;
            line = 0;
            bytes += 2;
            ++lines;
        } else {
            ++line;
            ++bytes;
        }
    }
    line += last.position() + last.length() - 1 - end;
    return line <= limits.lineLength && lines <= limits.lines && bytes <= limits.bytes;
}

LogEditor::LogEditor(QWidget* parent) : QPlainTextEdit(parent) {
    keepUnshaped();
}

// A key typed into a line is followed by shaping the whole line again: with thousands of
// characters that took milliseconds. The log's scripts need no shaping (no kerning or
// ligatures); any font it is given, as from the font dialog, keeps it off.
void LogEditor::keepUnshaped() {
    QFont unshaped = font();
    if (unshaped.styleStrategy() & QFont::PreferNoShaping)
        return;
    unshaped.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(unshaped.styleStrategy() | QFont::PreferNoShaping));
    setFont(unshaped);
}

void LogEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        keepUnshaped();
    QPlainTextEdit::changeEvent(event);
}

// Qt 6.4 crashes pasting from a clipboard or selection that holds no data at all, as after a
// fresh login; what holds no text has nothing for a plain text log anyway.
bool LogEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void LogEditor::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText())
        return;
    const QString text = logCharacters(source->text());
    if (!fitsAfterInsert(*document(), textCursor(), text)) {
        emit capacityExceeded();
        return;
    }
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

// A typed key is rewritten on its way in, never mended after: a run of typing stays one undo
// step.
void LogEditor::keyPressEvent(QKeyEvent* event) {
    const QString text = logCharacters(event->text());
    const bool inserts = !text.isEmpty() &&
                         (text.at(0).isPrint() || endsInsertedLine(text.at(0)) ||
                          (text.at(0) == QLatin1Char('\t') && !tabChangesFocus())) &&
                         !isReadOnly() && !(event->modifiers() & Qt::ControlModifier);
    if (inserts && !fitsAfterInsert(*document(), textCursor(), text)) {
        event->accept();
        emit capacityExceeded();
        return;
    }
    if (text == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent key(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                  static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&key);
    event->setAccepted(key.isAccepted());
}

void LogEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    QTextCursor word = textCursor();
    if (!word.hasSelection())
        return;
    const QTextBlock block = document()->findBlock(word.selectionStart());
    if (block != document()->findBlock(word.selectionEnd()))
        return;
    const auto number = numberAround(block.text(), word.selectionStart() - block.position(),
                                     word.selectionEnd() - block.position());
    if (!number)
        return;
    word.setPosition(block.position() + number->first);
    word.setPosition(block.position() + number->second, QTextCursor::KeepAnchor);
    setTextCursor(word);
}

void LogEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString text = logCharacters(event->commitString());
    if (!text.isEmpty() && !fitsAfterInsert(*document(), textCursor(), text)) {
        event->accept();
        emit capacityExceeded();
        return;
    }
    if (text == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent committed(event->preeditString(), event->attributes());
    committed.setCommitString(text, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&committed);
    event->setAccepted(committed.isAccepted());
}

} // namespace zumetra
