// SPDX-License-Identifier: MIT
// The recovery file: what goes in comes back, and damage, foreign files and what a log cannot
// hold are refused rather than loaded in part.
#include "shell/recovery/RecoveryFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <vector>

using zumetra::LogSnapshot;

// Lets TextEdit travel through a test's data table, where recordBeyondTheTextDropped stores it as
// a column and fetches it again. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zumetra::TextEdit)

namespace {

// Windows has neither modes nor FIFOs, and QFile::link makes a shortcut there.
bool onWindows() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

// The text and the file name hold letters outside ASCII, so an encoding slip shows up. The change
// time is the stamp's time cut to milliseconds, and the stamp's last digits, 456'789, are lost if
// nanoseconds are rounded on the way.
LogSnapshot sample() {
    return {QStringLiteral("1  milimeter = 0.03937 palec\nšťúľa ŽĎ\n"),
            QStringLiteral("/home/jan/výsledky.txt"),
            zumetra::FileStamp{2049, 131, 57, 1'765'000'000'123'456'789}, 1'765'000'000'123};
}

// Unwraps the result without a check, so the path must be one that can be opened. The tests pass a
// QTemporaryDir, which already exists.
zumetra::PrivateFolder privateFolder(const QString& path) {
    return zumetra::PrivateFolder::open(path, zumetra::PrivateFolder::Creation::No).value();
}

// Takes its own copy, so the caller's bytes stay good. A fromEnd of 1 is the last byte and 0 would
// be out of range. The value must differ from the byte it replaces, or nothing is damaged.
QByteArray withPayloadByte(QByteArray bytes, qsizetype fromEnd, char value) {
    bytes[bytes.size() - fromEnd] = value;
    return bytes;
}

// A version field of 3: only the version is wrong.
QByteArray otherVersion(QByteArray bytes) {
    // The version is a big-endian 32-bit number right after the magic line's newline, so the byte
    // at offset 3 is its lowest and setting it gives 3 while the upper bytes stay zero.
    const qsizetype at = bytes.indexOf('\n') + 1;
    bytes[at + 3] = 3;
    return bytes;
}

// The CRC-32 of zlib, bit by bit.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        // Without the cast, a byte such as 0xC5 would be sign-extended where char is signed and
        // would disturb the upper 24 bits too.
        crc ^= static_cast<unsigned char>(byte);
        // The lowest bit picks the mask: 0U - 1 is all ones and lets the polynomial through, 0U -
        // 0 is zero and leaves a plain shift.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    // The final inversion makes the sum of no bytes 0, since the start value is all ones.
    return ~crc;
}

// A copy as the first format wrote it: the text as UTF-16 in one payload after a checksum.
QByteArray firstFormat(const LogSnapshot& snapshot) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        // Pins how Qt lays out strings in the stream, so the bytes stay the same under a later Qt.
        out.setVersion(QDataStream::Qt_6_4);
        // A missing stamp is still written, as a default one behind a false flag, so the fields
        // after it keep their places.
        const zumetra::FileStamp stamp = snapshot.stamp.value_or(zumetra::FileStamp{});
        out << true << snapshot.stamp.has_value() << stamp.device << stamp.inode << stamp.size
            << stamp.modifiedNs << snapshot.changedAtMs << snapshot.fileName << snapshot.text;
    }
    QByteArray bytes("ZUMETRA-RECOVERY\n");
    // Append starts the stream behind the magic line; without it the three numbers would take the
    // magic's place. They fill 12 bytes: version, payload size and the checksum of the payload
    // alone.
    QDataStream header(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    header << quint32{1} << static_cast<quint32>(payload.size()) << crc32(payload);
    return bytes + payload;
}

