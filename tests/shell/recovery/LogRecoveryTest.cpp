// SPDX-License-Identifier: MIT
// The recovery copy against a real log: when it is written and removed, what the next start
// offers and puts back, and that a folder that cannot be written never interrupts the work.
#include "shell/recovery/LogRecovery.h"

#include "shell/platform/FileSystem.h"
#include "shell/recovery/RecoveryFile.h"
#include "shell/recovery/RecoveryFolder.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;
using zumetra::LogRecovery;
using zumetra::LogSnapshot;
using zumetra::UserMessages;
using zumetra::testing::LogWindow;

namespace {

constexpr auto interval = 100ms;

QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files, QDir::Name);
}

zumetra::PrivateFolder privateFolder(const QString& path) {
    return zumetra::PrivateFolder::open(path, zumetra::PrivateFolder::Creation::IfMissing).value();
}

// The one copy in `folder`, read back; an empty text when there is none.
LogSnapshot onlyCopy(const QString& folder) {
    const QStringList copies = copiesIn(folder);
    if (copies.size() != 1)
        return {};
    const auto read = zumetra::readRecoveryFile(privateFolder(folder), copies.first());
    return read ? read.value() : LogSnapshot{};
}

// A copy left by an instance that is gone, last changed `age` ago.
QString leaveOrphan(const QString& folder, const QString& name, const LogSnapshot& snapshot,
                    std::chrono::seconds age) {
    const QString fileName = QDir(folder).filePath(name + QStringLiteral(".recovery"));
    if (!zumetra::writeRecoveryFile(privateFolder(folder), name + QStringLiteral(".recovery"),
                                    zumetra::encodeRecovery(snapshot))
             .ok())
        qFatal("cannot leave %s", qPrintable(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()),
                          QFileDevice::FileModificationTime))
        qFatal("cannot date %s", qPrintable(fileName));
    return fileName;
}

LogSnapshot snapshotOf(const QString& text, const QString& fileName = {}) {
    return {text, fileName, std::nullopt, 1'765'000'000'000};
}

struct RecoveredLog : LogWindow {
    explicit RecoveredLog(const QString& folder) : recovery(&log, &messages, folder, interval) {}
    LogRecovery recovery;
};

} // namespace

class LogRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    // The window's copies go where the program's own would, which on Windows no variable
    // moves: there Qt's test folders keep them from the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(state_.isValid()); }

    void copyFollowsTheLog() {
        RecoveredLog w(state_.path());
        QTest::keyClicks(&w.memo, "12 palec");
        QTRY_COMPARE(onlyCopy(state_.path()).text, QStringLiteral("12 palec"));
        w.log.appendLogLine(QStringLiteral("1  milimeter = 0.03937 palec"));
        QTRY_COMPARE(onlyCopy(state_.path()).text,
                     QStringLiteral("12 palec1  milimeter = 0.03937 palec\n"));
    }

    // Throttled, not debounced: typing that never pauses is still copied every interval. A
    // busy disk may make a copy take longer than an interval, so typing goes on until three
    // copies were seen, with a generous limit.
    void typingIsCopiedEveryInterval() {
        RecoveredLog w(state_.path());
        // Each copy holds more of the typing than the one before.
        QSet<qsizetype> copies;
        QElapsedTimer typing;
        typing.start();
        while (copies.size() < 3 && typing.elapsed() < 100 * interval.count()) {
            QTest::keyClick(&w.memo, Qt::Key_A);
            QTest::qWait(5);
            const QString copied = onlyCopy(state_.path()).text;
            if (!copied.isEmpty())
                copies.insert(copied.size());
        }
        QVERIFY2(copies.size() >= 3, qPrintable(QString::number(copies.size())));
        QVERIFY2(copies.size() <= typing.elapsed() / interval.count() + 1,
                 qPrintable(QString::number(copies.size())));
    }

    // Edits all over a log read from a file, a copy after each few: every copy after the first
    // is appended to the one file, and what a kill leaves brings back the very text.
    void manySmallEditsComeBackExactly() {
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("log.txt"));
        QVERIFY(zumetra::testing::writeBytes(
            file, QByteArray("1  milimeter = 0.03937 palec\r\n").repeated(2000)));
        qint64 inode = -1;
        QString text;
        {
            RecoveredLog w(state_.path());
            w.log.openLogFile(file);
            QRandomGenerator random(5);
            for (int round = 0; round < 60; ++round) {
                for (int edit = 0; edit < 5; ++edit) {
                    QTextCursor cursor(w.memo.document());
                    cursor.setPosition(
                        static_cast<int>(random.bounded(w.memo.document()->characterCount())));
                    if (random.bounded(3) == 0)
                        cursor.deletePreviousChar();
                    else
                        cursor.insertText(random.bounded(4) == 0 ? QStringLiteral("\n")
                                                                 : QStringLiteral("ž"));
                }
                if (round % 10 == 0)
                    w.log.appendLogLine(QStringLiteral("2  meter = 78.74 palec"));
                QTRY_COMPARE(onlyCopy(state_.path()).text, w.log.text());
                const QString copy = QDir(state_.path()).filePath(copiesIn(state_.path()).first());
                const qint64 now = zumetra::fileStatus(copy).value().stamp.inode;
                if (round > 0)
                    QCOMPARE(now, inode);
                inode = now;
            }
            text = w.log.text();
            // Ends as a killed instance does: the copy stays.
        }
        RecoveredLog next(state_.path());
        next.messages.recoverAnswers = {UserMessages::Answer::Yes};
        next.recovery.offerOrphans();
        QCOMPARE(next.messages.recoveryQuestions.size(), 1);
        QCOMPARE(next.log.text(), text);
        QCOMPARE(next.log.logFileName(), file);
    }

    // A kill during a save leaves the copy as it was just before the file was replaced: once
    // the file holds the text, it is not offered; before, it is, with the text being saved,
    // and the next save asks nothing.
    void copyOfASave_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("killed after the file was replaced") << true;
        QTest::newRow("killed before") << false;
    }
    void copyOfASave() {
        QFETCH(bool, replaced);
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("log.txt"));
        const QString target = files.filePath(QStringLiteral("nový.txt"));
        QVERIFY(zumetra::testing::writeBytes(file, "prv\xfd\r\n"));
        RecoveredLog w(state_.path());
        w.log.openLogFile(file);
        QTest::keyClicks(&w.memo, "a");
        QTRY_COMPARE(copiesIn(state_.path()).size(), 1);
        // Typed after the last copy: only the save's own record holds it.
        QTest::keyClicks(&w.memo, "bc");
        QByteArray left;
        connect(&w.log, &zumetra::ResultsLog::aboutToSave, this, [&] {
            left = zumetra::testing::readBytes(
                QDir(state_.path()).filePath(copiesIn(state_.path()).first()));
        });
        w.messages.saveNames = {target};
        QVERIFY(w.log.saveAs());
        const QString saved = w.log.text();
        QTRY_VERIFY(copiesIn(state_.path()).isEmpty());
        if (!replaced)
            QVERIFY(QFile::remove(target));
        const QString orphan = QDir(state_.path()).filePath(QStringLiteral("1-a.recovery"));
        QVERIFY(zumetra::testing::writeBytes(orphan, left));

        RecoveredLog next(state_.path());
        next.messages.recoverAnswers = {UserMessages::Answer::Yes};
        next.recovery.offerOrphans();
        QCOMPARE(next.messages.recoveryQuestions.size(), replaced ? 0 : 1);
        QCOMPARE(QFile::exists(orphan), !replaced);
        if (replaced) {
            QVERIFY(next.log.text().isEmpty());
            return;
        }
        QCOMPARE(next.log.text(), saved);
        QCOMPARE(next.log.logFileName(), target);
        QVERIFY(next.log.save());
        QVERIFY(next.messages.overwriteQuestions.isEmpty());
        QCOMPARE(zumetra::testing::readBytes(target), QByteArray("prv\xfd\r\nabc"));
    }

    // Another program changes the file while it is saved, and the user lets the save go on: a
    // copy written while the question is open must not be what a kill after the rename leaves.
    void copyOfASaveAskedAgain() {
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("log.txt"));
        QVERIFY(zumetra::testing::writeBytes(file, "prv\xfd\r\n"));
        RecoveredLog w(state_.path());
        w.log.openLogFile(file);
        QTest::keyClicks(&w.memo, "a");
        QTRY_COMPARE(copiesIn(state_.path()).size(), 1);
        const QString copy = QDir(state_.path()).filePath(copiesIn(state_.path()).first());
        QTest::keyClicks(&w.memo, "bc");
        int attempts = 0;
        QByteArray left;
        // Copies are written on the worker; on Windows through the same replace.
        zumetra::setBeforeTakingName([&] {
            if (QThread::currentThread() != thread())
                return;
            if (attempts++ == 0) {
                QVERIFY(zumetra::testing::writeBytes(file, "iný program\r\n"));
                return;
            }
            left = zumetra::testing::readBytes(copy);
        });
        const auto noHook = qScopeGuard([] { zumetra::setBeforeTakingName({}); });
        w.messages.overwrite = true;
        w.messages.duringOverwriteQuestion = [&] {
            const QByteArray before = zumetra::testing::readBytes(copy);
            QTRY_VERIFY(zumetra::testing::readBytes(copy) != before);
        };
        QVERIFY(w.log.save());
        QCOMPARE(attempts, 2);
        QCOMPARE(zumetra::testing::readBytes(file), QByteArray("prv\xfd\r\nabc"));
        QTRY_VERIFY(copiesIn(state_.path()).isEmpty());
        const QString orphan = QDir(state_.path()).filePath(QStringLiteral("1-a.recovery"));
        QVERIFY(zumetra::testing::writeBytes(orphan, left));

        RecoveredLog next(state_.path());
        next.recovery.offerOrphans();
        QVERIFY(next.messages.recoveryQuestions.isEmpty());
        QVERIFY(!QFile::exists(orphan));
    }

    void goneWhenNothingIsAtStake_data() {
        QTest::addColumn<std::function<void(RecoveredLog&)>>("settle");
        QTest::newRow("saved") << std::function([](RecoveredLog& w) {
            const QTemporaryDir files;
            w.messages.saveNames = {files.filePath(QStringLiteral("saved.txt"))};
            QVERIFY(w.log.saveAs());
        });
        QTest::newRow("another file opened") << std::function([](RecoveredLog& w) {
            const QString name = QDir::temp().filePath(QStringLiteral("zumetra-opened.txt"));
            QVERIFY(zumetra::testing::writeBytes(name, "iný\r\n"));
            w.messages.answers = {UserMessages::Answer::No};
            w.messages.openNames = {name};
            w.log.open();
        });
        QTest::newRow("discarded") << std::function([](RecoveredLog& w) { w.recovery.discard(); });
    }
    void goneWhenNothingIsAtStake() {
        QFETCH(std::function<void(RecoveredLog&)>, settle);
        RecoveredLog w(state_.path());
        QTest::keyClicks(&w.memo, "x");
        QTRY_COMPARE(copiesIn(state_.path()).size(), 1);
        settle(w);
        QTRY_VERIFY(copiesIn(state_.path()).isEmpty());
        // Nothing brings it back until the log changes again.
        QTest::qWait(3 * interval.count());
        QVERIFY(copiesIn(state_.path()).isEmpty());
    }

    // A signal after the user dropped the changes writes nothing.
    void writeNowOnlyWhatIsAtStake() {
        {
            RecoveredLog w(state_.path());
            QTest::keyClicks(&w.memo, "rychlo");
            w.recovery.writeNow();
            QCOMPARE(onlyCopy(state_.path()).text, QStringLiteral("rychlo"));
        }
        QDir(state_.path()).removeRecursively();
        RecoveredLog w(state_.path());
        QTest::keyClicks(&w.memo, "x");
        w.recovery.discard();
        w.recovery.writeNow();
        QVERIFY(copiesIn(state_.path()).isEmpty());
    }

    // As main() ends: the window closed, then destroyed at once.
    void closingWithNieRemovesTheCopy() {
        zumetra::testing::FakeUserMessages messages;
        messages.answers = {UserMessages::Answer::No};
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
        const QString folder = zumetra::recoveryFolderPath();
        {
            zumetra::MainWindow window(nullptr, &messages);
            QTest::keyClicks(window.logEditor(), "x");
            QTRY_COMPARE_WITH_TIMEOUT(copiesIn(folder).size(), 1, 5000);
            const QString lock = QDir(folder).filePath(copiesIn(folder).first() + ".lock");
            // Windows keeps no modes.
            if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows)
                QCOMPARE(QFile::permissions(lock),
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                             QFileDevice::WriteUser);
            QVERIFY(window.close());
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void orphansNewestFirst() {
        const QString older = leaveOrphan(state_.path(), QStringLiteral("1-old"),
                                          snapshotOf(QStringLiteral("starý\n")), 60s);
        const QString newer = leaveOrphan(
            state_.path(), QStringLiteral("2-new"),
            snapshotOf(QStringLiteral("nový\ndruhý"), QStringLiteral("/x/nový.txt")), 10s);
        RecoveredLog w(state_.path());
        w.messages.recoverAnswers = {UserMessages::Answer::No, UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        QCOMPARE(w.messages.recoveryQuestions.size(), 2);
        QCOMPARE(w.messages.recoveryQuestions[0],
                 QStringLiteral("Dokument %1 nebol uložený, keď program naposledy "
                                "skončil (zmenený %2, riadkov: 2). Obnoviť neuložené výsledky?")
                     .arg(QDir::toNativeSeparators(QStringLiteral("/x/nový.txt")),
                          QDateTime::fromMSecsSinceEpoch(1'765'000'000'000)
                              .toString(QStringLiteral("d.M.yyyy H:mm:ss"))));
        QVERIFY(w.messages.recoveryQuestions[1].startsWith(QStringLiteral("Dokument bez názvu ")));
        QVERIFY(w.messages.recoveryQuestions[1].contains(QStringLiteral("riadkov: 1)")));
        // "Nie" removed the newer; the older is in the log and is this instance's copy now.
        QVERIFY(!QFile::exists(newer));
        QVERIFY(QFile::exists(older));
        QCOMPARE(w.log.text(), QStringLiteral("starý\n"));
        QVERIFY(w.log.logModified());
        QCOMPARE(w.save.isEnabled(), true);
        RecoveredLog other(state_.path());
        other.recovery.offerOrphans();
        QVERIFY(other.messages.recoveryQuestions.isEmpty());
        // Saving it ends the copy.
        const QTemporaryDir files;
        w.messages.saveNames = {files.filePath(QStringLiteral("taken.txt"))};
        QVERIFY(w.log.saveAs());
        QTRY_VERIFY(!QFile::exists(older));
    }

    void leftAlone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ownerAlive");
        const QByteArray good = zumetra::encodeRecovery(snapshotOf(QStringLiteral("živý")));
        QTest::newRow("owner alive") << good << true;
        QTest::newRow("damaged") << good.chopped(1) << false;
        QTest::newRow("foreign") << QByteArray("#!/bin/sh\n") << false;
    }
    void leftAlone() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ownerAlive);
        const QString name = QDir(state_.path()).filePath(QStringLiteral("9-x.recovery"));
        QVERIFY(zumetra::testing::writeBytes(name, bytes));
        QLockFile owner(name + QStringLiteral(".lock"));
        if (ownerAlive)
            QVERIFY(owner.tryLock(0));
        RecoveredLog w(state_.path());
        w.messages.recoverAnswers = {UserMessages::Answer::No};
        // Skipped without a word to the user, but not without a trace.
        if (!ownerAlive)
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(
                    QStringLiteral("skipped %1: Damaged or foreign recovery file").arg(name)));
        w.recovery.offerOrphans();
        QVERIFY(w.messages.recoveryQuestions.isEmpty());
        QCOMPARE(zumetra::testing::readBytes(name), bytes);
        QVERIFY(w.log.text().isEmpty());
    }

    void closingTheQuestionKeepsTheCopy() {
        const QString name =
            leaveOrphan(state_.path(), QStringLiteral("1-a"), snapshotOf(QStringLiteral("a")), 1s);
        RecoveredLog w(state_.path());
        w.recovery.offerOrphans(); // the fake answers Cancel
        QCOMPARE(w.messages.recoveryQuestions.size(), 1);
        QVERIFY(QFile::exists(name));
        QVERIFY(w.log.text().isEmpty());
    }

    // Taken back, the log saves where it belonged, and still asks when another program
    // changed that file since.
    void takenBackLogKeepsItsFile_data() {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed by another program") << true;
    }
    void takenBackLogKeepsItsFile() {
        QFETCH(bool, changedSince);
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("log.txt"));
        QVERIFY(zumetra::testing::writeBytes(file, "prvý\r\n"));
        LogSnapshot snapshot = snapshotOf(QStringLiteral("prvý\ndruhý\n"), file);
        snapshot.stamp = zumetra::stampOf(file);
        leaveOrphan(state_.path(), QStringLiteral("1-a"), snapshot, 1s);
        if (changedSince) {
            QTest::qWait(20);
            QVERIFY(zumetra::testing::writeBytes(file, "iný program\r\n"));
        }
        RecoveredLog w(state_.path());
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        QCOMPARE(w.log.logFileName(), file);
        // `zumetra FILE` naming the same file keeps the log taken back.
        w.log.openStartFile(file);
        QCOMPARE(w.log.text(), QStringLiteral("prvý\ndruhý\n"));
        QVERIFY(w.messages.questions.isEmpty());

        w.save.trigger();
        QCOMPARE(w.messages.overwriteQuestions.size(), changedSince ? 1 : 0);
        QCOMPARE(zumetra::testing::readBytes(file), changedSince
                                                        ? QByteArray("iný program\r\n")
                                                        : QByteArray("prv\xfd\r\ndruh\xfd\r\n"));
    }

    void startFileAfterTakenBackLogAsks() {
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("other.txt"));
        QVERIFY(zumetra::testing::writeBytes(file, "iný\r\n"));
        leaveOrphan(state_.path(), QStringLiteral("1-a"), snapshotOf(QStringLiteral("môj\n")), 1s);
        RecoveredLog w(state_.path());
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        w.log.openStartFile(file); // the save question is cancelled
        QCOMPARE(w.messages.questions.size(), 1);
        QCOMPARE(w.log.text(), QStringLiteral("môj\n"));
    }

    // Whatever keeps the copy from the disk, the user hears of it once and works on.
    void unwritableFolder_data() {
        QTest::addColumn<std::function<QString(const QString&)>>("spoil");
        QTest::addColumn<QString>("reason");
        // Whether the copy's lock was made before the fault.
        QTest::addColumn<bool>("locked");
        QTest::newRow("a file in its place") << std::function([](const QString& base) {
            const QString folder = base + QStringLiteral("/zumetra");
            return zumetra::testing::writeBytes(folder, "x") ? folder : QString();
        }) << zumetra::notFolderText() << false;
        QTest::newRow("parent is a file") << std::function([](const QString& base) {
            return zumetra::testing::writeBytes(base + QStringLiteral("/state"), "x")
                       ? base + QStringLiteral("/state/zumetra")
                       : QString();
        }) << zumetra::notFolderText() << false;
        QTest::newRow("immutable") << std::function([](const QString& base) {
            const QString folder = base + QStringLiteral("/zumetra");
            QDir().mkpath(folder);
            return run({QStringLiteral("chattr"), QStringLiteral("+i"), folder}) ? folder
                                                                                 : QString();
        }) << QStringLiteral("Operation not permitted")
                                   << false;
        // Full at once (the lock is empty, the copy needs room), or while the copy is written.
        QTest::newRow("full") << std::function(
                                     [](const QString& base) { return fullFolder(base, 0); })
                              << QStringLiteral("No space left on device") << true;
        QTest::newRow("full while writing")
            << std::function([](const QString& base) { return fullFolder(base, 8192); })
            << QStringLiteral("No space left on device") << true;
    }
    void unwritableFolder() {
        QFETCH(std::function<QString(const QString&)>, spoil);
        QFETCH(QString, reason);
        QFETCH(bool, locked);
        QTemporaryDir base(QDir::currentPath() + QStringLiteral("/spoiled-XXXXXX"));
        const QString folder = spoil(base.path());
        if (folder.isEmpty())
            QSKIP("this machine cannot make such a folder (needs root, ext4 and tmpfs)");
        const auto restore = qScopeGuard([&] {
            run({QStringLiteral("chattr"), QStringLiteral("-i"), folder});
            run({QStringLiteral("umount"), folder});
        });
        RecoveredLog w(folder);
        QSignalSpy failures(&w.recovery, &LogRecovery::failed);
        // A long log, so a full disk takes part of it and refuses the rest.
        w.memo.setPlainText((QString(79, QLatin1Char('y')) + QLatin1Char('\n')).repeated(1000));
        w.memo.moveCursor(QTextCursor::End);
        QTest::keyClicks(&w.memo, "a");
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(),
                 QStringLiteral("Neuložené výsledky sa nedajú zálohovať do %1: %2")
                     .arg(QDir::toNativeSeparators(folder), reason));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClicks(&w.memo, "b");
            QTest::qWait(2 * interval.count());
        }
        QCOMPARE(failures.size(), 1);
        QVERIFY(w.messages.errors.isEmpty());
        QVERIFY(w.log.text().endsWith(QStringLiteral("abbb")));
        // Nothing half written is left to be offered.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files).size(), 0);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files).size(),
                 locked ? 1 : 0);
    }

    // In the window, the one status line and no box.
    void unwritableFolderInTheWindow() {
        zumetra::testing::FakeUserMessages messages;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
        const QString folder = zumetra::recoveryFolderPath();
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QVERIFY(zumetra::testing::writeBytes(folder, "x"));
        const auto remove = qScopeGuard([&folder] { QFile::remove(folder); });
        zumetra::MainWindow window(nullptr, &messages);
        QTest::keyClicks(window.logEditor(), "x");
        QTRY_VERIFY_WITH_TIMEOUT(window.statusBar()->currentMessage().startsWith(
                                     QStringLiteral("Neuložené výsledky sa nedajú zálohovať")),
                                 5000);
        QVERIFY(window.statusBar()->currentMessage().endsWith(zumetra::notFolderText()));
        QVERIFY(messages.errors.isEmpty());
        messages.answers = {UserMessages::Answer::No};
        QVERIFY(window.close());
    }

    void cleanup() {
        QDir(state_.path()).removeRecursively();
        QDir().mkpath(state_.path());
        qunsetenv("XDG_STATE_HOME");
    }

private:
    static bool run(const QStringList& command);
    static QString fullFolder(const QString& base, qint64 leaveFree);

    QTemporaryDir state_;
};

bool LogRecoveryTest::run(const QStringList& command) {
    QProcess process;
    process.start(command.first(), command.mid(1));
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A 16 KiB file system with `leaveFree` bytes left; none when it cannot be mounted.
QString LogRecoveryTest::fullFolder(const QString& base, qint64 leaveFree) {
    const QString folder = base + QStringLiteral("/zumetra");
    QDir().mkpath(folder);
    if (!run({QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"),
              QStringLiteral("-o"), QStringLiteral("size=16k,mode=0700"), QStringLiteral("tmpfs"),
              folder}))
        return {};
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {};
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.resize(std::max<qint64>(filler.size() - leaveFree, 0));
    return folder;
}

QTEST_MAIN(LogRecoveryTest)
#include "LogRecoveryTest.moc"
