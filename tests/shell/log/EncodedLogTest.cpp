// SPDX-License-Identifier: MIT
#include "shell/log/EncodedLog.h"

#include "shell/Utf16.h"
#include "support/LogCodecSupport.h"
#include "support/ShellTestSupport.h"

#include <QPlainTextDocumentLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace zumetra::testing;

namespace {

// Checks that the bytes EncodedLog produces after a change equal a fresh encoding of the whole
// text. The first test works through a log window: it saves, applies a list of these edits and
// saves again after each one, comparing the file every time. The other two call EncodedLog
// directly on a QTextDocument, one reporting changes through contentsChange, the other encoding a
// large text once. In all of them encoded() supplies the expected bytes, computed from the text
// alone and with nothing kept from an earlier call.
enum class Edit {
    AppendLine,
    TypeInLastLine,
    TypeNearEnd,
    TypeInMiddle,
    TypeAtStart,
    JoinLinesNearEnd,
    RemoveLinesNearEnd,
    InsertLinesNearEnd,
    LineSeparatorNearEnd,
    EmojiNearEnd,
    Undo,
    Redo,
    ReplaceAll,
    RemoveAll,
};

QByteArray encoded(const QString& text) {
    return QByteArray::fromStdString(encodedLog(zumetra::utf16(text)));
}

// Lines as the converter windows log them, with letters beyond ASCII.
QString computedLines(int count) {
    QString text;
    // The first line is "1  meter štvorcový = 0.01 ár". Each ends with a line feed, so the
    // document has an empty block after the last line.
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1  meter štvorcový = %2 ár\n").arg(i + 1).arg(0.01 * (i + 1));
    return text;
}

QTextCursor at(QTextDocument& document, double fraction) {
    QTextCursor cursor(&document);
    // characterCount includes the final paragraph separator, so one less is the last valid
    // position. With a count of 101, a fraction of 0.97 gives position 97.
    cursor.setPosition(static_cast<int>(fraction * (document.characterCount() - 1)));
    return cursor;
}

void apply(LogWindow& w, Edit edit) {
    QTextDocument& document = *w.memo.document();
    QTextCursor cursor(&document);
    switch (edit) {
    case Edit::AppendLine:
        w.log.appendLogLine(QStringLiteral("1  kilometer = 0.621371 míľa"));
        return;
    case Edit::TypeInLastLine:
        // The last block is the empty one after the final line feed, so the line itself is the
        // block before it. After AppendLine, offset 3 gives "1  xkilometer".
        cursor.setPosition(document.lastBlock().previous().position() + 3);
        cursor.insertText(QStringLiteral("x"));
        return;
    case Edit::TypeNearEnd:
        at(document, 0.97).insertText(QStringLiteral("ďalší"));
        return;
    case Edit::TypeInMiddle:
        at(document, 0.5).insertText(QStringLiteral("y"));
        return;
    case Edit::TypeAtStart:
        cursor.insertText(QStringLiteral("Z"));
        return;
    case Edit::JoinLinesNearEnd:
        cursor = at(document, 0.97);
        cursor.movePosition(QTextCursor::EndOfBlock);
        // At the end of a block the next character is the block separator; deleting it joins the
        // following line to this one.
        cursor.deleteChar();
        return;
    case Edit::RemoveLinesNearEnd:
        cursor = at(document, 0.96);
        // Selects two percent of the text, dozens of lines in a log of 2000. Both ends may lie
        // inside a line, in which case the remaining pieces become one line.
        cursor.setPosition(at(document, 0.98).position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    case Edit::InsertLinesNearEnd:
        at(document, 0.98).insertText(QStringLiteral("nový\nriadok\n"));
        return;
    case Edit::LineSeparatorNearEnd:
        // Unlike a line feed, U+2028 does not start a new block, so the document's block count
        // stays the same.
        at(document, 0.97).insertText(QString(QChar::LineSeparator));
        return;
    case Edit::EmojiNearEnd:
        // One character for the user but two UTF-16 units, a surrogate pair.
        at(document, 0.99).insertText(QStringLiteral("\U0001F600"));
        return;
    case Edit::Undo:
        w.memo.undo();
        return;
    case Edit::Redo:
        w.memo.redo();
        return;
    case Edit::ReplaceAll:
        w.memo.selectAll();
        // Goes from 2000 lines to 300, so bytes kept from the longer log must not survive at the
        // end of the file.
        w.memo.insertPlainText(computedLines(300));
        return;
    case Edit::RemoveAll:
        w.memo.selectAll();
        w.memo.textCursor().removeSelectedText();
        return;
    }
}

} // namespace

Q_DECLARE_METATYPE(QList<Edit>)

// A save keeps the bytes of the lines before the first change since the last one when that
// change is near the end, and encodes everything again otherwise; either way the file must be
// what the log holds, byte for byte, after any edit.
class EncodedLogTest : public QObject {
    Q_OBJECT

private slots:
    void everySaveWritesTheLogAsItIsNow_data();
    void everySaveWritesTheLogAsItIsNow();
    void linesBeyondOneByteACharacterAreEncodedAgain_data();
    void linesBeyondOneByteACharacterAreEncodedAgain();
    void largeTextIsEncodedAsWhole_data();
    void largeTextIsEncodedAsWhole();
};

void EncodedLogTest::everySaveWritesTheLogAsItIsNow_data() {
    QTest::addColumn<QList<Edit>>("edits");
    QTest::newRow("a computed line") << QList{Edit::AppendLine};
    QTest::newRow("three computed lines")
        << QList{Edit::AppendLine, Edit::AppendLine, Edit::AppendLine};
    QTest::newRow("typing in the last line") << QList{Edit::AppendLine, Edit::TypeInLastLine};
    QTest::newRow("typing near the end")
        << QList{Edit::TypeNearEnd, Edit::AppendLine, Edit::TypeNearEnd};
    QTest::newRow("typing in the middle") << QList{Edit::TypeInMiddle, Edit::AppendLine};
    QTest::newRow("typing at the start") << QList{Edit::AppendLine, Edit::TypeAtStart};
    QTest::newRow("two lines joined") << QList{Edit::JoinLinesNearEnd, Edit::AppendLine};
    QTest::newRow("lines removed") << QList{Edit::RemoveLinesNearEnd, Edit::TypeInLastLine};
    QTest::newRow("lines inserted") << QList{Edit::InsertLinesNearEnd, Edit::TypeNearEnd};
    QTest::newRow("a line separator inside a line")
        << QList{Edit::LineSeparatorNearEnd, Edit::AppendLine, Edit::TypeNearEnd};
    QTest::newRow("a character a file cannot carry")
        << QList{Edit::EmojiNearEnd, Edit::AppendLine, Edit::TypeInLastLine};
    QTest::newRow("undo and redo")
        << QList{Edit::AppendLine, Edit::Undo, Edit::Redo, Edit::TypeNearEnd, Edit::Undo};
    QTest::newRow("everything replaced")
        << QList{Edit::AppendLine, Edit::ReplaceAll, Edit::TypeNearEnd};
    QTest::newRow("everything removed")
        << QList{Edit::AppendLine, Edit::RemoveAll, Edit::AppendLine, Edit::AppendLine};
}

void EncodedLogTest::everySaveWritesTheLogAsItIsNow() {
    QFETCH(QList<Edit>, edits);
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("výsledky.txt"));
    LogWindow w(computedLines(2000));
    w.messages.saveNames = {fileName};
    // The first save encodes the whole log and gives it its file name, which the later save()
    // calls use without asking.
    QVERIFY(w.log.saveAs());
    QCOMPARE(readBytes(fileName), encoded(w.log.text()));
    // Saving after each edit, not just at the end, matters because every save is the starting
    // point for what the next one may keep.
    for (const Edit edit : edits) {
        apply(w, edit);
        QVERIFY(w.log.save());
        QCOMPARE(readBytes(fileName), encoded(w.log.text()));
    }
    QVERIFY(w.messages.errors.isEmpty());
}

