// SPDX-License-Identifier: MIT
// A screen reader may ask a field for any piece of its text at any offset; every answer comes,
// fits the text, and the pieces of one kind cover the text without gaps.
#include "shell/a11y/LineEditAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace zumetra;

namespace {

// A query that does not return ends the program with a failure, instead of stalling the run
// until ctest's own timeout.
class Watchdog {
public:
    // The thread starts here and may enter watch() before the constructor returns, so everything
    // it uses must already be initialized.
    Watchdog() : thread_([this] { watch(); }) {}
    // The lock is released before join(), because watch() needs the mutex to wake up, see
    // stopping_ and return. Without the join, destroying a running std::thread would terminate the
    // program.
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Runs `query` on the calling thread while watch() times it. A non-empty what_ is the sign
    // that a query is running, so `what` must not be empty or the query goes untimed. The mutex is
    // not held during the query; otherwise the watcher could not take it back after its timeout.
    template <typename Query> auto guard(const QString& what, Query query) {
        {
            const std::lock_guard lock(mutex_);
            what_ = what.toStdString();
            // Tells one query from the next when the watcher wakes late: if query 7 ends and query
            // 8 begins in between, what_ is non-empty again, but armed_ is 8 instead of 7, so the
            // 10 s start anew.
            ++armed_;
        }
        wake_.notify_all();
        auto answer = query();
        {
            const std::lock_guard lock(mutex_);
            what_.clear();
        }
        wake_.notify_all();
        return answer;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            // Idle: waits without a limit. A spurious wakeup only goes round the loop again.
            if (what_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const unsigned long armed = armed_;
            // Returns the predicate's value, so it is false only when the same query is still
            // running after the full 10 s.
            if (!wake_.wait_for(lock, std::chrono::seconds(10),
                                [&] { return stopping_ || what_.empty() || armed_ != armed; })) {
                std::fprintf(stderr, "FAIL! %s did not return within 10 s\n", what_.c_str());
                // The main thread is stuck in the query, so an orderly exit cannot be waited for.
                // _Exit ends the process without running destructors or exit handlers.
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string what_;
    unsigned long armed_ = 0;
    bool stopping_ = false;
    // Declared last, as members are initialized in order of declaration: the mutex, the condition
    // and the flags exist before watch() touches them.
    std::thread thread_;
};

// One answer of the text interface: `end` is one past the last character, so the length is end -
// start. Both at -1 mean that there is no such piece.
struct Piece {
    QString text;
    int start = 0;
    int end = 0;
};

const QList<std::pair<QAccessible::TextBoundaryType, const char*>> boundaryTypes{
    {QAccessible::CharBoundary, "character"},    {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "no boundary"}};

// The order matters: ask() uses the value as an index into queryNames.
enum class Query { At, Before, After };

} // namespace

// Each test puts its text into the shared field with textOf() and checks the returned interface
// for null before using it.
class LineEditAccessibleTest : public QObject {
    Q_OBJECT

private:
    Watchdog watchdog_;
    QLineEdit edit_;

    // Returns null when the field has no accessible interface or that has no text part. Qt keeps
    // ownership of the interface, so callers must not delete it.
    QAccessibleTextInterface* textOf(const QString& text) {
        edit_.setText(text);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&edit_);
        return field == nullptr ? nullptr : field->textInterface();
    }

    Piece ask(QAccessibleTextInterface* field, Query query, int offset,
              QAccessible::TextBoundaryType type, const char* typeName) {
        static const char* const queryNames[] = {"textAtOffset", "textBeforeOffset",
                                                 "textAfterOffset"};
        // The field's text goes in with the last arg() call, so a "%1" inside it would not be
        // taken for a placeholder.
        const QString what = QStringLiteral("%1(%2, %3) of \"%4\"")
                                 .arg(QLatin1String(queryNames[int(query)]))
                                 .arg(offset)
                                 .arg(QLatin1String(typeName), edit_.text());
        // Capturing by reference works because guard() calls the lambda on this thread and returns
        // only after it has finished.
        return watchdog_.guard(what, [&] {
            Piece piece;
            switch (query) {
            case Query::At:
                piece.text = field->textAtOffset(offset, type, &piece.start, &piece.end);
                break;
            case Query::Before:
                piece.text = field->textBeforeOffset(offset, type, &piece.start, &piece.end);
                break;
            case Query::After:
                piece.text = field->textAfterOffset(offset, type, &piece.start, &piece.end);
                break;
            }
            return piece;
        });
    }

private slots:
    // QTest runs this once before the first test, hence before textOf() first asks for the
    // interface of edit_.
    void initTestCase() { LineEditAccessible::install(); }

    void everyPieceAtEveryOffset_data();
    void everyPieceAtEveryOffset();
    void wordsOfANumberAndAName_data();
    void wordsOfANumberAndAName();
    void oneAttributeRunOverTheWholeText_data();
    void oneAttributeRunOverTheWholeText();
};

void LineEditAccessibleTest::everyPieceAtEveryOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << QStringLiteral("7");
    QTest::newRow("digits") << QStringLiteral("12345");
    QTest::newRow("decimal comma") << QStringLiteral("1,5");
    QTest::newRow("decimal point") << QStringLiteral("0.98425");
    QTest::newRow("file name") << QStringLiteral("vysledky.txt");
    QTest::newRow("path") << QStringLiteral("/home/ja/výsledky/vysledky.txt");
    QTest::newRow("words with diacritics") << QStringLiteral("benzín automob.");
    QTest::newRow("blanks around") << QStringLiteral("  25 ");
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("two sentences") << QStringLiteral("Opakujte vstup !!! Ano.");
    // Four QChars: offset 1 falls between the "e" and its accent, inside what is shown as one
    // character.
    QTest::newRow("combining accent") << QStringLiteral("e\u0301 1");
}

// At every offset from before the start to past the end, each kind of piece is asked for at,
// before and after the offset. An answer fits the text; the piece at an offset holds it; the
// pieces before and after it border on it; a line is the whole text; walking the pieces at
// their ends gives back the text.
void LineEditAccessibleTest::everyPieceAtEveryOffset() {
    QFETCH(QString, text);
    QAccessibleTextInterface* field = textOf(text);
    QVERIFY(field != nullptr);
    const int length = int(text.size());
    for (const auto& [type, typeName] : boundaryTypes) {
        // For "1,5", of length 3, this runs from -1 to 4. Offset 3, the caret after the last
        // character, still counts as inside the text.
        for (int offset = -1; offset <= length + 1; ++offset) {
            const QString where =
                QStringLiteral("%1 at %2").arg(QLatin1String(typeName)).arg(offset);
            const Piece at = ask(field, Query::At, offset, type, typeName);
            const Piece before = ask(field, Query::Before, offset, type, typeName);
            const Piece after = ask(field, Query::After, offset, type, typeName);
            if (offset < 0 || offset > length) {
                QVERIFY2(at.text.isEmpty() && before.text.isEmpty() && after.text.isEmpty(),
                         qPrintable(where));
                continue;
            }
            for (const Piece& piece : {at, before, after}) {
                // Only both ends at -1 stand for "no piece"; a single -1 fails the range check
                // below.
                if (piece.start == -1 && piece.end == -1) {
                    QVERIFY2(piece.text.isEmpty(), qPrintable(where));
                    continue;
                }
                QVERIFY2(0 <= piece.start && piece.start <= piece.end && piece.end <= length,
                         qPrintable(where));
                QCOMPARE(piece.text, text.mid(piece.start, piece.end - piece.start));
            }
            // These kinds have no neighbours to border on, so the checks below do not apply to
            // them.
            if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
                type == QAccessible::NoBoundary) {
                QCOMPARE(at.text, text);
                continue;
            }
            // A piece holds its start but not its end: in "12 345" the blank is 2 to 3 and holds
            // offset 2 only. The exception is the last piece, which may be answered for offset ==
            // length.
            QVERIFY2(at.start <= offset && (offset < at.end || at.end == length),
                     qPrintable(where));
            if (offset < length)
                QVERIFY2(!at.text.isEmpty(), qPrintable(where));
            // A missing neighbour is accepted only at the edge of the text: none before means that
            // the piece starts at 0, none after that it ends at the length.
            if (before.start != -1)
                QVERIFY2(before.end == at.start && !before.text.isEmpty(), qPrintable(where));
            else
                QVERIFY2(at.start == 0, qPrintable(where));
            if (after.start != -1)
                QVERIFY2(after.start == at.end && !after.text.isEmpty(), qPrintable(where));
            else
                QVERIFY2(at.end == length, qPrintable(where));
        }
        QString walked;
        // The step is the piece's own end. The checks above have shown that this end lies past
        // each offset below the length, so the walk moves on and finishes. For an empty text it
        // does not start.
        for (int offset = 0; offset < length;) {
            const Piece piece = ask(field, Query::At, offset, type, typeName);
            walked += piece.text;
            offset = piece.end;
        }
        QCOMPARE(walked, text);
    }
}

