// SPDX-License-Identifier: MIT
// A process for FaultInjectionTest to kill while it saves. It takes the log file LOG and a file
// ADDITION, says "ready", waits for a line on stdin, replaces LOG by its old bytes followed by
// ADDITION, and says "saved".
//
//   LogSaveChild --document|--bytes LOG ADDITION [KILL_AT_BYTE]
//
// --document goes the user's way: open on LOG, AppendLogLine with ADDITION's text and
// Ctrl+S. --bytes hands the bytes to WriteLogFile directly, so a large log costs no document.
// With KILL_AT_BYTE the process sends itself SIGKILL when a write would pass that byte of a
// file, so the save dies at an exact point inside its write.
#include "LogEditor.h"
#include "ResultsLog.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QPlainTextEdit>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "LogSaveChild: %s\n", qPrintable(message));
    std::_Exit(2);
}

class ScriptedDialogs final : public zumetra::LogDialogs {
public:
    explicit ScriptedDialogs(QString openName) : openName_(std::move(openName)) {}

    Answer AskSaveChanges(const QString&) override { return Answer::Cancel; }
    QString ChooseSaveFile(const QString&) override { return {}; }
    QString ChooseOpenFile() override { return openName_; }
    void ReportError(const QString& message) override { Fail(message); }
    bool AskOverwrite(const QString&) override { return true; }
    bool Progress(qint64, qint64) override { return true; }

private:
    QString openName_;
};

// The kernel cuts the write that reaches the limit short and raises SIGXFSZ on the next one.
void DieOnFileSizeLimit(int) {
    ::kill(::getpid(), SIGKILL);
}

void WaitForGo(const char* killAtByte) {
    std::cout << "ready" << std::endl;
    std::string go;
    if (!std::getline(std::cin, go))
        std::_Exit(3);
    if (killAtByte == nullptr)
        return;
    char* end = nullptr;
    const unsigned long long limit = std::strtoull(killAtByte, &end, 10);
    if (end == killAtByte || *end != '\0')
        Fail(QStringLiteral("bad KILL_AT_BYTE"));
    struct sigaction action {};
    action.sa_handler = DieOnFileSizeLimit;
    const rlimit fileSize{limit, limit};
    if (::sigaction(SIGXFSZ, &action, nullptr) != 0 || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        Fail(QStringLiteral("cannot arm the kill"));
}

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Fail(fileName + QStringLiteral(": ") + file.errorString());
    return file.readAll();
}

void SaveBytes(const QString& logName, const QString& additionName, const char* killAtByte) {
    // A log that does not exist yet is a first save.
    const QByteArray old = QFile::exists(logName) ? ReadAll(logName) : QByteArray();
    const QByteArray bytes = old + ReadAll(additionName);
    WaitForGo(killAtByte);
    const QString error = zumetra::WriteLogFile(logName, bytes);
    if (!error.isEmpty())
        Fail(error);
}

void SaveDocument(int& argc, char** argv, const QString& logName, const QString& additionName,
                  const char* killAtByte) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zumetra::LogEditor memo;
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    QAction open, save, saveAs, printSetup, print;
    ScriptedDialogs dialogs(logName);
    zumetra::ResultsLog log(&memo, {&open, &save, &saveAs, &printSetup, &print}, &dialogs);

    open.trigger();
    const zumetra::LogFileRead addition = zumetra::ReadLogFile(additionName);
    if (!addition.error.isEmpty())
        Fail(addition.error);
    log.AppendLogLine(addition.text);
    WaitForGo(killAtByte);
    save.trigger();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s --document|--bytes LOG ADDITION [KILL_AT_BYTE]\n", argv[0]);
        return 64;
    }
    const QString logName = QString::fromLocal8Bit(argv[2]);
    const QString additionName = QString::fromLocal8Bit(argv[3]);
    const char* killAtByte = argc == 5 ? argv[4] : nullptr;
    if (std::strcmp(argv[1], "--bytes") == 0)
        SaveBytes(logName, additionName, killAtByte);
    else if (std::strcmp(argv[1], "--document") == 0)
        SaveDocument(argc, argv, logName, additionName, killAtByte);
    else
        return 64;
    std::cout << "saved" << std::endl;
    return 0;
}
