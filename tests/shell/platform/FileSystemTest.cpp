// SPDX-License-Identifier: MIT
// The file layer, one set of cases for both of its sides: a file is read whole or refused, a
// save replaces it whole or leaves it, only a regular file is read or replaced, any name works,
// a file's stamp tells this program's own save from another program's, a save keeps the file
// itself, and a file this program did not write, even during the save, is asked about.
#include "shell/platform/FileSystem.h"

#include "shell/log/LogFile.h"
#include "shell/platform/PrivateFolder.h"
#include "support/ShellTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QOperatingSystemVersion>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>

#ifndef Q_OS_WIN
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

using namespace zumetra;
using zumetra::testing::readBytes;
using zumetra::testing::writeBytes;

namespace {

bool onWindows() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

// Every byte a text mode would change: CR LF, a lone CR, a Ctrl+Z, and the upper half.
const QByteArray awkwardBytes("prv\xFD\r\nlone\rcr\x1A"
                              "after ctrl-z\r\n\x80\x81\xFF",
                              31);

// The name as the system writes it: with backslashes on Windows.
QString cannotCreate(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString cannotOpen(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

// What the system says when this file cannot be opened for writing now, in its own words as
// Qt passes them on.
QString writeRefusal(const QString& fileName) {
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return {};
    return file.errorString();
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

const QString firstLine = QStringLiteral("1  milimeter = 0.03937 palec");
const QString secondLine = QStringLiteral("2  milimeter = 0.07874 palec");
const QByteArray firstLineBytes = "1  milimeter = 0.03937 palec\r\n";
const QByteArray secondLineBytes = "2  milimeter = 0.07874 palec\r\n";

QString replaceQuestion(const QString& fileName) {
    return QStringLiteral("Súbor „%1“ už existuje. Chcete ho nahradiť?")
        .arg(QDir::toNativeSeparators(fileName));
}

QString changedQuestion(const QString& fileName) {
    return QStringLiteral(
               "Súbor „%1“ medzičasom zmenil iný program. Chcete ho napriek tomu prepísať?")
        .arg(QDir::toNativeSeparators(fileName));
}

enum class NameFrom { FailedSaveAs, RestoredCopy };

#ifndef Q_OS_WIN
// A file's extended attributes, its ACL among them, by name.
QMap<QByteArray, QByteArray> attributesOf(const QString& fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    QByteArray names(4096, '\0');
    const ssize_t size = ::listxattr(path.constData(), names.data(), names.size());
    QMap<QByteArray, QByteArray> attributes;
    for (const QByteArray& name : names.left(std::max<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(4096, '\0');
        const ssize_t length = ::getxattr(path.constData(), name.constData(), value.data(), 4096);
        attributes.insert(name, value.left(std::max<ssize_t>(length, 0)));
    }
    return attributes;
}

// An access list as the kernel keeps it: the owner, one more user and the owning group may
// read and write, nobody else.
QByteArray accessList(uid_t otherUser) {
    QByteArray acl;
    const auto put32 = [&](quint32 v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&permissions), 2);
        put32(id);
    };
    constexpr quint32 noId = 0xFFFFFFFF;
    put32(2);
    entry(0x01, 6, noId);      // the owner
    entry(0x02, 6, otherUser); // another user
    entry(0x04, 6, noId);      // the owning group
    entry(0x10, 6, noId);      // the mask
    entry(0x20, 0, noId);      // everybody else
    return acl;
}

// Runs `save` in a child process as the user `uid` with the one group `gid`; whether it
// succeeded.
bool savedAsAnotherUser(uid_t uid, gid_t gid, const std::function<bool()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool became = ::setgroups(1, &gid) == 0 && ::setresgid(gid, gid, gid) == 0 &&
                            ::setresuid(uid, uid, uid) == 0;
        ::_exit(became && save() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

enum class Saver { ThisUser, Root, GroupMember };
#endif

} // namespace

Q_DECLARE_METATYPE(NameFrom)
#ifndef Q_OS_WIN
Q_DECLARE_METATYPE(Saver)
#endif

class FileSystemTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder_.isValid()); }
    void cleanup() {
        for (const QString& name : namesIn(folder_.path())) {
            const QString path = folder_.filePath(name);
            if (QFileInfo(path).isDir()) {
                QDir(path).removeRecursively();
            } else {
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QFile::remove(path);
            }
        }
    }

    void readsEveryByte() {
        const QString name = folder_.filePath(QStringLiteral("bytes.txt"));
        QVERIFY(writeBytes(name, awkwardBytes));
        Result<FileHandle, FileError> opened = FileHandle::open(name, FileHandle::Access::Read);
        QVERIFY(opened.ok());
        FileHandle file = std::move(opened).value();
        const Result<FileStatus, FileError> status = file.status();
        QVERIFY(status.ok());
        QCOMPARE(status.value().kind, FileKind::Regular);
        QCOMPARE(status.value().stamp.size, awkwardBytes.size());
        QVERIFY(status.value().ownedByMe);
        QByteArray read(64, '\0');
        qint64 done = 0;
        for (;;) {
            const Result<qint64, FileError> part = file.read(read.data() + done, 3);
            QVERIFY(part.ok());
            if (part.value() == 0)
                break;
            done += part.value();
        }
        read.truncate(done);
        QCOMPARE(read, awkwardBytes);
    }

    // Whatever is not a regular file is neither read nor replaced, and the name stays as it was.
    void onlyRegularFiles_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("tryWriting");
        QTest::newRow("folder") << QStringLiteral("folder.txt") << isFolderText() << true;
        if (onWindows()) {
            for (const char* device : {"CON", "NUL", "COM1", "AUX.txt", "con.log", "LPT1 .txt"})
                QTest::newRow(device) << QString::fromLatin1(device)
                                      << QStringLiteral("Nie je to obyčajný súbor") << true;
        } else {
            // Not written: as root a fault here would replace the system's own /dev/null.
            QTest::newRow("/dev/null") << QStringLiteral("/dev/null")
                                       << QStringLiteral("Nie je to obyčajný súbor") << false;
        }
    }
    void onlyRegularFiles() {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        QFETCH(bool, tryWriting);
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("folder.txt")));
        QVERIFY(writeBytes(folder_.filePath(QStringLiteral("folder.txt/inside")), "x"));
        const QString name = QDir(folder_.path()).absoluteFilePath(fileName);
        const QStringList before = namesIn(folder_.path());

        const Result<LogFileContents, QString> read = readLogFile(name);
        QVERIFY(!read.ok());
        QCOMPARE(read.error(), cannotOpen(name, reason));
        if (tryWriting) {
            const Result<void, LogWriteFailure> written = writeLogBytes(name, "new\r\n");
            QVERIFY(!written.ok());
            QCOMPARE(written.error().message, cannotCreate(name, reason));
        }
        QCOMPARE(namesIn(folder_.path()), before);
        QCOMPARE(readBytes(folder_.filePath(QStringLiteral("folder.txt/inside"))), QByteArray("x"));
    }

    void replacesWhole() {
        const QString name = folder_.filePath(QStringLiteral("log.txt"));
        QVERIFY(writeBytes(name, "old\r\n"));
        QVERIFY(writeLogBytes(name, std::string_view(awkwardBytes.constData(), 31)).ok());
        QCOMPARE(readBytes(name), awkwardBytes);
        QCOMPARE(namesIn(folder_.path()), QStringList{QStringLiteral("log.txt")});
    }

    // A save keeps who may read the file; a new file gets what the user's new files get.
    void keepsWhoMayRead() {
        const QString name = folder_.filePath(QStringLiteral("shared.txt"));
        QVERIFY(writeBytes(name, "old\r\n"));
        QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        const QFileDevice::Permissions before = QFile::permissions(name);
        QVERIFY(writeLogBytes(name, "new\r\n").ok());
        QCOMPARE(QFile::permissions(name), before);

        const QString plain = folder_.filePath(QStringLiteral("plain.txt"));
        QVERIFY(writeBytes(plain, "x"));
        const QString created = folder_.filePath(QStringLiteral("created.txt"));
        QVERIFY(writeLogBytes(created, "x").ok());
        QCOMPARE(QFile::permissions(created), QFile::permissions(plain));
    }

