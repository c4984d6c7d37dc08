// SPDX-License-Identifier: MIT
#include "shell/log/ResultsLog.h"

#include "shell/Utf16.h"
#include "support/LogCodecSupport.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using Answer = zumetra::UserMessages::Answer;

using namespace zumetra::testing;

namespace {

// Computed lines as a converter window hands them over, and as the log then holds them.
const QString firstLine = QStringLiteral("1  milimeter = 0.03937 palec");
// Carries letters outside ASCII, so a save of this line also shows whether ý and ó reach the file
// as the single bytes FD and F3.
const QString secondLine = QStringLiteral("1  decimeter kubický (liter) = 0.219969 anglický galón");
// Inside the log a line ends with one LF, while the byte constants below end with CR LF.
// Comparisons with log.text() take these strings, comparisons with a file's content take the
// bytes.
const QString firstLogged = firstLine + QLatin1Char('\n');
const QString secondLogged = secondLine + QLatin1Char('\n');
const QByteArray firstLineBytes = "1  milimeter = 0.03937 palec\r\n";
const QByteArray secondLineBytes =
    "1  decimeter kubick\xFD (liter) = 0.219969 anglick\xFD gal\xF3n\r\n";

// What a save would write now.
QByteArray fileBytes(const zumetra::ResultsLog& log) {
    // The text goes through the test's own encoder, so the result can be measured against the
    // capacity in bytes without writing a file.
    const QString text = log.text();
    return QByteArray::fromStdString(encodedLog(zumetra::utf16(text)));
}

// A log without a file asks with an empty name. The name's place then stays empty and two spaces
// meet: "Aktuálny dokument  bol zmenený".
QString saveQuestion(const QString& fileName) {
    return QStringLiteral("Aktuálny dokument ") + fileName +
           QStringLiteral(" bol zmenený. Chcete uložiť tieto zmeny?");
}

// The comparison is exact and includes the mnemonic's ampersand: "&Ano" finds the button, "Ano"
// does not. With no match the result is null.
QPushButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// UndoAfterSave steps back behind the saved text, UndoToSaved steps back onto it. Both have to
// count as a change, and they reach that state by different routes.
enum class Edit { Type, Backspace, Paste, CutAll, UndoAfterSave, UndoToSaved, Font };
// Each way ends the box, so the blocking call that opened it returns. Enter and Escape reach the
// buttons the box itself has assigned to them, which is how the tests learn the default and the
// escape answer.
enum class AnswerWay { ClickAno, ClickNie, ClickZrusit, Escape, Enter, CloseBox };

// As the user sees them: by their place on the screen, whatever the desktop's order.
QStringList buttonCaptionsLeftToRight(QMessageBox* box) {
    QList<QAbstractButton*> buttons = box->buttons();
    // Buttons are compared by the screen x of their top left corner, smallest first, because the
    // list from buttons() need not follow the layout of the desktop style.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    return texts;
}

// Meant to be called while the box is open, from a whenModal callback. Clicks look the button up
// by its caption, so a changed caption breaks the way as well as the caption check.
void answerBox(QMessageBox* box, AnswerWay way) {
    switch (way) {
    case AnswerWay::ClickAno:
        buttonWithText(box, QStringLiteral("&Ano"))->click();
        break;
    case AnswerWay::ClickNie:
        buttonWithText(box, QStringLiteral("&Nie"))->click();
        break;
    case AnswerWay::ClickZrusit:
        buttonWithText(box, QStringLiteral("Zrušiť"))->click();
        break;
    case AnswerWay::Escape:
        // The key goes to the box and not to a button, so the box decides which answer Escape
        // stands for.
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case AnswerWay::Enter:
        // Return sent to the box presses its default button, which shows the default without
        // asking the box for it.
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case AnswerWay::CloseBox:
        box->close();
        break;
    }
}

} // namespace

// Test tables carry their columns through Qt's meta-type system, so an enum used as a column is
// declared to it. The macro has to stand at global scope, thus after the anonymous namespace has
// closed.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(AnswerWay)

class ResultsLogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void startsUnmodifiedWithEntriesDisabled();
    void closeRightAfterStartAsksNothing();
    // QtTest pairs a slot with the one of the same name plus "_data": that one runs first and
    // fills the table, then the test runs once for each row with a fresh LogWindow.
    void closeAfterComputing_data();
    void closeAfterComputing();
    void saveAsNameIsKeptAndNamedInNextQuestion();
    void twoLinesSavedAreTwoCrLfLines();
    void textTypedAfterLastLineIsWrittenWithoutLineEnd();
    void lineBreakInsideALineIsSavedAsCrLf();
    void saveWhenUnmodifiedDoesNothing_data();
    void saveWhenUnmodifiedDoesNothing();
    void saveAsWhenUnmodifiedStillWrites();
    void savingOverAnotherFileAsks_data();
    void savingOverAnotherFileAsks();
    void everyEditIsAChangeButFont_data();
    void everyEditIsAChangeButFont();
    void open_data();
    void open();
    void lfOnlyFileSavedAgainHasCrLf();
    void openWhileModifiedAsksFirst_data();
    void openWhileModifiedAsksFirst();
    void failingSave_data();
    void failingSave();
    void fullDiskLeavesOldFileIntact();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void openShowsProgressAndReplacesTheDocumentWhole();
    void progressBoxAppearsAfterHalfASecondAndCancels();
    void lineEndsAreReadAcrossParts_data();
    void lineEndsAreReadAcrossParts();
    void fileWithoutASizeIsReadWhole();
    void capacityCountsTheTextWithItsLineEnds_data();
    void capacityCountsTheTextWithItsLineEnds();
    void fitsAfterInsert_data();
    void fitsAfterInsert();
    void growingPastCapacityIsRefused_data();
    void growingPastCapacityIsRefused();
    void saveOverFileChangedElsewhereAsks_data();
    void saveOverFileChangedElsewhereAsks();
    void overwriteQuestionBox_data();
    void overwriteQuestionBox();
    void recoveryQuestionBox_data();
    void recoveryQuestionBox();
    void pastedForeignCharactersBecomeQuestionMarks_data();
    void pastedForeignCharactersBecomeQuestionMarks();
    void typedForeignCharacterBecomesQuestionMark();
    void inputMethodCommitIsCarriedAsTyped();
    void appendKeepsCursorAndSelection_data();
    void appendKeepsCursorAndSelection();
    void appendDoesNotScroll_data();
    void appendDoesNotScroll();
    void appendIsOneUndoStep();
    void saveQuestionBox_data();
    void saveQuestionBox();
    void saveDialogAddsTxtAndNeverAsksToOverwrite_data();
    void saveDialogAddsTxtAndNeverAsksToOverwrite();
    void openDialogTakesNameOfMissingFile();

private:
    // Shared by the tests of this class and removed when the object goes. A file written by one
    // test or row is still there for the next, so a test that needs a name unused removes the file
    // first, uses a name of its own or makes its own folder.
    QTemporaryDir dir_;
    // Joins the name to the folder and creates nothing, so it also serves for files that must not
    // exist.
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void ResultsLogTest::initTestCase() {
    // When initTestCase fails, QtTest runs none of the test functions, so the others need not
    // check the folder again.
    QVERIFY(dir_.isValid());
}

// The entries read "disabled" while the open action is enabled, so the two states are independent:
// a log with nothing in it can still take a file.
void ResultsLogTest::startsUnmodifiedWithEntriesDisabled() {
    LogWindow w;
    w.open.setEnabled(true);
    QCOMPARE(w.log.logModified(), false);
    QCOMPARE(w.log.logFileName(), QString());
    QCOMPARE(w.entries(), QStringLiteral("disabled"));
    QVERIFY(w.open.isEnabled());
}

// No answer is queued, and none is needed: an unmodified log may close without a question.
void ResultsLogTest::closeRightAfterStartAsksNothing() {
    LogWindow w;
    QVERIFY(w.log.mayClose());
    QVERIFY(w.messages.questions.isEmpty());
}

// An empty saveName means that no name is queued for the save dialog, which then counts as
// cancelled. That is how "Ano" can still end with the window open and the log unsaved.
void ResultsLogTest::closeAfterComputing_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("saveName");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    QTest::newRow("Nie ends without saving") << Answer::No << QString() << true << false;
    QTest::newRow("Zrušiť keeps running") << Answer::Cancel << QString() << false << false;
    QTest::newRow("Ano, save dialog cancelled, keeps running")
        << Answer::Yes << QString() << false << false;
    QTest::newRow("Ano and saved ends")
        << Answer::Yes << QStringLiteral("closing.txt") << true << true;
}

void ResultsLogTest::closeAfterComputing() {
    QFETCH(Answer, answer);
    QFETCH(QString, saveName);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    LogWindow w;
    w.log.appendLogLine(firstLine);
    // Answers and file names are queued before the call, because mayClose() asks its questions
    // while it runs and returns only the outcome.
    w.messages.answers = {answer};
    if (!saveName.isEmpty())
        w.messages.saveNames = {path(saveName)};

    QCOMPARE(w.log.mayClose(), closes);
    // The log has no file yet, hence the two spaces where the name would stand.
    QCOMPARE(
        w.messages.questions,
        QStringList{QStringLiteral("Aktuálny dokument  bol zmenený. Chcete uložiť tieto zmeny?")});
    // proposedNames gets one entry for each save dialog, so its size tells whether one was opened.
    // Of the three answers only "Ano" leads there.
    QCOMPARE(w.messages.proposedNames.size(), answer == Answer::Yes ? 1 : 0);
    // "Nie" lets the window close but does not mark the log as saved: in that row closes is true
    // and logModified() stays true.
    QCOMPARE(w.log.logModified(), !saved);
    if (saved)
        QCOMPARE(readBytes(path(saveName)), firstLineBytes);
    QVERIFY(w.messages.errors.isEmpty());
}