void EncodedLogTest::linesBeyondOneByteACharacterAreEncodedAgain_data() {
    QTest::addColumn<QList<int>>("separatorLines");
    QTest::addColumn<QList<int>>("pairLines");
    QTest::newRow("a line separator") << QList{90} << QList<int>{};
    QTest::newRow("a surrogate pair") << QList<int>{} << QList{90};
    // Their byte counts even out over the whole text, not over the lines kept.
    QTest::newRow("a line separator, then a surrogate pair") << QList{90} << QList{98};
    QTest::newRow("a surrogate pair, then a line separator") << QList{98} << QList{90};
}

// Without the log's own checks a document may hold anything: the bytes must still follow it.
void EncodedLogTest::linesBeyondOneByteACharacterAreEncodedAgain() {
    QFETCH(QList<int>, separatorLines);
    QFETCH(QList<int>, pairLines);
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(computedLines(100));
    // Neither insertion adds a block, so the line numbers used by the next loop and by the edits
    // below stay valid.
    for (const int line : separatorLines)
        QTextCursor(document.findBlockByNumber(line)).insertText(QString(QChar::LineSeparator));
    for (const int line : pairLines)
        QTextCursor(document.findBlockByNumber(line)).insertText(QStringLiteral("\U0001F600"));
    zumetra::EncodedLog log;
    // Connected only after the text is in place, so just the later edits are reported. The signal
    // also carries the counts of removed and added characters, which the lambda leaves out.
    connect(&document, &QTextDocument::contentsChange, this,
            [&log](int position) { log.changedFrom(position); });

    // toRawText keeps U+2028 and the paragraph separators as they are, where toPlainText would
    // turn both into line feeds.
    QCOMPARE(QByteArray::fromStdString(std::string(log.bytesOf(document))),
             encoded(document.toRawText()));
    // Moves forward from 96 to 99 and then back to 97, so the unchanged lines in front of the edit
    // first grow in number and then shrink. Blocks count from 0, so 99 is the last line with text.
    for (const int line : {96, 99, 97}) {
        QTextCursor(document.findBlockByNumber(line)).insertText(QStringLiteral("x"));
        QCOMPARE(QByteArray::fromStdString(std::string(log.bytesOf(document))),
                 encoded(document.toRawText()));
    }
}

