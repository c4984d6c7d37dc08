// SPDX-License-Identifier: MIT
// The results log as a document: Memo1 with its file name and modified flag, save, save as,
// open, the save question before the text is lost, and the enabled state of the log entries.
// The main window connects its entries to open/save/saveAs, calls mayClose() from closeEvent
// and hands computed lines to appendLogLine.
#pragma once

#include "shell/dialogs/UserMessages.h"
#include "shell/log/EncodedLog.h"
#include "shell/log/LogFile.h"

#include <QObject>
#include <QString>
#include <optional>

class QAction;

class QTextDocument;

namespace zumetra {

class LogEditor;

// The main window's menu entries that need a changed log; none may be null.
struct LogActions {
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* printSetupAction;
    QAction* printAction;
};

// A document's own line ends as LF, the one line end a file carries.
QString withLf(QString text);

class ResultsLog : public QObject {
    Q_OBJECT

public:
    // `memo` and the actions belong to the window; `messages` must outlive this object.
    ResultsLog(LogEditor* memo, const LogActions& actions, UserMessages* messages,
               QObject* parent = nullptr);

    const QString& logFileName() const { return logFileName_; }
    bool logModified() const { return logModified_; }
    const std::optional<FileStamp>& fileStamp() const { return fileStamp_; }
    // The text a save writes, with LF line ends.
    QString text() const;
    // The text as the document holds it, with its own line ends: quicker to take than text().
    QString rawText() const;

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
    void save();
    void saveAs();
    bool askSaveChanges();
    bool saveLog();
    bool saveLogAs();
    // Puts back a log that was never saved: `text`, modified, belonging to `fileName` as it
    // was at `stamp`. False when the user cancels a long load.
    bool restoreLog(const QString& text, const QString& fileName,
                    const std::optional<FileStamp>& stamp);

signals:
    // The text changed, or the log became unmodified.
    void stateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markModified();
    void updateActions();
    void watchDocument();
    bool replaceDocument(const QString& text);
    void noteContentsChange(int position, int removed, int added);
    void contentsChanged();
    void replaceForeignCharacters(int from, int to);
    bool writeLog(const QString& fileName);
    bool mayOverwrite(const QString& fileName);

    LogEditor* memo_;
    // The log's text; while a file is being read into the editor, still the one before it.
    QTextDocument* document_ = nullptr;
    LogActions actions_;
    UserMessages* messages_;
    QString logFileName_;
    bool logModified_ = false;
    // The file as this log last read or wrote it.
    std::optional<FileStamp> fileStamp_;
    bool everChanged_ = false;
    int pendingFrom_ = -1;
    int pendingTo_ = -1;
    bool cleaning_ = false;
    EncodedLog encoded_;
};

} // namespace zumetra
