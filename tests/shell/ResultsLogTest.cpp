// SPDX-License-Identifier: MIT
#include "ResultsLog.h"

#include "LogTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using zumetra::TLogDialogs;
using Answer = TLogDialogs::Answer;

using namespace zumetra::testing;

namespace {

// Each sample line exists twice: as the text the log is given and as the windows-1250 bytes
// expected in the file. Both forms carry CR LF.
const QString kLine1 = QStringLiteral("1  milimeter = 0.03937 palec\r\n");
const QString kLine2 = QStringLiteral("1  decimeter kubický (liter) = 0.219969 anglický galón\r\n");
const QByteArray kLine1Bytes = "1  milimeter = 0.03937 palec\r\n";
// 0xFD is ý and 0xF3 is ó in windows-1250. Each escape is followed by a character that is no hex
// digit, so it ends where it should.
const QByteArray kLine2Bytes =
    "1  decimeter kubick\xFD (liter) = 0.219969 anglick\xFD gal\xF3n\r\n";

// With an empty name two spaces remain between "dokument" and "bol", which is how the question
// reads for a log without a file.
QString Question(const QString& fileName) {
    return QStringLiteral("Aktuálny dokument ") + fileName +
           QStringLiteral(" bol zmenený. Chcete uložiť tieto zmeny?");
}

// Polls every 10 ms for a modal widget and hands it to `act` until `act` returns true; the
// poll dies with `owner`.
void OnModal(QObject* owner, std::function<bool(QWidget*)> act) {
    // A modal exec() blocks the test but runs an event loop, and the timer fires inside it. Hence
    // the poll has to be installed before the dialog is opened.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Returning false leaves the poll running, so `act` can pass over a modal widget it does
        // not want.
        if (modal && act(modal)) {
            timer->stop();
            // The lambda running here belongs to the timer's connection, so the timer is deleted
            // later and not from within its own signal.
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// The text is compared with its ampersand, so "&Ano" is found and "Ano" is not. Gives nullptr when
// no button matches.
QPushButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// What a row of everyEditIsAChangeButFont() does to the memo; the switch there carries it out.
enum class Edit { Type, Backspace, Paste, CutAll, UndoAfterSave, Font };
enum class Way { ClickAno, ClickNie, ClickZrusit, Escape, Enter, CloseBox };

} // namespace

// Lets QTest keep these types in its data columns. The macro specializes a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Way)

class ResultsLogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot first and then the tests in order; a slot named like a test plus
    // _data supplies its rows.
    void initTestCase();

    void startsUnmodifiedWithEntriesDisabled();
    void closeRightAfterStartAsksNothing();
    void closeAfterComputing_data();
    void closeAfterComputing();
    void saveAsNameIsKeptAndNamedInNextQuestion();
    void twoLinesSavedAreTwoCrLfLines();
    void textTypedAfterLastLineIsWrittenWithoutLineEnd();
    void saveWhenUnmodifiedDoesNothing_data();
    void saveWhenUnmodifiedDoesNothing();
    void saveAsWhenUnmodifiedStillWrites();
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
    void openRefusesWhatIsNoRegularFile_data();
    void openRefusesWhatIsNoRegularFile();
    void fileBeyondCapacityKeepsText();
    void capacityCountsTheTextWithItsLineEnds_data();
    void capacityCountsTheTextWithItsLineEnds();
    void pastedForeignCharactersBecomeQuestionMarks_data();
    void pastedForeignCharactersBecomeQuestionMarks();
    void typedForeignCharacterBecomesQuestionMark();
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
    // Shared by the tests, so files written by one row are still there for the next. Tests that
    // depend on a file being absent or having a certain content set that up themselves.
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void ResultsLogTest::initTestCase() {
    QVERIFY(dir_.isValid());
}

void ResultsLogTest::startsUnmodifiedWithEntriesDisabled() {
    LogWindow w;
    w.open.setEnabled(true);
    QCOMPARE(w.log.LogModified(), false);
    QCOMPARE(w.log.LogFileName(), QString());
    // LogWindow creates its actions enabled, so "disabled" shows that the log switched off Save,
    // Save As, Print Setup and Print together; if they disagreed the result would be "mixed".
    QCOMPARE(w.entries(), QStringLiteral("disabled"));
    QVERIFY(w.open.isEnabled());
}

void ResultsLogTest::closeRightAfterStartAsksNothing() {
    LogWindow w;
    // True means the window may close.
    QVERIFY(w.log.FormCloseQuery());
    QVERIFY(w.dialogs.questions.isEmpty());
}

void ResultsLogTest::closeAfterComputing_data() {
    // `answer` is the reply to the question and `saveName` the choice in the save dialog, where an
    // empty name means cancelled. `closes` and `saved` are the expected results.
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
    w.log.AppendLogLine(kLine1);
    w.dialogs.answers = {answer};
    // With no name queued the fake save dialog returns an empty string, as a cancelled one does.
    if (!saveName.isEmpty())
        w.dialogs.saveNames = {path(saveName)};

    QCOMPARE(w.log.FormCloseQuery(), closes);
    QCOMPARE(
        w.dialogs.questions,
        QStringList{QStringLiteral("Aktuálny dokument  bol zmenený. Chcete uložiť tieto zmeny?")});
    // The log has no name yet, so Yes has to bring up the save dialog; No and Cancel must not.
    QCOMPARE(w.dialogs.proposedNames.size(), answer == Answer::Yes ? 1 : 0);
    // Answering No lets the window close but does not mark the log as saved: it still counts as
    // modified.
    QCOMPARE(w.log.LogModified(), !saved);
    if (saved)
        QCOMPARE(ReadBytes(path(saveName)), kLine1Bytes);
    QVERIFY(w.dialogs.errors.isEmpty());
}

void ResultsLogTest::saveAsNameIsKeptAndNamedInNextQuestion() {
    const QString fileName = path(QStringLiteral("vysledky.txt"));
    LogWindow w;
    w.log.AppendLogLine(kLine1);
    w.dialogs.saveNames = {fileName};
    // Goes through the menu entry, so the connection of the action is tested as well; further down
    // the slot is called directly.
    w.saveAs.trigger();
    QCOMPARE(w.log.LogFileName(), fileName);
    QCOMPARE(w.log.LogModified(), false);
    QCOMPARE(w.entries(), QStringLiteral("enabled"));
    QCOMPARE(ReadBytes(fileName), kLine1Bytes);

    w.log.AppendLogLine(kLine2);
    // No answer is queued, so the fake dialog replies Cancel and the close is refused.
    QVERIFY(!w.log.FormCloseQuery());
    QCOMPARE(w.dialogs.questions, QStringList{Question(fileName)});
    // A queued empty name stands for a cancelled dialog. The name kept from the first save must
    // survive that.
    w.dialogs.saveNames = {QString()};
    w.log.SaveAs1Click();
    // The first dialog had no name to propose; the second proposes the current one.
    QCOMPARE(w.dialogs.proposedNames, (QStringList{QString(), fileName}));
    QCOMPARE(w.log.LogFileName(), fileName);
}

void ResultsLogTest::twoLinesSavedAreTwoCrLfLines() {
    const QString fileName = path(QStringLiteral("two.txt"));
    // The old content is longer than the text of the first line, so a save that only overwrote the
    // beginning of the file could leave part of it behind.
    WriteBytes(fileName, "an older and much longer content that must not survive\r\n");
    LogWindow w;
    w.log.AppendLogLine(kLine1);
    w.log.AppendLogLine(kLine2);
    w.dialogs.saveNames = {fileName};
    // Save on a log without a name has to ask for one, which the single empty proposal below
    // confirms.
    w.save.trigger();
    QCOMPARE(w.dialogs.proposedNames, QStringList{QString()});
    QCOMPARE(ReadBytes(fileName), kLine1Bytes + kLine2Bytes);
    QCOMPARE(w.log.LogModified(), false);
}

void ResultsLogTest::textTypedAfterLastLineIsWrittenWithoutLineEnd() {
    const QString fileName = path(QStringLiteral("typed.txt"));
    LogWindow w;
    QTest::keyClicks(&w.memo, "x=");
    w.log.AppendLogLine(kLine1);
    // Appending leaves the cursor where it was, here at position 2 after "x=". Without this move
    // "koniec" would land before the appended line.
    w.memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&w.memo, "koniec");
    w.dialogs.saveNames = {fileName};
    QVERIFY(w.log.SaveLog());
    // The appended line joins "x=" without a break of its own, and no line end is added after
    // "koniec".
    QCOMPARE(ReadBytes(fileName), "x=" + kLine1Bytes + "koniec");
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
        w.log.AppendLogLine(kLine1);
        w.dialogs.saveNames = {fileName};
        w.log.Save1Click();
        // With the file gone, a needless save shows even if it would have written the same bytes.
        QVERIFY(QFile::remove(fileName));
    }
    // One dialog was shown if the log was saved before, none otherwise; the count must not grow.
    const qsizetype dialogsBefore = w.dialogs.proposedNames.size();
    w.log.Save1Click();
    QCOMPARE(w.dialogs.proposedNames.size(), dialogsBefore);
    QVERIFY(w.dialogs.questions.isEmpty());
    QVERIFY(!QFile::exists(fileName));
    QCOMPARE(w.log.LogModified(), false);
}

