// SPDX-License-Identifier: MIT
#include "shell/ResultsLog.h"

#include "core/LogCodec.h"
#include "shell/LogEditor.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace zumetra {
namespace {

// One character of `text` at `i`, advancing past it; a lone surrogate gives 0, which no file
// can carry.
char32_t nextCharacter(const QString& text, qsizetype& i) {
    const QChar c = text.at(i++);
    if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i++));
    return c.isSurrogate() ? 0 : c.unicode();
}

// The document's own line ends are kept; a save writes them as CR LF.
bool isKept(char32_t c) {
    return isLogCharacter(c) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

QString keepLogCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        if (isKept(nextCharacter(text, i)))
            kept.append(QStringView(text).mid(start, i - start));
        else
            kept.append(QLatin1Char('?'));
    }
    return kept;
}

} // namespace

ResultsLog::ResultsLog(LogEditor* memo, const LogActions& actions, UserMessages* messages,
                       QObject* parent)
    : QObject(parent), memo_(memo), actions_(actions), messages_(messages) {
    watchDocument();
    connect(memo_, &LogEditor::capacityExceeded, this,
            [this] { messages_->reportError(logCapacityError); });
    memo_->installEventFilter(this);
    updateActions();
}

void ResultsLog::watchDocument() {
    const QTextDocument* document = memo_->document();
    connect(document, &QTextDocument::contentsChange, this, &ResultsLog::noteContentsChange);
    connect(document, &QTextDocument::contentsChanged, this, &ResultsLog::contentsChanged);
}

QString ResultsLog::logText() const {
    // Raw, because toPlainText() would turn no-break spaces into blanks.
    // One pass: QString::replace with a longer text is far from linear on a 20 MB log.
    const QString raw = memo_->document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 8);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += QLatin1String("\r\n");
        else
            text += c;
    }
    return text;
}

// The file's bytes straight from the document, in one pass: a detour through UTF-8 would
// triple the time a large log takes to save.
QByteArray ResultsLog::logBytes() const {
    const QString raw = memo_->document()->toRawText();
    QByteArray bytes;
    bytes.reserve(raw.size() + raw.size() / 8);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            bytes += "\r\n";
        } else if (c.isHighSurrogate() && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate()) {
            bytes += '?';
            ++i;
        } else {
            bytes += encodeLogCharacter(c.unicode());
        }
    }
    return bytes;
}

void ResultsLog::appendLogLine(const QString& line) {
    QTextCursor end(memo_->document());
    end.movePosition(QTextCursor::End);
    if (!fitsAfterInsert(*memo_->document(), end, line)) {
        messages_->reportError(logCapacityError);
        return;
    }
    const QTextCursor user = memo_->textCursor();
    const int anchor = user.anchor();
    const int position = user.position();
    QScrollBar* horizontal = memo_->horizontalScrollBar();
    QScrollBar* vertical = memo_->verticalScrollBar();
    const int horizontalValue = horizontal->value();
    const int verticalValue = vertical->value();

    // An undo step of its own, never merged with the user's typing before it.
    end.beginEditBlock();
    end.insertText(keepLogCharacters(line));
    end.endEditBlock();

    // A cursor standing at the very end travels with the inserted text; put it back.
    const QTextCursor moved = memo_->textCursor();
    if (moved.anchor() != anchor || moved.position() != position) {
        QTextCursor restored = moved;
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        memo_->setTextCursor(restored);
    }
    horizontal->setValue(horizontalValue);
    vertical->setValue(verticalValue);
}

bool ResultsLog::mayClose() {
    return !logModified_ || askSaveChanges();
}

void ResultsLog::open() {
    if (logModified_ && !askSaveChanges())
        return;
    const QString fileName = messages_->chooseOpenFile();
    if (!fileName.isEmpty())
        openLogFile(fileName);
}

void ResultsLog::openLogFile(const QString& fileName) {
    Result<LogFileContents, QString> read = readLogFile(fileName);
    if (!read) {
        messages_->reportError(read.error());
        return;
    }
    LogFileContents& contents = read.value();
    if (contents.text != logText()) {
        // A new document: its undo history does not reach back into the old text.
        if (!replaceDocument(contents.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))
            return;
        markModified();
    }
    logFileName_ = fileName;
    fileStamp_ = contents.stamp;
    logModified_ = false;
}

