// SPDX-License-Identifier: MIT
// The results log at its limits: opening a file that fills a limit (beside a bare
// setPlainText of the same text, with the peak memory it took), a computed line appended to a
// full log (beside one appended to an empty log), a key typed into a full log, and saving it
// after a change (beside a bare write of the same bytes). Both sides of a pair run in one
// process, their repetitions interleaved at random; the medians decide, and the program exits
// 1 when a goal is missed.
#include "RatioReporter.h"
#include "shell/log/LogFile.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using zumetra::logCapacity;

constexpr char line[] = "1  milimeter = 0.03937 palec\r\n";

// The log at the size the main window gives it; any question is answered to go on.
struct BenchLog : zumetra::testing::LogWindow {
    BenchLog() {
        memo.resize(273, 297);
        messages.answers = {zumetra::UserMessages::Answer::No};
        messages.overwrite = true;
    }
};

// Files that fill one limit each, with CR LF line ends as a save writes them.
enum class Fill { ComputedLines, EmptyLines, LongLines };

QByteArray fullLogBytes(Fill fill) {
    QByteArray one;
    switch (fill) {
    case Fill::ComputedLines:
        one = line;
        break;
    case Fill::EmptyLines:
        one = "\r\n";
        break;
    case Fill::LongLines:
        one = QByteArray(logCapacity.lineLength, 'x') + "\r\n";
        break;
    }
    QByteArray text;
    for (qint64 lines = 1;
         text.size() + one.size() <= logCapacity.bytes && lines < logCapacity.lines; ++lines)
        text += one;
    return text;
}

QTemporaryDir& folder() {
    static QTemporaryDir folder;
    return folder;
}

QString fileOf(Fill fill) {
    const QString name = folder().filePath(QString::number(static_cast<int>(fill)));
    if (!QFile::exists(name)) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(fullLogBytes(fill)) < 0)
            qFatal("cannot write %s", qPrintable(name));
    }
    return name;
}

// The peak resident memory since the last reset, in MiB.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

void BM_OpenFullLog(benchmark::State& state) {
    const auto fill = static_cast<Fill>(state.range(0));
    const QString name = fileOf(fill);
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        BenchLog fixture;
        fixture.messages.openNames = {name};
        fixture.log.open();
        if (!fixture.messages.errors.isEmpty())
            state.SkipWithError(qPrintable(fixture.messages.errors.first()));
        if (fixture.memo.document()->isEmpty())
            state.SkipWithError("not opened");
        peak = std::max(peak, peakMemoryMiB());
    }
    state.counters["peak_MiB"] = peak;
}

void BM_BareSetPlainText(benchmark::State& state) {
    const QString text =
        QString::fromLatin1(fullLogBytes(static_cast<Fill>(state.range(0)))).replace("\r\n", "\n");
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        QPlainTextEdit memo;
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        memo.setPlainText(text);
        benchmark::DoNotOptimize(memo.document()->blockCount());
        peak = std::max(peak, peakMemoryMiB());
    }
    state.counters["peak_MiB"] = peak;
}

// The full log ends in a long line without a line end, the costliest place to append to.
void appendLine(benchmark::State& state, bool fullLog) {
    BenchLog fixture;
    fixture.memo.show();
    if (fullLog) {
        QByteArray text = fullLogBytes(Fill::ComputedLines);
        text.chop(2 * (sizeof line - 1));
        text += QByteArray(logCapacity.lineLength - 64, 'x');
        fixture.memo.setPlainText(QString::fromLatin1(text).replace("\r\n", "\n"));
    }
    const QString computed = QString::fromUtf8(line).chopped(2); // as a window hands it over
    for (auto _ : state) {
        fixture.log.appendLogLine(computed);
        QApplication::processEvents();
        state.PauseTiming();
        fixture.memo.undo();
        state.ResumeTiming();
    }
}

void BM_AppendToEmptyLog(benchmark::State& state) {
    appendLine(state, false);
}
void BM_AppendToFullLog(benchmark::State& state) {
    appendLine(state, true);
}

// A full log saved after what changed it since the last save: a computed line appended, as
// the log grows, or a character typed at its start, which makes a save take the whole text
// again. The log starts a few lines short of its limit, so the lines appended fit.
enum class Change { AppendedLine, TypedAtStart };

void BM_SaveFullLog(benchmark::State& state) {
    const auto change = static_cast<Change>(state.range(0));
    BenchLog fixture;
    QString text = QString::fromLatin1(fullLogBytes(Fill::ComputedLines)).replace("\r\n", "\n");
    text.chop(64 * (sizeof line - 2));
    fixture.memo.setPlainText(text);
    fixture.messages.saveNames = {folder().filePath(QStringLiteral("saved.txt"))};
    bool saved = fixture.log.saveAs();
    for (auto _ : state) {
        state.PauseTiming();
        if (change == Change::AppendedLine) {
            fixture.log.appendLogLine(QStringLiteral("1  milimeter = 0.03937 palec"));
        } else {
            QTextCursor start(fixture.memo.document());
            start.insertText(QStringLiteral("x"));
        }
        state.ResumeTiming();
        saved = fixture.log.save() && saved;
    }
    if (!saved)
        state.SkipWithError(
            qPrintable(fixture.messages.errors.value(0, QStringLiteral("not saved"))));
}

