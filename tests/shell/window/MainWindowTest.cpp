// SPDX-License-Identifier: MIT
#include "shell/window/MainWindow.h"

#include "app/Application.h"
#include "core/Version.h"
#include "quantities/Quantities.h"
#include "shell/converter/ConverterView.h"
#include "shell/log/ResultsLog.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

using namespace zumetra;

namespace {

// Hands the widget a made-up enter event without moving the pointer. sendEvent returns after the
// event has been handled, so a test can read the status bar on its next line.
void sendEnterEvent(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &event);
}

// A leave event carries no position, so a plain QEvent is enough. It is the counterpart of
// sendEnterEvent and is delivered just as directly.
void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Every entry of a menu as "name|caption|shortcut|status tip", separators included.
QStringList entriesOf(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        // Four fields are joined, so a line has at least three bars: a separator, with neither
        // caption, shortcut nor tip, comes out as "N2|||". PortableText keeps the key names the
        // same on every platform and in every language, as in "Ctrl+O".
        entries << QStringList{action->objectName(), action->text(),
                               action->shortcut().toString(QKeySequence::PortableText),
                               action->statusTip()}
                       .join(u'|');
    }
    return entries;
}

} // namespace

// Qt Test runs the private slots one after another, with init() before and cleanup() after each,
// so every test starts from a newly started window and an empty fake. Slots ending in _data supply
// the rows for the test of the same name, which then runs once per row, each time with its own
// init() and cleanup().
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Stands in for the message boxes: tests put answers in beforehand and read the recorded
    // errors and questions afterwards. The window is given its address, so it is declared before
    // window_ and therefore destroyed after it.
    zumetra::testing::FakeUserMessages messages_;
    std::unique_ptr<MainWindow> window_;

    // Looks a converter's frame up by object name. The frame is named like the view inside it with
    // a "T" in front: "TfrmDlzka" around "frmDlzka". The result is null for an unknown name.
    QMdiSubWindow* subWindow(const char* name) {
        return window_->findChild<QMdiSubWindow*>(QString::fromLatin1(name));
    }
    QString status() { return window_->statusBar()->currentMessage(); }