void ResultsLogTest::saveAsWhenUnmodifiedStillWrites() {
    const QString fileName = path(QStringLiteral("empty.txt"));
    WriteBytes(fileName, "old");
    LogWindow w;
    w.dialogs.saveNames = {fileName};
    w.log.SaveAs1Click();
    // Save As writes even an untouched, empty log: the three old bytes are replaced by none.
    QCOMPARE(ReadBytes(fileName), QByteArray());
    QCOMPARE(w.log.LogFileName(), fileName);
    // Writing an empty log is no change of its text, so the entries stay off.
    QCOMPARE(w.entries(), QStringLiteral("disabled"));
}

void ResultsLogTest::everyEditIsAChangeButFont_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modified");

    // The cursor of a fresh memo stands at the start, so a typed or pasted text comes before
    // "riadok".
    QTest::newRow("typing") << Edit::Type << QStringLiteral("5riadok") << true;
    QTest::newRow("backspace") << Edit::Backspace << QStringLiteral("riado") << true;
    QTest::newRow("paste") << Edit::Paste << QStringLiteral("vložkariadok") << true;
    QTest::newRow("cut") << Edit::CutAll << QString() << true;
    // The file holds "5riadok" after the save and the undo brings back "riadok", so memo and file
    // differ again.
    QTest::newRow("undo after a save") << Edit::UndoAfterSave << QStringLiteral("riadok") << true;
    QTest::newRow("font") << Edit::Font << QStringLiteral("riadok") << false;
}

