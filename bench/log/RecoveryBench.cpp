// SPDX-License-Identifier: MIT
// The recovery copy of a 7 MiB log: for each kind of copy, the longest time the event loop
// does not answer while the copy is taken and written ("pause", the benchmark's time), the
// bytes it writes, how long they take to reach the disk beside a bare write and flush of as
// many bytes in the same run ("on_disk_ms", "bare_on_disk_ms"), and the memory it takes
// ("copy_MiB": the most that the peak resident memory during a copy rose above what the process
// held before it). Each case runs in a process of its own, so no case's heap counts for another.
//
// The goal: the window pauses less than 1 ms more at a copy than it does while idle, over as
// long a span (a neighbour's burst on a shared machine shows in both), at every copy but that
// of a log that never had a file, which takes its whole text once; and a copy after one typed
// character writes less than 1 KiB.
#include "log/ProcessMemory.h"
#include "shell/log/LogFile.h"
#include "shell/recovery/LogRecovery.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using zumetra::bench::memoryMiB;
using zumetra::bench::resetPeakMemory;

namespace {

constexpr std::string_view line = "1  milimeter = 0.03937 palec\r\n";
// 7 MiB of computed lines.
constexpr int logLines = 7 * 1024 * 1024 / static_cast<int>(line.size());
constexpr double pauseGoalMs = 1.0;
constexpr double bytesGoal = 1024;
constexpr std::chrono::milliseconds afterCopy(20);

bool goalMissed = false;

// Every turn of the event loop, and the longest one: a timer of no interval runs at each.
class PauseWatch {
public:
    PauseWatch() {
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        ticker_.start(0);
    }
    double longestMs() {
        tick();
        return static_cast<double>(longest_) / 1e6;
    }

private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

void runLoopFor(std::chrono::milliseconds span) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count())
        QApplication::processEvents();
}

// The copy's size and inode, changed by every copy: an append grows it, a whole copy is a new
// file.
struct CopyState {
    qint64 size = -1;
    qint64 inode = -1;
    friend bool operator==(const CopyState&, const CopyState&) = default;
};
CopyState copyIn(const QString& folder) {
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.recovery")});
    struct stat status {};
    if (copies.isEmpty() ||
        ::stat(QFile::encodeName(QDir(folder).filePath(copies.first())).constData(), &status) != 0)
        return {};
    return {static_cast<qint64>(status.st_size), static_cast<qint64>(status.st_ino)};
}

// The reference: as many bytes appended to a file and flushed to the disk.
double bareWriteMs(const QString& folder, qint64 bytes) {
    const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("bare")));
    const std::string data(static_cast<std::size_t>(bytes), 'x');
    QElapsedTimer clock;
    clock.start();
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()) ||
        ::fdatasync(fd) != 0)
        qFatal("cannot write %s", name.constData());
    ::close(fd);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Measured {
    std::vector<double> pauses;
    std::vector<double> idlePauses;
    std::vector<double> onDisk;
    std::vector<double> bare;
    std::vector<double> bytes;
    std::vector<double> memory;
};