void ResultsLogTest::saveAsNameIsKeptAndNamedInNextQuestion() {
    const QString fileName = path(QStringLiteral("vysledky.txt"));
    LogWindow w;
    w.log.appendLogLine(firstLine);
    w.messages.saveNames = {fileName};
    w.saveAs.trigger();
    QCOMPARE(w.log.logFileName(), fileName);
    QCOMPARE(w.log.logModified(), false);
    QCOMPARE(w.entries(), QStringLiteral("enabled"));
    QCOMPARE(readBytes(fileName), firstLineBytes);

    w.log.appendLogLine(secondLine);
    // No answer is queued here, and the close is refused just as after "Zrušiť". The question now
    // names the file chosen in the dialog before.
    QVERIFY(!w.log.mayClose());
    QCOMPARE(w.messages.questions, QStringList{saveQuestion(fileName)});
    // A null name stands for a cancelled dialog. What counts is the name the dialog was given to
    // start with, and that the log keeps its file afterwards.
    w.messages.saveNames = {QString()};
    w.log.saveAs();
    // The first dialog had nothing to propose, the second proposes the log's file. mayClose() in
    // between added no entry, since it was refused at the question.
    QCOMPARE(w.messages.proposedNames, (QStringList{QString(), fileName}));
    QCOMPARE(w.log.logFileName(), fileName);
}

void ResultsLogTest::twoLinesSavedAreTwoCrLfLines() {
    const QString fileName = path(QStringLiteral("two.txt"));
    writeBytes(fileName, "an older and much longer content that must not survive\r\n");
    LogWindow w;
    w.log.appendLogLine(firstLine);
    w.log.appendLogLine(secondLine);
    w.messages.saveNames = {fileName};
    w.messages.overwrite = true;
    // The log has no file, so a plain save goes through the save dialog too, and the proposed name
    // is empty.
    w.save.trigger();
    QCOMPARE(w.messages.proposedNames, QStringList{QString()});
    // The file was there before and is not the log's own, so one question comes up; overwrite =
    // true answers it with "Ano". The content must then be the two lines and nothing of the old
    // text.
    QCOMPARE(w.messages.overwriteQuestions.size(), 1);
    QCOMPARE(readBytes(fileName), firstLineBytes + secondLineBytes);
    QCOMPARE(w.log.logModified(), false);
}

void ResultsLogTest::textTypedAfterLastLineIsWrittenWithoutLineEnd() {
    const QString fileName = path(QStringLiteral("typed.txt"));
    LogWindow w;
    QTest::keyClicks(&w.memo, "x=");
    // An appended line goes directly behind the last character and gets no line end in front, so
    // "x=" and the computed line end up on one line of the file.
    w.log.appendLogLine(firstLine);
    // Appending leaves the cursor where it was, here behind "x=". Without this move "koniec" would
    // be typed in the middle of the text.
    w.memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&w.memo, "koniec");
    w.messages.saveNames = {fileName};
    QVERIFY(w.log.save());
    QCOMPARE(readBytes(fileName), "x=" + firstLineBytes + "koniec");
}

// Shift+Enter breaks a line without a new paragraph; a file knows one line end, CR LF, near the
// start of the text and far into it.
void ResultsLogTest::lineBreakInsideALineIsSavedAsCrLf() {
    const QString fileName = path(QStringLiteral("zalomenie.txt"));
    LogWindow w;
    QTest::keyClicks(&w.memo, "a");
    QTest::keyClick(&w.memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&w.memo, "a line longer than eight");
    QTest::keyClick(&w.memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&w.memo, "b");
    // Makes sure the text really holds two U+2028 characters. If the key had made ordinary
    // paragraphs, the file would look the same and the test would prove nothing about line breaks.
    QCOMPARE(w.memo.document()->toRawText().count(QChar::LineSeparator), 2);
    w.messages.saveNames = {fileName};
    QVERIFY(w.log.save());
    QCOMPARE(readBytes(fileName), "a\r\na line longer than eight\r\nb");
}

void ResultsLogTest::saveWhenUnmodifiedDoesNothing_data() {
    QTest::addColumn<bool>("savedBefore");
    QTest::newRow("right after start") << false;
    QTest::newRow("right after a save") << true;
}

void ResultsLogTest::saveWhenUnmodifiedDoesNothing() {
    QFETCH(bool, savedBefore);
    const QString fileName = path(QStringLiteral("once.txt"));
    LogWindow w;
    if (savedBefore) {
        w.log.appendLogLine(firstLine);
        w.messages.saveNames = {fileName};
        w.log.save();
        // With the file gone, a save that wrote anything would bring it back, which the check for
        // its existence below would notice.
        QVERIFY(QFile::remove(fileName));
    }
    // In the second row one dialog has been shown already by the first save, so the count is
    // compared with its value here and not with zero.
    const qsizetype dialogsBefore = w.messages.proposedNames.size();
    w.log.save();
    QCOMPARE(w.messages.proposedNames.size(), dialogsBefore);
    QVERIFY(w.messages.questions.isEmpty());
    QVERIFY(!QFile::exists(fileName));
    QCOMPARE(w.log.logModified(), false);
}

// Unlike save(), saveAs() does not depend on a change: the empty log replaces "old" with an empty
// file and takes over its name. The entries stay disabled, since the text has not changed.
void ResultsLogTest::saveAsWhenUnmodifiedStillWrites() {
    const QString fileName = path(QStringLiteral("empty.txt"));
    writeBytes(fileName, "old");
    LogWindow w;
    w.messages.saveNames = {fileName};
    w.messages.overwrite = true;
    w.log.saveAs();
    QCOMPARE(readBytes(fileName), QByteArray());
    QCOMPARE(w.log.logFileName(), fileName);
    QCOMPARE(w.entries(), QStringLiteral("disabled"));
}

namespace {
// Save and SaveAs go through their actions, Close goes through mayClose() with the answer "Ano".
// The three must protect another file in the same way.
enum class SaveWay { Save, SaveAs, Close };
} // namespace
Q_DECLARE_METATYPE(SaveWay)

void ResultsLogTest::savingOverAnotherFileAsks_data() {
    QTest::addColumn<bool>("opened"); // the log came from own.txt, else it has no file
    QTest::addColumn<SaveWay>("way");
    QTest::addColumn<QStringList>("chosen"); // in the save dialog, in turn; then it is cancelled
    QTest::addColumn<bool>("replace");       // the answer to every question
    QTest::addColumn<QStringList>("asked");  // the files asked about
    QTest::addColumn<QString>("savedTo");    // empty: nothing saved

    const QStringList none;
    const QString other = QStringLiteral("other.txt");
    const QString own = QStringLiteral("own.txt");
    // After "Nie" the dialog opens a second time. No name is left in the queue, so it counts as
    // cancelled and nothing is saved.
    QTest::newRow("save as onto another file, Nie keeps it and goes back to the dialog")
        << true << SaveWay::SaveAs << QStringList{other} << false << QStringList{other}
        << QString();
    QTest::newRow("save as onto another file, Ano replaces it")
        << true << SaveWay::SaveAs << QStringList{other} << true << QStringList{other} << other;
    QTest::newRow("first save onto a file, Nie leaves the log unsaved")
        << false << SaveWay::Save << QStringList{other} << false << QStringList{other} << QString();
    QTest::newRow("first save onto a file, Ano replaces it")
        << false << SaveWay::Save << QStringList{other} << true << QStringList{other} << other;
    // other.txt exists and is refused, then new.txt is taken without a question because there is
    // no such file. The single answer false therefore still ends in a save.
    QTest::newRow("Nie, then a new name in the dialog again")
        << false << SaveWay::Save << QStringList{other, QStringLiteral("new.txt")} << false
        << QStringList{other} << QStringLiteral("new.txt");
    QTest::newRow("saving on closing, Nie keeps the file and the window")
        << false << SaveWay::Close << QStringList{other} << false << QStringList{other}
        << QString();
    // The link's target does not exist, so a test for the target alone would find nothing in the
    // way. The name itself is taken, and that is enough for the question.
    QTest::newRow("a link to nowhere is asked about, Nie creates nothing")
        << false << SaveWay::SaveAs << QStringList{QStringLiteral("link.txt")} << false
        << QStringList{QStringLiteral("link.txt")} << QString();
    QTest::newRow("a new name asks nothing")
        << true << SaveWay::SaveAs << QStringList{QStringLiteral("new.txt")} << false << none
        << QStringLiteral("new.txt");
    QTest::newRow("save as onto its own file asks nothing")
        << true << SaveWay::SaveAs << QStringList{own} << false << none << own;
    // The path differs as text from the one the log was opened with, yet it leads to the same
    // file. The log then keeps the name as it was chosen, with "./".
    QTest::newRow("its own file by another path asks nothing")
        << true << SaveWay::SaveAs << QStringList{QStringLiteral("./own.txt")} << false << none
        << QStringLiteral("./own.txt");
    // The log has its file, so no dialog opens; the queue of names is empty and the list of
    // proposed names must be too.
    QTest::newRow("save on its own file asks nothing")
        << true << SaveWay::Save << none << false << none << own;
}

