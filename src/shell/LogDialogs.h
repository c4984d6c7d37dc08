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
    virtual Answer askSaveChanges(const QString& question) = 0;
    // Whether to replace a file that another program changed since the log read or wrote it.
    virtual bool askOverwrite(const QString& question) = 0;
    // The chosen file's full name; empty when the user cancels.
    virtual QString chooseSaveFile(const QString& proposed) = 0;
    virtual QString chooseOpenFile() = 0;
    virtual void reportError(const QString& message) = 0;
    // Long work in steps, called with done 0 first and done == total last; false once the user
    // cancels. The real one appears only when the work lasts longer than half a second.
    virtual bool progress(qint64 done, qint64 total) = 0;
};

// The real boxes: the "Uložiť" questions, the file dialogs on "*.txt", the error report and a
// progress box.
class QtLogDialogs : public LogDialogs {
public:
    explicit QtLogDialogs(QWidget* parent);
    ~QtLogDialogs() override;

    Answer askSaveChanges(const QString& question) override;
    bool askOverwrite(const QString& question) override;
    QString chooseSaveFile(const QString& proposed) override;
    QString chooseOpenFile() override;
    void reportError(const QString& message) override;
    bool progress(qint64 done, qint64 total) override;

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> progress_;
};

} // namespace zumetra