void ResultsLogTest::everyEditIsAChangeButFont() {
    QFETCH(Edit, edit);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    // Text given at construction does not count as a modification; the font row relies on that.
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
        QGuiApplication::clipboard()->setText(QStringLiteral("vložka"));
        w.memo.paste();
        break;
    case Edit::CutAll:
        w.memo.selectAll();
        w.memo.cut();
        break;
    case Edit::UndoAfterSave:
        QTest::keyClick(&w.memo, Qt::Key_5);
        w.dialogs.saveNames = {path(QStringLiteral("undo.txt"))};
        QVERIFY(w.log.SaveLog());
        // Proves the flag was cleared by the save, so the final check sees the effect of the undo
        // alone.
        QVERIFY(!w.log.LogModified());
        w.memo.undo();
        break;
    case Edit::Font:
        w.memo.setFont(QFont(QStringLiteral("Monospace"), 14));
        break;
    }
    QCOMPARE(w.log.LogText(), text);
    QCOMPARE(w.log.LogModified(), modified);
    QCOMPARE(w.entries(), modified ? QStringLiteral("enabled") : QStringLiteral("disabled"));
}

void ResultsLogTest::open_data() {
    // `before` is the memo's text ahead of the opening, `bytes` the file, `text` what the log must
    // hold afterwards. `entries` is expected on only where opening changed the text.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entries");

    QTest::newRow("LF only") << QString() << QByteArray("a\nb\n") << QStringLiteral("a\r\nb\r\n")
                             << QStringLiteral("enabled");
    // A CR alone ends a line. LF followed by CR is not a pair but two ends, so an empty line
    // appears between b and c.
    QTest::newRow("lone CR, LF CR is two")
        << QString() << QByteArray("a\rb\n\rc") << QStringLiteral("a\r\nb\r\n\r\nc")
        << QStringLiteral("enabled");
    // QByteArrayLiteral keeps the bytes after the zero; a plain QByteArray built from the literal
    // would stop there and leave the reader nothing to cut off.
    QTest::newRow("windows-1250, zero byte ends")
        << QString() << QByteArrayLiteral("D\xE5\x9Eka\r\n\x8A\xE8\0zvy\x9Aok")
        << QStringLiteral("Dĺžka\r\nŠč") << QStringLiteral("enabled");
    // The literal is split because b is a hex digit and would be taken into the escape. Qt's
    // toPlainText() turns a no-break space into an ordinary one, so text taken that way would fail
    // here.
    QTest::newRow("no-break space kept") << QString()
                                         << QByteArray("a\xA0"
                                                       "b")
                                         << QStringLiteral("a\u00A0b") << QStringLiteral("enabled");
    // The memo's LF and the file's CR LF are the same line end once loaded, so nothing has
    // changed.
    QTest::newRow("same text is no change")
        << QStringLiteral("a\nb") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb")
        << QStringLiteral("disabled");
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
    QVERIFY(WriteBytes(fileName, bytes));
    LogWindow w(before);
    w.dialogs.openNames = {fileName};
    w.open.trigger();
    QVERIFY(w.dialogs.errors.isEmpty());
    QVERIFY(w.dialogs.questions.isEmpty());
    QCOMPARE(w.log.LogText(), text);
    QCOMPARE(w.log.LogFileName(), fileName);
    // A freshly opened file is unmodified even where the entries are on: they follow the change of
    // the text, not this flag.
    QCOMPARE(w.log.LogModified(), false);
    QCOMPARE(w.entries(), entries);
}