// The save dialog itself asks nothing: a file the user did not mean to replace would be lost.
void ResultsLogTest::savingOverAnotherFileAsks() {
    QFETCH(bool, opened);
    QFETCH(SaveWay, way);
    QFETCH(QStringList, chosen);
    QFETCH(bool, replace);
    QFETCH(QStringList, asked);
    QFETCH(QString, savedTo);
    // A folder for this row alone: new.txt must not be left over from an earlier row, and each row
    // needs other.txt and own.txt with their first content.
    QTemporaryDir files;
    QVERIFY(files.isValid());
    // Joins with a plain slash, which keeps "./own.txt" as a different spelling of the same path.
    const auto at = [&](const QString& name) { return files.path() + QLatin1Char('/') + name; };
    const QByteArray precious = "PRECIOUS\r\n";
    QVERIFY(writeBytes(at(QStringLiteral("other.txt")), precious));
    QVERIFY(writeBytes(at(QStringLiteral("own.txt")), firstLineBytes));
    // Creates link.txt pointing at nowhere.txt, which is not created.
    QVERIFY(QFile::link(at(QStringLiteral("nowhere.txt")), at(QStringLiteral("link.txt"))));
    LogWindow w;
    if (opened) {
        w.messages.openNames = {at(QStringLiteral("own.txt"))};
        w.log.open();
    }
    // Without this line an opened log would be unmodified, and then save would write nothing and
    // closing would ask nothing.
    w.log.appendLogLine(secondLine);
    const QString fileBefore = w.log.logFileName();
    for (const QString& name : chosen)
        w.messages.saveNames << at(name);
    w.messages.overwrite = replace;
    // Closing asks to save first.
    w.messages.answers = {Answer::Yes};

    switch (way) {
    case SaveWay::Save:
        w.save.trigger();
        break;
    case SaveWay::SaveAs:
        w.saveAs.trigger();
        break;
    case SaveWay::Close:
        // In the Close rows the window may close exactly if the save went through; a refused file
        // keeps it open.
        QCOMPARE(w.log.mayClose(), !savedTo.isEmpty());
        break;
    }

    // The dialog comes back after each "Nie", with the name refused.
    QStringList questions;
    QStringList proposed;
    // A first dialog opens for every Save As and for any log without a file, and it starts with
    // the log's current name, which is empty if there is none.
    if (!opened || way == SaveWay::SaveAs)
        proposed << fileBefore;
    for (const QString& name : asked) {
        questions << QStringLiteral("Súbor „%1“ už existuje. Chcete ho nahradiť?").arg(at(name));
        // Rebuilds what the dialogs must have proposed. For the row that refuses other.txt and
        // then takes new.txt this gives an empty name followed by other.txt; the accepted new.txt
        // opens no further dialog.
        if (!replace)
            proposed << at(name);
    }
    QCOMPARE(w.messages.overwriteQuestions, questions);
    QCOMPARE(w.messages.proposedNames, proposed);
    const bool saved = !savedTo.isEmpty();
    QCOMPARE(w.log.logModified(), !saved);
    // Only a finished save changes the log's file name; a refused name is not kept.
    QCOMPARE(w.log.logFileName(), saved ? at(savedTo) : fileBefore);
    // An opened log starts with the line from own.txt, a log without a file holds just the
    // appended one.
    const QByteArray logBytes = opened ? firstLineBytes + secondLineBytes : secondLineBytes;
    // Gives the content a file must have now: the log's bytes if it was the target, else what it
    // held before. Comparing QFileInfo objects compares the files, so "./own.txt" counts as
    // own.txt.
    const auto bytesOf = [&](const QString& name, const QByteArray& before) {
        return saved && QFileInfo(at(savedTo)) == QFileInfo(at(name)) ? logBytes : before;
    };
    QCOMPARE(readBytes(at(QStringLiteral("other.txt"))),
             bytesOf(QStringLiteral("other.txt"), precious));
    QCOMPARE(readBytes(at(QStringLiteral("own.txt"))),
             bytesOf(QStringLiteral("own.txt"), firstLineBytes));
    // Writing through the link would create its target, so the target's absence shows that "Nie"
    // touched nothing.
    QCOMPARE(QFile::exists(at(QStringLiteral("nowhere.txt"))),
             savedTo == QStringLiteral("link.txt"));
    QCOMPARE(QFile::exists(at(QStringLiteral("new.txt"))), savedTo == QStringLiteral("new.txt"));
    QVERIFY(w.messages.errors.isEmpty());
}

// The text column is what "riadok" becomes. The cursor starts at position 0, so typing and pasting
// put their text in front, while backspace moves to the end first and removes the "k".
void ResultsLogTest::everyEditIsAChangeButFont_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modified");

    QTest::newRow("typing") << Edit::Type << QStringLiteral("5riadok") << true;
    QTest::newRow("backspace") << Edit::Backspace << QStringLiteral("riado") << true;
    QTest::newRow("paste") << Edit::Paste << QStringLiteral("vložkariadok") << true;
    QTest::newRow("cut") << Edit::CutAll << QString() << true;
    QTest::newRow("undo after a save") << Edit::UndoAfterSave << QStringLiteral("riadok") << true;
    // The document alone would count the saved text reached again as unmodified.
    QTest::newRow("undo back to the saved text")
        << Edit::UndoToSaved << QStringLiteral("5riadok") << true;
    // A font changes how the text looks and not what would be saved, so the log stays unmodified.
    QTest::newRow("font") << Edit::Font << QStringLiteral("riadok") << false;
}

void ResultsLogTest::everyEditIsAChangeButFont() {
    QFETCH(Edit, edit);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    LogWindow w(QStringLiteral("riadok"));
    switch (edit) {
    case Edit::Type:
        QTest::keyClick(&w.memo, Qt::Key_5);
        break;
    case Edit::Backspace:
        w.memo.moveCursor(QTextCursor::End);
        QTest::keyClick(&w.memo, Qt::Key_Backspace);
        break;
    case Edit::Paste:
        // Pasting goes through the real clipboard, so the text has to be put there first.
        QGuiApplication::clipboard()->setText(QStringLiteral("vložka"));
        w.memo.paste();
        break;
    case Edit::CutAll:
        w.memo.selectAll();
        w.memo.cut();
        break;
    case Edit::UndoAfterSave:
        QTest::keyClick(&w.memo, Qt::Key_5);
        w.messages.saveNames = {path(QStringLiteral("undo.txt"))};
        QVERIFY(w.log.save());
        QVERIFY(!w.log.logModified());
        // Takes back the typed 5. The file holds "5riadok" and the log "riadok" again, so there is
        // something to save.
        w.memo.undo();
        break;
    case Edit::UndoToSaved:
        QTest::keyClick(&w.memo, Qt::Key_5);
        w.messages.saveNames = {path(QStringLiteral("undone.txt"))};
        QVERIFY(w.log.save());
        QTest::keyClick(&w.memo, Qt::Key_6);
        QVERIFY(w.log.logModified());
        // The text runs from "riadok" to "5riadok", which is saved, then to "56riadok" and back to
        // "5riadok". The undo takes back the 6 alone, and the log counts as modified although it
        // equals the file.
        w.memo.undo();
        break;
    case Edit::Font:
        w.memo.setFont(QFont(QStringLiteral("Monospace"), 14));
        break;
    }
    QCOMPARE(w.log.text(), text);
    QCOMPARE(w.log.logModified(), modified);
    QCOMPARE(w.entries(), modified ? QStringLiteral("enabled") : QStringLiteral("disabled"));
}

// `before` is the log's text when the file is opened. The entries column follows the change of
// text: it is "enabled" where the file's text differs from `before` and "disabled" where it is the
// same.
void ResultsLogTest::open_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entries");

    QTest::newRow("LF only") << QString() << QByteArray("a\nb\n") << QStringLiteral("a\nb\n")
                             << QStringLiteral("enabled");
    // CR, LF and CR are three line ends here, since only CR directly followed by LF makes a pair.
    // That puts an empty line between b and c.
    QTest::newRow("lone CR, LF CR is two")
        << QString() << QByteArray("a\rb\n\rc") << QStringLiteral("a\nb\n\nc")
        << QStringLiteral("enabled");
    // The bytes E5, 9E, 8A and E8 stand for ĺ, ž, Š and č in windows-1250; read as Latin-1 they
    // would give other characters.
    QTest::newRow("windows-1250") << QString() << QByteArrayLiteral("D\xE5\x9Eka\r\n\x8A\xE8")
                                  << QStringLiteral("Dĺžka\nŠč") << QStringLiteral("enabled");
    // The literal is split because a hexadecimal escape takes every hex digit that follows, and b
    // is one. The character itself must not turn into an ordinary space.
    QTest::newRow("no-break space kept") << QString()
                                         << QByteArray("a\xA0"
                                                       "b")
                                         << QStringLiteral("a\u00A0b") << QStringLiteral("enabled");
    QTest::newRow("same text is no change") << QStringLiteral("a\nb") << QByteArray("a\r\nb")
                                            << QStringLiteral("a\nb") << QStringLiteral("disabled");
    QTest::newRow("empty file on empty log")
        << QString() << QByteArray() << QString() << QStringLiteral("disabled");
    QTest::newRow("empty file replaces text")
        << QStringLiteral("text") << QByteArray() << QString() << QStringLiteral("enabled");
}

void ResultsLogTest::open() {
    QFETCH(QString, before);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, entries);
    const QString fileName = path(QStringLiteral("open.txt"));
    QVERIFY(writeBytes(fileName, bytes));
    LogWindow w(before);
    w.messages.openNames = {fileName};
    w.open.trigger();
    QVERIFY(w.messages.errors.isEmpty());
    // A log made with a text starts unmodified, so opening replaces that text without asking.
    QVERIFY(w.messages.questions.isEmpty());
    QCOMPARE(w.log.text(), text);
    QCOMPARE(w.log.logFileName(), fileName);
    // The log can be unmodified with its entries enabled: right after opening there is text that
    // differs from before, but nothing to save.
    QCOMPARE(w.log.logModified(), false);
    QCOMPARE(w.entries(), entries);
}

