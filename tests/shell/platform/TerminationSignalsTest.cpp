// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP and SIGINT reach the event loop, in the order they came. (Windows' console
// events cannot be sent where the Windows build is tested: wine has no GenerateConsoleCtrlEvent
// for them.)
#include "shell/platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>

class TerminationSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void signalsReachTheEventLoop() {
        zumetra::TerminationSignals termination;
        QSignalSpy caught(&termination, &zumetra::TerminationSignals::caught);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            std::raise(signal);
        QTRY_COMPARE(caught.size(), 3);
        QCOMPARE(caught[0].first().toInt(), SIGTERM);
        QCOMPARE(caught[1].first().toInt(), SIGHUP);
        QCOMPARE(caught[2].first().toInt(), SIGINT);
    }
};

QTEST_MAIN(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