void ResultsLogTest::lfOnlyFileSavedAgainHasCrLf() {
    const QString fileName = path(QStringLiteral("unix.txt"));
    QVERIFY(WriteBytes(fileName, "prv\xFD\ndruh\xFD\n"));
    LogWindow w;
    w.dialogs.openNames = {fileName};
    w.log.Open1Click();
    // Two lines and the empty block after the last line end.
    QCOMPARE(w.memo.blockCount(), 3);
    QCOMPARE(w.memo.document()->firstBlock().text(), QStringLiteral("prvý"));
    w.dialogs.saveNames = {fileName};
    // Save would do nothing on an unmodified log, so the rewrite needs Save As.
    w.log.SaveAs1Click();
    QCOMPARE(ReadBytes(fileName), QByteArray("prv\xFD\r\ndruh\xFD\r\n"));
}

void ResultsLogTest::openWhileModifiedAsksFirst_data() {
    // `opened` tells whether the second file replaces the first, `savedFirst` whether the appended
    // line reaches the first file before that.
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
    QVERIFY(WriteBytes(current, kLine1Bytes));
    QVERIFY(WriteBytes(other, "in\xFD\r\n"));
    LogWindow w;
    w.dialogs.openNames = {current};
    w.log.Open1Click();
    // This makes the log modified, so the second opening has a reason to ask.
    w.log.AppendLogLine(kLine2);

    w.dialogs.answers = {answer};
    w.dialogs.openNames = {other};
    w.log.Open1Click();
    QCOMPARE(w.dialogs.questions, (QStringList{Question(current)}));
    // The first opening accounts for one dialog. On Cancel the question must end the matter before
    // a second one appears.
    QCOMPARE(w.dialogs.openDialogs, opened ? 2 : 1);
    QCOMPARE(w.log.LogText(), opened ? QStringLiteral("iný\r\n") : kLine1 + kLine2);
    QCOMPARE(w.log.LogFileName(), opened ? other : current);
    QCOMPARE(w.log.LogModified(), !opened);
    // The save goes straight to the known name: no save name is queued, so a dialog here would
    // have counted as cancelled.
    QCOMPARE(ReadBytes(current), savedFirst ? kLine1Bytes + kLine2Bytes : kLine1Bytes);
}

void ResultsLogTest::failingSave_data() {
    // `reason` is the system's English error text, expected at the end of the message.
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
    // Prepares the obstacles for the rows: "plain" is a file used as a folder, "folder.txt" a
    // folder used as a file. Both calls succeed again when the next row repeats them.
    QVERIFY(WriteBytes(path(QStringLiteral("plain")), "x"));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder.txt")));
    const QString chosen = path(fileName);
    LogWindow w;
    w.log.AppendLogLine(kLine1);
    w.dialogs.saveNames = {chosen};
    w.log.SaveAs1Click();
    const QString message = QStringLiteral("Cannot create file \"") + chosen + "\". " + reason;
    QCOMPARE(w.dialogs.errors, QStringList{message});
    // The chosen name is kept although the save failed, so the next attempt goes to the same
    // place.
    QCOMPARE(w.log.LogFileName(), chosen);
    QCOMPARE(w.log.LogModified(), true);

    // The close asks again, tries the same file and stays open.
    w.dialogs.answers = {Answer::Yes};
    QVERIFY(!w.log.FormCloseQuery());
    QCOMPARE(w.dialogs.questions, QStringList{Question(chosen)});
    QCOMPARE(w.dialogs.errors, (QStringList{message, message}));
    // Still just the dialog of the first attempt: the second one had a name and did not ask.
    QCOMPARE(w.dialogs.proposedNames.size(), 1);
    w.dialogs.answers = {Answer::No};
    // No is a way out even when the log cannot be saved.
    QVERIFY(w.log.FormCloseQuery());
}