void ResultsLogTest::lfOnlyFileSavedAgainHasCrLf() {
    const QString fileName = path(QStringLiteral("unix.txt"));
    QVERIFY(writeBytes(fileName, "prv\xFD\ndruh\xFD\n"));
    LogWindow w;
    w.messages.openNames = {fileName};
    w.log.open();
    // Two line ends make three blocks, the last of them empty.
    QCOMPARE(w.memo.blockCount(), 3);
    QCOMPARE(w.memo.document()->firstBlock().text(), QStringLiteral("prvý"));
    w.messages.saveNames = {fileName};
    // save() would do nothing on an unmodified log, so the rewrite goes through saveAs(). The line
    // ends change from LF to CR LF although nobody edited the text.
    w.log.saveAs();
    QCOMPARE(readBytes(fileName), QByteArray("prv\xFD\r\ndruh\xFD\r\n"));
}

// The question comes before the open dialog. "Zrušiť" must therefore keep the dialog from opening
// at all, while "Nie" and "Ano" both go on to the other file.
void ResultsLogTest::openWhileModifiedAsksFirst_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("savedFirst");

    QTest::newRow("Zrušiť leaves everything") << Answer::Cancel << false << false;
    QTest::newRow("Nie opens without saving") << Answer::No << true << false;
    QTest::newRow("Ano saves, then opens") << Answer::Yes << true << true;
}

void ResultsLogTest::openWhileModifiedAsksFirst() {
    QFETCH(Answer, answer);
    QFETCH(bool, opened);
    QFETCH(bool, savedFirst);
    const QString current = path(QStringLiteral("current.txt"));
    const QString other = path(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(current, firstLineBytes));
    QVERIFY(writeBytes(other, "in\xFD\r\n"));
    LogWindow w;
    w.messages.openNames = {current};
    w.log.open();
    w.log.appendLogLine(secondLine);

    // Queued after the first open, which needs no answer because the log was still unmodified
    // then.
    w.messages.answers = {answer};
    w.messages.openNames = {other};
    w.log.open();
    QCOMPARE(w.messages.questions, (QStringList{saveQuestion(current)}));
    // One dialog belongs to the first open; a second appears only if the question let the open go
    // on.
    QCOMPARE(w.messages.openDialogs, opened ? 2 : 1);
    QCOMPARE(w.log.text(), opened ? QStringLiteral("iný\n") : firstLogged + secondLogged);
    QCOMPARE(w.log.logFileName(), opened ? other : current);
    QCOMPARE(w.log.logModified(), !opened);
    // With "Ano" the log has its own file, so it is written there without a save dialog before the
    // text is replaced.
    QCOMPARE(readBytes(current), savedFirst ? firstLineBytes + secondLineBytes : firstLineBytes);
}

// The reasons are the system's own messages for the error codes, shown behind the program's text.
// They depend on the messages being in English.
void ResultsLogTest::failingSave_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder")
        << QStringLiteral("chyba/log.txt") << QStringLiteral("No such file or directory");
    QTest::newRow("parent is a regular file")
        << QStringLiteral("plain/log.txt") << QStringLiteral("Not a directory");
    QTest::newRow("a folder") << QStringLiteral("folder.txt") << QStringLiteral("Is a directory");
}

void ResultsLogTest::failingSave() {
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    // Sets up the obstacles for all rows: "plain" is a file standing where a folder is needed, and
    // "folder.txt" is a folder with the name of a file. The folder "chyba" is not created.
    QVERIFY(writeBytes(path(QStringLiteral("plain")), "x"));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder.txt")));
    const QString chosen = path(fileName);
    LogWindow w;
    w.log.appendLogLine(firstLine);
    w.messages.saveNames = {chosen};
    w.log.saveAs();
    const QString message = QStringLiteral("Cannot create file \"") + chosen + "\". " + reason;
    QCOMPARE(w.messages.errors, QStringList{message});
    // The chosen name is kept even though the save failed, so the next save tries it again without
    // a dialog; the log stays modified.
    QCOMPARE(w.log.logFileName(), chosen);
    QCOMPARE(w.log.logModified(), true);

    // The close asks again, tries the same file and stays open.
    w.messages.answers = {Answer::Yes};
    QVERIFY(!w.log.mayClose());
    QCOMPARE(w.messages.questions, QStringList{saveQuestion(chosen)});
    QCOMPARE(w.messages.errors, (QStringList{message, message}));
    // Still the one dialog from saveAs(): the save on closing used the kept name.
    QCOMPARE(w.messages.proposedNames.size(), 1);
    // "Nie" lets the window close without another attempt, so a file that cannot be written does
    // not lock the user in.
    w.messages.answers = {Answer::No};
    QVERIFY(w.log.mayClose());
}

void ResultsLogTest::fullDiskLeavesOldFileIntact() {
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // Mounting needs root rights, and without them the test is skipped, not failed. The small file
    // system gives a real full disk, so the error comes from the kernel.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP("needs root to mount a 16 KiB tmpfs (mount -t tmpfs -o size=16k) for a full disk");
    // Declared after mountPoint and so run before its destructor, which could not remove a folder
    // that is still a mount point. MNT_DETACH lets the unmount succeed even if something still
    // holds a file there.
    const auto unmount = qScopeGuard([&] { ::umount2(where.constData(), MNT_DETACH); });

    const QString fileName = mountPoint.filePath(QStringLiteral("log.txt"));
    const QByteArray old = "star\xFD obsah\r\n";
    QVERIFY(writeBytes(fileName, old));
    LogWindow w;
    w.messages.openNames = {fileName};
    w.log.open();
    // A thousand lines of 56 bytes are 56,000 bytes, far more than the 16,384 the file system
    // holds, so the write has to fail.
    for (int i = 0; i < 1000; ++i)
        w.log.appendLogLine(secondLine);
    QVERIFY(w.log.logModified());

    w.save.trigger();
    QCOMPARE(w.messages.errors.size(), 1);
    QCOMPARE(w.messages.errors.at(0),
             QStringLiteral("Cannot create file \"") + fileName + "\". No space left on device");
    // The old content survives whole, so a failed save may neither empty the file beforehand nor
    // leave part of the new text in it.
    QCOMPARE(readBytes(fileName), old);
    // Hidden files are listed as well, so a temporary file left behind by the failed save would be
    // seen.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("log.txt")});
    QVERIFY(w.log.logModified());
    QVERIFY(!w.log.mayClose());
    QCOMPARE(w.messages.questions, QStringList{saveQuestion(fileName)});
}

// A row with an error text expects exactly that message. An empty text stands for a cancelled
// read, which shows no message. cancelAtStep is -1 where nothing is to be cancelled.
void ResultsLogTest::failedOpenChangesNothing_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qsizetype>("cancelAtStep");

    const auto cannotOpen = [](const QString& fileName, const char* reason) {
        return QStringLiteral("Cannot open file \"") + fileName + "\". " +
               QString::fromUtf8(reason);
    };
    const QString fifo = path(QStringLiteral("fifo.txt"));
    ::unlink(QFile::encodeName(fifo).constData());
    // Opening a FIFO for reading normally waits until someone writes to it. The file must be
    // recognised as no regular file first, or the test would hang here.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("FIFO") << fifo << cannotOpen(fifo, "Nie je to obyčajný súbor") << qsizetype{-1};
    // Reading this device never comes to an end, so it too has to be refused by its kind and not
    // by its size.
    QTest::newRow("endless device")
        << QStringLiteral("/dev/zero")
        << cannotOpen(QStringLiteral("/dev/zero"), "Nie je to obyčajný súbor") << qsizetype{-1};
    QTest::newRow("folder") << dir_.path() << cannotOpen(dir_.path(), "Is a directory")
                            << qsizetype{-1};
    const QString missing = path(QStringLiteral("nie je.txt"));
    QTest::newRow("missing file") << missing << cannotOpen(missing, "No such file or directory")
                                  << qsizetype{-1};

    const QString zero = path(QStringLiteral("nula.txt"));
    // QByteArrayLiteral takes the length from the literal, so the zero byte and the text behind it
    // are kept; a plain char pointer would end at the zero.
    QVERIFY(writeBytes(zero, QByteArrayLiteral("prv\xFD\r\n\0druh\xFD\r\n")));
    QTest::newRow("zero byte") << zero << cannotOpen(zero, "Súbor obsahuje nulový bajt")
                               << qsizetype{-1};

    const QString huge = path(QStringLiteral("huge.txt"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit is enough for a refusal.
        QVERIFY(file.resize(zumetra::logCapacity.bytes + 1)); // sparse: costs no disk
    }
    QTest::newRow("beyond capacity") << huge << zumetra::logCapacityError << qsizetype{-1};
    const QString manyLines = path(QStringLiteral("riadky.txt"));
    // As many line ends as lines are allowed make one line too many, because the empty line after
    // the last line end counts.
    QVERIFY(writeBytes(manyLines, QByteArray(zumetra::logCapacity.lines, '\n')));
    QTest::newRow("too many lines") << manyLines << zumetra::logCapacityError << qsizetype{-1};
    const QString longLine = path(QStringLiteral("dlhy.txt"));
    QVERIFY(writeBytes(longLine, QByteArray(zumetra::logCapacity.lineLength + 1, 'x')));
    QTest::newRow("line too long") << longLine << zumetra::logCapacityError << qsizetype{-1};

    const QString large = path(QStringLiteral("velky.txt"));
    // 20,000 lines of 100 bytes are 2,000,000 bytes, which are read in 8 parts of 262,144 bytes at
    // most. Step 4 thus falls about the middle, when text has been read already.
    QVERIFY(writeBytes(large, (QByteArray(99, 'x') + '\n').repeated(20000)));
    QTest::newRow("cancelled at the start") << large << QString() << qsizetype{0};
    QTest::newRow("cancelled half-way") << large << QString() << qsizetype{4};
}

