// SPDX-License-Identifier: MIT
#include "shell/log/ResultsLog.h"

#include "core/LineEnds.h"
#include "core/LogCodec.h"
#include "shell/Utf16.h"
#include "shell/log/LogEditor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>
#include <vector>

namespace zumetra {
namespace {

// What a save would replace: a regular file, or a link to one or to nowhere (the save would
// create a file the user never named). Anything else it refuses with an error report.
bool saveWouldReplace(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.isFile() || (info.isSymLink() && !info.exists());
}

} // namespace

// The document's own line ends count as LF, as in a text read from a file and in a recovery
// copy.
QString withLf(QString text) {
    makeLineEndsLf(
        {reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(text.size())});
    return text;
}

ResultsLog::ResultsLog(LogEditor* memo, UserMessages* messages, QObject* parent)
    : QObject(parent), memo_(memo), messages_(messages) {
    watchDocument();
    connect(memo_, &LogEditor::capacityExceeded, this,
            [this] { messages_->reportError(logCapacityError); });
    memo_->installEventFilter(this);
}

bool ResultsLog::logModified() const {
    return document_->isModified();
}

void ResultsLog::watchDocument() {
    document_ = memo_->document();
    encoded_.clear();
    connect(document_, &QTextDocument::contentsChange, this,
            [this](int position) { encoded_.changedFrom(position); });
    connect(document_, &QTextDocument::contentsChange, this, &ResultsLog::noteContentsChange);
    connect(document_, &QTextDocument::contentsChange, this, &ResultsLog::textChanged);
    connect(document_, &QTextDocument::contentsChanged, this, &ResultsLog::contentsChanged);
}

QString ResultsLog::text() const {
    return withLf(rawText());
}

// Raw, because toPlainText() would turn no-break spaces into blanks.
QString ResultsLog::rawText() const {
    return document_->toRawText();
}

QString ResultsLog::rawText(int position, int length) const {
    QTextCursor range(document_);
    range.setPosition(position);
    range.setPosition(position + length, QTextCursor::KeepAnchor);
    return range.selectedText();
}

int ResultsLog::rawTextLength() const {
    return document_->characterCount() - 1;
}

void ResultsLog::appendLogLine(const QString& line) {
    QTextCursor end(memo_->document());
    end.movePosition(QTextCursor::End);
    const QString carried =
        QString::fromStdU16String(toLogCharacters(utf16(line))) + QLatin1Char('\n');
    if (!fitsAfterInsert(*memo_->document(), end, carried)) {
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
    end.insertText(carried);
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
    return !logModified() || askSaveChanges();
}

void ResultsLog::open() {
    if (logModified() && !askSaveChanges())
        return;
    const QString fileName = messages_->chooseOpenFile();
    if (!fileName.isEmpty())
        openLogFile(fileName);
}

void ResultsLog::openLogFile(const QString& fileName) {
    const Result<LogFileContents, QString> read = readLogFile(fileName);
    if (!read) {
        messages_->reportError(read.error());
        return;
    }
    const LogFileContents& contents = read.value();
    if (contents.text != text()) {
        // A new document: its undo history does not reach back into the old text.
        if (!replaceDocument(contents.text))
            return;
        markModified();
    }
    logFileName_ = fileName;
    fileStamp_ = contents.stamp;
    markSaved();
}

void ResultsLog::openStartFile(const QString& fileName) {
    if (logModified()) {
        if (QFileInfo(logFileName_) == QFileInfo(fileName) || !askSaveChanges())
            return;
    }
    openLogFile(fileName);
}

bool ResultsLog::restoreLog(const QString& text, const QString& fileName,
                            const std::optional<FileStamp>& stamp) {
    if (!replaceDocument(text))
        return false;
    logFileName_ = fileName;
    fileStamp_ = stamp;
    markModified();
    return true;
}

// A large file takes seconds to lay out: the text goes into a new document in steps the user
// may cancel, while the old one is kept whole to go back to. The new document is the editor's
// from the start, so the editor lays out only what it shows; taking a full document would make
// it set up a layout for every line. Until the new text is whole, the log is still the old
// document (a recovery copy reads it), and the editor is neither repainted nor told.
bool ResultsLog::replaceDocument(const QString& text) {
    QTextDocument* const old = memo_->document();
    const QTextCursor oldCursor = memo_->textCursor();
    const int horizontalValue = memo_->horizontalScrollBar()->value();
    const int verticalValue = memo_->verticalScrollBar()->value();
    // The editor deletes a document of its own when it takes another.
    old->setParent(memo_);
    auto* document = new QTextDocument(memo_);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(memo_->font());
    document->setUndoRedoEnabled(false);
    memo_->setUpdatesEnabled(false);
    memo_->setDocument(document);

    const auto loaded = [&] {
        // Quiet until whole: the editor would tell a screen reader of every step's text.
        const QSignalBlocker quiet(document);
        constexpr qsizetype step = qsizetype{1} << 18;
        QTextCursor cursor(document);
        if (!messages_->progress(0, text.size()))
            return false;
        for (qsizetype done = 0; done < text.size();) {
            // Whole lines only: a line continued by the next step would be laid out again.
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), done + step);
            const qsizetype end = lineEnd < 0 ? text.size() : lineEnd + 1;
            // The document copies what it is given: a view of the text, not a copy of each step.
            cursor.insertText(QString::fromRawData(text.constData() + done, end - done));
            done = end;
            if (!messages_->progress(done, text.size()))
                return false;
        }
        return true;
    }();