void ResultsLogTest::fullDiskLeavesOldFileIntact() {
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // Mounting needs privileges the test may lack; it is skipped then and not failed.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP("needs root to mount a 16 KiB tmpfs (mount -t tmpfs -o size=16k) for a full disk");
    // Runs before the temporary folder is removed, because it is declared after it. MNT_DETACH
    // unmounts even if something in there is still open.
    const auto unmount = qScopeGuard([&] { ::umount2(where.constData(), MNT_DETACH); });

    const QString fileName = mountPoint.filePath(QStringLiteral("log.txt"));
    const QByteArray old = "star\xFD obsah\r\n";
    QVERIFY(WriteBytes(fileName, old));
    LogWindow w;
    w.dialogs.openNames = {fileName};
    w.log.Open1Click();
    // 1000 lines of 56 bytes make 56000 bytes, far more than the 16384 of the file system.
    for (int i = 0; i < 1000; ++i)
        w.log.AppendLogLine(kLine2);
    QVERIFY(w.log.LogModified());

    w.save.trigger();
    QCOMPARE(w.dialogs.errors.size(), 1);
    QCOMPARE(w.dialogs.errors.at(0),
             QStringLiteral("Cannot create file \"") + fileName + "\". No space left on device");
    // The save ran out of space, yet the old content must be untouched.
    QCOMPARE(ReadBytes(fileName), old);
    // Hidden files are included, so a partly written temporary file would show up here.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("log.txt")});
    QVERIFY(w.log.LogModified());
    // The fake dialog answers Cancel. That it was asked at all shows the failed save left the log
    // modified.
    QVERIFY(!w.log.FormCloseQuery());
    QCOMPARE(w.dialogs.questions, QStringList{Question(fileName)});
}

void ResultsLogTest::openRefusesWhatIsNoRegularFile_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");

    const QString fifo = path(QStringLiteral("fifo.txt"));
    ::unlink(QFile::encodeName(fifo).constData());
    // Opening a FIFO without a writer for reading normally blocks, so a missing check would hang
    // the test. An old one is unlinked first, since mkfifo fails on an existing name.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("FIFO") << fifo << QStringLiteral("Not a regular file");
    // Reading this device meets no end of file, so the refusal has to come before the content is
    // read.
    QTest::newRow("endless device")
        << QStringLiteral("/dev/zero") << QStringLiteral("Not a regular file");
    QTest::newRow("folder") << dir_.path() << QStringLiteral("Is a directory");
    QTest::newRow("missing file") << path(QStringLiteral("nie je.txt"))
                                  << QStringLiteral("No such file or directory");
}

void ResultsLogTest::openRefusesWhatIsNoRegularFile() {
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    LogWindow w;
    w.log.AppendLogLine(kLine1);
    // The log is modified, so the question comes first; No leads on to the open dialog.
    w.dialogs.answers = {Answer::No};
    w.dialogs.openNames = {fileName};
    w.log.Open1Click();
    QCOMPARE(w.dialogs.errors,
             QStringList{QStringLiteral("Cannot open file \"") + fileName + "\". " + reason});
    // The text goes only when the new one has been read, so a refused file leaves both it and the
    // modified flag as they were.
    QCOMPARE(w.log.LogText(), kLine1);
    QCOMPARE(w.log.LogModified(), true);
    // The name changes all the same: the log is now called after the file that could not be
    // opened.
    QCOMPARE(w.log.LogFileName(), fileName);
}

void ResultsLogTest::fileBeyondCapacityKeepsText() {
    const QString fileName = path(QStringLiteral("huge.txt"));
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The smallest size that must be refused, one byte over the limit.
        QVERIFY(file.resize(zumetra::LogCapacity + 1)); // sparse: costs no disk
    }
    LogWindow w(QStringLiteral("predtým"));
    w.dialogs.openNames = {fileName};
    w.log.Open1Click();
    // Removed before the checks, because a failing one returns from the function at once.
    QFile::remove(fileName);
    QCOMPARE(w.dialogs.errors, QStringList{QStringLiteral("Text exceeds memo capacity")});
    QCOMPARE(w.log.LogText(), QStringLiteral("predtým"));
    QCOMPARE(w.log.LogModified(), false);
    QCOMPARE(w.entries(), QStringLiteral("disabled"));
}