#ifndef Q_OS_WIN
    void saveKeepsTheFileItself_data() {
        QTest::addColumn<Saver>("saver");
        QTest::addColumn<bool>("secondLink");
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<bool>("folderAcl"); // new files in the folder get access the old lacks
        QTest::newRow("a second hard link") << Saver::ThisUser << true << false << false;
        QTest::newRow("extended attributes and an ACL")
            << Saver::ThisUser << false << true << false;
        QTest::newRow("no ACL where new files get one")
            << Saver::ThisUser << false << false << true;
        QTest::newRow("another user's file, saved by root")
            << Saver::Root << false << true << false;
        QTest::newRow("another user's file, saved by a member of its group")
            << Saver::GroupMember << false << true << false;
        QTest::newRow("a group member's save of a file with two links")
            << Saver::GroupMember << true << false << false;
    }
    // A save gives the name new bytes and nothing else: whose the file is, who may use it, its
    // attributes and its other names stay.
    void saveKeepsTheFileItself() {
        QFETCH(Saver, saver);
        QFETCH(bool, secondLink);
        QFETCH(bool, attributes);
        QFETCH(bool, folderAcl);
        const bool anotherOwner = saver != Saver::ThisUser;
        if (anotherOwner && ::geteuid() != 0)
            QSKIP("making a file of another user and saving as one takes root");
        const QString shared = folder_.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        const QString name = shared + QStringLiteral("/report.txt");
        const QString link = shared + QStringLiteral("/link.txt");
        QVERIFY(writeBytes(name, "owner's line\r\n"));
        const QByteArray path = QFile::encodeName(name);
        QVERIFY(::chmod(path.constData(), 0660) == 0);
        if (anotherOwner) {
            // The folder is the team's, and the way to it open to all.
            QVERIFY(::chmod(QFile::encodeName(folder_.path()).constData(), 0711) == 0);
            QVERIFY(::chown(QFile::encodeName(shared).constData(), 0, team) == 0);
            QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0770) == 0);
            QVERIFY(::chown(path.constData(), owner, team) == 0);
        }
        if (attributes) {
            const QByteArray note = "kept";
            const QByteArray acl = accessList(reader);
            QVERIFY(::setxattr(path.constData(), "user.note", note.constData(), note.size(), 0) ==
                    0);
            QVERIFY2(::setxattr(path.constData(), "system.posix_acl_access", acl.constData(),
                                acl.size(), 0) == 0,
                     std::strerror(errno));
        }
        if (secondLink)
            QVERIFY(::link(path.constData(), QFile::encodeName(link).constData()) == 0);
        if (folderAcl) {
            const QByteArray acl = accessList(reader);
            QVERIFY(::setxattr(QFile::encodeName(shared).constData(), "system.posix_acl_default",
                               acl.constData(), acl.size(), 0) == 0);
        }
        struct stat before {};
        QVERIFY(::stat(path.constData(), &before) == 0);
        const QMap<QByteArray, QByteArray> attributesBefore = attributesOf(name);
        QCOMPARE(attributesBefore.size(), attributes ? 2 : 0);

        const QByteArray bytes = "owner's line\r\nmember's line\r\n";
        const auto save = [&] { return writeLogBytes(name, bytes.toStdString()).ok(); };
        QVERIFY(saver == Saver::GroupMember ? savedAsAnotherUser(member, team, save) : save());

        struct stat after {};
        QVERIFY(::stat(path.constData(), &after) == 0);
        QCOMPARE(readBytes(name), bytes);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_nlink, before.st_nlink);
        QCOMPARE(attributesOf(name), attributesBefore);
        if (secondLink)
            QCOMPARE(readBytes(link), bytes);
        QCOMPARE(namesIn(shared), secondLink ? (QStringList{QStringLiteral("link.txt"),
                                                            QStringLiteral("report.txt")})
                                             : QStringList{QStringLiteral("report.txt")});
    }
