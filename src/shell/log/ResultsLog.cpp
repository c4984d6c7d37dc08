// SPDX-License-Identifier: MIT
#include "shell/log/ResultsLog.h"

#include "core/LineEnds.h"
#include "shell/log/LogEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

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
    const QString carried = logCharacters(line) + QLatin1Char('\n');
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
    const QString fileName = messages_->chooseOpenFile(logFileName_);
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
    emit opened(fileName);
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

bool ResultsLog::save() {
    return !logModified() || saveLog();
}

bool ResultsLog::saveAs() {
    return saveLogAs();
}

bool ResultsLog::askSaveChanges() {
    const QString question = QStringLiteral("Aktuálny dokument ") +
                             QDir::toNativeSeparators(logFileName_) +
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
    const std::optional<Expectation> expected = replaceable(logFileName_);
    return expected && writeLog(logFileName_, *expected);
}

// The dialog asks nothing before replacing a file: another file than the log's own is asked
// about here, and "Nie" goes back to the dialog.
bool ResultsLog::saveLogAs() {
    QString proposed = logFileName_;
    for (;;) {
        const QString fileName = messages_->chooseSaveFile(proposed);
        if (fileName.isEmpty())
            return false;
        if (isLogsOwnFile(fileName)) {
            logFileName_ = fileName;
            const std::optional<Expectation> expected = replaceable(fileName);
            return expected && writeLog(fileName, *expected);
        }
        if (saveWouldReplace(fileName) && !mayReplace(fileName)) {
            proposed = fileName;
            continue;
        }
        // The file the user agreed to replace, as it was then.
        const std::optional<FileStamp> agreed = stampOf(fileName);
        fileStamp_.reset();
        logFileName_ = fileName;
        return writeLog(fileName, agreed ? Expectation{Expectation::Kind::TheFile, *agreed}
                                         : Expectation{Expectation::Kind::NoFile, {}});
    }
}

bool ResultsLog::isLogsOwnFile(const QString& fileName) const {
    return !logFileName_.isEmpty() &&
           (fileName == logFileName_ || QFileInfo(fileName) == QFileInfo(logFileName_));
}

bool ResultsLog::mayReplace(const QString& fileName) {
    return messages_->askOverwrite(QStringLiteral("Súbor „%1“ už existuje. Chcete ho nahradiť?")
                                       .arg(QDir::toNativeSeparators(fileName)));
}

std::optional<Expectation> ResultsLog::replaceable(const QString& fileName) {
    const std::optional<FileStamp> now = stampOf(fileName);
    if (!now)
        return Expectation{Expectation::Kind::NoFile, {}};
    const Expectation thisFile{Expectation::Kind::TheFile, *now};
    // Not a file a save replaces: the write refuses it with its reason.
    if (!saveWouldReplace(fileName) || (fileStamp_ && *fileStamp_ == *now))
        return thisFile;
    // Two windows on one log file would otherwise each drop the other's lines in turn.
    const bool replace =
        fileStamp_ ? messages_->askOverwrite(QStringLiteral("Súbor „%1“ medzičasom zmenil iný "
                                                            "program. Chcete ho napriek tomu "
                                                            "prepísať?")
                                                 .arg(QDir::toNativeSeparators(fileName)))
                   : mayReplace(fileName);
    if (!replace)
        return std::nullopt;
    return thisFile;
}

bool ResultsLog::writeLog(const QString& fileName, Expectation expected) {
    // Another program may take the name or change the file while this one writes: the user
    // decides again about what is there now. A program that keeps doing it gets an error report
    // in the end, where no question would have come.
    constexpr int lastRound = 8;
    for (int round = 0;; ++round) {
        emit aboutToSave(fileName);
        const Result<void, LogWriteFailure> written =
            writeLogBytes(fileName, encoded_.bytesOf(*document_), expected);
        if (written)
            break;
        if (!written.error().changedMeanwhile || round == lastRound) {
            messages_->reportError(written.error().message);
            return false;
        }
        const std::optional<Expectation> again = replaceable(fileName);
        if (!again)
            return false;
        expected = *again;
    }
    fileStamp_ = stampOf(fileName);
    markSaved();
    emit saved(fileName);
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

void ResultsLog::noteContentsChange(int, int removed, int added) {
    textChanged_ = textChanged_ || removed != 0 || added != 0;
}

// Runs after the document has finished the edit. A change of format alone is no change.
void ResultsLog::contentsChanged() {
    if (!std::exchange(textChanged_, false))
        return;
    markModified();
}

} // namespace zumetra