void ResultsLogTest::capacityCountsTheTextWithItsLineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("fits");

    // Capacity is measured on the text with CR LF ends: four characters fill four places.
    QTest::newRow("exactly full") << QByteArray("abcd") << qint64{4} << true;
    QTest::newRow("one byte more") << QByteArray("abcde") << qint64{4} << false;
    QTest::newRow("CR LF fits") << QByteArray("ab\r\n") << qint64{4} << true;
    // Four bytes on disk become five once LF is written as CR LF, so comparing the file's size
    // with the capacity would not be enough.
    QTest::newRow("LF grows to CR LF") << QByteArray("abc\n") << qint64{4} << false;
}

void ResultsLogTest::capacityCountsTheTextWithItsLineEnds() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, capacity);
    QFETCH(bool, fits);
    const QString fileName = path(QStringLiteral("capacity.txt"));
    QVERIFY(WriteBytes(fileName, bytes));
    // Called without a window and with its own small limit, so the boundary can be tested on files
    // of a few bytes.
    const zumetra::TLogFileRead read = zumetra::ReadLogFile(fileName, capacity);
    QCOMPARE(read.error, fits ? QString() : QStringLiteral("Text exceeds memo capacity"));
    // The samples are not empty, so an empty text means that nothing of a refused file is handed
    // over.
    QCOMPARE(read.text.isEmpty(), !fits);
}

void ResultsLogTest::pastedForeignCharactersBecomeQuestionMarks_data() {
    // `shown` is the log's text after the paste, `written` the bytes it is saved as. A character
    // windows-1250 lacks becomes one question mark.
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("arrow") << QStringLiteral("a→b") << QStringLiteral("a?b") << QByteArray("a?b");
    // The emoji takes two UTF-16 units, yet it must give one question mark and not two.
    QTest::newRow("two lines, emoji is one character")
        << QStringLiteral("ñ\n😀x") << QStringLiteral("?\r\n?x") << QByteArray("?\r\n?x");
    // Characters beyond Latin-1 that windows-1250 does have must pass unchanged, here the euro
    // sign as 0x80 and the opening quote as 0x84.
    QTest::newRow("Central European kept") << QStringLiteral("€ Ľ „ô“") << QStringLiteral("€ Ľ „ô“")
                                           << QByteArray("\x80 \xBC \x84\xF4\x93");
    // A zero byte in a file ends the text when it is opened, so this character is replaced like a
    // foreign one.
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
    QCOMPARE(w.log.LogText(), "log: " + shown);
    // characterCount() includes the closing paragraph separator. "log: a?b" has 8 characters, the
    // count is 9 and the cursor must be at 8, after the paste.
    QCOMPARE(w.memo.textCursor().position(), w.memo.document()->characterCount() - 1);

    // One undo takes back the paste with its replacements, one redo brings both.
    w.memo.undo();
    QCOMPARE(w.log.LogText(), QStringLiteral("log: "));
    w.memo.redo();
    QCOMPARE(w.log.LogText(), "log: " + shown);

    w.dialogs.saveNames = {fileName};
    QVERIFY(w.log.SaveLog());
    QCOMPARE(ReadBytes(fileName), "log: " + written);
}

void ResultsLogTest::typedForeignCharacterBecomesQuestionMark() {
    LogWindow w;
    QTest::keyClicks(&w.memo, "ab");
    // The event brings its character as text. windows-1250 has no ñ but does have ž, so only the
    // first is replaced.
    QTest::sendKeyEvent(QTest::Click, &w.memo, Qt::Key_unknown, QStringLiteral("ñ"), {});
    QTest::sendKeyEvent(QTest::Click, &w.memo, Qt::Key_unknown, QStringLiteral("ž"), {});
    QCOMPARE(w.log.LogText(), QStringLiteral("ab?ž"));
    // One position for each typed character: the replacement moves the cursor no differently from
    // the letter itself.
    QCOMPARE(w.memo.textCursor().position(), 4);
    // Typed like any key: the run of typing stays one undo step.
    w.memo.undo();
    QCOMPARE(w.log.LogText(), QString());
}

void ResultsLogTest::appendKeepsCursorAndSelection_data() {
    // Positions in a text of 15 characters: 11 in the first line, one line break and 3 in the
    // second. 15 is therefore the very end.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    QTest::newRow("cursor at start") << 0 << 0;
    QTest::newRow("selection inside") << 2 << 6;
    QTest::newRow("cursor at the end") << 15 << 15;
    QTest::newRow("selection up to the end") << 3 << 15;
    QTest::newRow("selection from the end backwards") << 15 << 3;
}

