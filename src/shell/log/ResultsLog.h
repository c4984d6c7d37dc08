// SPDX-License-Identifier: MIT
// The results log as a document: Memo1's text with its file name and modified state, save,
// save as, open and the save question before the text is lost. The main window connects its
// entries to open/save/saveAs, enables them from stateChanged(), calls mayClose() from
// closeEvent and hands computed lines to appendLogLine.
#pragma once

#include "shell/dialogs/UserMessages.h"
#include "shell/log/EncodedLog.h"
#include "shell/log/LogFile.h"

#include <QObject>
#include <QString>
#include <optional>

class QTextDocument;

namespace zumetra {

class LogEditor;

// A document's own line ends as LF, the one line end a file carries.
QString withLf(QString text);

class ResultsLog : public QObject {
    Q_OBJECT

public:
    // `memo` belongs to the window; `messages` must outlive this object.
    ResultsLog(LogEditor* memo, UserMessages* messages, QObject* parent = nullptr);

    const QString& logFileName() const { return logFileName_; }
    // Changed since it was last opened or saved; the document's own flag.
    bool logModified() const;
    // Changed at all since the program started: what saving and printing need.
    bool everChanged() const { return everChanged_; }
    const std::optional<FileStamp>& fileStamp() const { return fileStamp_; }
    // The text a save writes, with LF line ends.
    QString text() const;
    // The text as the document holds it, with its own line ends: quicker to take than text().
    QString rawText() const;
    // `length` characters from `position` of rawText(), taken without the rest.
    QString rawText(int position, int length) const;
    int rawTextLength() const;

    // Appends at the end of the text; the user's cursor, selection, view and undo stay.
    void appendLogLine(const QString& line);
    // Whether the main window may close; asks first when the log is modified.
    bool mayClose();

    void open();
    // Reads `fileName` into the log as the open entry does after its dialog; a failure is
    // reported and changes nothing.
    void openLogFile(const QString& fileName);
    // The file named at start, after a log taken back from a recovery copy: that log is kept
    // when it belongs to the file, and asked about before the file replaces it otherwise.
    void openStartFile(const QString& fileName);
    // The entries' save and save as; false when the log did not get into a file (cancelled,
    // kept another program's file, failed). Save writes only a modified log.
    bool save();
    bool saveAs();
    // Puts back a log that was never saved: `text`, modified, belonging to `fileName` as it
    // was at `stamp`. False when the user cancels a long load.
    bool restoreLog(const QString& text, const QString& fileName,
                    const std::optional<FileStamp>& stamp);

signals:
    // The text changed, or the log became unmodified: logModified() or everChanged() may differ.
    void stateChanged();
    // The log was written to `fileName`, or read from it.
    void saved(const QString& fileName);
    void opened(const QString& fileName);
    // The document's own report of each edit, as QTextDocument::contentsChange gives it.
    void textChanged(int position, int removed, int added);
    // Right before the log's text replaces `fileName`, in each attempt: a slot runs before the
    // file changes.
    void aboutToSave(const QString& fileName);

private:
    void markModified();
    void markSaved();
    void watchDocument();
    bool replaceDocument(const QString& text);
    void noteContentsChange(int position, int removed, int added);
    void contentsChanged();
    bool askSaveChanges();
    bool saveLog();
    bool saveLogAs();
    // What a save may replace at `fileName`. Any file there but the one this log last read or
    // wrote is asked about; none when the user keeps it.
    std::optional<Expectation> replaceable(const QString& fileName);
    bool writeLog(const QString& fileName, Expectation expected);
    bool isLogsOwnFile(const QString& fileName) const;
    // Whether the user lets a save replace the existing file `fileName`, not the log's own.
    bool mayReplace(const QString& fileName);

    LogEditor* memo_;
    // The log's text; while a file is being read into the editor, still the one before it.
    QTextDocument* document_ = nullptr;
    UserMessages* messages_;
    QString logFileName_;
    // The file as this log last read or wrote it; none while this program has not, as after a
    // failed save as: a file there then is another program's.
    std::optional<FileStamp> fileStamp_;
    bool everChanged_ = false;
    // The edit under way changed characters, not only their format.
    bool textChanged_ = false;
    EncodedLog encoded_;
};

} // namespace zumetra
