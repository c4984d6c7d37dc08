// SPDX-License-Identifier: MIT
// The results log at its limits: opening a file that fills a limit (beside a bare
// setPlainText of the same text, with the peak memory it took) and a computed line appended to
// a full log (beside one appended to an empty log). Saving beside a bare write.
#include "shell/LogFile.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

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

void BM_SaveFullLog(benchmark::State& state) {
    BenchLog fixture;
    fixture.memo.setPlainText(
        QString::fromLatin1(fullLogBytes(Fill::ComputedLines)).replace("\r\n", "\n"));
    const QString name = folder().filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        fixture.messages.saveNames = {name};
        benchmark::DoNotOptimize(fixture.log.saveLogAs());
    }
    if (!fixture.messages.errors.isEmpty())
        state.SkipWithError(qPrintable(fixture.messages.errors.first()));
}

void BM_BareWriteFullLog(benchmark::State& state) {
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromLatin1(fullLogBytes(Fill::ComputedLines)).replace("\r\n", "\n"));
    const QString name = folder().filePath(QStringLiteral("bare.txt"));
    for (auto _ : state) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        benchmark::DoNotOptimize(file.write(memo.toPlainText().toLatin1()));
    }
}

void everyFill(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("fill");
    for (const Fill fill : {Fill::ComputedLines, Fill::EmptyLines, Fill::LongLines})
        benchmark->Arg(static_cast<int>(fill));
}

BENCHMARK(BM_OpenFullLog)->Apply(everyFill)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareSetPlainText)->Apply(everyFill)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AppendToEmptyLog)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_AppendToFullLog)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SaveFullLog)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareWriteFullLog)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