void ResultsLogTest::appendKeepsCursorAndSelection() {
    QFETCH(int, anchor);
    QFETCH(int, position);
    LogWindow w(QStringLiteral("prvý riadok\nmoj"));
    QTextCursor cursor = w.memo.textCursor();
    // Anchor first, then the position with KeepAnchor, so the direction of the selection is kept:
    // 15 to 3 selects backwards.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy; the memo follows it only after this call.
    w.memo.setTextCursor(cursor);

    w.log.AppendLogLine(kLine1);
    QCOMPARE(w.log.LogText(), QStringLiteral("prvý riadok\r\nmoj") + kLine1);
    // A Qt cursor standing at the point of insertion is normally pushed along by the new text. The
    // rows at 15 check that appending leaves it before the line.
    QCOMPARE(w.memo.textCursor().anchor(), anchor);
    QCOMPARE(w.memo.textCursor().position(), position);
    QCOMPARE(w.log.LogModified(), true);
    QCOMPARE(w.entries(), QStringLiteral("enabled"));
}

void ResultsLogTest::appendDoesNotScroll_data() {
    QTest::addColumn<bool>("cursorAtEnd");
    QTest::addColumn<int>("vertical"); // -1: at the bottom
    QTest::addColumn<int>("horizontal");

    QTest::newRow("top, cursor at start") << false << 0 << 0;
    QTest::newRow("middle, scrolled right") << false << 80 << 40;
    QTest::newRow("bottom, cursor at the end") << true << -1 << 0;
    // Here the cursor is far outside the view, so an append that made the cursor visible would
    // jump to the bottom.
    QTest::newRow("top, cursor at the end") << true << 0 << 0;
}

void ResultsLogTest::appendDoesNotScroll() {
    QFETCH(bool, cursorAtEnd);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    LogWindow w;
    // Enough long lines to overflow the small window in both directions; LogWindow turns wrapping
    // off.
    for (int i = 0; i < 200; ++i)
        w.log.AppendLogLine(kLine2);
    w.memo.resize(273, 297);
    w.memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.memo));
    // Comes before the scroll bars are set, since moving the cursor scrolls it into view.
    w.memo.moveCursor(cursorAtEnd ? QTextCursor::End : QTextCursor::Start);
    QScrollBar* v = w.memo.verticalScrollBar();
    QScrollBar* h = w.memo.horizontalScrollBar();
    // setValue() clamps to the range, so without these two checks a row could quietly test another
    // position than 80 or 40.
    QVERIFY(v->maximum() > 100);
    QVERIFY(h->maximum() > 40);
    v->setValue(vertical < 0 ? v->maximum() : vertical);
    h->setValue(horizontal);
    // Read back as a number, because the new line raises the maximum: a view at the bottom must
    // stay at the old value and not follow.
    const int verticalBefore = v->value();

    // Far wider than the other lines, so the horizontal range grows as well.
    w.log.AppendLogLine(QString(300, QLatin1Char('w')) + "\r\n");
    // Lets pending layout and scrolling happen before the positions are compared.
    QCoreApplication::processEvents();
    QCOMPARE(v->value(), verticalBefore);
    QCOMPARE(h->value(), horizontal);
}

void ResultsLogTest::appendIsOneUndoStep() {
    LogWindow w;
    QTest::keyClicks(&w.memo, "x");
    w.log.AppendLogLine(kLine1);
    w.log.AppendLogLine(kLine2);
    // Each append is undone alone: it merges neither with the typing before it nor with the next
    // append.
    w.memo.undo();
    QCOMPARE(w.log.LogText(), "x" + kLine1);
    w.memo.undo();
    QCOMPARE(w.log.LogText(), QStringLiteral("x"));
    w.memo.undo();
    QCOMPARE(w.log.LogText(), QString());
    w.memo.redo();
    // Two of the three undone steps come back, the typed x and the first line.
    w.memo.redo();
    QCOMPARE(w.log.LogText(), "x" + kLine1);
}

void ResultsLogTest::saveQuestionBox_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("&Ano") << Way::ClickAno << Answer::Yes;
    QTest::newRow("&Nie") << Way::ClickNie << Answer::No;
    QTest::newRow("Zrušiť") << Way::ClickZrusit << Answer::Cancel;
    QTest::newRow("Esc") << Way::Escape << Answer::Cancel;
    QTest::newRow("Enter takes the default") << Way::Enter << Answer::Yes;
    QTest::newRow("closed by the caption bar") << Way::CloseBox << Answer::Cancel;
}

