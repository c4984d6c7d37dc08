// SPDX-License-Identifier: MIT
// A recovery copy's lock dies with its owner, however the owner ends: the next instance is
// offered the copy whatever process number it gets, and never while the owner lives.
#include "shell/recovery/LogRecovery.h"
#include "shell/recovery/RecoveryFile.h"
#include "shell/recovery/RecoveryFolder.h"
#include "support/ShellTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>

using zumetra::UserMessages;
using zumetra::testing::LogWindow;

namespace {

const QString holdArgument = QStringLiteral("--hold-a-copy");
const QString heldText = QStringLiteral("z inej inštancie\n");

// The other instance: a copy of its own in `folder`, held until its input ends or it is killed.
int holdACopy(const QString& folder) {
    const zumetra::RecoveryFolder recovery(folder);
    const zumetra::Result<zumetra::HeldRecoveryFile, QString> claimed = recovery.claimNew();
    if (!claimed ||
        !recovery.write(claimed.value().name, zumetra::encodeRecovery({heldText, {}, {}, 0})))
        return 1;
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

struct RecoveredLog : LogWindow {
    explicit RecoveredLog(const QString& folder)
        : recovery(&log, &messages, folder, std::chrono::milliseconds(100)) {}
    zumetra::LogRecovery recovery;
};

} // namespace

class RecoveryLockTest : public QObject {
    Q_OBJECT

private slots:
    void killedOwnersCopyIsOfferedWhateverTheNumber() {
        const QTemporaryDir state;
        QVERIFY(state.isValid());
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {holdArgument, state.path()});
        QVERIFY(other.waitForStarted());
        QVERIFY(other.waitForReadyRead(30000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("held"));
        {
            RecoveredLog w(state.path());
            w.messages.recoverAnswers = {UserMessages::Answer::No};
            w.recovery.offerOrphans();
            QVERIFY(w.messages.recoveryQuestions.isEmpty());
        }

        other.kill();
        QVERIFY(other.waitForFinished());
        // The next instance may get the number the killed one had: the lock's file names it,
        // as an older instance's did.
        const QStringList locks =
            QDir(state.path()).entryList({QStringLiteral("*.lock")}, QDir::Files);
        QCOMPARE(locks.size(), qsizetype{1});
        QVERIFY(
            zumetra::testing::writeBytes(QDir(state.path()).filePath(locks.first()),
                                         QByteArray::number(QCoreApplication::applicationPid()) +
                                             '\n' + QCoreApplication::applicationName().toUtf8() +
                                             '\n' + QSysInfo::machineHostName().toUtf8() + '\n'));
        RecoveredLog w(state.path());
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        QCOMPARE(w.messages.recoveryQuestions.size(), qsizetype{1});
        QCOMPARE(w.log.text(), heldText);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().value(1) == holdArgument)
        return holdACopy(app.arguments().value(2));
    RecoveryLockTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryLockTest.moc"