// Ctrl+S after a failed open must still write where the log came from, never over the file it
// refused.
void ResultsLogTest::failedOpenChangesNothing() {
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    QFETCH(qsizetype, cancelAtStep);
    const QString own = path(QStringLiteral("vlastny.txt"));
    QVERIFY(writeBytes(own, firstLineBytes));
    QFileInfo before(fileName);
    // -1 marks what has no size to compare afterwards: the FIFO, the device, the folder and the
    // missing file.
    const qint64 sizeBefore = before.exists() && before.isFile() ? before.size() : -1;

    LogWindow w;
    // The first open takes the log's own file, the second the one that must fail.
    w.messages.openNames = {own, fileName};
    w.log.open();
    w.log.appendLogLine(secondLine);
    const QTextDocument* document = w.memo.document();
    QTextCursor cursor = w.memo.textCursor();
    // A place other than the start: if the document were replaced, even by the same text, the
    // cursor would not be expected to stay at 3.
    cursor.setPosition(3);
    w.memo.setTextCursor(cursor);
    // The log is modified, so opening asks first; "Nie" lets it go on to the file that fails
    // without saving the change.
    w.messages.answers = {Answer::No};
    // Drops the reports of the first open before the step to cancel at is set for the second.
    w.messages.progressReports.clear();
    w.messages.cancelAtStep = cancelAtStep;
    // What a recovery copy or a print would take while the file is read.
    QStringList textsDuringOpen;
    w.messages.duringProgress = [&] { textsDuringOpen << w.log.text(); };
    w.log.open();
    // The callback refers to textsDuringOpen, which is destroyed before w, so it is taken out
    // again once the open is over.
    w.messages.duringProgress = nullptr;

    QCOMPARE(w.messages.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(w.log.text(), firstLogged + secondLogged);
    // Comparing the address shows that the editor still has its old document and not a new one
    // with equal text; the undo history checked below hangs on it too.
    QCOMPARE(w.memo.document(), document);
    QCOMPARE(w.memo.textCursor().position(), 3);
    for (const QString& seen : textsDuringOpen)
        QCOMPARE(seen, firstLogged + secondLogged);
    QCOMPARE(w.log.logFileName(), own);
    QCOMPARE(w.log.logModified(), true);
    QVERIFY(w.memo.document()->isUndoAvailable());
    // The "Nie" above was for that one open: the change is still in the log and goes to the log's
    // own file now.
    w.save.trigger();
    QCOMPARE(readBytes(own), firstLineBytes + secondLineBytes);
    if (sizeBefore >= 0)
        QCOMPARE(QFileInfo(fileName).size(), sizeBefore);
}

void ResultsLogTest::openShowsProgressAndReplacesTheDocumentWhole() {
    const QString fileName = path(QStringLiteral("postupne.txt"));
    QByteArray bytes;
    // 40,000 lines of 30 bytes are 1,200,000 bytes, which take five parts of 262,144 bytes to
    // read, so there is progress to report between start and end.
    for (int i = 0; i < 40000; ++i)
        bytes += firstLineBytes;
    QVERIFY(writeBytes(fileName, bytes));
    LogWindow w(QStringLiteral("predtým"));
    w.messages.openNames = {fileName};
    // The editor tells a screen reader of each change it is told of: of none of the steps.
    int changesTold = 0;
    connect(&w.memo, &QPlainTextEdit::textChanged, this, [&] { ++changesTold; });
    w.log.open();
    QVERIFY(changesTold <= 1);
    QVERIFY(w.messages.errors.isEmpty());
    QCOMPARE(w.log.text(), firstLogged.repeated(40000));
    QCOMPARE(w.memo.blockCount(), 40001);
    // The undo history starts anew with the opened file; an undo cannot bring back the text that
    // was there before.
    QVERIFY(!w.memo.document()->isUndoAvailable());
    // A new document comes with a default font of its own, so the editor's font has to be handed
    // on to it or the text would change its look on opening.
    QCOMPARE(w.memo.document()->defaultFont(), w.memo.font());
    // Reported from nothing to everything, in steps.
    QVERIFY(w.messages.progressReports.size() > 2);
    QCOMPARE(w.messages.progressReports.first().first, 0);
    // The last report has to reach the total, because a progress box closes on that.
    QCOMPARE(w.messages.progressReports.last().first, w.messages.progressReports.last().second);
    // The new document is watched like the old one.
    QVERIFY(!w.log.logModified());
    // Set up after the open, so it counts just the signals caused by the key below. Turning from
    // unmodified to modified is reported once.
    const QSignalSpy changes(&w.log, &zumetra::ResultsLog::stateChanged);
    w.memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&w.memo, "x");
    QVERIFY(w.log.logModified());
    QCOMPARE(changes.count(), 1);
}

// Works with the real QtUserMessages. The box comes up only when the work takes longer than half a
// second, so short reads do not flash a window.
void ResultsLogTest::progressBoxAppearsAfterHalfASecondAndCancels() {
    QWidget window;
    zumetra::QtUserMessages messages(&window);
    // Null both when no modal widget is open and when the open one is of another type.
    const auto shownBox = [] {
        return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    };
    QVERIFY(messages.progress(0, 1000));
    QVERIFY(messages.progress(10, 1000));
    QVERIFY(shownBox() == nullptr);
    // Together with the time before it, the wait is longer than the half second, so the box has to
    // be up by the next report.
    QTest::qWait(600);
    QVERIFY(messages.progress(20, 1000));
    QProgressDialog* box = shownBox();
    QVERIFY(box != nullptr);
    QVERIFY(box->isVisible());
    QCOMPARE(box->labelText(), QStringLiteral("Načítava sa súbor…"));
    auto* cancel = box->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QStringLiteral("Zrušiť"));
    cancel->click();
    // The click is noticed at the next report, which returns false; that is how the work learns
    // that it has to stop. The box must be gone by then.
    QVERIFY(!messages.progress(30, 1000));
    QVERIFY(shownBox() == nullptr);

    // The next piece of work starts afresh, and its end closes the box.
    QVERIFY(messages.progress(0, 1000));
    QVERIFY(messages.progress(1000, 1000));
    QVERIFY(shownBox() == nullptr);
}

// A file is read 2^18 bytes at a time; a CR LF split between two parts is still one line end.
void ResultsLogTest::lineEndsAreReadAcrossParts_data() {
    QTest::addColumn<QByteArray>("bytes");

    // Short lines up to `end` bytes.
    const auto linesUpTo = [](qsizetype end) {
        QByteArray lines;
        // Adds lines of 100 bytes while more than 100 bytes are left; the y's fill the rest. For
        // an end of 262,143 this gives 2,621 lines and 43 y's.
        while (lines.size() + 100 < end)
            lines += QByteArray(98, 'x') + "\r\n";
        return lines + QByteArray(end - lines.size(), 'y');
    };
    constexpr qsizetype part = 1 << 18;
    // One byte short of a part: whatever is added next has its first byte at the very end of the
    // first part and its second at the start of the next.
    const QByteArray upToPart = linesUpTo(part - 1);
    QTest::newRow("CR LF across two parts") << upToPart + "\r\nb";
    // At the end of the part it is still open whether an LF follows. The b in the next part shows
    // that the CR stands alone, and no line end may get lost or be doubled.
    QTest::newRow("lone CR ending a part") << upToPart + "\rb";
    // No further part comes to settle the CR, so the end of the file has to make it a line end.
    QTest::newRow("CR ending a part and the file") << upToPart + "\r";
    // Two bytes short, so both CRs end the first part and the LF starts the second. The first CR
    // is a line end alone, the second forms a pair with the LF: two line ends in all.
    QTest::newRow("CR CR LF across two parts") << linesUpTo(part - 2) + "\r\r\nb";
    // The reverse order is no pair, so the cut between the two bytes must leave two line ends.
    QTest::newRow("LF CR across two parts") << upToPart + "\n\rb";
    // 990,000 bytes in lines of 11. As 262,144 is no multiple of 11, the parts end 3, 6 and 9
    // bytes into a line, and the letters outside ASCII are decoded on either side of the cuts.
    QTest::newRow("letters in many parts")
        << QByteArray("\xBE\x9Alt\xFD k\xF4\xF2\r\n").repeated(90000);
}

void ResultsLogTest::lineEndsAreReadAcrossParts() {
    QFETCH(QByteArray, bytes);
    const QString fileName = path(QStringLiteral("casti.txt"));
    QVERIFY(writeBytes(fileName, bytes));
    const auto read = zumetra::readLogFile(fileName);
    QVERIFY(read.ok());
    // The reference decodes the bytes in one go, without parts, so any difference comes from the
    // way the file is cut up.
    const std::u16string whole = decodedLog(bytes.toStdString());
    QCOMPARE(read.value().text, QString::fromStdU16String(whole));
}

// A file that tells no size, as in /proc, is read whole all the same.
void ResultsLogTest::fileWithoutASizeIsReadWhole() {
    const QString fileName = QStringLiteral("/proc/self/status");
    // Confirms that the system really reports zero here; with a true size the test would not show
    // what it is for.
    QCOMPARE(QFileInfo(fileName).size(), 0);
    const auto read = zumetra::readLogFile(fileName);
    QVERIFY(read.ok());
    QVERIFY(read.value().text.startsWith(QStringLiteral("Name:")));
    // A line from further down shows that reading went on past the beginning, though the reported
    // size was 0.
    QVERIFY(read.value().text.contains(QStringLiteral("\nVmPeak:")));
}

