// SPDX-License-Identifier: MIT
// A process for FaultInjectionTest to kill while it saves. It takes the log file LOG and a file
// ADDITION, says "ready", waits for a line on stdin, replaces LOG by its old bytes followed by
// ADDITION, and says "saved".
//
//   LogSaveChild --document|--bytes LOG ADDITION [KILL_AT_BYTE]
//
// --document goes the user's way: open on LOG, appendLogLine with ADDITION's text and
// Ctrl+S. --bytes hands the text to writeLogBytes directly, so a large log costs no document.
// With KILL_AT_BYTE the process sends itself SIGKILL when a write would pass that byte of a
// file, so the save dies at an exact point inside its write.
#include "shell/log/LogFile.h"
#include "support/LogCodecSupport.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "LogSaveChild: %s\n", qPrintable(message));
    std::_Exit(2);
}

// What a real user would have been told ends the run.
void failOnError(const zumetra::testing::FakeUserMessages& messages) {
    if (!messages.errors.isEmpty())
        fail(messages.errors.first());
}

// The kernel cuts the write that reaches the limit short and raises SIGXFSZ on the next one.
void dieOnFileSizeLimit(int) {
    ::kill(::getpid(), SIGKILL);
}

void waitForGo(const char* killAtByte) {
    std::cout << "ready" << std::endl;
    std::string go;
    if (!std::getline(std::cin, go))
        std::_Exit(3);
    if (killAtByte == nullptr)
        return;
    char* end = nullptr;
    const unsigned long long limit = std::strtoull(killAtByte, &end, 10);
    if (end == killAtByte || *end != '\0')
        fail(QStringLiteral("bad KILL_AT_BYTE"));
    struct sigaction action {};
    action.sa_handler = dieOnFileSizeLimit;
    const rlimit fileSize{limit, limit};
    if (::sigaction(SIGXFSZ, &action, nullptr) != 0 || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        fail(QStringLiteral("cannot arm the kill"));
}

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(fileName + QStringLiteral(": ") + file.errorString());
    return file.readAll();
}

void saveBytes(const QString& logName, const QString& additionName, const char* killAtByte) {
    // A log that does not exist yet is a first save.
    const QByteArray old = QFile::exists(logName) ? readAll(logName) : QByteArray();
    const QByteArray bytes = old + readAll(additionName);
    waitForGo(killAtByte);
    const zumetra::Result<void, zumetra::LogWriteFailure> written = zumetra::writeLogBytes(
        logName, zumetra::testing::encodedLog(zumetra::testing::decodedLog(bytes.toStdString())));
    if (!written)
        fail(written.error().message);
}

void saveDocument(int& argc, char** argv, const QString& logName, const QString& additionName,
                  const char* killAtByte) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zumetra::testing::LogWindow w;
    w.messages.openNames = {logName};
    w.messages.overwrite = true;

    w.open.trigger();
    failOnError(w.messages);
    const auto addition = zumetra::readLogFile(additionName);
    if (!addition)
        fail(addition.error());
    // The log adds the line end the addition's last line brings.
    w.log.appendLogLine(addition.value().text.chopped(1));
    failOnError(w.messages);
    waitForGo(killAtByte);
    w.save.trigger();
    failOnError(w.messages);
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
        saveBytes(logName, additionName, killAtByte);
    else if (std::strcmp(argv[1], "--document") == 0)
        saveDocument(argc, argv, logName, additionName, killAtByte);
    else
        return 64;
    std::cout << "saved" << std::endl;
    return 0;
}
