// SPDX-License-Identifier: MIT
// The recovery copy of a log at its capacity: the longest time the event loop does not answer
// while the copy is taken and written, beside the same bytes written on the event loop's own
// thread, bare and as the copy is written (flushed to the disk). Each benchmark's time is that
// longest pause; "on_disk_ms" is how long the copy took to reach the disk.
#include "shell/recovery/LogRecovery.h"
#include "shell/recovery/RecoveryFile.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using zumetra::logCapacity;

constexpr char line[] = "1  milimeter = 0.03937 palec\n";

// The longest pause of each iteration, per benchmark, in milliseconds.
std::map<std::string, std::vector<double>> pauses;

void notePause(benchmark::State& state, const char* name, double ms) {
    pauses[name].push_back(ms);
    state.SetIterationTime(ms / 1e3);
}

// The median: a neighbour's burst on a shared machine moves it less than the mean.
double medianPause(const char* name) {
    std::vector<double>& all = pauses[name];
    if (all.empty())
        return 0;
    std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
    return all[all.size() / 2];
}

// A log that holds all but a few lines of its capacity, so each iteration may add one.
QString nearlyFullLog() {
    QString text;
    const QString one = QString::fromLatin1(line);
    const qint64 room = 10 * (one.size() + 1);
    for (qint64 lines = 1;
         (text.size() + lines) + room <= logCapacity.bytes && lines + 10 < logCapacity.lines;
         ++lines)
        text += one;
    return text;
}

// Ticks every millisecond and keeps the longest gap between two ticks.
class StallWatch {
public:
    StallWatch() {
        ticker_.setInterval(1);
        ticker_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        ticker_.start();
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

qint64 inodeOf(const QString& folder) {
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.recovery")});
    struct stat status {};
    if (copies.isEmpty() ||
        ::stat(QFile::encodeName(QDir(folder).filePath(copies.first())).constData(), &status) != 0)
        return -1;
    return static_cast<qint64>(status.st_ino);
}

// The event loop runs while the copy is written, as it does while the user types.
void BM_RecoveryCopyStall(benchmark::State& state) {
    QTemporaryDir folder;
    zumetra::testing::LogWindow window;
    window.memo.resize(273, 297);
    window.memo.setPlainText(nearlyFullLog());
    zumetra::LogRecovery recovery(&window.log, &window.messages, folder.path(),
                                  std::chrono::milliseconds(0));
    double onDisk = 0;
    for (auto _ : state) {
        const qint64 before = inodeOf(folder.path());
        window.log.appendLogLine(QString::fromLatin1(line).chopped(1));
        QElapsedTimer clock;
        clock.start();
        StallWatch watch;
        while (inodeOf(folder.path()) == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        onDisk = std::max(onDisk, static_cast<double>(clock.elapsed()));
        notePause(state, "copy", watch.longestMs());
    }
    state.counters["on_disk_ms"] = onDisk;
    state.counters["bytes"] = static_cast<double>(
        QFileInfo(
            QDir(folder.path())
                .filePath(QDir(folder.path()).entryList({QStringLiteral("*.recovery")}).value(0)))
            .size());
}

// The references: the same bytes written while the event loop waits for them.
void writeOnTheLoop(benchmark::State& state, const char* name, bool asTheCopy) {
    QTemporaryDir folder;
    const QByteArray bytes = zumetra::encodeRecovery({nearlyFullLog(), {}, {}, 0});
    const QString fileName = folder.filePath(QStringLiteral("bare"));
    const zumetra::PrivateFolder copies =
        zumetra::PrivateFolder::open(folder.path(), zumetra::PrivateFolder::Creation::No).value();
    for (auto _ : state) {
        StallWatch watch;
        bool written = false;
        QTimer::singleShot(0, [&] {
            if (asTheCopy) {
                written = zumetra::writeRecoveryFile(copies, QStringLiteral("bare"), bytes).ok();
                return;
            }
            QFile file(fileName);
            written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        });
        while (!written)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        QApplication::processEvents();
        notePause(state, name, watch.longestMs());
    }
}

void BM_BareWriteStall(benchmark::State& state) {
    writeOnTheLoop(state, "bare", false);
}
void BM_CopyOnTheLoopStall(benchmark::State& state) {
    writeOnTheLoop(state, "on the loop", true);
}

BENCHMARK(BM_RecoveryCopyStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_BareWriteStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_CopyOnTheLoopStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

// The goal: the window pauses for less than half of what the copy written on its own thread
// would take.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double copy = medianPause("copy");
    const double bare = medianPause("bare");
    const double onTheLoop = medianPause("on the loop");
    std::printf("longest pause (median): copy %.1f ms, bare write on the loop %.1f ms (ratio "
                "%.2f), copy on the loop %.1f ms (ratio %.2f, goal 0.5)\n",
                copy, bare, copy / bare, onTheLoop, copy / onTheLoop);
    return copy <= 0.5 * onTheLoop ? 0 : 1;
}
