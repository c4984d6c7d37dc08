// SPDX-License-Identifier: MIT
// The results log at its limits: opening a file that fills a limit (beside a bare
// setPlainText of the same text), a computed line appended to a full log (beside one appended
// to an empty log), a key typed into a full log, and saving it after a change (beside a bare
// write of the same bytes). Both sides of a pair run in one process, their repetitions
// interleaved at random; the medians decide, and the program exits 1 when a goal is missed.
// The peak memory of opening and of the bare setPlainText is measured first, each case once in
// a process of its own: in a shared one, the heap an earlier case left behind would be every
// later case's peak.
#include "RatioReporter.h"
#include "log/ProcessMemory.h"
#include "shell/log/LogFile.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using zumetra::bench::memoryMiB;
using zumetra::bench::resetPeakMemory;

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

// Opens `name` into a log of the main window's size; why it did not open, or empty.
QString openLog(const QString& name) {
    BenchLog fixture;
    fixture.messages.openNames = {name};
    fixture.log.open();
    if (!fixture.messages.errors.isEmpty())
        return fixture.messages.errors.first();
    return fixture.memo.document()->isEmpty() ? QStringLiteral("not opened") : QString();
}

void setPlainTextBare(const QString& text) {
    QPlainTextEdit memo;
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setPlainText(text);
    benchmark::DoNotOptimize(memo.document()->blockCount());
}

QString bareTextOf(Fill fill) {
    return QString::fromLatin1(fullLogBytes(fill)).replace("\r\n", "\n");
}

void BM_OpenFullLog(benchmark::State& state) {
    const QString name = fileOf(static_cast<Fill>(state.range(0)));
    for (auto _ : state) {
        const QString error = openLog(name);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
}

void BM_BareSetPlainText(benchmark::State& state) {
    const QString text = bareTextOf(static_cast<Fill>(state.range(0)));
    for (auto _ : state)
        setPlainTextBare(text);
}

// A case whose memory is measured: made ready (its input built), then run once.
struct MemoryCase {
    std::string name;
    std::function<std::function<void()>()> prepare;
};

// Runs the case in a child forked before this process has made anything: the child makes its
// application and the case's input, gives the heap it freed back, starts its peak afresh and
// runs the case. Its resident memory before the case and the peak it reached, in MiB.
bool measureInOwnProcess(const MemoryCase& memoryCase, char* program, double& before,
                         double& peak) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        int argc = 1;
        QApplication app(argc, &program);
        const std::function<void()> run = memoryCase.prepare();
        malloc_trim(0);
        resetPeakMemory();
        const double start = memoryMiB("VmRSS:");
        run();
        const std::string figures =
            std::to_string(start) + ' ' + std::to_string(memoryMiB("VmHWM:"));
        const bool written = write(pipeEnds[1], figures.data(), figures.size()) ==
                             static_cast<ssize_t>(figures.size());
        folder().remove();
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    char figures[64] = {};
    const ssize_t size = child > 0 ? read(pipeEnds[0], figures, sizeof figures - 1) : -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || size <= 0)
        return false;
    return std::sscanf(figures, "%lf %lf", &before, &peak) == 2;
}

bool reportMemory(char* program) {
    std::vector<MemoryCase> cases;
    for (const Fill fill : {Fill::ComputedLines, Fill::EmptyLines, Fill::LongLines}) {
        const std::string arg = "/fill:" + std::to_string(static_cast<int>(fill));
        cases.push_back({"BM_OpenFullLog" + arg, [fill] {
                             const QString name = fileOf(fill);
                             return std::function<void()>([name] { openLog(name); });
                         }});
        cases.push_back({"BM_BareSetPlainText" + arg, [fill] {
                             const QString text = bareTextOf(fill);
                             return std::function<void()>([text] { setPlainTextBare(text); });
                         }});
    }
    std::printf("%-28s %12s %10s %12s\n", "memory, own process (MiB)", "before case", "peak",
                "case's own");
    for (const MemoryCase& memoryCase : cases) {
        double before = 0;
        double peak = 0;
        if (!measureInOwnProcess(memoryCase, program, before, peak)) {
            std::fprintf(stderr, "log_bench: %s did not run\n", memoryCase.name.c_str());
            return false;
        }
        std::printf("%-28s %12.1f %10.1f %12.1f\n", memoryCase.name.c_str(), before, peak,
                    peak - before);
    }
    std::fflush(stdout);
    return true;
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
    if (!reportMemory(argv[0]))
        return 1;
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
