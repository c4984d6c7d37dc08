// SPDX-License-Identifier: MIT
// The changed ranges against a real document: edits at random places, undone and redone, as
// the document reports them; the text then, with each range replaced by the document's text
// there, is the text now.
#include "shell/recovery/ChangedRanges.h"

#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using zumetra::ChangedRanges;

namespace {

// Works from front to back: once a range is replaced, everything before the next range already
// matches the document, so a position counted in the new text also fits the half-replayed string.
// With "abcd" now "aXXcde", the range at 1 (1 replaced, length 2) gives "aXXcd", and the one at 5
// (0 replaced, length 1) then appends "e". Ranges out of order would land in the wrong place.
QString replayed(QString then, const ChangedRanges& changes, const QTextDocument& now) {
    for (const ChangedRanges::Range& range : changes.ranges()) {
        QTextCursor cursor(const_cast<QTextDocument*>(&now));
        cursor.setPosition(static_cast<int>(range.position));
        cursor.setPosition(static_cast<int>(range.position + range.length),
                           QTextCursor::KeepAnchor);
        // selectedText() separates blocks with U+2029, as toRawText() does, so the pieces compare
        // equal without conversion. A range of length 0 selects nothing and only deletes.
        then.replace(range.position, range.replaced, cursor.selectedText());
    }
    return then;
}

void editAtRandom(QTextDocument& document, QRandomGenerator& random) {
    // characterCount() includes the final block separator, which a cursor cannot pass; `at` may
    // therefore be anything from 0 to the end of the text.
    const int length = document.characterCount() - 1;
    QTextCursor cursor(&document);
    const int at = static_cast<int>(random.bounded(length + 1));
    switch (random.bounded(6)) {
    case 0:
        document.undo();
        return;
    case 1:
        document.redo();
        return;
    case 2: {
        // Removes up to 11 characters, cut off at the end of the text; a draw of 0 removes
        // nothing.
        const int to = std::min(length, at + static_cast<int>(random.bounded(12)));
        cursor.setPosition(at);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    }
    case 3:
        cursor.setPosition(at);
        cursor.insertText(QStringLiteral("1  milimeter = 0.03937 palec\n"));
        return;
    default:
        cursor.setPosition(at);
        // The index runs from 0 to 4, so the terminating null is never inserted; the newline
        // splits a block.
        cursor.insertText(QString(QChar(u"ab\n č"[random.bounded(5)])));
        return;
    }
}

} // namespace

class ChangedRangesTest : public QObject {
    Q_OBJECT

private slots:
    void replaysTheEdits_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("maxRanges");
        QTest::newRow("one range") << 1U << 1;
        QTest::newRow("few ranges, often joined") << 2U << 3;
        QTest::newRow("many ranges") << 3U << 16;
        QTest::newRow("many ranges, another seed") << 4U << 16;
    }
    void replaysTheEdits() {
        QFETCH(quint32, seed);
        QFETCH(int, maxRanges);
        // A fixed seed repeats the same edits on each run, so a failure can be reproduced.
        QRandomGenerator random(seed);
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        // Filled before the signal is connected, so the starting text is not recorded as a change;
        // setPlainText() also resets the undo history.
        document.setPlainText(QStringLiteral("prvý riadok\ndruhý\n\ntretí"));
        ChangedRanges changes(static_cast<std::size_t>(maxRanges));
        connect(&document, &QTextDocument::contentsChange, this,
                [&](int position, int removed, int added) {
                    changes.change(position, removed, added);
                });
        QString then = document.toRawText();
        for (int round = 0; round < 200; ++round) {
            const int edits = static_cast<int>(random.bounded(1, 20));
            for (int i = 0; i < edits; ++i)
                editAtRandom(document, random);
            const QString now = document.toRawText();
            // Must come before growth() and ranges() are read, since a reported change may count
            // the final separator that toRawText() omits.
            changes.clampTo(now.size());
            QCOMPARE(then.size() + changes.growth(), now.size());
            QCOMPARE(replayed(then, changes, document), now);
            QVERIFY(changes.ranges().size() <= static_cast<std::size_t>(maxRanges));
            // Cleared together with moving `then` forward: the next round's ranges must describe
            // changes from this text only.
            changes.clear();
            then = now;
        }
    }

    // A document reports the whole text replaced beyond its end, by its last block separator.
    void wholeTextReplaced() {
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(QStringLiteral("starý\ntext"));
        ChangedRanges changes;
        connect(&document, &QTextDocument::contentsChange, this,
                [&](int position, int removed, int added) {
                    changes.change(position, removed, added);
                });
        const QString then = document.toRawText();
        document.setPlainText(QStringLiteral("nový"));
        changes.clampTo(document.toRawText().size());
        // The new text is a single block, so no U+2029 occurs and a plain literal can be compared.
        QCOMPARE(replayed(then, changes, document), QStringLiteral("nový"));
    }
};

QTEST_MAIN(ChangedRangesTest)
#include "ChangedRangesTest.moc"
