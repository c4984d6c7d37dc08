// SPDX-License-Identifier: MIT
// What the shell tests share: user messages that record what was shown and answer from
// queues, a results log as the main window holds it, a watch for modal windows and the lookup
// of a control by its name.
#pragma once

#include "shell/dialogs/UserMessages.h"
#include "shell/log/LogEditor.h"
#include "shell/log/ResultsLog.h"
#include "shell/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace zumetra::testing {

class FakeUserMessages : public UserMessages {
public:
    void reportError(const QString& message) override { errors << message; }
    void reportInputError() override { ++inputErrors; }
    Answer askSaveChanges(const QString& question) override {
        questions << question;
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    bool askOverwrite(const QString& question) override {
        overwriteQuestions << question;
        if (duringOverwriteQuestion)
            duringOverwriteQuestion();
        return overwrite;
    }
    Answer askRecover(const QString& question) override {
        recoveryQuestions << question;
        return recoverAnswers.isEmpty() ? Answer::Cancel : recoverAnswers.takeFirst();
    }
    QString chooseSaveFile(const QString& proposed) override {
        proposedNames << proposed;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    QString chooseOpenFile(const QString&) override {
        ++openDialogs;
        const QString chosen = openNames.isEmpty() ? QString() : openNames.takeFirst();
        // What happens to the file between the dialog and the read.
        if (afterOpenDialog)
            afterOpenDialog(chosen);
        return chosen;
    }
    bool progress(qint64 done, qint64 total) override {
        progressReports << std::pair{done, total};
        if (duringProgress)
            duringProgress();
        return cancelAtStep < 0 || progressReports.size() <= cancelAtStep;
    }

    // What the user will answer, in order; an empty queue cancels.
    QList<Answer> answers;
    QList<Answer> recoverAnswers;
    QStringList saveNames;
    QStringList openNames;
    std::function<void(const QString&)> afterOpenDialog;
    bool overwrite = false;
    // Runs while the question is open, as the events its box lets through would.
    std::function<void()> duringOverwriteQuestion;
    // Runs at each progress report, as the events a progress box lets through would.
    std::function<void()> duringProgress;
    // The progress report at which the user cancels; -1 never.
    qsizetype cancelAtStep = -1;
    // What was shown.
    QStringList errors;
    int inputErrors = 0;
    QStringList questions;
    QStringList overwriteQuestions;
    QStringList recoveryQuestions;
    QStringList proposedNames;
    int openDialogs = 0;
    QList<std::pair<qint64, qint64>> progressReports;
};

// The log with its entries wired as the main window wires them.
struct LogWindow {
    // The text is the editor's before the log watches it, as if the editor had started with it.
    explicit LogWindow(const QString& initialText = {})
        : log(withText(memo, initialText), &messages) {
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        QObject::connect(&open, &QAction::triggered, &log, &ResultsLog::open);
        QObject::connect(&save, &QAction::triggered, &log, &ResultsLog::save);
        QObject::connect(&saveAs, &QAction::triggered, &log, &ResultsLog::saveAs);
    }

    // Whether the main window would enable its entries that need a changed log.
    QString entries() const {
        return log.everChanged() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    }

    LogEditor memo;
    QAction open;
    QAction save;
    QAction saveAs;
    FakeUserMessages messages;
    ResultsLog log;

private:
    static LogEditor* withText(LogEditor& memo, const QString& text) {
        memo.setPlainText(text);
        return &memo;
    }
};

// Acts once on the next modal window of type T that `wanted` takes (any, without it); exec()
// blocks the caller, so a 10 ms poll watches as long as the returned timer lives.
template <typename T, typename Act>
std::unique_ptr<QTimer> whenModal(Act act, std::function<bool(T*)> wanted = {}) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                     [t = timer.get(), act, wanted = std::move(wanted)] {
                         auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
                         if (modal != nullptr && (!wanted || wanted(modal))) {
                             t->stop();
                             act(modal);
                         }
                     });
    timer->start();
    return timer;
}

// Start-up as main() does it, waited for until every converter window has its controls: the
// windows behind the one in front get theirs after the first paint. False if that never comes.
inline bool startUpWhole(MainWindow& window) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&window, &MainWindow::startUpFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window.startUp();
    if (!finished)
        loop.exec();
    return finished;
}

// The control of type T named `name` under `parent`; a test cannot go on without it.
template <typename T> T* namedChild(const QObject* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (child == nullptr)
        qFatal("no control named %s", qPrintable(name));
    return child;
}

inline QByteArray readBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

inline bool writeBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace zumetra::testing
