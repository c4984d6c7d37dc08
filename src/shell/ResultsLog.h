// SPDX-License-Identifier: MIT
// The results log as a document: Memo1 with its file name and modified flag, save, save as,
// open, the save question before the text is lost, and the enabled state of the log entries.
//
// The main window wires it once:
//   dialogs_ = std::make_unique<zumetra::TQtLogDialogs>(this);
//   log_ = new zumetra::TResultsLog(Memo1, {Open1, Save1, SaveAs1, PrintSetup1, Print1},
//                                   dialogs_.get(), this);
// and calls log_->FormCloseQuery() from closeEvent (ignore the event when it returns false);
// converter windows call log_->AppendLogLine(line). The menu entries are connected here.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QByteArray;
class QPlainTextEdit;
class QWidget;

namespace zumetra {

// Everything the log asks of the user, so tests can answer without modal boxes.
class TLogDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~TLogDialogs() = default;
    virtual Answer AskSaveChanges(const QString& question) = 0;
    // The chosen file's full name; empty when the user cancels.
    virtual QString ChooseSaveFile(const QString& proposed) = 0;
    virtual QString ChooseOpenFile() = 0;
    virtual void ReportError(const QString& message) = 0;
};

// The real boxes: the "Uložiť" question, the file dialogs on "*.txt" and the error report.
class TQtLogDialogs : public TLogDialogs {
public:
    explicit TQtLogDialogs(QWidget* parent) : parent_(parent) {}

    Answer AskSaveChanges(const QString& question) override;
    QString ChooseSaveFile(const QString& proposed) override;
    QString ChooseOpenFile() override;
    void ReportError(const QString& message) override;

private:
    QWidget* parent_;
};

// The main window's menu entries the log drives; none may be null.
struct TLogActions {
    QAction* Open1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* PrintSetup1;
    QAction* Print1;
};

// The most characters the log takes from a file.
inline constexpr qint64 LogCapacity = qint64{64} * 1024 * 1024;

// A log file read whole, or the error report's message.
struct TLogFileRead {
    QString text; // CR LF line ends
    QString error;
};
TLogFileRead ReadLogFile(const QString& fileName, qint64 capacity = LogCapacity);

// Replaces the file by `bytes` or leaves it as it was; the error report's message, or empty.
QString WriteLogFile(const QString& fileName, const QByteArray& bytes);

class TResultsLog : public QObject {
    Q_OBJECT

public:
    // `memo` and the actions belong to the window; `dialogs` must outlive this object.
    TResultsLog(QPlainTextEdit* memo, const TLogActions& actions, TLogDialogs* dialogs,
                QObject* parent = nullptr);

    const QString& LogFileName() const { return logFileName_; }
    bool LogModified() const { return logModified_; }
    // The text a save writes, before encoding: CR LF line ends.
    QString LogText() const;
    // The bytes a save writes: windows-1250 with CR LF line ends.
    QByteArray LogBytes() const;

    // Appends at the end of the text; the user's cursor, selection, view and undo stay.
    void AppendLogLine(const QString& line);
    // Whether the main window may close; asks first when the log is modified.
    bool FormCloseQuery();

    void Open1Click();
    // Reads `fileName` into the log as the open entry does after its dialog; a failure is
    // reported and changes nothing.
    void OpenLogFile(const QString& fileName);
    void Save1Click();
    void SaveAs1Click();
    bool AskSaveChanges();
    bool SaveLog();
    bool SaveLogAs();
    void Memo1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateActions();
    void NoteContentsChange(int position, int removed, int added);
    void ContentsChanged();
    void ReplaceForeignCharacters(int from, int to);
    bool WriteLog(const QString& fileName);

    QPlainTextEdit* memo_;
    TLogActions actions_;
    TLogDialogs* dialogs_;
    QString logFileName_;
    bool logModified_ = false;
    bool everChanged_ = false;
    int pendingFrom_ = -1;
    int pendingTo_ = -1;
    bool cleaning_ = false;
};

} // namespace zumetra