void ResultsLogTest::saveQuestionBox() {
    QFETCH(Way, way);
    QFETCH(Answer, answer);
    const QString question = Question(QString());
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonsLeftToRight;
    QString defaultButton;
    QPoint offCentre;
    // AskSaveChanges() blocks until the box closes, so the box is inspected and answered from the
    // poll. Its properties are only collected here and compared after it has gone.
    OnModal(qApp, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QList<QAbstractButton*> buttons = box->buttons();
        // The order of buttons() need not be the order on screen, so they are sorted by their
        // global x position.
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        for (QAbstractButton* button : buttons)
            buttonsLeftToRight << button->text();
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        // Taken before the box is answered, while it still has its place on the screen.
        offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        switch (way) {
        case Way::ClickAno:
            ButtonWithText(box, QStringLiteral("&Ano"))->click();
            break;
        case Way::ClickNie:
            ButtonWithText(box, QStringLiteral("&Nie"))->click();
            break;
        case Way::ClickZrusit:
            ButtonWithText(box, QStringLiteral("Zrušiť"))->click();
            break;
        case Way::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Way::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Way::CloseBox:
            // Closes the widget as the caption bar does, without touching a button.
            box->close();
            break;
        }
        return true;
    });
    QWidget window;
    zumetra::TQtLogDialogs dialogs(&window);
    QCOMPARE(dialogs.AskSaveChanges(question), answer);
    QCOMPARE(caption, QStringLiteral("Uložiť"));
    QCOMPARE(text, question);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttonsLeftToRight, (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Nie"),
                                              QStringLiteral("Zrušiť")}));
    QCOMPARE(defaultButton, QStringLiteral("&Ano"));
    // Rounding may shift the centre a little: an offset of 2 and -2 sums to 4 and passes, 3 and 2
    // sums to 5 and fails.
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
    // Both rows use the same name, so a file from an earlier run of the test is cleared before the
    // row decides whether one exists.
    QFile::remove(typed + ".txt");
    if (exists)
        QVERIFY(WriteBytes(typed + ".txt", "old"));
    QStringList filters;
    bool askedToOverwrite = false;
    OnModal(qApp, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        filters = dialog->nameFilters();
        // An overwrite question would show up while accept() runs.
        OnModal(dialog, [&, dialog](QWidget* next) {
            // Until a question opens, the active modal widget is the file dialog itself, and the
            // inner poll keeps waiting. The dialog owns that poll, so it ends with the dialog when
            // no question comes.
            if (next == dialog)
                return false;
            askedToOverwrite = true;
            // Closing the unexpected question lets accept() return, so the test fails on the flag
            // and does not hang.
            next->close();
            return true;
        });
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        return true;
    });
    QWidget window;
    zumetra::TQtLogDialogs dialogs(&window);
    // The proposed name is accepted as it stands; the dialog has to add the missing ending.
    QCOMPARE(dialogs.ChooseSaveFile(typed), typed + ".txt");
    QCOMPARE(filters, QStringList{QStringLiteral("Textové súbory (*.txt)")});
    QVERIFY(!askedToOverwrite);
}

void ResultsLogTest::openDialogTakesNameOfMissingFile() {
    // The dialog must return the name of a file that does not exist; the refusal comes later, when
    // the log tries to read it.
    const QString missing = path(QStringLiteral("nový.txt"));
    QStringList filters;
    bool typed = false;
    OnModal(qApp, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        filters = dialog->nameFilters();
        // As the user types it; selectFile() leaves a focused name field alone.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            // The field is found by the object name it has in Qt's own file dialog, so the test
            // depends on that dialog being used and not a native one.
            name->setText(missing);
            typed = true;
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        } else {
            // Without the field the dialog still has to be ended, or ChooseOpenFile() would not
            // return. `typed` stays false and fails the test with a clear message.
            dialog->reject();
        }
        return true;
    });
    QWidget window;
    zumetra::TQtLogDialogs dialogs(&window);
    const QString chosen = dialogs.ChooseOpenFile();
    QVERIFY2(typed, "the dialog has its name field");
    QCOMPARE(chosen, missing);
    QCOMPARE(filters, QStringList{QStringLiteral("Textové súbory (*.txt)")});
}

// Creates the QApplication that the widgets and the clipboard need, then runs the slots.
QTEST_MAIN(ResultsLogTest)
#include "ResultsLogTest.moc"
