// SPDX-License-Identifier: MIT
// What the results log asks of the user, behind one interface so tests can answer it.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class QProgressDialog;
class QWidget;

namespace zumetra {

// Everything the log asks of the user, so tests can answer without modal boxes.
class LogDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~LogDialogs() = default;
    virtual Answer AskSaveChanges(const QString& question) = 0;
    // Whether to replace a file that another program changed since the log read or wrote it.
    virtual bool AskOverwrite(const QString& question) = 0;
    // The chosen file's full name; empty when the user cancels.
    virtual QString ChooseSaveFile(const QString& proposed) = 0;
    virtual QString ChooseOpenFile() = 0;
    virtual void ReportError(const QString& message) = 0;
    // Long work in steps, called with done 0 first and done == total last; false once the user
    // cancels. The real one appears only when the work lasts longer than half a second.
    virtual bool Progress(qint64 done, qint64 total) = 0;
};

// The real boxes: the "Uložiť" questions, the file dialogs on "*.txt", the error report and a
// progress box.
class QtLogDialogs : public LogDialogs {
public:
    explicit QtLogDialogs(QWidget* parent);
    ~QtLogDialogs() override;

    Answer AskSaveChanges(const QString& question) override;
    bool AskOverwrite(const QString& question) override;
    QString ChooseSaveFile(const QString& proposed) override;
    QString ChooseOpenFile() override;
    void ReportError(const QString& message) override;
    bool Progress(qint64 done, qint64 total) override;

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> progress_;
};

} // namespace zumetra