private slots:
    void init() {
        // Assigned in place, which drops the answers and records of the previous test while the
        // address of the fake stays the same. The previous window is already gone by then, because
        // cleanup() has run.
        messages_ = zumetra::testing::FakeUserMessages();
        window_ = std::make_unique<MainWindow>(nullptr, &messages_);
        QVERIFY(zumetra::testing::startUpWhole(*window_));
    }
    // Destroys the window at the end of each test instead of at the next init(), so it never sees
    // the fake being replaced.
    void cleanup() { window_.reset(); }

    void startState() {
        QCOMPARE(window_->windowTitle(),
                 QStringLiteral(" Zumetra ") + QLatin1String(zumetra::version));
        QCOMPARE(window_->centralWidget()->size(), QSize(727, 345));
        QCOMPARE(window_->statusBar()->height(), 19);
        // Equal minimum and maximum sizes mean that the user cannot resize the window; the missing
        // maximize button checked next closes the other way to do so.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        QVERIFY(length);
        QCOMPARE(window_->workspace()->activeSubWindow(), length);
        // StackingOrder lists the windows from the bottom up, so the last one is in front. This is
        // checked apart from being active, since a window's activation and its place in the stack
        // are two different things.
        QCOMPARE(window_->workspace()->subWindowList(QMdiArea::StackingOrder).last(), length);
        QCOMPARE(length->pos(), QPoint(0, 36));
        QCOMPARE(window_->workspace()->subWindowList().size(), qsizetype(allQuantities().size()));
        // These four have nothing to work on while the log is empty. closingAsksOnlyAfterAChange
        // sees the same four enabled after one computation.
        for (const char* name : {"Save1", "SaveAs1", "PrintSetup1", "Print1"})
            QVERIFY2(!window_->findChild<QAction*>(name)->isEnabled(), name);
        for (const char* name : {"Open1", "Font1", "mnuKoniec"})
            QVERIFY2(window_->findChild<QAction*>(name)->isEnabled(), name);
        QCOMPARE(status(), QString());
    }

    // The windows behind the one in front get their controls only after the first paint, and
    // that moves neither the focus nor the active window; each window is then followed by its
    // own controls in the focus chain, as the workspace needs to give an activated window's
    // focus to its first control.
    void windowsBehindGetTheirControlsAfterTheFirstPaint() {
        // A window of its own, because this test has to look between the return of startUp() and
        // the signal startUpFinished, and the one from init() has already been started.
        MainWindow window(nullptr, &messages_);
        // The spy is set up before startUp(), so the signal cannot be missed however early it
        // comes.
        QSignalSpy finished(&window, &MainWindow::startUpFinished);
        window.startUp();
        // The test has processed no events since startUp() returned, so this sees the state before
        // the remaining controls are made: the length window alone has them.
        for (ConverterView* view : window.findChildren<ConverterView*>())
            QCOMPARE(view->hasControls(), view->objectName() == QStringLiteral("frmDlzka"));
        // From here on only the window in front is activated and only its first stop focused.
        QSignalSpy activated(window.workspace(), &QMdiArea::subWindowActivated);
        // focusChanged passes the old widget and then the new one, so argument 1 below is the
        // widget that received the focus.
        QSignalSpy focusMoved(qApp, &QApplication::focusChanged);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The signal may already have come while the line above waited for activation. The count
        // is tested first because wait() looks for a further emission and would then time out and
        // fail.
        QVERIFY(finished.count() == 1 || finished.wait());
        // Leaves the event loop some more time, so that an activation or focus change arriving
        // just after the signal is also caught by the two spies.
        QTest::qWait(50);
        // Checks what was activated, not that something was: with no emission the loop passes. The
        // focus check after the loops is the one that demands a result.
        for (const QList<QVariant>& signal : activated)
            QCOMPARE(signal.at(0).value<QMdiSubWindow*>()->objectName(),
                     QStringLiteral("TfrmDlzka"));
        for (const QList<QVariant>& signal : focusMoved)
            QCOMPARE(signal.at(1).value<QWidget*>()->objectName(), QStringLiteral("rbMM1"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rbMM1"));
        for (ConverterView* view : window.findChildren<ConverterView*>())
            QVERIFY2(view->hasControls(), qPrintable(view->objectName()));

        // One Ctrl+F6 per converter window. After each step the focus must lie inside the window
        // just activated, which fails if a window's controls are not next to it in the focus
        // chain.
        for (std::size_t i = 0; i < allQuantities().size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
            QMdiSubWindow* active = window.workspace()->activeSubWindow();
            QVERIFY2(active->widget()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(active->objectName()));
        }
        // Shift+Tab from the log reaches the end of the chain: the last window's last control.
        window.logEditor()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.logEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btVypocetD"));
    }

    // Every converter window is framed around its whole view and captioned with its quantity.
    void convertersCarryTheirCaptions() {
        for (const QuantityTable* table : allQuantities()) {
            const QString name = QStringLiteral("Tfrm") + QString::fromUtf8(table->windowName);
            QMdiSubWindow* window = window_->findChild<QMdiSubWindow*>(name);
            QVERIFY2(window != nullptr, qPrintable(name));
            QCOMPARE(window->windowTitle(), QString::fromUtf8(table->caption));
            QCOMPARE(window->widget()->windowTitle(), QString::fromUtf8(table->caption));
            // Containing the view's geometry shows that nothing is cut off by the frame; the equal
            // sizes checked next show that no gap is left around it either.
            QVERIFY(window->contentsRect().contains(window->widget()->geometry()));
            QCOMPARE(window->contentsRect().size(), window->widget()->size());
        }
    }

    // The row and the "Okno" menu follow one order, and each control reaches its own window.
    void everyButtonAndEntryBringsItsOwnWindow() {
        const QList<QAction*> entries = window_->findChild<QMenu*>("mnuOkno")->actions();
        const auto quantities = quantitiesInButtonOrder();
        QCOMPARE(entries.size(), qsizetype(quantities.size()));
        // Starts below zero so that a first button at x = 0 still passes. Each button must then
        // stand strictly to the right of the one before it, which makes the order on screen the
        // order of the list.
        int left = -1;
        for (std::size_t i = 0; i < quantities.size(); ++i) {
            const QuantityTable& table = *quantities[i];
            auto* button = window_->findChild<QToolButton*>(QStringLiteral("bbtn") +
                                                            QString::fromUtf8(table.suffix));
            QVERIFY(button != nullptr);
            QVERIFY(button->x() > left);
            left = button->x();
            QCOMPARE(entries[qsizetype(i)]->text(), QString::fromUtf8(table.menuCaption));
            // The joined string is a temporary that lives until the end of the whole statement, so
            // the pointer from c_str() stays valid during the call.
            QMdiSubWindow* own = subWindow(("Tfrm" + std::string(table.windowName)).c_str());
            QVERIFY(own != nullptr);
            // No window is active before the click, and again before the menu entry is triggered.
            // Otherwise the second check would pass merely because the button had already
            // activated the same window.
            window_->workspace()->setActiveSubWindow(nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(window_->workspace()->activeSubWindow(), own);
            window_->workspace()->setActiveSubWindow(nullptr);
            entries[qsizetype(i)]->trigger();
            QCOMPARE(window_->workspace()->activeSubWindow(), own);
        }
    }

    void converterComesBackWithItsState_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("picture button") << false;
        QTest::newRow("Okno entry") << true;
    }
    void converterComesBackWithItsState() {
        QFETCH(bool, byMenu);
        QMdiSubWindow* pressure = subWindow("TfrmTlak");
        auto* input = pressure->findChild<QLineEdit*>("txtVstupTL");
        // QTest delivers keys and clicks to the given widget itself, so the pressure window can be
        // used here although it stands behind the length window.
        QTest::keyClicks(input, "1");
        QTest::mouseClick(pressure->findChild<QPushButton*>("btVypocetTL"), Qt::LeftButton);
        // Moved away from its place so that the later check of (0, 36) proves that bringing the
        // window back also puts it back, while its input and result are kept.
        pressure->move(200, 120);
        window_->workspace()->setActiveSubWindow(subWindow("TfrmDlzka"));
        if (byMenu)
            window_->findChild<QAction*>("mnuTlak")->trigger();
        else
            QTest::mouseClick(window_->findChild<QToolButton*>("bbtnTL"), Qt::LeftButton);
        QCOMPARE(pressure->pos(), QPoint(0, 36));
        QCOMPARE(window_->workspace()->activeSubWindow(), pressure);
        QCOMPARE(input->text(), QStringLiteral("1"));
        QCOMPARE(pressure->findChild<QLabel*>("lblTL")->text(), QStringLiteral("1.033223"));
    }

    void pressureHints() {
        auto* button = window_->findChild<QToolButton*>("bbtnTL");
        QCOMPARE(button->toolTip(), QStringLiteral(" Tlak "));
        sendEnterEvent(button);
        QCOMPARE(status(), QStringLiteral(" Prepočet tlakových mier, resp. mechanického napätia"));
        // status() still shows the hint from the enter event above, so this compares the menu
        // entry's tip with the button's: both ways to the window explain it in the same words.
        QCOMPARE(window_->findChild<QAction*>("mnuTlak")->statusTip(), status());
        QCOMPARE(window_->findChild<QAction*>("mnuTlak")->text(), QStringLiteral("Tla&k"));
    }

    void statusShowsNearestEnclosingHint() {
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        auto* radio = length->findChild<QRadioButton*>("rbKM1");
        sendEnterEvent(radio);
        QCOMPARE(status(), QStringLiteral(" kilometer [km] - násobná jednotka dĺžky (SI)"));
        leave(radio); // back onto the group box, which has no hint, nor has the window
        QCOMPARE(status(), QString());
        sendEnterEvent(window_->logEditor());
        QCOMPARE(status(), QStringLiteral(" Doterajšie výsledky výpočtov"));
        // The log's viewport is a child without a hint of its own.
        sendEnterEvent(window_->logEditor()->viewport());
        QCOMPARE(status(), QStringLiteral(" Doterajšie výsledky výpočtov"));
        // The workspace has no hint, so entering it must clear the text left by the log, not leave
        // it standing.
        sendEnterEvent(window_->workspace()->viewport());
        QCOMPARE(status(), QString());
        // The unit's hint appears in the status bar alone; no tooltip pops up over the radio
        // button.
        QVERIFY(radio->toolTip().isEmpty());
    }

    void helpMenuShowsEachDialogOnce_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("help") << "mnuPomoc2"
                              << "frmPomoc";
        QTest::newRow("about") << "mnuOPrograme"
                               << "frmAbout";
        QTest::newRow("licence") << "mnuLicencia"
                                 << "frmLicencia";
    }
    void helpMenuShowsEachDialogOnce() {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        // Made when first asked for, not at start.
        QCOMPARE(window_->findChild<QWidget*>(dialog), nullptr);
        // Both calls return while the dialog is still open, so it does not block the program. The
        // second call must reuse the first one's dialog: the count at the end covers hidden
        // children as well and would find a second one.
        window_->findChild<QAction*>(entry)->trigger();
        window_->findChild<QAction*>(entry)->trigger();
        QWidget* shown = window_->findChild<QWidget*>(dialog);
        QVERIFY(shown != nullptr);
        QVERIFY(shown->isVisible());
        // The dialog is a child of the main window, which is how findChild reaches it, and yet a
        // top-level window of its own.
        QVERIFY(shown->isWindow());
        QCOMPARE(window_->findChildren<QWidget*>(dialog).size(), 1);
    }

    void convertersCannotBeClosed() {
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        // close() returns false when the window refuses. The test goes on to the other ways of
        // closing: the title bar button, the system menu, Ctrl+F4 and the workspace's
        // closeAllSubWindows().
        QVERIFY(!length->close());
        QVERIFY(length->isVisible());
        QVERIFY(!(length->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(length->systemMenu() == nullptr);
        QTest::keyClick(length, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(window_->workspace()->subWindowList().size(), qsizetype(allQuantities().size()));
        window_->workspace()->closeAllSubWindows();
        QCOMPARE(window_->workspace()->subWindowList().size(), qsizetype(allQuantities().size()));
    }

    void ctrlF6CyclesConverters() {
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QMdiSubWindow* first = window_->workspace()->activeSubWindow();
        // Ctrl+F6 moves to another converter window, and with Shift added it goes one step back,
        // so the pair must end at the starting window.
        QTest::keyClick(window_.get(), Qt::Key_F6, Qt::ControlModifier);
        QMdiSubWindow* second = window_->workspace()->activeSubWindow();
        QVERIFY(second != first);
        QTest::keyClick(window_.get(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window_->workspace()->activeSubWindow(), first);
    }

    void f10OpensTheMenus() {
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_F10);
        auto* file = window_->findChild<QMenu*>("mnuSubor");
        QCOMPARE(window_->menuBar()->activeAction(), file->menuAction());
        // Polls instead of checking once, because the menu may appear only after further events
        // have been processed.
        QTRY_VERIFY(file->isVisible());
        file->close();
    }

    void disabledMenuEntryShowsItsHint_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("Down from the menu's title") << true;
        QTest::newRow("mouse over the entry") << false;
    }
    // At start Save1 is disabled, yet highlighting it explains it as every entry does.
    void disabledMenuEntryShowsItsHint() {
        QFETCH(bool, byKeyboard);
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* file = window_->findChild<QMenu*>("mnuSubor");
        auto* save = window_->findChild<QAction*>("Save1");
        QVERIFY(!save->isEnabled());
        QTest::keyClick(window_.get(), Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        // By keyboard, the first Down lands on Open1 and the second on Save1, so the disabled
        // entry is not skipped. By mouse, the pointer goes straight to the middle of the entry.
        if (byKeyboard) {
            QTest::keyClick(file, Qt::Key_Down);
            QCOMPARE(file->activeAction(), window_->findChild<QAction*>("Open1"));
            QTest::keyClick(file, Qt::Key_Down);
        } else {
            QTest::mouseMove(file, file->actionGeometry(save).center());
        }
        QCOMPARE(file->activeAction(), save);
        QCOMPARE(status(), QStringLiteral(" Uložiť výsledky výpočtov do súboru"));
        // Enter on a disabled entry runs nothing and leaves the menu open.
        QTest::keyClick(file, Qt::Key_Return);
        QVERIFY(file->isVisible());
        QVERIFY(messages_.errors.isEmpty());
        file->close();
    }

    void overflowIsReportedAndProgramGoesOn() {
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        // 1e400 is beyond the largest double, about 1.8e308. The computation must report one error
        // and add no line to the log.
        QTest::keyClicks(length->findChild<QLineEdit*>("txtVstupD"), "1e400");
        QTest::mouseClick(length->findChild<QPushButton*>("btVypocetD"), Qt::LeftButton);
        QCOMPARE(messages_.errors, QStringList{QStringLiteral("Floating point overflow")});
        QCOMPARE(window_->logEditor()->toPlainText(), QString());
        auto* input = length->findChild<QLineEdit*>("txtVstupD");
        // setText replaces the whole input; typing the 1 would have added it to the text already
        // there.
        input->setText("1");
        QTest::mouseClick(length->findChild<QPushButton*>("btVypocetD"), Qt::LeftButton);
        QCOMPARE(window_->logEditor()->toPlainText(),
                 QStringLiteral("1  milimeter = 0.03937 palec\n"));
        QCOMPARE(messages_.errors.size(), 1);
    }

    // Without messages of its own the window and its converter windows show the real boxes.
    void realBoxesWhenNoMessagesAreGiven() {
        // Built without the fake. messages_ still belongs to the window from init(), so its empty
        // error list at the end shows that this window did not report there.
        MainWindow real;
        QVERIFY(zumetra::testing::startUpWhole(real));
        QMdiSubWindow* length = real.findChild<QMdiSubWindow*>("TfrmDlzka");
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        // Has to be in place before the click, because the modal box holds up mouseClick until it
        // is accepted. What it shows is copied out while it is open, for the comparisons after the
        // click.
        auto watch = zumetra::testing::whenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            parent = box->parentWidget();
            box->accept();
        });
        QTest::keyClicks(length->findChild<QLineEdit*>("txtVstupD"), "1e400");
        QTest::mouseClick(length->findChild<QPushButton*>("btVypocetD"), Qt::LeftButton);
        // The box ends the message with a full stop; the fake records the same error without one,
        // as overflowIsReportedAndProgramGoesOn shows.
        QCOMPARE(text, QStringLiteral("Floating point overflow."));
        QCOMPARE(caption, QStringLiteral(" Zumetra ") + QLatin1String(zumetra::version));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(parent, &real);
        QVERIFY(messages_.errors.isEmpty());
    }

    void menusAsDesigned() {
        QStringList titles;
        for (const QAction* title : window_->menuBar()->actions())
            titles << title->menu()->objectName() + u'|' + title->text();
        QCOMPARE(titles, (QStringList{"mnuSubor|&Súbor", "mnuOkno|&Okno", "mnuPomoc|&Pomoc"}));
        // The lists are compared item by item, so a changed order fails as well as a changed text.
        // An entry without a shortcut has two bars side by side, and the space after the last bar
        // belongs to the tip.
        QCOMPARE(entriesOf(window_->findChild<QMenu*>("mnuSubor")),
                 (QStringList{
                     "Open1|&Otvoriť ...|Ctrl+O| Otvoriť súbor s výsledkami výpočtov",
                     "Save1|&Uložiť výsledky|Ctrl+S| Uložiť výsledky výpočtov do súboru",
                     "SaveAs1|Uložiť a&ko ...|Ctrl+K| Uložiť výsledky výpočtov do súboru pod iným "
                     "názvom",
                     "N2|||",
                     "Font1|Nastaviť &písmo ...|| Nastaviť font písma vo výsledkoch výpočtov",
                     "PrintSetup1|&Nastaviť tlač ...|| Nastaviť tlač výsledkov výpočtov",
                     "Print1|&Tlač výsledkov|Ctrl+P| Tlač výsledkov výpočtov",
                     "N3|||",
                     "mnuKoniec|&Koniec|Ctrl+Q| Ukončiť program",
                 }));
        QCOMPARE(entriesOf(window_->findChild<QMenu*>("mnuPomoc")),
                 (QStringList{
                     "mnuPomoc2|&Pomoc|F1| Otvoriť okno s pomocou uživateľovi",
                     "mnuOPrograme|&O programe ...|| Stručné informácie o tomto programe",
                     "mnuLicencia|&Licencia|| Licencia k používaniu programu",
                 }));
    }

    void fileEntriesReachTheirHandlers_data() {
        QTest::addColumn<QString>("entry");
        // The file dialog the fake was asked for, or the class of the modal dialog shown.
        QTest::addColumn<QString>("shown");
        QTest::newRow("Open1") << "Open1"
                               << "open dialog";
        // A log without a name is saved as.
        QTest::newRow("Save1") << "Save1"
                               << "save dialog";
        QTest::newRow("SaveAs1") << "SaveAs1"
                                 << "save dialog";
        QTest::newRow("Font1") << "Font1"
                               << "QFontDialog";
        QTest::newRow("PrintSetup1") << "PrintSetup1"
                                     << "zumetra::PrinterSetupDialog";
        QTest::newRow("Print1") << "Print1"
                                << "QPrintDialog";
    }
    void fileEntriesReachTheirHandlers() {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        // A computation first, because saving and printing are disabled while the log is empty,
        // and trigger() on a disabled action does nothing.
        QTest::keyClicks(length->findChild<QLineEdit*>("txtVstupD"), "1");
        QTest::mouseClick(length->findChild<QPushButton*>("btVypocetD"), Qt::LeftButton);
        // Open asks about the changed log first.
        messages_.answers = {UserMessages::Answer::No};
        // Stays empty if the entry shows nothing, which then fails the comparison at the end.
        QString seen;
        // Real dialogs, such as those for font and printing, block trigger() until they are
        // closed, so the watcher notes the class name and rejects them. The open and save dialogs
        // go through the fake and are recognised from its records.
        auto watch = zumetra::testing::whenModal<QDialog>([&](QDialog* dialog) {
            seen = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        window_->findChild<QAction*>(entry)->trigger();
        if (messages_.openDialogs > 0)
            seen = QStringLiteral("open dialog");
        if (!messages_.proposedNames.isEmpty())
            seen = QStringLiteral("save dialog");
        QCOMPARE(seen, shown);
    }

    void closingAsksOnlyAfterAChange() {
        QVERIFY(window_->close());
        QVERIFY(messages_.questions.isEmpty());
        // The successful close above has hidden the window, but the object lives on and can be
        // shown again for the second half.
        window_->show();
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        QTest::keyClicks(length->findChild<QLineEdit*>("txtVstupD"), "1");
        QTest::mouseClick(length->findChild<QPushButton*>("btVypocetD"), Qt::LeftButton);
        for (const char* name : {"Save1", "SaveAs1", "PrintSetup1", "Print1"})
            QVERIFY2(window_->findChild<QAction*>(name)->isEnabled(), name);
        // Used in this order: Cancel keeps the window open on the first attempt, through the menu
        // entry, and No lets it close without saving on the second, through Ctrl+Q.
        messages_.answers = {UserMessages::Answer::Cancel, UserMessages::Answer::No};
        window_->findChild<QAction*>("mnuKoniec")->trigger();
        QVERIFY(window_->isVisible());
        QCOMPARE(messages_.questions,
                 QStringList{"Aktuálny dokument  bol zmenený. Chcete uložiť tieto zmeny?"});
        // The shortcut is sent to the window as a key press, so the window has to be active again
        // for it to take effect.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window_->isVisible());
        QCOMPARE(messages_.questions.size(), 2);
    }

    void computesAppendAtTheEndOfTheLog() {
        QMdiSubWindow* length = subWindow("TfrmDlzka");
        // setPlainText leaves the cursor at the start of the text, so a line inserted at the
        // cursor would come before "abc". As "abc" has no line end, the first result follows it
        // directly: the newline is written after a result, not before it.
        window_->logEditor()->setPlainText(QStringLiteral("abc"));
        QTest::keyClicks(length->findChild<QLineEdit*>("txtVstupD"), "1");
        auto* compute = length->findChild<QPushButton*>("btVypocetD");
        QTest::mouseClick(compute, Qt::LeftButton);
        QTest::mouseClick(compute, Qt::LeftButton);
        QCOMPARE(window_->logEditor()->toPlainText(),
                 QStringLiteral("abc1  milimeter = 0.03937 palec\n1  milimeter = 0.03937 palec\n"));
    }
};

// The application object must exist before any widget is made, and being declared first it also
// outlives the test object. qExec returns 0 when every test has passed, which becomes the exit
// code.
int main(int argc, char** argv) {
    Application app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