    QTextDocument* const dropped = loaded ? old : document;
    if (!loaded) {
        memo_->setDocument(old);
        memo_->setTextCursor(oldCursor);
        memo_->horizontalScrollBar()->setValue(horizontalValue);
        memo_->verticalScrollBar()->setValue(verticalValue);
    }
    memo_->setUpdatesEnabled(true);
    delete dropped;
    if (!loaded)
        return false;
    document->setUndoRedoEnabled(true);
    watchDocument();
    return true;
}

void ResultsLog::save() {
    if (logModified())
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

// The dialog asks nothing before replacing a file: another file than the log's own is asked
// about here, and "Nie" goes back to the dialog.
bool ResultsLog::saveLogAs() {
    QString proposed = logFileName_;
    for (;;) {
        const QString fileName = messages_->chooseSaveFile(proposed);
        if (fileName.isEmpty())
            return false;
        const bool ownFile = isLogsOwnFile(fileName);
        if (ownFile || !saveWouldReplace(fileName) || mayReplace(fileName)) {
            if (!ownFile)
                fileStamp_.reset();
            logFileName_ = fileName;
            return writeLog(fileName);
        }
        proposed = fileName;
    }
}

bool ResultsLog::isLogsOwnFile(const QString& fileName) const {
    return !logFileName_.isEmpty() &&
           (fileName == logFileName_ || QFileInfo(fileName) == QFileInfo(logFileName_));
}

bool ResultsLog::mayReplace(const QString& fileName) {
    return messages_->askOverwrite(
        QStringLiteral("Súbor „%1“ už existuje. Chcete ho nahradiť?").arg(fileName));
}

// Two windows on one log file would otherwise each drop the other's lines in turn.
bool ResultsLog::mayOverwrite(const QString& fileName) {
    if (!fileStamp_)
        return true;
    const std::optional<FileStamp> now = stampOf(fileName);
    if (!now || *now == *fileStamp_)
        return true;
    return messages_->askOverwrite(
        QStringLiteral("Súbor „%1“ medzičasom zmenil iný program. Chcete ho napriek tomu prepísať?")
            .arg(fileName));
}

bool ResultsLog::writeLog(const QString& fileName) {
    if (!mayOverwrite(fileName))
        return false;
    emit aboutToSave(fileName);
    const Result<void, QString> written = writeLogBytes(fileName, encoded_.bytesOf(*document_));
    if (!written) {
        messages_->reportError(written.error());
        return false;
    }
    fileStamp_ = stampOf(fileName);
    markSaved();
    return true;
}

void ResultsLog::markModified() {
    document_->setModified(true);
    everChanged_ = true;
    emit stateChanged();
}

void ResultsLog::markSaved() {
    document_->setModified(false);
    emit stateChanged();
}

// What a file cannot carry becomes "?" as it enters the log, so a save writes what the user
// sees. Typed keys are rewritten on their way in, so a run of typing stays one undo step;
// anything else (paste, drop, input methods) is mended right after the edit, joined to the
// edit's own undo step, so one undo takes back both.
bool ResultsLog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString kept = QString::fromStdU16String(toLogCharacters(utf16(key->text())));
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
    const std::vector<UncarriedCharacter> foreign = uncarriedCharacters(utf16(text));
    if (foreign.empty())
        return;

    const QScopedValueRollback guard(cleaning_, true);
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (auto it = foreign.crbegin(); it != foreign.crend(); ++it) {
        const int position = from + static_cast<int>(it->position);
        cursor.setPosition(position);
        cursor.setPosition(position + static_cast<int>(it->length), QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
}

} // namespace zumetra
