// SPDX-License-Identifier: MIT
// What the shell tests share: a results log as the main window holds it, with scripted
// dialogs, and a watch for modal dialogs.
#pragma once

#include "shell/LogEditor.h"
#include "shell/ResultsLog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace zumetra::testing {

class FakeDialogs : public LogDialogs {
public:
    Answer askSaveChanges(const QString& question) override {
        questions << question;
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    QString chooseSaveFile(const QString& proposed) override {
        proposedNames << proposed;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    QString chooseOpenFile() override {
        ++openDialogs;
        const QString chosen = openNames.isEmpty() ? QString() : openNames.takeFirst();
        // What happens to the file between the dialog and the read.
        if (afterOpenDialog)
            afterOpenDialog(chosen);
        return chosen;
    }
    void reportError(const QString& message) override { errors << message; }
    bool askOverwrite(const QString& question) override {
        overwriteQuestions << question;
        return overwrite;
    }
    bool progress(qint64 done, qint64 total) override {
        progressReports << std::pair{done, total};
        return cancelAtStep < 0 || progressReports.size() <= cancelAtStep;
    }

    // What the user will answer, in order; an empty queue cancels.
    QList<Answer> answers;
    QStringList saveNames;
    QStringList openNames;
    std::function<void(const QString&)> afterOpenDialog;
    bool overwrite = false;
    // The progress report at which the user cancels; -1 never.
    qsizetype cancelAtStep = -1;
    // What was shown.
    QStringList questions;
    QStringList proposedNames;
    QStringList errors;
    QStringList overwriteQuestions;
    QList<std::pair<qint64, qint64>> progressReports;
    int openDialogs = 0;
};

// The log as the main window holds it; the entries start enabled to prove the log decides.
struct LogWindow {
    explicit LogWindow(const QString& initialText = {}) : memo(initialText) {
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    QString entries() const {
        const bool on = save.isEnabled();
        if (saveAs.isEnabled() != on || printSetup.isEnabled() != on || print.isEnabled() != on)
            return QStringLiteral("mixed");
        return on ? QStringLiteral("enabled") : QStringLiteral("disabled");
    }

    LogEditor memo;
    QAction open;
    QAction save;
    QAction saveAs;
    QAction printSetup;
    QAction print;
    FakeDialogs dialogs;
    ResultsLog log{&memo, {&open, &save, &saveAs, &printSetup, &print}, &dialogs};
};

// Acts on the next modal dialog of type T; exec() blocks the caller, so a 10 ms poll watches.
template <typename T, typename Act> std::unique_ptr<QTimer> whenModal(Act act) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [t = timer.get(), act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            act(dialog);
        }
    });
    timer->start();
    return timer;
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
