// SPDX-License-Identifier: MIT
// Everything the program tells or asks the user, behind one interface so tests can answer it.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class QProgressDialog;
class QWidget;

namespace zumetra {

class UserMessages {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserMessages() = default;
    // The error report, for every failure the user is told of.
    virtual void reportError(const QString& message) = 0;
    // A converter window's input that is no number.
    virtual void reportInputError() = 0;
    // Whether to save the modified log before its text is lost.
    virtual Answer askSaveChanges(const QString& question) = 0;
    // Whether to replace a file: one that another program changed since the log read or wrote
    // it, or an existing one other than the log's own chosen in the save dialog.
    virtual bool askOverwrite(const QString& question) = 0;
    // Whether to take back a log left unsaved when the program last ended; Cancel leaves it for
    // later.
    virtual Answer askRecover(const QString& question) = 0;
    // The chosen file's full name; empty when the user cancels. The dialogs start in the folder
    // of the proposed name or of the log's file (fileDialogFolder).
    virtual QString chooseSaveFile(const QString& proposed) = 0;
    virtual QString chooseOpenFile(const QString& logFileName) = 0;
    // Long work in steps, called with done 0 first and done == total last; false once the user
    // cancels. The real one appears only when the work lasts longer than half a second.
    virtual bool progress(qint64 done, qint64 total) = 0;
};

// The real boxes over `parent`: the error report (the message, a full stop added after a final
// letter or digit, the application title and the error icon), the input error, the "Uložiť"
// questions, the "Obnoviť" question, the file dialogs on "*.txt" and a progress box.
class QtUserMessages : public UserMessages {
public:
    explicit QtUserMessages(QWidget* parent);
    ~QtUserMessages() override;

    void reportError(const QString& message) override;
    void reportInputError() override;
    Answer askSaveChanges(const QString& question) override;
    bool askOverwrite(const QString& question) override;
    Answer askRecover(const QString& question) override;
    QString chooseSaveFile(const QString& proposed) override;
    QString chooseOpenFile(const QString& logFileName) override;
    bool progress(qint64 done, qint64 total) override;

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> progress_;
};

} // namespace zumetra