// The log as the window holds it, with its copies in a folder of its own.
struct Bench {
    explicit Bench(benchmark::State& state)
        : state_(state),
          recovery(&window.log, &window.messages, folder.path(), std::chrono::milliseconds(0)) {
        window.memo.resize(273, 297);
        logFile = files.filePath(QStringLiteral("log.txt"));
        QFile file(logFile);
        std::string bytes;
        for (int i = 0; i < logLines; ++i)
            bytes += line;
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()))
            qFatal("cannot write %s", qPrintable(logFile));
    }

    void type(const char* text) {
        QTextCursor cursor(window.memo.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QString::fromLatin1(text));
    }

    // Edits the log as `edit` does, runs the event loop until the copy has changed and a while
    // after, and notes the longest pause, then the same span of an idle loop.
    template <typename Edit> void measureCopy(Edit edit) {
        const CopyState before = copyIn(folder.path());
        resetPeakMemory();
        const double resident = memoryMiB("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        PauseWatch watch;
        edit();
        // Watched from a thread of its own: the event loop does only what the program does.
        std::atomic<bool> changed = false;
        std::thread watcher([&] {
            while (copyIn(folder.path()) == before)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            changed = true;
        });
        while (!changed)
            QApplication::processEvents();
        watcher.join();
        const double onDisk = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        runLoopFor(afterCopy);
        measured.pauses.push_back(watch.longestMs());
        measured.memory.push_back(memoryMiB("VmHWM:") - resident);
        const qint64 span = clock.elapsed();
        PauseWatch idle;
        runLoopFor(std::chrono::milliseconds(span));
        measured.idlePauses.push_back(idle.longestMs());
        const CopyState after = copyIn(folder.path());
        const qint64 written = after.inode == before.inode ? after.size - before.size : after.size;
        measured.bytes.push_back(static_cast<double>(written));
        measured.onDisk.push_back(onDisk);
        measured.bare.push_back(bareWriteMs(files.path(), written));
        state_.SetIterationTime(measured.pauses.back() / 1e3);
    }

    // The counters, and whether the goal was met.
    void report(const char* name, bool pauseGoal, bool bytesGoalToo) {
        const double pause = median(measured.pauses);
        const double idle = median(measured.idlePauses);
        const double bytes = median(measured.bytes);
        state_.counters["pause_ms"] = pause;
        state_.counters["idle_pause_ms"] = idle;
        state_.counters["bytes"] = bytes;
        state_.counters["on_disk_ms"] = median(measured.onDisk);
        state_.counters["bare_on_disk_ms"] = median(measured.bare);
        state_.counters["copy_MiB"] =
            *std::max_element(measured.memory.begin(), measured.memory.end());
        state_.counters["process_MiB"] = memoryMiB("VmRSS:");
        const bool met =
            (!pauseGoal || pause <= idle + pauseGoalMs) && (!bytesGoalToo || bytes < bytesGoal);
        std::printf("%s: pause %.2f ms (idle %.2f, goal +%.1f), %.0f bytes a copy%s\n", name, pause,
                    idle, pauseGoal ? pauseGoalMs : 0.0, bytes,
                    pauseGoal ? (met ? ", goal met" : ", GOAL MISSED") : ", no goal");
        goalMissed = goalMissed || !met;
    }

    benchmark::State& state_;
    QTemporaryDir folder;
    QTemporaryDir files;
    QString logFile;
    zumetra::testing::LogWindow window;
    zumetra::LogRecovery recovery;
    Measured measured;
};

// A character typed at the end of a log opened from its file, after its first copy: what
// every copy but the first costs.
void BM_CopyAfterTyping(benchmark::State& state) {
    Bench bench(state);
    bench.window.log.openLogFile(bench.logFile);
    bench.measureCopy([&] { bench.type("x"); });
    bench.measured = {};
    for (auto _ : state)
        bench.measureCopy([&] { bench.type("x"); });
    bench.report("copy after typing", true, true);
}

// The first copy after a log was opened or saved: the file's text, read on the worker.
void BM_FirstCopyOfAFile(benchmark::State& state) {
    Bench bench(state);
    bench.window.log.openLogFile(bench.logFile);
    for (auto _ : state) {
        bench.measureCopy([&] { bench.type("x"); });
        if (!bench.window.log.save())
            qFatal("cannot save %s", qPrintable(bench.logFile));
        while (copyIn(bench.folder.path()) != CopyState{})
            QApplication::processEvents();
    }
    bench.report("first copy of a file", true, false);
}

// The first copy of a log that never had a file: its whole text, taken on the event loop.
void BM_WholeCopy(benchmark::State& state) {
    Bench bench(state);
    const zumetra::Result<zumetra::LogFileContents, QString> read =
        zumetra::readLogFile(bench.logFile);
    bench.window.memo.setPlainText(read.value().text);
    runLoopFor(afterCopy);
    bench.recovery.discard();
    runLoopFor(afterCopy);
    for (auto _ : state) {
        bench.measureCopy([&] { bench.type("x"); });
        bench.recovery.discard();
        runLoopFor(afterCopy);
    }
    bench.report("whole copy", false, false);
}

BENCHMARK(BM_CopyAfterTyping)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_FirstCopyOfAFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_WholeCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

const char* const cases[] = {"BM_CopyAfterTyping", "BM_FirstCopyOfAFile", "BM_WholeCopy"};

// Each case in a process of its own, with the same arguments; fails when one misses its goal.
int runEachCaseAlone(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int failed = 0;
    for (const char* name : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]),
                    QStringList(arguments)
                        << QStringLiteral("--benchmark_filter=^%1/").arg(QLatin1String(name)));
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool oneCase = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_filter=");
    });
    if (!oneCase)
        return runEachCaseAlone(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return goalMissed ? 1 : 0;
}
