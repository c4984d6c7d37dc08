// SPDX-License-Identifier: MIT
// The recovery file: what goes in comes back, and damage, foreign files and what a log cannot
// hold are refused rather than loaded in part.
#include "shell/recovery/RecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using zumetra::LogSnapshot;

namespace {

// Windows has neither modes nor FIFOs, and QFile::link makes a shortcut there.
bool onWindows() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

LogSnapshot sample() {
    return {QStringLiteral("1  milimeter = 0.03937 palec\nšťúľa ŽĎ\n"),
            QStringLiteral("/home/jan/výsledky.txt"),
            zumetra::FileStamp{2049, 131, 57, 1'765'000'000'123'456'789}, 1'765'000'000'123};
}

zumetra::PrivateFolder privateFolder(const QString& path) {
    return zumetra::PrivateFolder::open(path, zumetra::PrivateFolder::Creation::No).value();
}

QByteArray withPayloadByte(QByteArray bytes, qsizetype fromEnd, char value) {
    bytes[bytes.size() - fromEnd] = value;
    return bytes;
}

// A version field of 2, with a checksum that still fits: only the version is wrong.
QByteArray otherVersion(QByteArray bytes) {
    const qsizetype at = bytes.indexOf('\n') + 1;
    bytes[at + 3] = 2;
    return bytes;
}

} // namespace

class RecoveryFileTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip() {
        const LogSnapshot in = sample();
        const std::optional<LogSnapshot> out = zumetra::decodeRecovery(zumetra::encodeRecovery(in));
        QVERIFY(out.has_value());
        QCOMPARE(out->text, in.text);
        QCOMPARE(out->fileName, in.fileName);
        QVERIFY(out->stamp == in.stamp);
        QCOMPARE(out->changedAtMs, in.changedAtMs);

        LogSnapshot untitled;
        untitled.text = QStringLiteral("bez konca riadku");
        const std::optional<LogSnapshot> back =
            zumetra::decodeRecovery(zumetra::encodeRecovery(untitled));
        QVERIFY(back.has_value());
        QVERIFY(!back->stamp.has_value());
        QVERIFY(back->fileName.isEmpty());
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = zumetra::encodeRecovery(sample());
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(good.indexOf('\n') + 13);
        QTest::newRow("cut by one byte") << good.chopped(1);
        QTest::newRow("one byte more") << good + 'x';
        QTest::newRow("text byte flipped") << withPayloadByte(good, 3, 'Q');
        QTest::newRow("magic changed") << QByteArray(good).replace("ZUMETRA", "ZUMETRO");
        QTest::newRow("other version") << otherVersion(good);
        QTest::newRow("a log file") << QByteArray("1  milimeter = 0.03937 palec\r\n");
        LogSnapshot foreign = sample();
        foreign.text = QStringLiteral("snehuliak ☃");
        QTest::newRow("character a log cannot carry") << zumetra::encodeRecovery(foreign);
        LogSnapshot wide = sample();
        wide.text = QString(zumetra::logCapacity.lineLength + 1, QLatin1Char('x'));
        QTest::newRow("line beyond capacity") << zumetra::encodeRecovery(wide);
        LogSnapshot tall = sample();
        tall.text = QString(zumetra::logCapacity.lines, QLatin1Char('\n'));
        QTest::newRow("lines beyond capacity") << zumetra::encodeRecovery(tall);
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!zumetra::decodeRecovery(bytes).has_value());
    }

    void writtenPrivatelyAndWhole() {
        QTemporaryDir folder;
        const zumetra::PrivateFolder copies = privateFolder(folder.path());
        const QString name = QStringLiteral("a.recovery");
        const QByteArray bytes = zumetra::encodeRecovery(sample());
        QVERIFY(zumetra::writeRecoveryFile(copies, name, QByteArray("old")).ok());
        QVERIFY(zumetra::writeRecoveryFile(copies, name, bytes).ok());
        if (!onWindows())
            QCOMPARE(QFile::permissions(folder.filePath(name)) &
                         ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto read = zumetra::readRecoveryFile(copies, name);
        QVERIFY(read.ok());
        QCOMPARE(read.value().text, sample().text);
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void writeFailsWithTheReason() {
        QTemporaryDir folder;
        const QString name = QStringLiteral("missing/a.recovery");
        const zumetra::Result<void, QString> written =
            zumetra::writeRecoveryFile(privateFolder(folder.path()), name, QByteArray("x"));
        QVERIFY(!written.ok());
        // The system's words, as Qt passes them on.
        QFile missing(folder.filePath(name));
        QVERIFY(!missing.open(QIODevice::WriteOnly));
        QCOMPARE(written.error(), missing.errorString());
    }

    // Read only from a regular file, and no more than a log at its capacity takes.
    void readRefuses_data() {
        QTest::addColumn<std::function<bool(const QString&)>>("make");
        if (!onWindows()) {
            QTest::newRow("symbolic link") << std::function([](const QString& name) {
                QFile real(name + QStringLiteral(".real"));
                return real.open(QIODevice::WriteOnly) &&
                       real.write(zumetra::encodeRecovery(sample())) > 0 && real.flush() &&
                       QFile::link(name + QStringLiteral(".real"), name);
            });
            QTest::newRow("FIFO") << std::function([](const QString& name) {
                return QProcess::execute(QStringLiteral("mkfifo"), {name}) == 0;
            });
        }
        QTest::newRow("folder") << std::function(
            [](const QString& name) { return QDir().mkdir(name); });
        QTest::newRow("larger than a full log") << std::function([](const QString& name) {
            QFile file(name);
            return file.open(QIODevice::WriteOnly) && file.resize(3 * zumetra::logCapacity.bytes);
        });
    }
    void readRefuses() {
        QFETCH(std::function<bool(const QString&)>, make);
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("a.recovery"));
        QVERIFY(make(name));
        QVERIFY(
            !zumetra::readRecoveryFile(privateFolder(folder.path()), QStringLiteral("a.recovery"))
                 .ok());
    }
};

QTEST_MAIN(RecoveryFileTest)
#include "RecoveryFileTest.moc"