// The byte limit counts the text as it would be saved, with CR LF for every line end. Where a row
// is about one limit, the others are set to 9, wide enough not to interfere.
void ResultsLogTest::capacityCountsTheTextWithItsLineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("bytesLimit");
    QTest::addColumn<qint64>("linesLimit");
    QTest::addColumn<qint64>("lineLengthLimit");
    QTest::addColumn<bool>("fits");

    // Four bytes, one line and four characters meet all three limits exactly, so a limit is itself
    // still allowed.
    QTest::newRow("exactly full") << QByteArray("abcd") << qint64{4} << qint64{1} << qint64{4}
                                  << true;
    QTest::newRow("one byte more")
        << QByteArray("abcde") << qint64{4} << qint64{9} << qint64{9} << false;
    // Four bytes, two lines with the empty last one, and a longest line of two characters: line
    // end bytes count for the size and not for the line length.
    QTest::newRow("CR LF fits") << QByteArray("ab\r\n") << qint64{4} << qint64{2} << qint64{2}
                                << true;
    // The file has four bytes, but a save would write "abc" with CR LF, five bytes, and that is
    // over the limit of four.
    QTest::newRow("LF grows to CR LF")
        << QByteArray("abc\n") << qint64{4} << qint64{9} << qint64{9} << false;
    QTest::newRow("the empty line after the last line end counts")
        << QByteArray("a\r\nb\r\n") << qint64{9} << qint64{2} << qint64{9} << false;
    QTest::newRow("as many lines as allowed")
        << QByteArray("a\r\nb\r\n") << qint64{9} << qint64{3} << qint64{9} << true;
    // Three line ends make four lines, one more than allowed. Written as CR LF they take six
    // bytes, so the byte limit of nine is not the reason.
    QTest::newRow("lone CRs are lines")
        << QByteArray("\r\r\r") << qint64{9} << qint64{3} << qint64{9} << false;
    QTest::newRow("first line too long")
        << QByteArray("abc\r\nd") << qint64{9} << qint64{9} << qint64{2} << false;
    // The last line has no line end behind it, so its length must be checked at the end of the
    // text as well.
    QTest::newRow("last line too long")
        << QByteArray("ab\r\ncde") << qint64{9} << qint64{9} << qint64{2} << false;
    QTest::newRow("longest line exactly allowed")
        << QByteArray("ab\r\ncd\r\n") << qint64{9} << qint64{9} << qint64{2} << true;
}

void ResultsLogTest::capacityCountsTheTextWithItsLineEnds() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, bytesLimit);
    QFETCH(qint64, linesLimit);
    QFETCH(qint64, lineLengthLimit);
    QFETCH(bool, fits);
    const QString fileName = path(QStringLiteral("capacity.txt"));
    QVERIFY(writeBytes(fileName, bytes));
    // The limits are given in the order bytes, lines, characters in a line. Small ones stand in
    // for the program's own capacity, which would need large files.
    const auto read = zumetra::readLogFile(fileName, {bytesLimit, linesLimit, lineLengthLimit});
    QCOMPARE(read.ok(), fits);
    if (fits)
        QVERIFY(!read.value().text.isEmpty());
    else
        QCOMPARE(read.error(), zumetra::logCapacityError);
}

void ResultsLogTest::fitsAfterInsert_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("fits");

    // Limits of 12 bytes, 3 lines and 4 characters a line; "ab\ncd" is 6 bytes in a file.
    QTest::newRow("fills every limit") << "ab\ncd" << 5 << 5 << "\nwxyz" << true;
    // Six bytes are there, a line end adds two and the letters five: 13 of the 12 allowed.
    QTest::newRow("one byte too many") << "ab\ncd" << 5 << 5 << "\nwxyzv" << false;
    // Makes ab, cd and two empty lines, four where three are allowed, though the ten bytes would
    // fit.
    QTest::newRow("a line too many") << "ab\ncd" << 5 << 5 << "\n\n" << false;
    QTest::newRow("line grows too long at its end") << "ab\ncd" << 5 << 5 << "xyz" << false;
    // The text on both sides of the cursor counts: "axyzb" has five characters.
    QTest::newRow("line grows too long in its middle") << "ab\ncd" << 1 << 1 << "xyz" << false;
    // The end of "ab" plus "xyz" makes "abxyz", five characters, although no inserted line is too
    // long by itself.
    QTest::newRow("first inserted line joins the line before") << "ab\ncd" << 2 << 2 << "xyz\n"
                                                               << false;
    // The mirror case: "xyz" is followed by the "ab" that stood behind the cursor and becomes
    // "xyzab".
    QTest::newRow("last inserted line joins the rest after")
        << "ab\ncd" << 0 << 0 << "\nxyz" << false;
    // The selected "cd" goes away, so the line becomes "wxyz" with four characters; "cdwxyz" would
    // be too long.
    QTest::newRow("replacing a selection frees its room") << "ab\ncd" << 3 << 5 << "wxyz" << true;
    // Position 2 to 3 is the first line end. Replaced, the text is "ab", "xcd", "ef": three lines
    // and 11 bytes. If the old line end still counted, there would be four lines.
    QTest::newRow("replacing a line end frees a line") << "ab\ncd\nef" << 2 << 3 << "\nx" << true;
    QTest::newRow("CR LF is one line end") << "ab\ncd" << 5 << 5 << "\r\nwx" << true;
    // Two CRs with no LF are two line ends and lead to four lines, while the CR LF of the row
    // before leads to three.
    QTest::newRow("lone CR and LF are two") << "ab\ncd" << 5 << 5 << "\r\rwx" << false;
}

void ResultsLogTest::fitsAfterInsert() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, inserted);
    QFETCH(bool, fits);
    QTextDocument document(text);
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    // KeepAnchor leaves the anchor at `from`, so the cursor selects what the insertion would
    // replace; with from equal to to nothing is selected.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QCOMPARE(zumetra::fitsAfterInsert(document, cursor, inserted, {12, 3, 4}), fits);
}

namespace {
// The ways into the log. The computed line comes through ResultsLog, the others through the
// editor, and each has to meet the same limit.
enum class Growth { ComputedLine, Paste, TypedCharacter, TypedLineEnd };
} // namespace
Q_DECLARE_METATYPE(Growth)

void ResultsLogTest::growingPastCapacityIsRefused_data() {
    QTest::addColumn<Growth>("growth");
    QTest::newRow("computed line") << Growth::ComputedLine;
    QTest::newRow("paste") << Growth::Paste;
    QTest::newRow("typed character") << Growth::TypedCharacter;
    QTest::newRow("typed line end") << Growth::TypedLineEnd;
}

// A log exactly at its byte limit, of lines exactly at the length limit.
void ResultsLogTest::growingPastCapacityIsRefused() {
    QFETCH(Growth, growth);
    const qint64 lineBytes = zumetra::logCapacity.lineLength + 2;
    // Whole lines that fit, plus a last one for the rest. With a limit of 20 bytes and lines of 4
    // characters, a line takes 6 bytes: three full lines fill 18 and the fourth holds two y's.
    const qint64 lines = zumetra::logCapacity.bytes / lineBytes + 1;
    const QString line(zumetra::logCapacity.lineLength, u'x');
    QString text = (line + u'\n').repeated(lines - 1);
    text += QString(zumetra::logCapacity.bytes - (lines - 1) * lineBytes, u'y');
    LogWindow w(text);
    const QString full = w.log.text();
    // Proves that the log is exactly full and not merely near the limit, so a single character
    // more must be refused.
    QCOMPARE(fileBytes(w.log).size(), zumetra::logCapacity.bytes);
    w.memo.moveCursor(QTextCursor::End);

    switch (growth) {
    case Growth::ComputedLine:
        w.log.appendLogLine(firstLine);
        break;
    case Growth::Paste:
        QGuiApplication::clipboard()->setText(QStringLiteral("z"));
        w.memo.paste();
        break;
    case Growth::TypedCharacter:
        QTest::keyClick(&w.memo, Qt::Key_Z);
        break;
    case Growth::TypedLineEnd:
        QTest::keyClick(&w.memo, Qt::Key_Return);
        break;
    }
    // One attempt gives one message, whichever way the text came in.
    QCOMPARE(w.messages.errors, QStringList{zumetra::logCapacityError});
    QVERIFY(w.log.text() == full);
    // A refused change leaves the log unmodified, since the text stayed as it was.
    QCOMPARE(w.log.logModified(), false);

    // What fits still goes in: the room a deletion made.
    QTest::keyClick(&w.memo, Qt::Key_Backspace);
    QTest::keyClick(&w.memo, Qt::Key_Z);
    // Still the single message from before: deleting and typing into the freed place raise none.
    QCOMPARE(w.messages.errors.size(), 1);
    QCOMPARE(fileBytes(w.log).size(), zumetra::logCapacity.bytes);
    // The backspace took one y and the z went into its place. One y has to be left in front of it,
    // so this check needs a last line that started with at least two.
    QVERIFY(w.log.text().endsWith(QStringLiteral("yz")));
}

namespace {
// What becomes of the file between opening and saving. Rewritten puts another file under the same
// name, Appended lengthens the same file, so both kinds of change have to be noticed.
enum class Meanwhile { Nothing, Rewritten, Appended, Deleted };
} // namespace
Q_DECLARE_METATYPE(Meanwhile)

