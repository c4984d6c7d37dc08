// SPDX-License-Identifier: MIT
// The file layer, one set of cases for both of its sides: a file is read whole or refused, a
// save replaces it whole or leaves it, only a regular file is read or replaced, any name works,
// and a file's stamp tells this program's own save from another program's.
#include "shell/platform/FileSystem.h"

#include "shell/log/LogFile.h"
#include "support/ShellTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QTemporaryDir>
#include <QTest>
#include <string_view>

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

} // namespace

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
            const Result<void, QString> written = writeLogBytes(name, "new\r\n");
            QVERIFY(!written.ok());
            QCOMPARE(written.error(), cannotCreate(name, reason));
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
        const Result<void, QString> written = writeLogBytes(name, "x");
        QVERIFY(!written.ok());
        QVERIFY(written.error().startsWith(cannotCreate(name, {})));
        QVERIFY(written.error().size() > cannotCreate(name, {}).size());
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
        QVERIFY(makePrivateFolder(copies).ok());
        QCOMPARE(fileStatus(copies).value().kind, FileKind::Folder);
    }

    void readOnlyFile() {
        const QString name = folder_.filePath(QStringLiteral("readonly.txt"));
        QVERIFY(writeBytes(name, "old\r\n"));
        QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString reason = writeRefusal(name);
        if (reason.isEmpty())
            QSKIP("this user may write a read-only file (root ignores the mode)");
        const Result<void, QString> written = writeLogBytes(name, "new\r\n");
        QVERIFY(!written.ok());
        QCOMPARE(written.error(), cannotCreate(name, reason));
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
        const Result<void, QString> written = writeLogBytes(name, "new\r\n");
        if (onWindows()) {
            QVERIFY(!reason.isEmpty());
            QVERIFY(!written.ok());
            QCOMPARE(written.error(), cannotCreate(name, reason));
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

    // The folder is made with what it needs on the way; a file in its place is refused and
    // stays.
    void privateFolder() {
        const QString folder = folder_.filePath(QStringLiteral("state/zumetra"));
        QVERIFY(makePrivateFolder(folder).ok());
        QVERIFY(makePrivateFolder(folder).ok());
        const Result<FileStatus, FileError> status = fileStatus(folder, Links::DoNotFollow);
        QVERIFY(status.ok());
        QCOMPARE(status.value().kind, FileKind::Folder);
        QVERIFY(status.value().ownedByMe);

        const QString file = folder_.filePath(QStringLiteral("plain"));
        QVERIFY(writeBytes(file, "x"));
        const Result<void, FileError> refused = makePrivateFolder(file);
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
};

QTEST_MAIN(FileSystemTest)
#include "FileSystemTest.moc"
