// SPDX-License-Identifier: MIT
// Faults from outside: a save killed half-way.
#include "Application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Kills a helper process in the middle of saving a log and checks that log.txt then holds exactly
// its old bytes or exactly the new ones, with no leftover that passes for a log. For every run the
// old file is written afresh, a child is spawned on two pipes, "ready" is awaited and "go" sent;
// then a callback acts and the wait status comes back. An undisturbed run goes first, since its
// duration bounds the random kill delays of the later ones. One seeded generator supplies log
// contents, kill bytes and delays, so the order of draws matters.
extern char** environ;

namespace {

// An unopenable file yields a marker, so it cannot be mistaken for an empty one and differs from
// the log contents compared here.
QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// WriteOnly truncates, so a longer earlier content leaves no tail. The file is closed on return,
// before a child opens it.
bool WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Encoded(const QString& fileName) {
    return QFile::encodeName(fileName);
}

// LogSaveChild with its stdin and stdout on pipes; killed and reaped if the test ends early.
class SaveChild {
public:
    // Reports no error itself: when a pipe or the spawn fails, pid_ stays or becomes -1 and
    // started() is false.
    explicit SaveChild(const QStringList& arguments) {
        int in[2];
        int out[2];
        // Close-on-exec keeps the parent's ends out of the child. A child holding the write end of
        // its own stdin would not see end of file there.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made by dup2 lose close-on-exec, so just these two descriptors survive into
        // the child.
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // Owns the argument bytes that argv points into, so it is filled completely before the
        // first pointer is taken and must outlive the spawn.
        std::vector<QByteArray> storage{QByteArray(ZUMETRA_SAVE_CHILD)};
        for (const QString& argument : arguments)
            storage.push_back(Encoded(argument));
        std::vector<char*> argv;
        for (QByteArray& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // posix_spawn returns the error number and may leave pid_ undefined on failure, hence the
        // explicit -1.
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        // The child's ends are closed next. If the parent kept out[1], ReadLine() would block
        // after the child's death instead of meeting end of file.
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~SaveChild() {
        // Kill comes before Wait(), which would otherwise block on a child still waiting for "go".
        // After a normal Wait() pid_ is -1 and nothing is signalled.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        ::close(toChild_);
        ::close(fromChild_);
    }
    // A copy would kill and reap the same process and close the same descriptors a second time.
    SaveChild(const SaveChild&) = delete;
    SaveChild& operator=(const SaveChild&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line the child writes, without its end; empty at end of file.
    std::string ReadLine() {
        std::string line;
        // Reading byte by byte takes nothing beyond the line end from the pipe.
        char c;
        while (::read(fromChild_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // The child reads with getline, so the line end is needed. If the child is gone the write
    // fails and this is false, provided SIGPIPE is ignored as initTestCase() arranges.
    bool Go() { return ::write(toChild_, "go\n", 3) == 3; }
    // Both only for a started child: pid -1 would mean every process.
    void Kill() {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
    }
    // The wait status.
    int Wait() {
        // Without a child, -1 is returned; on Linux its low seven bits are 0x7f, so it counts
        // neither as exited nor as killed.
        int status = -1;
        while (pid_ > 0 && ::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // A reaped pid may be given to another process, so it is forgotten at once.
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

bool KilledBySigkill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The child exits with 0 after "saved"; its own failures use 2, 3 and 64.
bool ExitedCleanly(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString WhatFileHolds(const QByteArray& bytes, const QByteArray& old, const QByteArray& whole) {
    if (bytes == old)
        return QStringLiteral("the old file");
    if (bytes == whole)
        return QStringLiteral("the whole new file");
    return QStringLiteral("%1 bytes, neither the old %2 nor the new %3")
        .arg(bytes.size())
        .arg(old.size())
        .arg(whole.size());
}

// Log lines in windows-1250 with CR LF, `size` bytes or a little more.
QByteArray LogLines(qint64 size, std::mt19937_64& random) {
    std::uniform_int_distribution<int> inputLength(1, 300);
    QByteArray bytes;
    // The last line may overshoot `size` by at most 300 zeros, 55 fixed bytes and the digits of
    // the number, so 512 spare bytes avoid a reallocation.
    bytes.reserve(size + 512);
    for (int i = 0; bytes.size() < size; ++i) {
        bytes += QByteArray::number(i);
        bytes += QByteArray(inputLength(random), '0');
        bytes += "  decimeter kubick\xFD (liter) = 0.219969 anglick\xFD gal\xF3n\r\n";
    }
    return bytes;
}

// Whatever a kill leaves beside the log must not be offered as a log by the "*.txt" dialog.
QString StrayLogFile(const QString& folder) {
    // Hidden files are listed too, since a leftover with a leading dot would otherwise go unseen.
    // Leftovers with another ending than .txt are tolerated.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (!names.contains(QStringLiteral("log.txt")))
        return QStringLiteral("log.txt is gone");
    for (const QString& name : names)
        if (name != QStringLiteral("log.txt") && QDir::match(QStringLiteral("*.txt"), name))
            return name;
    return {};
}

} // namespace

class FaultInjectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSaveLeavesOldOrWholeNewFile_data();
    void killedSaveLeavesOldOrWholeNewFile();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

void FaultInjectionTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // A child that dies before reading "go" must fail its run, not end the whole test.
    std::signal(SIGPIPE, SIG_IGN);
}

void FaultInjectionTest::killedSaveLeavesOldOrWholeNewFile_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("additionSize");
    QTest::addColumn<int>("killsInsideWrite");
    QTest::addColumn<int>("killsAfterDelay");

    // 31457280 bytes are added to an old file of about 64 KiB. The row costs 15 children: one
    // unharmed, 6 killed inside the write, 8 after a delay.
    QTest::newRow("30 MB handed to WriteLogFile")
        << QStringLiteral("--bytes") << qint64{30} * 1024 * 1024 << 6 << 8;
    QTest::newRow("opened, appended, Ctrl+S")
        << QStringLiteral("--document") << qint64{256} * 1024 << 2 << 3;
}

// The child replaces log.txt by its old bytes plus an addition; whenever it dies, the file is
// one or the other, whole.
void FaultInjectionTest::killedSaveLeavesOldOrWholeNewFile() {
    QFETCH(QString, mode);
    QFETCH(qint64, additionSize);
    QFETCH(int, killsInsideWrite);
    QFETCH(int, killsAfterDelay);
    constexpr std::uint64_t seed = 20260611;
    std::mt19937_64 random(seed);
    // The folder holds just the log, so whatever else StrayLogFile() finds there came from a save.
    // The addition lies outside it.
    const QString folder = path(QStringLiteral("kill") + mode);
    QVERIFY(QDir().mkpath(folder));
    const QString logName = folder + QStringLiteral("/log.txt");
    const QString additionName = path(QStringLiteral("addition") + mode);
    const QByteArray old = LogLines(64 * 1024, random);
    const QByteArray addition = LogLines(additionSize, random);
    const QByteArray whole = old + addition;
    QVERIFY(WriteBytes(additionName, addition));
    // Gives the wait status, or -1 if the old file could not be written or the child did not get
    // ready; neither status check accepts -1. The child says "ready" after loading its input, so
    // "go" starts the save itself.
    const auto run = [&](const QStringList& extra, const std::function<void(SaveChild&)>& after) {
        if (!WriteBytes(logName, old))
            return -1;
        SaveChild child(QStringList{mode, logName, additionName} + extra);
        if (!child.started() || child.ReadLine() != "ready" || !child.Go())
            return -1;
        after(child);
        return child.Wait();
    };

    // Unharmed, the save writes the whole new file; its length sets the range of delays.
    QElapsedTimer clock;
    const int unharmed = run({}, [&clock](SaveChild&) { clock.start(); });
    // Measured from "go" until the child is reaped, so it includes the exit. The floor is 1000: a
    // save of 420 us still gives delays of up to 1000 us.
    const qint64 saveMicroseconds = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    QVERIFY(ExitedCleanly(unharmed));
    QVERIFY2(ReadBytes(logName) == whole,
             qPrintable(WhatFileHolds(ReadBytes(logName), old, whole)));
    QCOMPARE(StrayLogFile(folder), QString());

    // Dying at a given byte of its write, the save never reaches the rename.
    std::uniform_int_distribution<qint64> byte(1, whole.size() - 1);
    for (int i = 0; i < killsInsideWrite; ++i) {
        // From 1 to one byte less than the whole: even at the upper end the last byte does not
        // fit, so the child cannot finish its write.
        const qint64 killAt = byte(random);
        // The extra argument makes the child kill itself, so the callback has nothing to do.
        const int status = run({QString::number(killAt)}, [](SaveChild&) {});
        QVERIFY2(KilledBySigkill(status), qPrintable(QStringLiteral("status %1").arg(status)));
        const QByteArray after = ReadBytes(logName);
        QVERIFY2(after == old, qPrintable(QStringLiteral("killed at byte %1: %2")
                                              .arg(killAt)
                                              .arg(WhatFileHolds(after, old, whole))));
        QCOMPARE(StrayLogFile(folder), QString());
    }

    // Killed from outside at any moment of the save, or not at all if it was quicker.
    std::uniform_int_distribution<qint64> delay(0, saveMicroseconds);
    int keptOld = 0;
    int gotNew = 0;
    for (int i = 0; i < killsAfterDelay; ++i) {
        const qint64 microseconds = delay(random);
        const int status = run({}, [microseconds](SaveChild& child) {
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
            // The sleep may outlast the save. The child is not yet reaped then, so its pid is
            // still its own and the signal changes nothing.
            child.Kill();
        });
        QVERIFY2(KilledBySigkill(status) || ExitedCleanly(status),
                 qPrintable(QStringLiteral("status %1").arg(status)));
        const QByteArray after = ReadBytes(logName);
        // Either outcome is right, depending on whether the rename came first; the counts below
        // are only reported, not checked.
        QVERIFY2(after == old || after == whole,
                 qPrintable(QStringLiteral("killed after %1 us: %2")
                                .arg(microseconds)
                                .arg(WhatFileHolds(after, old, whole))));
        (after == old ? keptOld : gotNew) += 1;
        QCOMPARE(StrayLogFile(folder), QString());
    }
    qInfo("seed %llu; a save takes about %lld us; after a delayed kill: %d old, %d new",
          static_cast<unsigned long long>(seed), saveMicroseconds, keptOld, gotNew);
}

// An application object must exist before the tests run. The exit code is the result of qExec, 0
// when everything passed.
int main(int argc, char** argv) {
    zumetra::TZumetraApplication app(argc, argv);
    FaultInjectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FaultInjectionTest.moc"