#else
    // Windows keeps a file's access list and owner with ReplaceFileW; its attributes too.
    void saveKeepsTheFileItself() {
        const QString name = folder_.filePath(QStringLiteral("report.txt"));
        QVERIFY(writeBytes(name, "old\r\n"));
        const std::wstring native = QDir::toNativeSeparators(name).toStdWString();
        const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
        QVERIFY(::SetFileAttributesW(native.c_str(), kept));
        QVERIFY(writeLogBytes(name, "new\r\n").ok());
        QCOMPARE(readBytes(name), QByteArray("new\r\n"));
        QCOMPARE(::GetFileAttributesW(native.c_str()) & kept, kept);
        QCOMPARE(namesIn(folder_.path()), QStringList{QStringLiteral("report.txt")});
    }
#endif

    // The rename is the last step: when it fails, the bytes already written go with their
    // temporary file, and the name keeps what it had.
    void failedReplaceLeavesNothing() {
        const QString name = folder_.filePath(QStringLiteral("busy"));
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("busy")));
        QVERIFY(writeBytes(name + QStringLiteral("/kept.txt"), "kept"));
        const Result<void, FileError> replaced =
            replaceFile(name, std::string_view(awkwardBytes.constData(), 31), Sharing::Private);
        QVERIFY(!replaced.ok());
        QVERIFY(!replaced.error().text.isEmpty());
        QCOMPARE(namesIn(folder_.path()), QStringList{QStringLiteral("busy")});
        QCOMPARE(readBytes(name + QStringLiteral("/kept.txt")), QByteArray("kept"));
    }

    void missingFolder() {
        const QString name = folder_.filePath(QStringLiteral("chyba/log.txt"));
        const Result<FileStatus, FileError> status = fileStatus(name);
        QVERIFY(!status.ok());
        QVERIFY(status.error().noSuchFile);
        const Result<void, LogWriteFailure> written = writeLogBytes(name, "x");
        QVERIFY(!written.ok());
        QVERIFY(written.error().message.startsWith(cannotCreate(name, {})));
        QVERIFY(written.error().message.size() > cannotCreate(name, {}).size());
        QCOMPARE(namesIn(folder_.path()), QStringList());
    }

    // Letters that no single ANSI code page holds together.
    void anyName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Greek and Slovak") << QStringLiteral("Ελληνικά ľščťžýáíé.txt");
        QTest::newRow("Cyrillic") << QStringLiteral("Кириллица.txt");
        QTest::newRow("CJK") << QStringLiteral("漢字かな.txt");
    }
    void anyName() {
        QFETCH(QString, fileName);
        const QString name = folder_.filePath(fileName);
        QVERIFY(writeLogBytes(name, "prv\xFD\r\n").ok());
        QCOMPARE(namesIn(folder_.path()), QStringList{fileName});
        const Result<LogFileContents, QString> read = readLogFile(name);
        QVERIFY2(read.ok(), qPrintable(read ? QString() : read.error()));
        QCOMPARE(read.value().text, QStringLiteral("prvý\n"));
        QVERIFY(stampOf(name) == read.value().stamp);
        QVERIFY(writeLogBytes(name, "druh\xFD\r\n").ok());
        QCOMPARE(readBytes(name), QByteArray("druh\xFD\r\n"));
    }

    // Longer than Windows' old limit of 260 characters, in folders of ordinary length; the
    // folder for copies too.
    void longPath() {
        QString folder = folder_.path();
        while (folder.size() < 300)
            folder += QStringLiteral("/priečinok s dlhým názvom výsledkov");
        QVERIFY(QDir().mkpath(folder));
        const QString name = folder + QStringLiteral("/výsledky meraní.txt");
        QVERIFY(writeLogBytes(name, "prv\xFD\r\n").ok());
        const Result<LogFileContents, QString> read = readLogFile(name);
        QVERIFY2(read.ok(), qPrintable(read ? QString() : read.error()));
        QCOMPARE(read.value().text, QStringLiteral("prvý\n"));
        QVERIFY(writeLogBytes(name, "druh\xFD\r\n").ok());
        QCOMPARE(readBytes(name), QByteArray("druh\xFD\r\n"));
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("výsledky meraní.txt")});
        const QString copies = folder + QStringLiteral("/zumetra");
        const auto held = PrivateFolder::open(copies, PrivateFolder::Creation::IfMissing);
        QVERIFY(held.ok());
        QVERIFY(held.value().replace(QStringLiteral("a.recovery"), "kópia").ok());
        QVERIFY(held.value().append(QStringLiteral("a.recovery"), " ďalej", 6).ok());
        QCOMPARE(readBytes(copies + QStringLiteral("/a.recovery")), QByteArray("kópia ďalej"));
    }

    void readOnlyFile() {
        const QString name = folder_.filePath(QStringLiteral("readonly.txt"));
        QVERIFY(writeBytes(name, "old\r\n"));
        QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString reason = writeRefusal(name);
        if (reason.isEmpty())
            QSKIP("this user may write a read-only file (root ignores the mode)");
        const Result<void, LogWriteFailure> written = writeLogBytes(name, "new\r\n");
        QVERIFY(!written.ok());
        QCOMPARE(written.error().message, cannotCreate(name, reason));
        QCOMPARE(readBytes(name), QByteArray("old\r\n"));
        QCOMPARE(namesIn(folder_.path()), QStringList{QStringLiteral("readonly.txt")});
    }

    // A reader holds the file as the log does while it reads it. On Windows that keeps every
    // writer out, and the save says so and changes nothing; POSIX has no such hold, and the
    // reader goes on reading the old bytes whole while the name gets the new ones.
    void heldByAReader() {
        const QString name = folder_.filePath(QStringLiteral("held.txt"));
        QVERIFY(writeBytes(name, awkwardBytes));
        Result<FileHandle, FileError> opened = FileHandle::open(name, FileHandle::Access::Read);
        QVERIFY(opened.ok());
        FileHandle reader = std::move(opened).value();
        const QString reason = writeRefusal(name);
        const Result<void, LogWriteFailure> written = writeLogBytes(name, "new\r\n");
        if (onWindows()) {
            QVERIFY(!reason.isEmpty());
            QVERIFY(!written.ok());
            QCOMPARE(written.error().message, cannotCreate(name, reason));
            QCOMPARE(readBytes(name), awkwardBytes);
        } else {
            QVERIFY(written.ok());
            QCOMPARE(readBytes(name), QByteArray("new\r\n"));
        }
        QByteArray held(64, '\0');
        qint64 done = 0;
        for (Result<qint64, FileError> part = reader.read(held.data(), held.size());
             part.ok() && part.value() > 0; part = reader.read(held.data() + done, 64 - done))
            done += part.value();
        QCOMPARE(held.left(done), awkwardBytes);
        QCOMPARE(namesIn(folder_.path()), QStringList{QStringLiteral("held.txt")});
    }

    // The stamp a read or save gives is the one the file has until another program writes it,
    // so the first save after an open asks nothing, and a write of the same size in place is
    // seen.
    void stampTellsWhoWrote_data() {
        QTest::addColumn<QByteArray>("otherBytes");
        QTest::newRow("longer") << QByteArray("old\r\nmore\r\n");
        QTest::newRow("same size, later") << QByteArray("OLD\r\n");
    }
    void stampTellsWhoWrote() {
        QFETCH(QByteArray, otherBytes);
        const QString name = folder_.filePath(QStringLiteral("stamped.txt"));
        QVERIFY(writeBytes(name, "old\r\n"));
        const Result<LogFileContents, QString> read = readLogFile(name);
        QVERIFY(read.ok());
        const FileStamp opened = read.value().stamp;
        QVERIFY(opened.inode != 0);
        QVERIFY(stampOf(name) == opened);
        QVERIFY(stampOf(name) == opened);

        QVERIFY(writeLogBytes(name, "old\r\nnew\r\n").ok());
        const std::optional<FileStamp> saved = stampOf(name);
        QVERIFY(saved.has_value());
        QVERIFY(*saved != opened);
        QVERIFY(stampOf(name) == saved);

        const QDateTime written = QFileInfo(name).lastModified();
        {
            QFile other(name);
            QVERIFY(other.open(QIODevice::ReadWrite));
            QVERIFY(other.resize(0));
            QCOMPARE(other.write(otherBytes), otherBytes.size());
            QVERIFY(other.setFileTime(written.addSecs(2), QFileDevice::FileModificationTime));
        }
        QVERIFY(stampOf(name) != saved);
    }

    void firstSaveAfterOpenAsksNothing() {
        const QString name = folder_.filePath(QStringLiteral("opened.txt"));
        QVERIFY(writeBytes(name, "prv\xFD\r\n"));
        zumetra::testing::LogWindow w;
        w.messages.openNames = {name};
        w.open.trigger();
        w.log.appendLogLine(QStringLiteral("druhý"));
        w.save.trigger();
        QVERIFY(w.messages.overwriteQuestions.isEmpty());
        QVERIFY(w.messages.errors.isEmpty());
        QCOMPARE(readBytes(name), QByteArray("prv\xFD\r\ndruh\xFD\r\n"));
        w.log.appendLogLine(QStringLiteral("tretí"));
        w.save.trigger();
        QVERIFY(w.messages.overwriteQuestions.isEmpty());
        QCOMPARE(readBytes(name), QByteArray("prv\xFD\r\ndruh\xFD\r\ntret\xED\r\n"));
    }

    void fileThisLogNeverWroteIsAskedAbout_data() {
        QTest::addColumn<NameFrom>("nameFrom");
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("after a failed save as, Nie keeps it") << NameFrom::FailedSaveAs << false;
        QTest::newRow("after a failed save as, Ano replaces it") << NameFrom::FailedSaveAs << true;
        QTest::newRow("a log taken back from a copy, Nie keeps it")
            << NameFrom::RestoredCopy << false;
    }
    // The log keeps the name of a save as that failed, or of a copy that was never saved; a
    // file that another program makes there meanwhile is not the log's to replace unasked.
    void fileThisLogNeverWroteIsAskedAbout() {
        QFETCH(NameFrom, nameFrom);
        QFETCH(bool, overwrite);
        const QString folder = folder_.filePath(QStringLiteral("later"));
        const QString fileName = folder + QStringLiteral("/report.txt");
        zumetra::testing::LogWindow w;
        switch (nameFrom) {
        case NameFrom::FailedSaveAs:
            w.log.appendLogLine(firstLine);
            w.messages.saveNames = {fileName};
            QVERIFY(!w.log.saveAs());
            QCOMPARE(w.messages.errors.size(), 1);
            break;
        case NameFrom::RestoredCopy:
            QVERIFY(w.log.restoreLog(firstLine + QLatin1Char('\n'), fileName, std::nullopt));
            break;
        }
        QCOMPARE(w.log.logFileName(), fileName);
        const QByteArray theirs = "another program's\r\n";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeBytes(fileName, theirs));

        w.messages.overwrite = overwrite;
        w.save.trigger();
        QCOMPARE(w.messages.overwriteQuestions, QStringList{replaceQuestion(fileName)});
        QCOMPARE(readBytes(fileName), overwrite ? firstLineBytes : theirs);
        QCOMPARE(w.log.logModified(), !overwrite);
        QCOMPARE(w.messages.errors.size(), nameFrom == NameFrom::FailedSaveAs ? 1 : 0);
        // Written by this log now, the file is its own: the next save asks nothing.
        if (overwrite) {
            w.log.appendLogLine(secondLine);
            w.save.trigger();
            QCOMPARE(w.messages.overwriteQuestions.size(), 1);
            QCOMPARE(readBytes(fileName), firstLineBytes + secondLineBytes);
        }
    }

    void fileTakenDuringTheSaveIsKept_data() {
        QTest::addColumn<bool>("opened");     // the save goes to the file the log came from
        QTest::addColumn<bool>("secondLink"); // that file has another name too: written in place
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("a new name taken, Nie keeps it") << false << false << false;
        QTest::newRow("a new name taken, Ano replaces it") << false << false << true;
        QTest::newRow("its own file rewritten, Nie keeps it") << true << false << false;
        QTest::newRow("its own file rewritten, Ano replaces it") << true << false << true;
        if (!onWindows()) {
            QTest::newRow("its own file with two links rewritten, Nie keeps it")
                << true << true << false;
            QTest::newRow("its own file with two links rewritten, Ano replaces it")
                << true << true << true;
        }
    }
    // Another program writes the file between the question (or the check that none is needed)
    // and the moment the save takes the name: what it wrote stays, and the user is asked.
    void fileTakenDuringTheSaveIsKept() {
        QFETCH(bool, opened);
        QFETCH(bool, secondLink);
        QFETCH(bool, overwrite);
        const QString fileName = folder_.filePath(QStringLiteral("new.txt"));
        const QString link = folder_.filePath(QStringLiteral("link.txt"));
        zumetra::testing::LogWindow w;
        if (opened) {
            QVERIFY(writeBytes(fileName, firstLineBytes));
#ifndef Q_OS_WIN
            if (secondLink)
                QVERIFY(::link(QFile::encodeName(fileName).constData(),
                               QFile::encodeName(link).constData()) == 0);
#endif
            w.messages.openNames = {fileName};
            w.log.open();
        } else {
            w.log.appendLogLine(firstLine);
        }
        w.log.appendLogLine(secondLine);
        const QByteArray theirs = "written meanwhile by another program\r\n";
        int plays = 0;
        setBeforeTakingName([&] {
            if (plays++ > 0)
                return;
            // In place, as a program writing the same file would.
            QFile other(fileName);
            QVERIFY(other.open(QIODevice::ReadWrite | QIODevice::Truncate));
            QCOMPARE(other.write(theirs), theirs.size());
        });
        const auto noHook = qScopeGuard([] { setBeforeTakingName({}); });
        w.messages.overwrite = overwrite;
        w.messages.saveNames = {fileName};
        w.save.trigger();

        QCOMPARE(plays, overwrite ? 2 : 1);
        QCOMPARE(w.messages.overwriteQuestions,
                 QStringList{opened ? changedQuestion(fileName) : replaceQuestion(fileName)});
        QVERIFY(w.messages.errors.isEmpty());
        QCOMPARE(readBytes(fileName), overwrite ? firstLineBytes + secondLineBytes : theirs);
        QCOMPARE(w.log.logModified(), !overwrite);
        if (secondLink)
            QCOMPARE(readBytes(link), readBytes(fileName));
        QCOMPARE(namesIn(folder_.path()),
                 secondLink ? (QStringList{QStringLiteral("link.txt"), QStringLiteral("new.txt")})
                            : QStringList{QStringLiteral("new.txt")});
    }

    // The folder is made with what it needs on the way; a file in its place is refused and
    // stays.
    void privateFolder() {
        const QString folder = folder_.filePath(QStringLiteral("state/zumetra"));
        QVERIFY(PrivateFolder::open(folder, PrivateFolder::Creation::IfMissing).ok());
        QVERIFY(PrivateFolder::open(folder, PrivateFolder::Creation::IfMissing).ok());
        const Result<FileStatus, FileError> status = fileStatus(folder, Links::DoNotFollow);
        QVERIFY(status.ok());
        QCOMPARE(status.value().kind, FileKind::Folder);
        QVERIFY(status.value().ownedByMe);

        const QString file = folder_.filePath(QStringLiteral("plain"));
        QVERIFY(writeBytes(file, "x"));
        const Result<PrivateFolder, FolderError> refused =
            PrivateFolder::open(file, PrivateFolder::Creation::IfMissing);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().text, notFolderText());
        QCOMPARE(readBytes(file), QByteArray("x"));
    }

    void temporaryNames_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("log") << QStringLiteral("v.txt");
        QTest::newRow("copy") << QStringLiteral("12-ab.recovery");
        QTest::newRow("hidden") << QStringLiteral(".x");
    }
    void temporaryNames() {
        QFETCH(QString, fileName);
        const QString name = folder_.filePath(fileName);
        const QString temporary = temporaryFileName(name);
        QCOMPARE(QFileInfo(temporary).path(), QFileInfo(name).path());
        QVERIFY(QFileInfo(temporary).fileName().startsWith(QLatin1Char('.') + fileName +
                                                           QLatin1Char('.')));
        QVERIFY(temporaryFileTarget(temporary) == name);
        QVERIFY(temporaryFileName(name) != temporary);
        QVERIFY(!temporaryFileTarget(name).has_value());
        QVERIFY(!temporaryFileTarget(temporary + QLatin1Char('x')).has_value());
        QVERIFY(!temporaryFileTarget(temporary.chopped(1) + QLatin1Char('-')).has_value());
    }

private:
    QTemporaryDir folder_;
    // The users and the group that a file shared between two users has; none of them exists.
    static constexpr unsigned owner = 60001;
    static constexpr unsigned member = 60002;
    static constexpr unsigned reader = 60003;
    static constexpr unsigned team = 60000;
};

QTEST_MAIN(FileSystemTest)
#include "FileSystemTest.moc"