// The least a save that survives a crash must do: the bytes already encoded, written to the
// file in one call, flushed to the disk with fsync and closed. (A save also encodes the text,
// writes beside the old file and renames it into place.)
void BM_BareWriteFullLog(benchmark::State& state) {
    const QByteArray bytes = fullLogBytes(Fill::ComputedLines);
    const QByteArray name = QFile::encodeName(folder().filePath(QStringLiteral("bare.txt")));
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.constData(), bytes.size()) != bytes.size() ||
            ::fsync(fd) != 0)
            state.SkipWithError("cannot write");
        if (fd >= 0)
            ::close(fd);
    }
}

// One key typed into a log at the line limit, at its start, in its middle and at its end, and
// into the middle of a long line of a log at the byte limit; laid out and painted.
enum class Place { Start, Middle, End, LongLine };

void BM_TypeInFullLog(benchmark::State& state) {
    const auto place = static_cast<Place>(state.range(0));
    BenchLog fixture;
    fixture.memo.show();
    QString text = QString::fromLatin1(fullLogBytes(place == Place::LongLine ? Fill::LongLines
                                                                             : Fill::ComputedLines))
                       .replace("\r\n", "\n");
    // A line at the length limit takes no key: the line typed into is one short of it.
    if (place == Place::LongLine)
        text.remove(text.size() / 2, 1);
    fixture.memo.setPlainText(text);
    QTextCursor cursor = fixture.memo.textCursor();
    switch (place) {
    case Place::Start:
        cursor.movePosition(QTextCursor::Start);
        break;
    case Place::Middle:
        cursor.setPosition(static_cast<int>(text.size() / 2));
        break;
    case Place::End:
        cursor.movePosition(QTextCursor::End);
        break;
    case Place::LongLine:
        cursor.setPosition(static_cast<int>(text.size() / 2));
        break;
    }
    fixture.memo.setTextCursor(cursor);
    fixture.memo.ensureCursorVisible();
    QApplication::processEvents();
    const int before = fixture.memo.document()->characterCount();
    bool typed = true;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&fixture.memo, &key);
        QApplication::processEvents();
        state.PauseTiming();
        typed = typed && fixture.memo.document()->characterCount() == before + 1;
        fixture.memo.undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!typed)
        state.SkipWithError("not typed");
}

void everyFill(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("fill");
    for (const Fill fill : {Fill::ComputedLines, Fill::EmptyLines, Fill::LongLines})
        benchmark->Arg(static_cast<int>(fill));
}

void everyPlace(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("place");
    for (const Place place : {Place::Start, Place::Middle, Place::End, Place::LongLine})
        benchmark->Arg(static_cast<int>(place));
}

constexpr int repetitions = 7;

BENCHMARK(BM_OpenFullLog)
    ->Apply(everyFill)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(repetitions);
BENCHMARK(BM_BareSetPlainText)
    ->Apply(everyFill)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(repetitions);
BENCHMARK(BM_AppendToEmptyLog)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_AppendToFullLog)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TypeInFullLog)
    ->Apply(everyPlace)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(repetitions);
BENCHMARK(BM_SaveFullLog)
    ->ArgName("change")
    ->Arg(static_cast<int>(Change::AppendedLine))
    ->Arg(static_cast<int>(Change::TypedAtStart))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(repetitions);
BENCHMARK(BM_BareWriteFullLog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(repetitions);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both sides of a pair take turns, so a busy spell on the machine hits both.
    std::vector<char*> arguments(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved);
    int count = static_cast<int>(arguments.size());
    std::vector<zumetra::bench::Ratio> ratios;
    for (const char* fill : {"0", "1", "2"})
        ratios.push_back({std::string("BM_OpenFullLog/fill:") + fill,
                          std::string("BM_BareSetPlainText/fill:") + fill, 1.15});
    ratios.push_back({"BM_SaveFullLog/change:0", "BM_BareWriteFullLog", 1.5});
    // Shown, not a goal: a change at the start costs a save the whole text, as it always did.
    ratios.push_back({"BM_SaveFullLog/change:1", "BM_BareWriteFullLog", 0});
    std::vector<zumetra::bench::Budget> budgets;
    for (const char* place : {"0", "1", "2", "3"})
        budgets.push_back({std::string("BM_TypeInFullLog/place:") + place, 2e6});
    return zumetra::bench::runAndCompare(count, arguments.data(), ratios, budgets,
                                         zumetra::bench::Statistic::Median);
}