void ResultsLogTest::saveOverFileChangedElsewhereAsks_data() {
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("untouched: no question")
        << Meanwhile::Nothing << false << false << false << true;
    QTest::newRow("rewritten, Ano replaces")
        << Meanwhile::Rewritten << false << true << true << true;
    QTest::newRow("rewritten, Nie keeps it")
        << Meanwhile::Rewritten << false << false << true << false;
    QTest::newRow("appended to, Nie keeps it")
        << Meanwhile::Appended << false << false << true << false;
    QTest::newRow("deleted: nothing to lose")
        << Meanwhile::Deleted << false << false << false << true;
    // The log's own name asks nothing in a plain Save As, but it must ask here, where the content
    // is no longer what the log read.
    QTest::newRow("save as the same name asks too")
        << Meanwhile::Appended << true << false << true << false;
}

// Two windows on one log file: each would drop the other's lines in turn.
void ResultsLogTest::saveOverFileChangedElsewhereAsks() {
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, saveAs);
    QFETCH(bool, overwrite);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    const QString fileName = path(QStringLiteral("spolocny.txt"));
    QVERIFY(writeBytes(fileName, firstLineBytes));
    LogWindow w;
    w.messages.openNames = {fileName};
    w.log.open();
    w.log.appendLogLine(secondLine);

    QByteArray theirs;
    switch (meanwhile) {
    case Meanwhile::Nothing:
        theirs = firstLineBytes;
        break;
    case Meanwhile::Rewritten:
        theirs = "iny obsah\r\n";
        // Written beside the file and then renamed over it, so the name afterwards leads to a
        // different file, the way many programs save.
        QVERIFY(writeBytes(fileName + ".new", theirs));
        QVERIFY(::rename(QFile::encodeName(fileName + ".new").constData(),
                         QFile::encodeName(fileName).constData()) == 0);
        break;
    // The braces end the life of `file` before the save: its destructor closes it and flushes the
    // buffered bytes to disk.
    case Meanwhile::Appended: {
        theirs = firstLineBytes + "druhe okno\r\n";
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("druhe okno\r\n"), qint64{12});
        break;
    }
    case Meanwhile::Deleted:
        QVERIFY(QFile::remove(fileName));
        // Not compared in the row that comes here, because that row expects the log to be written
        // anew.
        theirs = "<unreadable>";
        break;
    }

    w.messages.overwrite = overwrite;
    // Used by the Save As row; a plain save has its file already and opens no dialog.
    w.messages.saveNames = {fileName};
    if (saveAs)
        w.saveAs.trigger();
    else
        w.save.trigger();
    // Has its own wording, different from the question about a file that merely exists, because
    // here another program's changes are at stake.
    const QString question = QStringLiteral("Súbor „") + fileName +
                             QStringLiteral("“ medzičasom zmenil iný program. Chcete ho napriek "
                                            "tomu prepísať?");
    QCOMPARE(w.messages.overwriteQuestions, asked ? QStringList{question} : QStringList());
    // After "Nie" the other program's bytes must be there unchanged, and the log's new line stays
    // unsaved in the log.
    QCOMPARE(readBytes(fileName), written ? firstLineBytes + secondLineBytes : theirs);
    QCOMPARE(w.log.logModified(), !written);
    QVERIFY(w.messages.errors.isEmpty());

    // Once written, the file is ours again: the next save asks nothing.
    if (written) {
        w.log.appendLogLine(firstLine);
        w.save.trigger();
        // The save has to note the file's new state. If it still compared with the state at
        // opening, its own write would look like a change by another program and raise a second
        // question.
        QCOMPARE(w.messages.overwriteQuestions.size(), asked ? 1 : 0);
        QCOMPARE(readBytes(fileName), firstLineBytes + secondLineBytes + firstLineBytes);
    }
}

// Of the five ways only a click on "Ano" replaces the file; the default and the escape answer both
// fall on keeping it.
void ResultsLogTest::overwriteQuestionBox_data() {
    QTest::addColumn<AnswerWay>("way");
    QTest::addColumn<bool>("overwrite");

    QTest::newRow("Ano") << AnswerWay::ClickAno << true;
    QTest::newRow("Nie") << AnswerWay::ClickNie << false;
    QTest::newRow("Enter keeps the file") << AnswerWay::Enter << false;
    QTest::newRow("Esc keeps the file") << AnswerWay::Escape << false;
    QTest::newRow("closing the box keeps the file") << AnswerWay::CloseBox << false;
}

void ResultsLogTest::overwriteQuestionBox() {
    QFETCH(AnswerWay, way);
    QFETCH(bool, overwrite);
    QStringList buttonsLeftToRight;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Set up before the question is asked, because the asking call blocks until the box is closed.
    // The callback copies what it needs into the locals, as the box is not kept beyond the call.
    auto watch = whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        icon = box->icon();
        buttonsLeftToRight = buttonCaptionsLeftToRight(box);
        answerBox(box, way);
    });
    QWidget window;
    zumetra::QtUserMessages messages(&window);
    QCOMPARE(messages.askOverwrite(QStringLiteral("?")), overwrite);
    QCOMPARE(caption, QStringLiteral("Uložiť"));
    QCOMPARE(icon, QMessageBox::Question);
    // There is no third button: Escape and closing the box give the same result as "Nie".
    QCOMPARE(buttonsLeftToRight, (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Nie")}));
}

// Only "Nie" drops the copy; closing the box leaves it for the next start.
void ResultsLogTest::recoveryQuestionBox_data() {
    QTest::addColumn<AnswerWay>("way");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("Ano") << AnswerWay::ClickAno << Answer::Yes;
    QTest::newRow("Nie") << AnswerWay::ClickNie << Answer::No;
    // The default here is "Ano", the opposite of the overwrite box: a hasty Enter brings the
    // results back.
    QTest::newRow("Enter takes the log back") << AnswerWay::Enter << Answer::Yes;
    QTest::newRow("Esc keeps the copy") << AnswerWay::Escape << Answer::Cancel;
    QTest::newRow("closing the box keeps the copy") << AnswerWay::CloseBox << Answer::Cancel;
}

void ResultsLogTest::recoveryQuestionBox() {
    QFETCH(AnswerWay, way);
    QFETCH(Answer, answer);
    QStringList buttonsLeftToRight;
    QString caption;
    QString text;
    auto watch = whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        buttonsLeftToRight = buttonCaptionsLeftToRight(box);
        answerBox(box, way);
    });
    QWidget window;
    zumetra::QtUserMessages messages(&window);
    // The result has three values although the box has two buttons. Escape and closing give Cancel
    // and must not be taken for "Nie", which would cost the copy.
    QCOMPARE(messages.askRecover(QStringLiteral("Obnoviť neuložené výsledky?")), answer);
    QCOMPARE(caption, QStringLiteral("Obnoviť"));
    QCOMPARE(text, QStringLiteral("Obnoviť neuložené výsledky?"));
    QCOMPARE(buttonsLeftToRight, (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Nie")}));
}

// `shown` is the text in the log right after pasting and `written` what a save makes of it.
// Replacement happens on pasting, so the user sees the question mark before the file has it.
void ResultsLogTest::pastedForeignCharactersBecomeQuestionMarks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("arrow") << QStringLiteral("a→b") << QStringLiteral("a?b") << QByteArray("a?b");
    // The emoji takes two UTF-16 units but becomes one question mark. The line end between the
    // lines stays and is written as CR LF.
    QTest::newRow("two lines, emoji is one character")
        << QStringLiteral("ñ\n😀x") << QStringLiteral("?\n?x") << QByteArray("?\r\n?x");
    // These characters are in windows-1250 and stay as they are; the quotation marks become the
    // bytes 84 and 93, the euro sign 80.
    QTest::newRow("Central European kept") << QStringLiteral("€ Ľ „ô“") << QStringLiteral("€ Ľ „ô“")
                                           << QByteArray("\x80 \xBC \x84\xF4\x93");
    QTest::newRow("zero character")
        << QString(QChar(0)) + "z" << QStringLiteral("?z") << QByteArray("?z");
}

void ResultsLogTest::pastedForeignCharactersBecomeQuestionMarks() {
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);
    const QString fileName = path(QStringLiteral("pasted.txt"));
    LogWindow w(QStringLiteral("log: "));
    w.memo.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(pasted);
    w.memo.paste();
    QCOMPARE(w.log.text(), "log: " + shown);
    // characterCount() includes the final paragraph separator, so one less is the end of the text.
    // The cursor must stand behind the pasted text even where the replacement is shorter than the
    // original.
    QCOMPARE(w.memo.textCursor().position(), w.memo.document()->characterCount() - 1);

    // One undo takes back the paste with its replacements, one redo brings both.
    w.memo.undo();
    QCOMPARE(w.log.text(), QStringLiteral("log: "));
    w.memo.redo();
    QCOMPARE(w.log.text(), "log: " + shown);

    // Rows share the name. Without the removal, the save would meet the file of the row before and
    // ask about it.
    QFile::remove(fileName);
    w.messages.saveNames = {fileName};
    QVERIFY(w.log.save());
    QCOMPARE(readBytes(fileName), "log: " + written);
}

void ResultsLogTest::typedForeignCharacterBecomesQuestionMark() {
    LogWindow w;
    QTest::keyClicks(&w.memo, "ab");
    // Sent as a key event with its text given directly, since no key code stands for this letter.
    // ñ is not in windows-1250 and becomes a question mark; ž is and stays.
    QTest::sendKeyEvent(QTest::Click, &w.memo, Qt::Key_unknown, QStringLiteral("ñ"), {});
    QTest::sendKeyEvent(QTest::Click, &w.memo, Qt::Key_unknown, QStringLiteral("ž"), {});
    QCOMPARE(w.log.text(), QStringLiteral("ab?ž"));
    QCOMPARE(w.memo.textCursor().position(), 4);
    // Typed like any key: the run of typing stays one undo step.
    w.memo.undo();
    QCOMPARE(w.log.text(), QString());
}