// The sample's text edited in three records, as LogRecovery appends them, and the text each
// record leaves.
struct Journal {
    QByteArray bytes;
    // Entry 0 is the end of the full snapshot, so entry i is where the bytes that give texts[i]
    // end, and record i starts at entry i - 1.
    std::vector<qsizetype> recordEnds;
    QStringList texts;
};
// Edits within a record apply in turn, each counting positions in the text the one before it left.
// "1  milimeter" becomes "12milimeter", then a line break and "nový" go in at 10: "12milimete",
// "nový" + "r". The second record takes 7 characters from 5, across that break, and leaves
// "12milovýr"; the third puts "ľ" in front.
Journal journalOfSample() {
    const LogSnapshot first = sample();
    Journal journal{zumetra::encodeRecovery(first), {}, {first.text}};
    journal.recordEnds.push_back(journal.bytes.size());
    const std::vector<zumetra::RecoveryRecord> records = {
        {{{0, 3, QStringLiteral("12")}, {10, 0, QStringLiteral("\x2029nový")}},
         0,
         first.fileName,
         first.stamp,
         first.changedAtMs + 1,
         false},
        {{{5, 7, QString()}}, 0, QStringLiteral("/iný/názov.txt"), std::nullopt, 7, false},
        {{{0, 0, QStringLiteral("ľ")}}, 0, first.fileName, first.stamp, 8, true},
    };
    QString text = first.text;
    // Works on a copy of the record, because its length was left 0 in the table and is known only
    // once its edits have been applied: 38 characters at first, then 42, 35 and 36.
    for (zumetra::RecoveryRecord record : records) {
        // U+2029 is the paragraph separator of Qt's text documents and stands for a line break.
        // One character replaces one, so later positions do not shift.
        for (const zumetra::TextEdit& edit : record.edits)
            text.replace(edit.position, edit.removed,
                         QString(edit.inserted).replace(QChar(0x2029), '\n'));
        record.length = text.size();
        journal.bytes += zumetra::encodeRecoveryRecord(record);
        journal.recordEnds.push_back(journal.bytes.size());
        journal.texts.push_back(text);
    }
    return journal;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row.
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

        // An untitled log has no stamp and no file name, and its last line has no line break. The
        // stamp must come back absent, not as a stamp of zeros.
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
        // Keeps the magic line with its newline and 12 bytes after it, as much as the three header
        // numbers of the first format take.
        QTest::newRow("header only") << good.left(good.indexOf('\n') + 13);
        QTest::newRow("cut by one byte") << good.chopped(1);
        QTest::newRow("text byte flipped") << withPayloadByte(good, 3, 'Q');
        // The replacement is as long as the original, so no later byte moves and only the magic
        // differs. It works on a copy because replace changes the array in place.
        QTest::newRow("magic changed") << QByteArray(good).replace("ZUMETRA", "ZUMETRO");
        QTest::newRow("other version") << otherVersion(good);
        QTest::newRow("a log file") << QByteArray("1  milimeter = 0.03937 palec\r\n");
        LogSnapshot foreign = sample();
        foreign.text = QStringLiteral("snehuliak ☃");
        // The first format's UTF-16 can hold any character and the checksum matches, so the
        // refusal has to come from the snowman itself.
        QTest::newRow("character a log cannot carry") << firstFormat(foreign);
        LogSnapshot wide = sample();
        wide.text = QString(zumetra::logCapacity.lineLength + 1, QLatin1Char('x'));
        QTest::newRow("line beyond capacity") << zumetra::encodeRecovery(wide);
        LogSnapshot tall = sample();
        // As many line breaks as a log may have lines make one line too many, since the empty text
        // after the last break counts as well: two breaks give three lines.
        tall.text = QString(zumetra::logCapacity.lines, QLatin1Char('\n'));
        QTest::newRow("lines beyond capacity") << zumetra::encodeRecovery(tall);
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!zumetra::decodeRecovery(bytes).has_value());
    }

    // A copy an older instance left is still read.
    void firstFormatRead() {
        const std::optional<LogSnapshot> out = zumetra::decodeRecovery(firstFormat(sample()));
        QVERIFY(out.has_value());
        QCOMPARE(out->text, sample().text);
        QCOMPARE(out->fileName, sample().fileName);
        QVERIFY(out->stamp == sample().stamp);
    }

    // Each record brings the text, the file and the stamp it says; the last one's mark too.
    void journalReplayed() {
        const Journal journal = journalOfSample();
        const std::optional<LogSnapshot> out = zumetra::decodeRecovery(journal.bytes);
        QVERIFY(out.has_value());
        QCOMPARE(out->text, journal.texts.back());
        QCOMPARE(out->text, QStringLiteral("ľ12milovýr = 0.03937 palec\nšťúľa ŽĎ\n"));
        QCOMPARE(out->fileName, sample().fileName);
        QVERIFY(out->stamp == sample().stamp);
        // The time is the last record's even though it is far smaller than the snapshot's, so the
        // newest record wins and not the largest time.
        QCOMPARE(out->changedAtMs, 8);
        QVERIFY(out->beingSaved);
    }

    // A kill or a power cut during an append cuts the last record anywhere, or leaves garbage
    // after it: what comes back is the text before it, never a mix.
    void tornRecordDropped_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const Journal journal = journalOfSample();
        // The end of the last record but one is where the last record begins.
        const qsizetype lastStart = journal.recordEnds[journal.recordEnds.size() - 2];
        // Runs from no byte of the last record to all but one of them. In each case the text two
        // from the end of the journal's list minus one, that of the record before, must come back.
        for (qsizetype cut = lastStart; cut < journal.bytes.size(); ++cut)
            QTest::addRow("cut at %lld", static_cast<long long>(cut - lastStart))
                << journal.bytes.left(cut) << journal.texts[journal.texts.size() - 2];
        QTest::newRow("zeros after")
            << journal.bytes + QByteArray(4096, '\0') << journal.texts.back();
        QTest::newRow("one byte more") << journal.bytes + 'x' << journal.texts.back();
        QByteArray flipped = journal.bytes;
        // Entry 1 is the end of the first record after the snapshot, so the flipped bit lies in
        // that record. The two intact records behind it must not be applied either, as their edits
        // count on its text.
        flipped[journal.recordEnds[1] - 2] ^= 1;
        QTest::newRow("second record damaged") << flipped << journal.texts[0];
    }
    void tornRecordDropped() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const std::optional<LogSnapshot> out = zumetra::decodeRecovery(bytes);
        QVERIFY(out.has_value());
        QCOMPARE(out->text, text);
    }

    // A record that does not fit the text before it ends the journal there.
    void recordBeyondTheTextDropped_data() {
        QTest::addColumn<zumetra::TextEdit>("edit");
        QTest::addColumn<qsizetype>("length");
        const qsizetype size = sample().text.size();
        // The stated length is what a one-character insertion would leave, so only the position is
        // wrong: 39 in a text of 38 characters.
        QTest::newRow("past the end")
            << zumetra::TextEdit{size + 1, 0, QStringLiteral("x")} << size + 1;
        // One character is left at size - 1 but two are to go; again the stated length agrees with
        // the edit, so the length check alone would not catch it.
        QTest::newRow("removes past the end")
            << zumetra::TextEdit{size - 1, 2, QString()} << size - 2;
        // The edit itself fits and leaves size + 1 characters, but the record says size.
        QTest::newRow("another length") << zumetra::TextEdit{0, 0, QStringLiteral("x")} << size;
    }
    void recordBeyondTheTextDropped() {
        QFETCH(zumetra::TextEdit, edit);
        QFETCH(qsizetype, length);
        const QByteArray bytes =
            zumetra::encodeRecovery(sample()) +
            zumetra::encodeRecoveryRecord({{edit}, length, QString(), std::nullopt, 0, false});
        const std::optional<LogSnapshot> out = zumetra::decodeRecovery(bytes);
        QVERIFY(out.has_value());
        QCOMPARE(out->text, sample().text);
        // The record carries an empty file name, so the sample's name shows that nothing of the
        // record was taken, not only that its edit was left out.
        QCOMPARE(out->fileName, sample().fileName);
    }

    void writtenPrivatelyAndWhole() {
        QTemporaryDir folder;
        const zumetra::PrivateFolder copies = privateFolder(folder.path());
        const QString name = QStringLiteral("a.recovery");
        const QByteArray bytes = zumetra::encodeRecovery(sample());
        // Puts an older file in place first, so the write that follows has to replace one.
        QVERIFY(zumetra::writeRecoveryFile(copies, name, QByteArray("old")).ok());
        QVERIFY(zumetra::writeRecoveryFile(copies, name, bytes).ok());
        // Qt reports the current user's rights next to the owner's, and these are masked out; what
        // remains must be the owner's read and write, with nothing for group or others.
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

    // The name leads into a subfolder that does not exist in the fresh folder, so a plain QFile on
    // the same path fails for the same cause. Comparing the two avoids a fixed text, which would
    // differ between systems.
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
        // Each function makes the thing to be refused under the given path and returns false if it
        // could not, which fails the test before anything is read.
        QTest::addColumn<std::function<bool(const QString&)>>("make");
        if (!onWindows()) {
            // The link's target is a good recovery file, so the link is the one reason to refuse
            // it. The flush brings a failed write into the result.
            QTest::newRow("symbolic link") << std::function([](const QString& name) {
                QFile real(name + QStringLiteral(".real"));
                return real.open(QIODevice::WriteOnly) &&
                       real.write(zumetra::encodeRecovery(sample())) > 0 && real.flush() &&
                       QFile::link(name + QStringLiteral(".real"), name);
            });
            // Opening a FIFO for reading normally waits for a writer, and none comes here, so a
            // reader that opened it plainly would hang.
            QTest::newRow("FIFO") << std::function([](const QString& name) {
                return QProcess::execute(QStringLiteral("mkfifo"), {name}) == 0;
            });
        }
        QTest::newRow("folder") << std::function(
            [](const QString& name) { return QDir().mkdir(name); });
        // Setting the size is enough to make the file too large; no data has to be written.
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

// The moc include below it brings in the meta-object code of a class declared in a .cpp file;
// without it the program does not link.
QTEST_MAIN(RecoveryFileTest)
#include "RecoveryFileTest.moc"
