// SPDX-License-Identifier: MIT
// The recovery folder is this user's alone before a copy goes in, every file in it is private,
// and what a killed write left there goes once its owner is gone, never anyone else's file.
#include "shell/recovery/RecoveryFolder.h"

#include "shell/recovery/LogRecovery.h"
#include "shell/recovery/RecoveryFile.h"
#include "support/ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using zumetra::UserMessages;
using zumetra::testing::LogWindow;

namespace {

// Not this user: only root can give a file away.
constexpr uid_t otherUser = 12345;

mode_t modeOf(const QString& name) {
    struct stat status {};
    if (::lstat(QFile::encodeName(name).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

bool giveAway(const QString& name) {
    return ::lchown(QFile::encodeName(name).constData(), otherUser, otherUser) == 0;
}

// A copy's name as an instance gives it.
QString copyName() {
    return QStringLiteral("4242-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
           QStringLiteral(".recovery");
}

// The number of a process that has ended.
qint64 goneProcess() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

struct RecoveredLog : LogWindow {
    explicit RecoveredLog(const QString& folder)
        : recovery(&log, &messages, folder, std::chrono::milliseconds(100)) {}
    zumetra::LogRecovery recovery;
};

} // namespace

class RecoveryFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        base_ = std::make_unique<QTemporaryDir>();
        QVERIFY(base_->isValid());
        folder_ = base_->filePath(QStringLiteral("zumetra"));
    }

    void madePrivate_data() {
        QTest::addColumn<std::function<bool(const QString&)>>("make");
        QTest::newRow("missing") << std::function([](const QString&) { return true; });
        for (const mode_t mode : {0777, 0755, 0711, 0700}) {
            QTest::addRow("mine, %o", mode) << std::function([mode](const QString& folder) {
                return QDir().mkdir(folder) &&
                       ::chmod(QFile::encodeName(folder).constData(), mode) == 0;
            });
        }
    }
    void madePrivate() {
        QFETCH(std::function<bool(const QString&)>, make);
        QVERIFY(make(folder_));
        QVERIFY(zumetra::makeRecoveryFolder(folder_).ok());
        QCOMPARE(modeOf(folder_), mode_t{0700});
    }

    // Neither written to nor changed, and the status bar's line says why.
    void refused_data() {
        QTest::addColumn<std::function<bool(const QString&)>>("make");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another user's") << std::function([](const QString& folder) {
            return QDir().mkdir(folder) &&
                   ::chmod(QFile::encodeName(folder).constData(), 0777) == 0 && giveAway(folder);
        }) << QStringLiteral("Patrí inému používateľovi");
        QTest::newRow("a symbolic link to a folder of mine")
            << std::function([](const QString& folder) {
                   const QString real = folder + QStringLiteral("-real");
                   return QDir().mkdir(real) &&
                          ::chmod(QFile::encodeName(real).constData(), 0777) == 0 &&
                          QFile::link(real, folder);
               })
            << QStringLiteral("Not a directory");
    }
    void refused() {
        QFETCH(std::function<bool(const QString&)>, make);
        QFETCH(QString, reason);
        if (!make(folder_))
            QSKIP("only root can make a folder of another user");
        const mode_t before = modeOf(folder_);
        const QString seen = QFileInfo(folder_).canonicalFilePath();
        const mode_t seenBefore = modeOf(seen);

        const zumetra::Result<void, QString> made = zumetra::makeRecoveryFolder(folder_);
        QVERIFY(!made.ok());
        QCOMPARE(made.error(), reason);

        RecoveredLog w(folder_);
        QSignalSpy failures(&w.recovery, &zumetra::LogRecovery::failed);
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("no recovery copy in %1: %2").arg(folder_, reason)));
        QTest::keyClicks(&w.memo, "x");
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(),
                 QStringLiteral("Neuložené výsledky sa nedajú zálohovať do %1: %2")
                     .arg(folder_, reason));
        QCOMPARE(modeOf(folder_), before);
        QCOMPARE(modeOf(seen), seenBefore);
        QCOMPARE(QDir(seen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // QLockFile writes a stale lock anew, as the user's new files are.
    void takenOverLockIsPrivate() {
        QVERIFY(zumetra::makeRecoveryFolder(folder_).ok());
        const QString copy = QDir(folder_).filePath(copyName());
        QVERIFY(zumetra::writeRecoveryFile(
                    copy, zumetra::encodeRecovery({QStringLiteral("a"), {}, {}, 0}))
                    .ok());
        const QString lock = copy + QStringLiteral(".lock");
        const qint64 gone = goneProcess();
        QVERIFY(gone > 0);
        QVERIFY(zumetra::testing::writeBytes(lock, QByteArray::number(gone) + "\nzumetra\n" +
                                                       QSysInfo::machineHostName().toUtf8() +
                                                       "\n"));
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0644) == 0);

        const std::vector<zumetra::HeldRecoveryFile> orphans = zumetra::claimOrphans(folder_);
        QCOMPARE(orphans.size(), std::size_t{1});
        QCOMPARE(modeOf(lock), mode_t{0600});
    }

    // A kill between a copy's write and its rename leaves the temporary file; the next start
    // removes it once its owner is gone, and only then.
    void ownerlessTemporariesRemoved() {
        QVERIFY(zumetra::makeRecoveryFolder(folder_).ok());
        const QDir folder(folder_);
        const auto leave = [&](const QString& name) {
            return zumetra::testing::writeBytes(folder.filePath(name), "half a copy");
        };
        const QString gone = QLatin1Char('.') + copyName() + QStringLiteral(".Ab3xYz");
        const QString answered = copyName();
        const QString answeredTemporary = QLatin1Char('.') + answered + QStringLiteral(".q9Q9q9");
        const QString live = copyName();
        const QString liveTemporary = QLatin1Char('.') + live + QStringLiteral(".LiVe00");
        const QStringList notOurs{QStringLiteral(".notes.txt.ABCDEF"),
                                  QStringLiteral(".1-old.recovery.ABCDEF"),
                                  QLatin1Char('.') + copyName() + QStringLiteral(".toolong7"),
                                  copyName() + QStringLiteral(".ABCDEF")};
        QVERIFY(leave(gone));
        QVERIFY(zumetra::writeRecoveryFile(
                    folder.filePath(answered),
                    zumetra::encodeRecovery({QStringLiteral("späť\n"), {}, {}, 0}))
                    .ok());
        QVERIFY(leave(answeredTemporary));
        QVERIFY(leave(liveTemporary));
        for (const QString& name : notOurs)
            QVERIFY(leave(name));
        QStringList kept = notOurs;
        kept << liveTemporary << live + QStringLiteral(".lock") << answered
             << answered + QStringLiteral(".lock");
        const QString foreign = QLatin1Char('.') + copyName() + QStringLiteral(".f0f0f0");
        QVERIFY(leave(foreign));
        if (giveAway(folder.filePath(foreign)))
            kept << foreign;
        else
            QFile::remove(folder.filePath(foreign));
        const QString linked = QLatin1Char('.') + copyName() + QStringLiteral(".l1l1l1");
        QVERIFY(QFile::link(folder.filePath(QStringLiteral(".notes.txt.ABCDEF")),
                            folder.filePath(linked)));
        kept << linked;
        QLockFile owner(folder.filePath(live + QStringLiteral(".lock")));
        QVERIFY(owner.tryLock(0));

        RecoveredLog w(folder_);
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        QCOMPARE(w.messages.recoveryQuestions.size(), 1);
        QCOMPARE(w.log.text(), QStringLiteral("späť\n"));
        QStringList left =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        kept.sort();
        QCOMPARE(left, kept);
    }

    // An instance killed while it had no copy leaves its lock alone; the next start removes
    // it once its owner is gone, and never a live one's or a lock that is not ours by name.
    void ownerlessLocksRemoved() {
        QVERIFY(zumetra::makeRecoveryFolder(folder_).ok());
        const QDir folder(folder_);
        const qint64 gone = goneProcess();
        QVERIFY(gone > 0);
        const QByteArray goneOwner =
            QByteArray::number(gone) + "\nzumetra\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        const QString left = copyName() + QStringLiteral(".lock");
        const QString notOurs = QStringLiteral("notes.recovery.lock");
        QVERIFY(zumetra::testing::writeBytes(folder.filePath(left), goneOwner));
        QVERIFY(zumetra::testing::writeBytes(folder.filePath(notOurs), goneOwner));
        const QString live = copyName() + QStringLiteral(".lock");
        QLockFile owner(folder.filePath(live));
        QVERIFY(owner.tryLock(0));

        RecoveredLog w(folder_);
        w.recovery.offerOrphans();
        QVERIFY(w.messages.recoveryQuestions.isEmpty());
        QStringList kept =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        kept.sort();
        QStringList expected{notOurs, live};
        expected.sort();
        QCOMPARE(kept, expected);
    }

    // A copy goes with whatever its killed writes left, and nothing of another copy's.
    void removalTakesTheCopysTemporaries() {
        QVERIFY(zumetra::makeRecoveryFolder(folder_).ok());
        const QDir folder(folder_);
        const QString copy = copyName();
        const QString other = copyName();
        for (const QString& name : {copy, QLatin1Char('.') + copy + QStringLiteral(".aB1cD2"),
                                    QLatin1Char('.') + copy + QStringLiteral(".zzzzzz"), other,
                                    QLatin1Char('.') + other + QStringLiteral(".aB1cD2")})
            QVERIFY(zumetra::testing::writeBytes(folder.filePath(name), "x"));
        zumetra::removeRecoveryFile(folder.filePath(copy));
        QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList kept{other, QLatin1Char('.') + other + QStringLiteral(".aB1cD2")};
        kept.sort();
        QCOMPARE(left, kept);
    }

private:
    std::unique_ptr<QTemporaryDir> base_;
    QString folder_;
};

QTEST_MAIN(RecoveryFolderTest)
#include "RecoveryFolderTest.moc"