// An input method commits its text as a whole, and what the log cannot carry goes the same way.
void ResultsLogTest::inputMethodCommitIsCarriedAsTyped() {
    LogWindow w;
    QTest::keyClicks(&w.memo, "a");
    QInputMethodEvent composed;
    // Three characters arrive in one event: the first and the last are replaced, the ž between
    // them is kept, so the replacement works character by character and not on the whole string.
    composed.setCommitString(QStringLiteral("ñž→"));
    QCoreApplication::sendEvent(&w.memo, &composed);
    QCOMPARE(w.log.text(), QStringLiteral("a?ž?"));
    QCOMPARE(w.memo.textCursor().position(), 4);
    QVERIFY(w.log.logModified());
}

// The text has 15 characters with its line end, so 15 is its end. That is the delicate place: a
// cursor there would normally be pushed along by text inserted at the same position.
void ResultsLogTest::appendKeepsCursorAndSelection_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    QTest::newRow("cursor at start") << 0 << 0;
    QTest::newRow("selection inside") << 2 << 6;
    QTest::newRow("cursor at the end") << 15 << 15;
    QTest::newRow("selection up to the end") << 3 << 15;
    // Same range as the row before but with anchor and position exchanged, so restoring just the
    // range would not be enough.
    QTest::newRow("selection from the end backwards") << 15 << 3;
}

void ResultsLogTest::appendKeepsCursorAndSelection() {
    QFETCH(int, anchor);
    QFETCH(int, position);
    LogWindow w(QStringLiteral("prvý riadok\nmoj"));
    QTextCursor cursor = w.memo.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    w.memo.setTextCursor(cursor);

    w.log.appendLogLine(firstLine);
    // The computed line joins the unfinished "moj", since appending adds no line end in front.
    QCOMPARE(w.log.text(), QStringLiteral("prvý riadok\nmoj") + firstLogged);
    QCOMPARE(w.memo.textCursor().anchor(), anchor);
    QCOMPARE(w.memo.textCursor().position(), position);
    QCOMPARE(w.log.logModified(), true);
    QCOMPARE(w.entries(), QStringLiteral("enabled"));
}

void ResultsLogTest::appendDoesNotScroll_data() {
    QTest::addColumn<bool>("cursorAtEnd");
    QTest::addColumn<int>("vertical"); // -1: at the bottom
    QTest::addColumn<int>("horizontal");

    QTest::newRow("top, cursor at start") << false << 0 << 0;
    QTest::newRow("middle, scrolled right") << false << 80 << 40;
    QTest::newRow("bottom, cursor at the end") << true << -1 << 0;
    // The cursor is out of view here, so anything that made it visible again while appending would
    // show as a jump to the bottom.
    QTest::newRow("top, cursor at the end") << true << 0 << 0;
}

void ResultsLogTest::appendDoesNotScroll() {
    QFETCH(bool, cursorAtEnd);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    LogWindow w;
    for (int i = 0; i < 200; ++i)
        w.log.appendLogLine(secondLine);
    w.memo.resize(273, 297);
    w.memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.memo));
    w.memo.moveCursor(cursorAtEnd ? QTextCursor::End : QTextCursor::Start);
    QScrollBar* v = w.memo.verticalScrollBar();
    QScrollBar* h = w.memo.horizontalScrollBar();
    // The ranges must be wide enough for the values of the rows, because setValue() cuts a value
    // to the range; a bar stuck at 0 would make the test pass for nothing.
    QVERIFY(v->maximum() > 100);
    QVERIFY(h->maximum() > 40);
    v->setValue(vertical < 0 ? v->maximum() : vertical);
    h->setValue(horizontal);
    // For the bottom row this is the maximum before appending. The bar has to stay there even
    // though the new line makes the maximum grow.
    const int verticalBefore = v->value();

    // With 300 wide letters the line is wider than the view, so the horizontal range can change
    // too.
    w.log.appendLogLine(QString(300, QLatin1Char('w')));
    // Layout and scrolling may be put off to the event loop, so pending events are handled before
    // the bars are read.
    QCoreApplication::processEvents();
    QCOMPARE(v->value(), verticalBefore);
    QCOMPARE(h->value(), horizontal);
}

void ResultsLogTest::appendIsOneUndoStep() {
    LogWindow w;
    QTest::keyClicks(&w.memo, "x");
    w.log.appendLogLine(firstLine);
    w.log.appendLogLine(secondLine);
    // Each undo takes back one appended line together with its line end, and the third takes back
    // the typed x. The lines are thus merged neither with each other nor with the typing before
    // them.
    w.memo.undo();
    QCOMPARE(w.log.text(), "x" + firstLogged);
    w.memo.undo();
    QCOMPARE(w.log.text(), QStringLiteral("x"));
    w.memo.undo();
    QCOMPARE(w.log.text(), QString());
    w.memo.redo();
    // Two steps forward restore the x and the first line; the second line would need a third redo.
    w.memo.redo();
    QCOMPARE(w.log.text(), "x" + firstLogged);
}

void ResultsLogTest::saveQuestionBox_data() {
    QTest::addColumn<AnswerWay>("way");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("&Ano") << AnswerWay::ClickAno << Answer::Yes;
    QTest::newRow("&Nie") << AnswerWay::ClickNie << Answer::No;
    QTest::newRow("Zrušiť") << AnswerWay::ClickZrusit << Answer::Cancel;
    QTest::newRow("Esc") << AnswerWay::Escape << Answer::Cancel;
    QTest::newRow("Enter takes the default") << AnswerWay::Enter << Answer::Yes;
    QTest::newRow("closed by the caption bar") << AnswerWay::CloseBox << Answer::Cancel;
}

void ResultsLogTest::saveQuestionBox() {
    QFETCH(AnswerWay, way);
    QFETCH(Answer, answer);
    const QString question = saveQuestion(QString());
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonsLeftToRight;
    QString defaultButton;
    // The distance between the centre of the box, frame included, and the centre of the usable
    // screen. It is measured in the callback, while the box is open.
    QPoint offCentre;
    auto watch = whenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttonsLeftToRight = buttonCaptionsLeftToRight(box);
        // A box without a default button leaves the string empty, and the comparison with "&Ano"
        // below then fails in plain sight.
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        answerBox(box, way);
    });
    QWidget window;
    zumetra::QtUserMessages messages(&window);
    QCOMPARE(messages.askSaveChanges(question), answer);
    QCOMPARE(caption, QStringLiteral("Uložiť"));
    QCOMPARE(text, question);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttonsLeftToRight, (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Nie"),
                                              QStringLiteral("Zrušiť")}));
    QCOMPARE(defaultButton, QStringLiteral("&Ano"));
    // The sum of both distances may be up to 4 pixels, which leaves room for rounding.
    QVERIFY2(offCentre.manhattanLength() <= 4, "the box is centred on the screen");
}

void ResultsLogTest::saveDialogAddsTxtAndNeverAsksToOverwrite_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("new file") << false;
    QTest::newRow("existing file") << true;
}

void ResultsLogTest::saveDialogAddsTxtAndNeverAsksToOverwrite() {
    QFETCH(bool, exists);
    const QString typed = path(QStringLiteral("vysledky"));
    // Both rows use the same name, so the file is removed before the row decides whether it
    // exists.
    QFile::remove(typed + ".txt");
    if (exists)
        QVERIFY(writeBytes(typed + ".txt", "old"));
    QStringList filters;
    bool askedToOverwrite = false;
    // Runs while the file dialog is open. The second watch inside it must be in place before
    // accept(), as a question would block that call.
    auto watch = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        // An overwrite question would show up while accept() runs.
        auto overwriteWatch = whenModal<QWidget>(
            [&](QWidget* question) {
                askedToOverwrite = true;
                // Closing lets accept() return, so an unwanted question fails the check at the end
                // and does not hang the test.
                question->close();
            },
            [dialog](QWidget* modal) { return modal != dialog; });
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
    });
    QWidget window;
    zumetra::QtUserMessages messages(&window);
    // The typed name has no ending, and the returned one has ".txt". In the second row that very
    // file exists, and it is still returned without a question: the log asks about replacing it
    // later.
    QCOMPARE(messages.chooseSaveFile(typed), typed + ".txt");
    QCOMPARE(filters, QStringList{QStringLiteral("Textové súbory (*.txt)")});
    QVERIFY(!askedToOverwrite);
}

void ResultsLogTest::openDialogTakesNameOfMissingFile() {
    const QString missing = path(QStringLiteral("nový.txt"));
    QStringList filters;
    bool typed = false;
    auto watch = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        // As the user types it; selectFile() leaves a focused name field alone.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            // Found by the object name that Qt's own file dialog gives its name field, so a native
            // dialog would not do here.
            name->setText(missing);
            typed = true;
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        } else {
            // Ends the dialog when the field is not found; otherwise the call below would wait for
            // ever and the check of `typed` would not be reached.
            dialog->reject();
        }
    });
    QWidget window;
    zumetra::QtUserMessages messages(&window);
    const QString chosen = messages.chooseOpenFile({});
    QVERIFY2(typed, "the dialog has its name field");
    // The name of a file that does not exist is passed on as typed. Opening it then fails with the
    // log's own message, as in the missing file row of failedOpenChangesNothing.
    QCOMPARE(chosen, missing);
    QCOMPARE(filters, QStringList{QStringLiteral("Textové súbory (*.txt)")});
}

QTEST_MAIN(ResultsLogTest)
#include "ResultsLogTest.moc"