void LineEditAccessibleTest::wordsOfANumberAndAName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordBefore");
    QTest::addColumn<QString>("wordAfter");
    QTest::newRow("inside a number") << "12 345" << 1 << "12"
                                     << ""
                                     << " ";
    // A blank is a word of its own: "12 345" splits into 0 to 2, 2 to 3 and 3 to 6, so both
    // numbers border on it.
    QTest::newRow("at the blank") << "12 345" << 2 << " "
                                  << "12"
                                  << "345";
    QTest::newRow("at the last word") << "12 345" << 3 << "345"
                                      << " "
                                      << "";
    QTest::newRow("at the end") << "12345" << 5 << ""
                                << "12345"
                                << "";
    // Offset 12 is the length of the text, so no word is there. The word before is "txt" alone, as
    // the dot parts it from the name.
    QTest::newRow("a name at its end") << "vysledky.txt" << 12 << ""
                                       << "txt"
                                       << "";
}

// What the caret's word is to a screen reader after Ctrl+Left and Ctrl+Right.
void LineEditAccessibleTest::wordsOfANumberAndAName() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QString, word);
    QFETCH(QString, wordBefore);
    QFETCH(QString, wordAfter);
    QAccessibleTextInterface* field = textOf(text);
    QVERIFY(field != nullptr);
    // Only the texts are compared, so a missing piece and an empty one both match "".
    QCOMPARE(ask(field, Query::At, offset, QAccessible::WordBoundary, "word").text, word);
    QCOMPARE(ask(field, Query::Before, offset, QAccessible::WordBoundary, "word").text, wordBefore);
    QCOMPARE(ask(field, Query::After, offset, QAccessible::WordBoundary, "word").text, wordAfter);
}

void LineEditAccessibleTest::oneAttributeRunOverTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("number") << QStringLiteral("125");
    QTest::newRow("file name") << QStringLiteral("vysledky.txt");
}

// A screen reader splits what it reads at the attribute runs: a run shorter than the text cuts
// the text it reads.
void LineEditAccessibleTest::oneAttributeRunOverTheWholeText() {
    QFETCH(QString, text);
    QAccessibleTextInterface* field = textOf(text);
    QVERIFY(field != nullptr);
    for (int offset = 0; offset <= int(text.size()); ++offset) {
        // Neither value is a valid result, so a call that leaves them unset fails the comparisons,
        // also for the empty text, where both must become 0.
        int start = -1;
        int end = -1;
        field->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Made after the application object, which its QLineEdit member needs, and destroyed before
    // it, which also ends the watchdog's thread.
    LineEditAccessibleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LineEditAccessibleTest.moc"