void EncodedLogTest::largeTextIsEncodedAsWhole_data() {
    QTest::addColumn<QString>("text");
    // A large text is encoded in parts of 2^18 characters.
    const QString partLessOne(262143, QLatin1Char('x'));
    // 262143 is 2^18 - 1, so the first half of the pair is the last character of one part and the
    // second half opens the next.
    QTest::newRow("surrogate pair across two parts")
        << partLessOne + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("y\n");
    // Here the line feed is character 262144, the last one of the first part.
    QTest::newRow("line end closing a part") << partLessOne + QStringLiteral("\nžltý");
    // 13 characters repeated 100000 times are 1300000, which is just under five parts.
    QTest::newRow("many parts of letters") << QStringLiteral("ťažký riadok\n").repeated(100000);
}

void EncodedLogTest::largeTextIsEncodedAsWhole() {
    QFETCH(QString, text);
    QTextDocument document;
    document.setPlainText(text);
    // A new object has no earlier bytes to keep, and the document does not change after this, so
    // no connection to contentsChange is needed.
    zumetra::EncodedLog log;
    QCOMPARE(QByteArray::fromStdString(std::string(log.bytesOf(document))), encoded(text));
}

QTEST_MAIN(EncodedLogTest)
#include "EncodedLogTest.moc"