// A large file takes seconds to lay out: the new document is built aside, in steps the user
// may cancel, and takes the old one's place only when it is whole.
bool ResultsLog::replaceDocument(const QString& text) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDefaultFont(memo_->font());
    document->setUndoRedoEnabled(false);
    constexpr qsizetype step = qsizetype{1} << 18;
    QTextCursor cursor(document.get());
    if (!messages_->progress(0, text.size()))
        return false;
    for (qsizetype done = 0; done < text.size();) {
        // Whole lines only: a line continued by the next step would be laid out again.
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), done + step);
        const qsizetype end = lineEnd < 0 ? text.size() : lineEnd + 1;
        cursor.insertText(text.mid(done, end - done));
        done = end;
        if (!messages_->progress(done, text.size()))
            return false;
    }
    document->setUndoRedoEnabled(true);

    // The editor deletes only a document of its own when it takes another.
    const QPointer<QTextDocument> old = memo_->document();
    document->setParent(memo_);
    memo_->setDocument(document.release());
    delete old.data();
    watchDocument();
    return true;
}

void ResultsLog::save() {
    if (logModified_)
        saveLog();
}

void ResultsLog::saveAs() {
    saveLogAs();
}

bool ResultsLog::askSaveChanges() {
    const QString question = QStringLiteral("Aktuálny dokument ") + logFileName_ +
                             QStringLiteral(" bol zmenený. Chcete uložiť tieto zmeny?");
    switch (messages_->askSaveChanges(question)) {
    case UserMessages::Answer::Yes:
        return saveLog();
    case UserMessages::Answer::No:
        return true;
    case UserMessages::Answer::Cancel:
        break;
    }
    return false;
}

bool ResultsLog::saveLog() {
    if (logFileName_.isEmpty())
        return saveLogAs();
    return writeLog(logFileName_);
}

bool ResultsLog::saveLogAs() {
    const QString fileName = messages_->chooseSaveFile(logFileName_);
    if (fileName.isEmpty())
        return false;
    if (fileName != logFileName_)
        fileStamp_.reset();
    logFileName_ = fileName;
    return writeLog(fileName);
}

// Two windows on one log file would otherwise each drop the other's lines in turn.
bool ResultsLog::mayOverwrite(const QString& fileName) {
    if (!fileStamp_)
        return true;
    const std::optional<FileStamp> now = stampOf(fileName);
    if (!now || *now == *fileStamp_)
        return true;
    return messages_->askOverwrite(
        QStringLiteral("Súbor ") + fileName +
        QStringLiteral(" bol medzičasom zmenený iným programom. Chcete ho prepísať?"));
}

bool ResultsLog::writeLog(const QString& fileName) {
    if (!mayOverwrite(fileName))
        return false;
    const Result<void, QString> written = writeLogFile(fileName, logBytes());
    if (!written) {
        messages_->reportError(written.error());
        return false;
    }
    fileStamp_ = stampOf(fileName);
    logModified_ = false;
    return true;
}

void ResultsLog::markModified() {
    logModified_ = true;
    everChanged_ = true;
    updateActions();
}

// The one place that decides whether the entries that need a changed log are enabled.
void ResultsLog::updateActions() {
    for (QAction* action : {actions_.saveAction, actions_.saveAsAction, actions_.printSetupAction,
                            actions_.printAction})
        action->setEnabled(everChanged_);
}

// What a file cannot carry becomes "?" as it enters the log, so a save writes what the user
// sees. QPlainTextEdit offers no hook before an insertion (insertFromMimeData needs a
// subclass, and the window owns a plain one), so typed keys are rewritten on their way in,
// and anything else (paste, drop, input methods) is mended right after the edit, joined to the
// edit's own undo step, so one undo takes back both.
bool ResultsLog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString kept = keepLogCharacters(key->text());
        if (kept != key->text()) {
            // A single typed character is no edit block, so it could not be joined later.
            QKeyEvent replacement(QEvent::KeyPress, key->key(), key->modifiers(),
                                  key->nativeScanCode(), key->nativeVirtualKey(),
                                  key->nativeModifiers(), kept, key->isAutoRepeat(),
                                  static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(memo_, &replacement);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ResultsLog::noteContentsChange(int position, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    const int to = position + added;
    pendingFrom_ = pendingFrom_ < 0 ? position : std::min(pendingFrom_, position);
    pendingTo_ = std::max(pendingTo_, to);
}

// Runs after the document has finished the edit, where changing it again is safe.
void ResultsLog::contentsChanged() {
    if (cleaning_ || pendingFrom_ < 0)
        return;
    const int from = pendingFrom_;
    const int to = pendingTo_;
    replaceForeignCharacters(from, to);
    pendingFrom_ = -1;
    pendingTo_ = -1;
    markModified();
}

void ResultsLog::replaceForeignCharacters(int from, int to) {
    QTextDocument* document = memo_->document();
    to = std::min(to, document->characterCount() - 1);
    if (from >= to)
        return;
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    QList<std::pair<int, int>> foreign; // position, length
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        if (!isKept(nextCharacter(text, i)))
            foreign.append({from + static_cast<int>(start), static_cast<int>(i - start)});
    }
    if (foreign.isEmpty())
        return;

    const QScopedValueRollback guard(cleaning_, true);
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (auto it = foreign.crbegin(); it != foreign.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
}

} // namespace zumetra
