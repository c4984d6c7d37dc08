// SPDX-License-Identifier: MIT
// The results log with 20 MB of text: a computed line must cost what it costs on an empty log,
// and opening or saving must stay near a bare read or write plus setPlainText of the same text.
#include "ResultsLog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using zumetra::TLogDialogs;
using zumetra::TResultsLog;

constexpr char line[] = "1  milimeter = 0.03937 palec\r\n";

class TFileDialogs final : public TLogDialogs {
public:
    Answer AskSaveChanges(const QString&) override { return Answer::No; }
    QString ChooseSaveFile(const QString&) override { return file; }
    QString ChooseOpenFile() override { return file; }
    void ReportError(const QString& message) override { qFatal("%s", qPrintable(message)); }

    QString file;
};

// A log window with its actions, as the main window builds it.
struct LogFixture {
    QPlainTextEdit memo;
    QAction open, save, saveAs, printSetup, print;
    TFileDialogs dialogs;
    std::unique_ptr<TResultsLog> log;

    LogFixture() {
        log = std::make_unique<TResultsLog>(
            &memo, zumetra::TLogActions{&open, &save, &saveAs, &printSetup, &print}, &dialogs);
    }
};

QString TwentyMegabytes() {
    QString text;
    const QString one = QString::fromUtf8(line).replace(QStringLiteral("\r\n"), "\n");
    text.reserve(20 * 1024 * 1024 + one.size());
    while (text.size() < 20 * 1024 * 1024)
        text += one;
    return text;
}

void AppendLine(benchmark::State& state, bool bigLog) {
    LogFixture fixture;
    if (bigLog)
        fixture.memo.setPlainText(TwentyMegabytes());
    const QString computed = QString::fromUtf8(line);
    for (auto _ : state)
        fixture.log->AppendLogLine(computed);
    benchmark::DoNotOptimize(fixture.memo.document()->blockCount());
}

void BM_AppendToEmptyLog(benchmark::State& state) {
    AppendLine(state, false);
}
void BM_AppendTo20MBLog(benchmark::State& state) {
    AppendLine(state, true);
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString BigFile() {
    const QString name = Folder().filePath(QStringLiteral("big.txt"));
    if (!QFile::exists(name)) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        file.write(TwentyMegabytes().replace("\n", "\r\n").toLatin1());
    }
    return name;
}

void BM_Open20MB(benchmark::State& state) {
    const QString name = BigFile();
    for (auto _ : state) {
        LogFixture fixture;
        fixture.dialogs.file = name;
        fixture.log->Open1Click();
        benchmark::DoNotOptimize(fixture.memo.document()->blockCount());
    }
}

void BM_BareReadAndSetPlainText20MB(benchmark::State& state) {
    const QString name = BigFile();
    for (auto _ : state) {
        QPlainTextEdit memo;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        memo.setPlainText(QString::fromLatin1(file.readAll()));
        benchmark::DoNotOptimize(memo.document()->blockCount());
    }
}

void BM_Save20MB(benchmark::State& state) {
    LogFixture fixture;
    fixture.memo.setPlainText(TwentyMegabytes());
    fixture.dialogs.file = Folder().filePath(QStringLiteral("saved.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.log->SaveLogAs());
}

void BM_BareWrite20MB(benchmark::State& state) {
    QPlainTextEdit memo;
    memo.setPlainText(TwentyMegabytes());
    const QString name = Folder().filePath(QStringLiteral("bare.txt"));
    for (auto _ : state) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        benchmark::DoNotOptimize(file.write(memo.toPlainText().toLatin1()));
    }
}

BENCHMARK(BM_AppendToEmptyLog)->Iterations(2000);
BENCHMARK(BM_AppendTo20MBLog)->Iterations(2000);
BENCHMARK(BM_Open20MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareReadAndSetPlainText20MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save20MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareWrite20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
