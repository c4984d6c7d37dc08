// SPDX-License-Identifier: MIT
// Faults from outside and hostile input: a save killed half-way, files that vanish or hold junk
// when they are opened, and megabytes pasted into a converter window.
#include "app/Application.h"
#include "quantities/Quantities.h"
#include "shell/log/ResultsLog.h"
#include "shell/platform/FileSystem.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using Answer = zumetra::UserMessages::Answer;

using namespace zumetra::testing;

namespace {

// What the system itself calls an error number.
QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

const QString firstLine = QStringLiteral("1  milimeter = 0.03937 palec");
const QString firstLogged = firstLine + QLatin1Char('\n');

QByteArray localPath(const QString& fileName) {
    return QFile::encodeName(fileName);
}

// LogSaveChild with its stdin and stdout on pipes; killed and reaped if the test ends early.
class SaveChild {
public:
    explicit SaveChild(const QStringList& arguments) {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<QByteArray> storage{QByteArray(ZUMETRA_SAVE_CHILD)};
        for (const QString& argument : arguments)
            storage.push_back(localPath(argument));
        std::vector<char*> argv;
        for (QByteArray& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~SaveChild() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        ::close(toChild_);
        ::close(fromChild_);
    }
    SaveChild(const SaveChild&) = delete;
    SaveChild& operator=(const SaveChild&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line the child writes, without its end; empty at end of file.
    std::string readLine() {
        std::string line;
        char c;
        while (::read(fromChild_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    bool go() { return ::write(toChild_, "go\n", 3) == 3; }
    // Both only for a started child: pid -1 would mean every process.
    void killChild() {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
    }
    // The wait status.
    int wait() {
        int status = -1;
        while (pid_ > 0 && ::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

bool killedBySigkill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool exitedCleanly(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString whatFileHolds(const QByteArray& bytes, const QByteArray& old, const QByteArray& whole) {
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
QByteArray logLines(qint64 size, std::mt19937_64& random) {
    std::uniform_int_distribution<int> inputLength(1, 300);
    QByteArray bytes;
    bytes.reserve(size + 512);
    for (int i = 0; bytes.size() < size; ++i) {
        bytes += QByteArray::number(i);
        bytes += QByteArray(inputLength(random), '0');
        bytes += "  decimeter kubick\xFD (liter) = 0.219969 anglick\xFD gal\xF3n\r\n";
    }
    return bytes;
}

// Whatever a kill leaves beside the log must not be offered as a log by the "*.txt" dialog.
QString strayLogFile(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name != QStringLiteral("log.txt") && QDir::match(QStringLiteral("*.txt"), name))
            return name;
    return {};
}

// Every name in the folder, hidden ones too.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The whole main window as start-up builds it, and the length window's controls.
struct StartedWindow {
    StartedWindow() {
        window.startUp();
        auto* length = window.findChild<QMdiSubWindow*>(QStringLiteral("TfrmDlzka"));
        input = length->findChild<QLineEdit*>(QStringLiteral("txtVstupD"));
        compute = length->findChild<QPushButton*>(QStringLiteral("btVypocetD"));
        result = length->findChild<QLabel*>(QStringLiteral("lblD"));
    }
    QString logText() const { return window.resultsLog()->text(); }

    FakeUserMessages messages;
    zumetra::MainWindow window{nullptr, &messages};
    QLineEdit* input = nullptr;
    QPushButton* compute = nullptr;
    QLabel* result = nullptr;
};

// The process's resident memory in bytes. Free heap pages go back to the system first, or
// memory that earlier tests freed would absorb the growth unseen.
qint64 residentBytes() {
    ::malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? -1 : fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

enum class Vanish { Deleted, ReplacedByFolder, ReplacedByFifo, DanglingSymlink, SymlinkLoop };

} // namespace

Q_DECLARE_METATYPE(Vanish)

class FaultInjectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSaveLeavesOldOrWholeNewFile_data();
    void killedSaveLeavesOldOrWholeNewFile();
    void killedWriteInPlaceLeavesTheOldFileBeside();
    void saveOnlyReplacesRegularFiles_data();
    void saveOnlyReplacesRegularFiles();
    void openWhatVanishedOrDangles_data();
    void openWhatVanishedOrDangles();
    void openRandomBytes_data();
    void openRandomBytes();
    void megabyteInput_data();
    void megabyteInput();
    void tenThousandComputesThroughTheButton();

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
    QTest::addColumn<bool>("firstSave");

    QTest::newRow("30 MB handed to writeLogBytes")
        << QStringLiteral("--bytes") << qint64{30} * 1024 * 1024 << 6 << 8 << false;
    QTest::newRow("first save of 30 MB to a new name")
        << QStringLiteral("--bytes") << qint64{30} * 1024 * 1024 << 4 << 6 << true;
    QTest::newRow("opened, appended, Ctrl+S")
        << QStringLiteral("--document") << qint64{256} * 1024 << 2 << 3 << false;
}

// The child replaces log.txt by its old bytes plus an addition; whenever it dies, the file is
// one or the other, whole. A first save leaves no file at all until it is whole.
void FaultInjectionTest::killedSaveLeavesOldOrWholeNewFile() {
    QFETCH(QString, mode);
    QFETCH(qint64, additionSize);
    QFETCH(int, killsInsideWrite);
    QFETCH(int, killsAfterDelay);
    QFETCH(bool, firstSave);
    constexpr std::uint64_t seed = 20260611;
    std::mt19937_64 random(seed);
    const QString folder = path(QStringLiteral("kill%1%2").arg(mode).arg(firstSave));
    QVERIFY(QDir().mkpath(folder));
    const QString logName = folder + QStringLiteral("/log.txt");
    const QString additionName = path(QStringLiteral("addition") + mode);
    const QByteArray existing = firstSave ? QByteArray() : logLines(64 * 1024, random);
    const QByteArray addition = logLines(additionSize, random);
    const QByteArray whole = existing + addition;
    // What readBytes gives for the file before the save.
    const QByteArray old = firstSave ? QByteArray("<unreadable>") : existing;
    QVERIFY(writeBytes(additionName, addition));
    const auto run = [&](const QStringList& extra, const std::function<void(SaveChild&)>& after) {
        QFile::remove(logName);
        if (!firstSave && !writeBytes(logName, existing))
            return -1;
        SaveChild child(QStringList{mode, logName, additionName} + extra);
        if (!child.started() || child.readLine() != "ready" || !child.go())
            return -1;
        after(child);
        return child.wait();
    };

    // Unharmed, the save writes the whole new file; its length sets the range of delays.
    QElapsedTimer clock;
    const int unharmed = run({}, [&clock](SaveChild&) { clock.start(); });
    const qint64 saveMicroseconds = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    QVERIFY(exitedCleanly(unharmed));
    QVERIFY2(readBytes(logName) == whole,
             qPrintable(whatFileHolds(readBytes(logName), old, whole)));
    QCOMPARE(strayLogFile(folder), QString());

    const QStringList onlyTheLog =
        firstSave ? QStringList() : QStringList{QStringLiteral("log.txt")};
    // Dying at a given byte of its write, the save never reaches the rename.
    std::uniform_int_distribution<qint64> byte(1, whole.size() - 1);
    for (int i = 0; i < killsInsideWrite; ++i) {
        const qint64 killAt = byte(random);
        const int status = run({QString::number(killAt)}, [](SaveChild&) {});
        QVERIFY2(killedBySigkill(status), qPrintable(QStringLiteral("status %1").arg(status)));
        const QByteArray after = readBytes(logName);
        QVERIFY2(after == old, qPrintable(QStringLiteral("killed at byte %1: %2")
                                              .arg(killAt)
                                              .arg(whatFileHolds(after, old, whole))));
        // The new file had no name yet.
        QCOMPARE(namesIn(folder), onlyTheLog);
    }

    // Killed from outside at any moment of the save, or not at all if it was quicker.
    std::uniform_int_distribution<qint64> delay(0, saveMicroseconds);
    int keptOld = 0;
    int gotNew = 0;
    for (int i = 0; i < killsAfterDelay; ++i) {
        const qint64 microseconds = delay(random);
        const int status = run({}, [microseconds](SaveChild& child) {
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
            child.killChild();
        });
        QVERIFY2(killedBySigkill(status) || exitedCleanly(status),
                 qPrintable(QStringLiteral("status %1").arg(status)));
        const QByteArray after = readBytes(logName);
        QVERIFY2(after == old || after == whole,
                 qPrintable(QStringLiteral("killed after %1 us: %2")
                                .arg(microseconds)
                                .arg(whatFileHolds(after, old, whole))));
        (after == old ? keptOld : gotNew) += 1;
        QCOMPARE(strayLogFile(folder), QString());
        // A first save links the whole file to its name at once; replacing a file, the new one
        // has a name of its own for the microseconds before the rename.
        if (firstSave)
            QCOMPARE(namesIn(folder),
                     after == old ? onlyTheLog : QStringList{QStringLiteral("log.txt")});
    }
    qInfo("seed %llu; a save takes about %lld us; after a delayed kill: %d old, %d new",
          static_cast<unsigned long long>(seed), saveMicroseconds, keptOld, gotNew);
}

// A log with a second hard link is written in place after a backup copy of it: killed inside
// that write, the log holds the new bytes up to the kill, and the old file stays whole beside it.
void FaultInjectionTest::killedWriteInPlaceLeavesTheOldFileBeside() {
    std::mt19937_64 random(20270103);
    const QString folder = path(QStringLiteral("inPlace"));
    QVERIFY(QDir().mkpath(folder));
    const QString logName = folder + QStringLiteral("/log.txt");
    const QString linkName = folder + QStringLiteral("/link.txt");
    const QString additionName = path(QStringLiteral("additionInPlace"));
    const QByteArray old = logLines(256 * 1024, random);
    const QByteArray addition = logLines(256 * 1024, random);
    QVERIFY(writeBytes(logName, old));
    QVERIFY(::link(localPath(logName).constData(), localPath(linkName).constData()) == 0);
    QVERIFY(writeBytes(additionName, addition));

    // Past the old size: the backup copy is whole, the write in place is not.
    const qint64 killAt = old.size() + addition.size() / 2;
    SaveChild child({QStringLiteral("--bytes"), logName, additionName, QString::number(killAt)});
    QVERIFY(child.started());
    QCOMPARE(child.readLine(), std::string("ready"));
    QVERIFY(child.go());
    QVERIFY(killedBySigkill(child.wait()));

    QCOMPARE(readBytes(logName), (old + addition).left(killAt));
    QCOMPARE(readBytes(linkName), readBytes(logName));
    QStringList names = namesIn(folder);
    QCOMPARE(names.size(), 3);
    names.removeAll(QStringLiteral("log.txt"));
    names.removeAll(QStringLiteral("link.txt"));
    QCOMPARE(names.size(), 1);
    QVERIFY(zumetra::temporaryFileTarget(folder + QLatin1Char('/') + names.first()) == logName);
    QCOMPARE(readBytes(folder + QLatin1Char('/') + names.first()), old);
}

namespace {

enum class Target {
    DeviceNode,
    FifoWithoutReader,
    FifoWithReader,
    SymlinkToDevice,
    DanglingSymlinkOnFullDisk,
    SymlinkToRegularFile
};

} // namespace

Q_DECLARE_METATYPE(Target)

namespace {

// The file type at `name` without following a symbolic link, and where a link points.
QString typeOf(const QString& name) {
    struct stat status {};
    const QByteArray encoded = localPath(name);
    if (::lstat(encoded.constData(), &status) != 0)
        return QStringLiteral("absent");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("character device %1").arg(status.st_rdev);
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISLNK(status.st_mode)) {
        char target[4096] = {};
        const ssize_t n = ::readlink(encoded.constData(), target, sizeof target - 1);
        return QStringLiteral("link to ") + QString::fromLocal8Bit(target, std::max<ssize_t>(n, 0));
    }
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file of %1 bytes").arg(status.st_size);
    return QStringLiteral("other");
}

} // namespace

void FaultInjectionTest::saveOnlyReplacesRegularFiles_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("device node") << Target::DeviceNode
                                 << QStringLiteral("Nie je to obyčajný súbor");
    QTest::newRow("FIFO without reader")
        << Target::FifoWithoutReader << QStringLiteral("Nie je to obyčajný súbor");
    QTest::newRow("FIFO with a reader")
        << Target::FifoWithReader << QStringLiteral("Nie je to obyčajný súbor");
    QTest::newRow("symlink to a device")
        << Target::SymlinkToDevice << QStringLiteral("Nie je to obyčajný súbor");
    QTest::newRow("dangling symlink on a full disk")
        << Target::DanglingSymlinkOnFullDisk << systemText(ENOSPC);
    QTest::newRow("symlink to a regular file") << Target::SymlinkToRegularFile << QString();
}

// Whatever the save meets, it either writes a regular file of ours or leaves the name exactly
// as it found it.
void FaultInjectionTest::saveOnlyReplacesRegularFiles() {
    QFETCH(Target, target);
    QFETCH(QString, reason);
    const QString folder = path(QStringLiteral("targets/") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString name = folder + QStringLiteral("/log.txt");
    const QByteArray encoded = localPath(name);
    int reader = -1;
    const auto closeReader = qScopeGuard([&reader] {
        if (reader >= 0)
            ::close(reader);
    });
    QString mountPoint;
    const auto unmount = qScopeGuard([&mountPoint] {
        if (!mountPoint.isEmpty())
            ::umount2(localPath(mountPoint).constData(), MNT_DETACH);
    });
    switch (target) {
    case Target::DeviceNode:
        if (::mknod(encoded.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("needs root to make a copy of /dev/null's node");
        break;
    case Target::FifoWithoutReader:
        QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
        break;
    case Target::FifoWithReader:
        QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
        reader = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        break;
    case Target::SymlinkToDevice:
        QVERIFY(::symlink("/dev/null", encoded.constData()) == 0);
        break;
    case Target::DanglingSymlinkOnFullDisk:
        mountPoint = folder + QStringLiteral("/full");
        QVERIFY(QDir().mkpath(mountPoint));
        if (::mount("tmpfs", localPath(mountPoint).constData(), "tmpfs", 0, "size=16k") != 0) {
            mountPoint.clear();
            QSKIP("needs root to mount a 16 KiB tmpfs for a full disk");
        }
        QVERIFY(::symlink("full/ciel.txt", encoded.constData()) == 0);
        break;
    case Target::SymlinkToRegularFile:
        QVERIFY(writeBytes(folder + QStringLiteral("/ciel.txt"), "old\r\n"));
        QVERIFY(::symlink("ciel.txt", encoded.constData()) == 0);
        break;
    }
    const QString before = typeOf(name);

    LogWindow w;
    for (int i = 0; i < 1000; ++i)
        w.log.appendLogLine(firstLine);
    w.messages.saveNames = {name};
    // The user agrees to replace whatever is there: the save alone decides what it may.
    w.messages.overwrite = true;
    w.saveAs.trigger();

    QCOMPARE(typeOf(name), before);
    if (reason.isEmpty()) {
        QVERIFY(w.messages.errors.isEmpty());
        QCOMPARE(readBytes(name), QByteArray("1  milimeter = 0.03937 palec\r\n").repeated(1000));
        QVERIFY(!w.log.logModified());
    } else {
        QCOMPARE(w.messages.errors,
                 QStringList{QStringLiteral("Cannot create file \"") + name + "\". " + reason});
        QVERIFY(w.log.logModified());
    }
    switch (target) {
    case Target::FifoWithReader: {
        char byte = 0;
        QCOMPARE(::read(reader, &byte, 1), ssize_t{0});
        break;
    }
    case Target::DanglingSymlinkOnFullDisk:
        QCOMPARE(
            QDir(mountPoint)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
        break;
    default:
        break;
    }
}

void FaultInjectionTest::openWhatVanishedOrDangles_data() {
    QTest::addColumn<Vanish>("vanish");
    // The system's error text as the program words it (Qt translates some of them).
    QTest::addColumn<QString>("reason");

    QTest::newRow("deleted after the dialog") << Vanish::Deleted << systemText(ENOENT);
    QTest::newRow("replaced by a folder after the dialog")
        << Vanish::ReplacedByFolder << systemText(EISDIR);
    QTest::newRow("replaced by a FIFO after the dialog")
        << Vanish::ReplacedByFifo << QStringLiteral("Nie je to obyčajný súbor");
    QTest::newRow("dangling symlink") << Vanish::DanglingSymlink << systemText(ENOENT);
    QTest::newRow("symlink loop") << Vanish::SymlinkLoop << systemText(ELOOP);
}

void FaultInjectionTest::openWhatVanishedOrDangles() {
    QFETCH(Vanish, vanish);
    QFETCH(QString, reason);
    const QString fileName = path(QStringLiteral("vanishing %1.txt").arg(int(vanish)));
    const QByteArray name = localPath(fileName);
    QVERIFY(writeBytes(fileName, "obsah\r\n"));
    LogWindow w;
    w.log.appendLogLine(firstLine);
    w.messages.answers = {Answer::No};
    w.messages.openNames = {fileName};
    w.messages.afterOpenDialog = [&](const QString&) {
        QFile::remove(fileName);
        switch (vanish) {
        case Vanish::Deleted:
            break;
        case Vanish::ReplacedByFolder:
            QDir().mkdir(fileName);
            break;
        case Vanish::ReplacedByFifo:
            ::mkfifo(name.constData(), 0600);
            break;
        case Vanish::DanglingSymlink:
            ::symlink("nikde.txt", name.constData());
            break;
        case Vanish::SymlinkLoop: {
            const QByteArray other = localPath(fileName + QStringLiteral(".druhy"));
            ::unlink(other.constData());
            ::symlink(name.constData(), other.constData());
            ::symlink(other.constData(), name.constData());
            break;
        }
        }
    };

    w.open.trigger();
    QCOMPARE(w.messages.errors,
             QStringList{QStringLiteral("Cannot open file \"") + fileName + "\". " + reason});
    QCOMPARE(w.log.text(), firstLogged);
    QCOMPARE(w.log.logModified(), true);
    QCOMPARE(w.log.logFileName(), QString());
    QCOMPARE(w.entries(), QStringLiteral("enabled"));
}

void FaultInjectionTest::openRandomBytes_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("size");
    // The bytes to draw from; empty for every byte value.
    QTest::addColumn<QByteArray>("alphabet");
    // Where a zero byte is put, or -1.
    QTest::addColumn<int>("zeroAt");

    QByteArray nonZero;
    for (int b = 1; b < 256; ++b)
        nonZero += char(b);
    QTest::newRow("any byte") << quint64{1} << 65536 << QByteArray() << -1;
    QTest::newRow("any byte, other seed") << quint64{2} << 65536 << QByteArray() << -1;
    QTest::newRow("no zero byte") << quint64{3} << 262144 << nonZero << -1;
    QTest::newRow("zero byte late") << quint64{4} << 65536 << nonZero << 50000;
    QTest::newRow("zero byte first") << quint64{5} << 4096 << nonZero << 0;
    QTest::newRow("line ends in every pairing")
        << quint64{6} << 65536 << QByteArray("\r\n\r\n\r\na\xFD\x81 ") << -1;
}

// Junk opens as text with LF line ends and saves back with CR LF as exactly those bytes; junk with
// a zero byte is refused whole. Expected from the bytes alone, decoded by Qt's own windows-1250.
void FaultInjectionTest::openRandomBytes() {
    QFETCH(quint64, seed);
    QFETCH(int, size);
    QFETCH(QByteArray, alphabet);
    QFETCH(int, zeroAt);
    std::mt19937_64 random(seed);
    QByteArray bytes(size, '\0');
    std::uniform_int_distribution<int> pick(0, alphabet.isEmpty() ? 255 : alphabet.size() - 1);
    for (char& b : bytes)
        b = alphabet.isEmpty() ? char(pick(random)) : alphabet.at(pick(random));
    if (zeroAt >= 0)
        bytes[zeroAt] = '\0';

    const QString fileName = path(QStringLiteral("random.txt"));
    QVERIFY(writeBytes(fileName, bytes));
    if (bytes.contains('\0')) {
        LogWindow w(QStringLiteral("predtým"));
        w.messages.openNames = {fileName};
        w.open.trigger();
        QCOMPARE(w.messages.errors, QStringList{QStringLiteral("Cannot open file \"") + fileName +
                                                "\". Súbor obsahuje nulový bajt"});
        QCOMPARE(w.log.text(), QStringLiteral("predtým"));
        return;
    }
    QByteArray normalised;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\r' || bytes.at(i) == '\n') {
            normalised += "\r\n";
            if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
        } else {
            normalised += bytes.at(i);
        }
    }
    QStringDecoder windows1250("windows-1250");
    QVERIFY(windows1250.isValid());
    const QString expected =
        QString(windows1250(normalised)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY(!windows1250.hasError());

    LogWindow w;
    w.messages.openNames = {fileName};
    w.open.trigger();
    QCOMPARE(w.messages.errors, QStringList());
    const QString text = w.log.text();
    QVERIFY(!text.contains(u'\r'));
    QCOMPARE(text.size(), expected.size());
    QCOMPARE(text, expected);
    QCOMPARE(w.log.logModified(), false);
    QCOMPARE(w.entries(), expected.isEmpty() ? QStringLiteral("disabled") : "enabled");

    // Called directly: with an empty text the entry is disabled.
    const QString savedName = path(QStringLiteral("random saved.txt"));
    QFile::remove(savedName);
    w.messages.saveNames = {savedName};
    w.log.saveAs();
    QCOMPARE(w.messages.errors, QStringList());
    const QByteArray saved = readBytes(savedName);
    QCOMPARE(saved.size(), normalised.size());
    QCOMPARE(saved, normalised);
}

void FaultInjectionTest::megabyteInput_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("inputError");
    // lblD afterwards; a line is logged when it is not empty and not longer than a log line.
    QTest::addColumn<QString>("result");

    constexpr int M = 1 << 20;
    const QString zeros(M, u'0');
    const QStringList none;
    const QStringList overflow{QStringLiteral("Floating point overflow")};
    QTest::newRow("a million nines") << QString(M, u'9') << overflow << false << QString();
    QTest::newRow("a million digits and a letter")
        << QString(M / 2, u'7') + u'x' + QString(M / 2, u'7') << none << true << QString();
    QTest::newRow("a million digits and a trailing blank")
        << QString(M, u'3') + u' ' << none << true << QString();
    QTest::newRow("leading zeros, then 1e-3") << zeros + "1e-3" << none << false << "0.000039";
    QTest::newRow("a million decimals undone by the exponent")
        << u'.' + zeros + u'1' + u'e' + QString::number(M + 1) << none << false << "0.03937";
    // E counts only the exponent and the decimals, so this is zero, not one.
    QTest::newRow("a one, a million zeros and e-1048576")
        << u'1' + zeros + "e-" + QString::number(M) << none << false << "0";
    QTest::newRow("a million zeros with a forty-digit exponent")
        << zeros + u'e' + QString(40, u'9') << none << false << "0";
    QTest::newRow("a million blanks, then 5")
        << QString(M, u' ') + u'5' << none << false << "0.19685";
    QTest::newRow("eight thousand blanks, then 5")
        << QString(8000, u' ') + u'5' << none << false << "0.19685";
}

// Pasted into the length window (milimeter to palec) and computed through the real button; the
// log line carries the whole input.
void FaultInjectionTest::megabyteInput() {
    QFETCH(QString, input);
    QFETCH(QStringList, errors);
    QFETCH(bool, inputError);
    QFETCH(QString, result);
    StartedWindow w;
    // Offscreen nothing activates a window by itself; an inactive one would get its activation
    // late and clear the selection of the edit that is not focused.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QApplication::clipboard()->setText(input);
    w.input->paste();
    QCOMPARE(w.input->text().size(), input.size());
    QVERIFY(w.input->text() == input);

    w.compute->click();
    QCoreApplication::processEvents(); // lays out and paints the megabyte in the edit and log
    QCOMPARE(w.messages.inputErrors, inputError ? 1 : 0);
    QCOMPARE(w.result->text(), result);
    const QString line = input + "  milimeter = " + result + " palec\n";
    const QString log = w.logText();
    // A line longer than the log takes is refused whole; the result still shows.
    const bool logged = !result.isEmpty() && line.size() - 1 <= zumetra::logCapacity.lineLength;
    const QStringList refused =
        !result.isEmpty() && !logged ? QStringList{zumetra::logCapacityError} : QStringList();
    QCOMPARE(w.messages.errors, errors + refused);
    QCOMPARE(log.size(), logged ? line.size() : 0);
    QVERIFY(!logged || log == line);
    // An input error hands the text back selected, to be typed over.
    QCOMPARE(w.input->selectedText().size(), inputError ? input.size() : 0);
    if (inputError)
        QCOMPARE(w.window.focusWidget(), w.input);

    // The program goes on.
    w.input->setText(QStringLiteral("1"));
    w.compute->click();
    QCOMPARE(w.result->text(), QStringLiteral("0.03937"));
    QCOMPARE(w.logText(), log + firstLogged);
    QCOMPARE(w.messages.inputErrors, inputError ? 1 : 0);
    QCOMPARE(w.messages.errors, errors + refused);
}

// The log holds every line exactly, and memory grows by what Qt needs to hold the lines, not
// by anything kept per compute.
void FaultInjectionTest::tenThousandComputesThroughTheButton() {
    struct Compute {
        QString input;
        QString line;
    };
    const Compute computes[] = {
        {QStringLiteral("1"), firstLine},
        {QStringLiteral("2"), QStringLiteral("2  milimeter = 0.07874 palec")},
        {QStringLiteral("25.4"), QStringLiteral("25.4  milimeter = 0.999998 palec")},
        {QStringLiteral("+5"), QStringLiteral("+5  milimeter = 0.19685 palec")},
    };
    constexpr int computeCount = 10000;
    StartedWindow w;
    int done = 0;
    const auto computeUpTo = [&](int count) {
        for (; done < count; ++done) {
            w.input->setText(computes[done % 4].input);
            w.compute->click();
        }
        QCoreApplication::processEvents();
    };
    computeUpTo(1000);
    const qint64 after1000 = residentBytes();
    computeUpTo(computeCount);
    const qint64 after10000 = residentBytes();

    QCOMPARE(w.messages.errors, QStringList());
    QCOMPARE(w.messages.inputErrors, 0);
    const QString text = w.logText();
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), computeCount + 1);
    QCOMPARE(lines.last(), QString());
    for (int i = 0; i < computeCount; ++i)
        QCOMPARE(lines.at(i), computes[i % 4].line);
    QCOMPARE(w.window.logEditor()->blockCount(), computeCount + 1);

    // The 9,000 later lines are about 280 KB of text, 550 KB as UTF-16. Qt's plain text edit
    // keeps a laid-out block per line, about 1.8 KB of heap here whether the line comes through
    // appendLogLine or a bare QTextCursor::insertText, some 2.3 KB resident in a fresh process.
    // 4 KiB a line (36 MB in all) leaves room for that and for the allocator; a copy of the
    // log kept per compute would take gigabytes.
    qint64 laterText = 0;
    for (int i = 1000; i < computeCount; ++i)
        laterText += lines.at(i).size() + 2;
    const qint64 growth = after10000 - after1000;
    qInfo("resident memory after 1,000 computes %lld KiB, after 10,000 %lld KiB: %lld KiB more "
          "for %lld KiB of text",
          after1000 / 1024, after10000 / 1024, growth / 1024, laterText / 1024);
    if (addressSanitizer)
        QSKIP("the address sanitizer's quarantine and shadow memory keep freed memory resident");
    QVERIFY(after1000 > 0);
    QVERIFY2(growth < (computeCount - 1000) * qint64{4096},
             qPrintable(QStringLiteral("grew by %1 bytes").arg(growth)));
}

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    FaultInjectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FaultInjectionTest.moc"
