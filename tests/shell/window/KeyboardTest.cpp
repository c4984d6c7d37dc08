// SPDX-License-Identifier: MIT
// The converter windows used from the keyboard alone, inside the real main window: Tab between
// the four stops of a window, arrow keys inside a unit group, Space on the compute button.
#include "app/Application.h"
#include "core/ConverterState.h"
#include "quantities/Quantities.h"
#include "shell/converter/ConverterView.h"
#include "shell/log/ResultsLog.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace zumetra;
using zumetra::testing::FakeUserMessages;
using zumetra::testing::namedChild;

namespace {

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("(no focus)") : focus->objectName();
}

// Keys go where a keyboard sends them: to the focus widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// Presses `key` until the focus stops moving; the focused controls in order, each marked if
// the arrow left it unchecked.
QStringList walk(Qt::Key key) {
    QStringList visited{focusName()};
    for (int i = 0; i < 40; ++i) {
        press(key);
        QString name = focusName();
        const auto* radio = qobject_cast<const QRadioButton*>(QApplication::focusWidget());
        if (radio != nullptr && !radio->isChecked())
            name += QStringLiteral(" (unchecked)");
        if (name == visited.last())
            break;
        visited << name;
    }
    return visited;
}

// Everything a selection shows: each radio button's checked and enabled state and the labels.
QStringList snapshot(const QWidget* view) {
    QStringList state;
    for (const QRadioButton* button : view->findChildren<QRadioButton*>()) {
        state << QStringLiteral("%1 %2 %3")
                     .arg(button->objectName(),
                          button->isChecked() ? QStringLiteral("checked") : QStringLiteral("-"),
                          button->isEnabled() ? QStringLiteral("enabled")
                                              : QStringLiteral("disabled"));
    }
    for (const QLabel* label : view->findChildren<QLabel*>())
        state << label->objectName() + QStringLiteral(" = ") + label->text();
    return state;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private:
    FakeUserMessages messages_;
    std::unique_ptr<MainWindow> window_;

    // The converter window of `suffix`, in front, as its picture button leaves it.
    ConverterView* showConverter(const QString& suffix) {
        for (ConverterView* view : window_->findChildren<ConverterView*>()) {
            if (QString::fromUtf8(view->model().table().suffix.data(),
                                  static_cast<qsizetype>(view->model().table().suffix.size())) ==
                suffix) {
                window_->bringConverterToFront(view);
                return view;
            }
        }
        qFatal("no converter window %s", qPrintable(suffix));
    }

    // Clicks into the input and tabs forward into unit group 1 or 2.
    static void focusGroup(ConverterView* view, const QString& suffix, int group) {
        QTest::mouseClick(namedChild<QLineEdit>(view, QStringLiteral("txtVstup") + suffix),
                          Qt::LeftButton);
        for (int i = 0; i < (group == 1 ? 2 : 3); ++i)
            press(Qt::Key_Tab);
    }

private slots:
    void init() {
        messages_ = FakeUserMessages();
        window_ = std::make_unique<MainWindow>(nullptr, &messages_);
        window_->startUp();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void tabVisitsGroupsInputAndButton_data();
    void tabVisitsGroupsInputAndButton();
    void arrowsWalkGroupInKeyboardOrder_data();
    void arrowsWalkGroupInKeyboardOrder();
    void arrowSelectsAsAClickDoes_data();
    void arrowSelectsAsAClickDoes();
    void conversionByKeyboardAlone();
    void tabLeavesTheLog_data();
    void tabLeavesTheLog();
    void paneKeysMoveBetweenWindowAndLog_data();
    void paneKeysMoveBetweenWindowAndLog();
};

void KeyboardTest::tabVisitsGroupsInputAndButton_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("fromButton");
    QTest::addColumn<QString>("toButton");
    const QStringList none;
    // Every window in its designed state: the initial from-unit and its default target.
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        const ConverterState designed(*table);
        const QString from = QString::fromUtf8(table->fromUnits[designed.checkedFrom()].key);
        const QString to = QString::fromUtf8(table->toUnits[designed.checkedTarget()].key);
        const bool digits = table->groupDigits;
        QTest::newRow(table->windowName.data())
            << QString::fromUtf8(table->suffix) << none
            << QStringLiteral("rb") + from + (digits ? QStringLiteral("1") : QString())
            << QStringLiteral("rb") + to + (digits ? QStringLiteral("2") : QString());
    }
    QTest::newRow("volume after a from-unit's default target")
        << "O" << QStringList{"rbDMk1"} << "rbDMk1"
        << "rbAngGalon2";
    QTest::newRow("length after the focused target was disabled")
        << "D" << QStringList{"rbKM1", "rbNMila2", "rbMM1"} << "rbMM1"
        << "rbPalec2";
}

// A group is one Tab stop, entered at its checked button; Tab stays inside the window.
void KeyboardTest::tabVisitsGroupsInputAndButton() {
    QFETCH(QString, suffix);
    QFETCH(QStringList, clicks);
    QFETCH(QString, fromButton);
    QFETCH(QString, toButton);
    ConverterView* view = showConverter(suffix);
    for (const QString& name : clicks)
        QTest::mouseClick(namedChild<QRadioButton>(view, name), Qt::LeftButton);
    const QString input = QStringLiteral("txtVstup") + suffix;
    const QString compute = QStringLiteral("btVypocet") + suffix;
    QTest::mouseClick(namedChild<QLineEdit>(view, input), Qt::LeftButton);
    QCOMPARE(focusName(), input);

    QStringList forward;
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Tab);
        forward << focusName();
    }
    QCOMPARE(forward, (QStringList{compute, fromButton, toButton, input, compute, fromButton,
                                   toButton, input}));
    QStringList backward;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << focusName();
    }
    QCOMPARE(backward, (QStringList{toButton, fromButton, compute, input}));
}

void KeyboardTest::arrowsWalkGroupInKeyboardOrder_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("length from group, screen order")
        << "D" << QStringList{} << 1
        << QStringList{"rbMM1",    "rbCM1",   "rbM1",    "rbKM1",   "rbPalec1",
                       "rbStopa1", "rbYard1", "rbMila1", "rbNMila1"};
    QTest::newRow("length targets of milimeter")
        << "D" << QStringList{} << 2 << QStringList{"rbPalec2", "rbStopa2", "rbYard2"};
    QTest::newRow("length targets of palec, disabled ones skipped")
        << "D" << QStringList{"rbPalec1"} << 2
        << QStringList{"rbMM2", "rbCM2", "rbM2", "rbStopa2", "rbYard2"};
    QTest::newRow("volume from group, screen order")
        << "O" << QStringList{} << 1
        << QStringList{"rbMMk1",     "rbCMk1",       "rbDMk1",      "rbMk1",
                       "rbKMk1",     "rbPaleck1",    "rbStopak1",   "rbYardk1",
                       "rbMilak1",   "rbAngGalon1",  "rbAmGalon1",  "rbAngPinta1",
                       "rbAmPinta1", "rbAngKvarta1", "rbAmKvarta1", "rbBPetrol1"};
    QTest::newRow("volume targets of palec kubicky, yard kubicky last")
        << "O" << QStringList{"rbPaleck1"} << 2
        << QStringList{"rbMMk2",      "rbCMk2",     "rbDMk2",      "rbMk2",      "rbStopak2",
                       "rbAngGalon2", "rbAmGalon2", "rbAngPinta2", "rbAmPinta2", "rbAngKvarta2",
                       "rbAmKvarta2", "rbBPetrol2", "rbYardk2"};
}

// Down walks a group to its end and Up walks back, checking each button it reaches.
void KeyboardTest::arrowsWalkGroupInKeyboardOrder() {
    QFETCH(QString, suffix);
    QFETCH(QStringList, clicks);
    QFETCH(int, group);
    QFETCH(QStringList, order);
    ConverterView* view = showConverter(suffix);
    for (const QString& name : clicks)
        QTest::mouseClick(namedChild<QRadioButton>(view, name), Qt::LeftButton);
    focusGroup(view, suffix, group);
    QCOMPARE(QApplication::focusWidget()->parentWidget()->objectName(),
             QStringLiteral("gb%1%2").arg(suffix).arg(group));

    QCOMPARE(walk(Qt::Key_Up).last(), order.first());
    QCOMPARE(walk(Qt::Key_Down), order);
    std::reverse(order.begin(), order.end());
    QCOMPARE(walk(Qt::Key_Up), order);
}

void KeyboardTest::arrowSelectsAsAClickDoes_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("fromLabel");
    QTest::addColumn<QString>("targetLabel");
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    QTest::newRow("length Down from milimeter checks centimeter")
        << "D" << QStringList{} << 1 << QList<int>{down} << "rbCM1"
        << "centimeter"
        << "palec";
    QTest::newRow("length two Downs reach meter, whose default is yard")
        << "D" << QStringList{} << 1 << QList<int>{down, down} << "rbM1"
        << "meter"
        << "yard";
    QTest::newRow("length Right moves as Down")
        << "D" << QStringList{} << 1 << QList<int>{int(Qt::Key_Right)} << "rbCM1"
        << "centimeter"
        << "palec";
    QTest::newRow("length Up on the first unit changes nothing")
        << "D" << QStringList{} << 1 << QList<int>{up} << "rbMM1"
        << "milimeter"
        << "palec";
    QTest::newRow("length target Down skips disabled kilometer and palec")
        << "D" << QStringList{"rbPalec1"} << 2 << QList<int>{down, down, down} << "rbStopa2"
        << "palec"
        << "stopa";
    QTest::newRow("length target Up skips them back to meter")
        << "D" << QStringList{"rbPalec1", "rbStopa2"} << 2 << QList<int>{up} << "rbM2"
        << "palec"
        << "meter";
    QTest::newRow("volume default litre keeps its short text")
        << "O" << QStringList{"rbAngKvarta1"} << 1 << QList<int>{down} << "rbAmKvarta1"
        << "americká kvarta"
        << "decimeter kubický";
    QTest::newRow("volume target Up from galon skips yard kubicky")
        << "O" << QStringList{"rbDMk1"} << 2 << QList<int>{up} << "rbStopak2"
        << "decimeter kubický (liter)"
        << "stopa kubická";
    QTest::newRow("volume target Down from barel reaches yard kubicky")
        << "O" << QStringList{"rbDMk1", "rbBPetrol2"} << 2 << QList<int>{down} << "rbYardk2"
        << "decimeter kubický (liter)"
        << "yard kubický";
    QTest::newRow("volume target Down on yard kubicky changes nothing")
        << "O" << QStringList{"rbDMk1", "rbYardk2"} << 2 << QList<int>{down} << "rbYardk2"
        << "decimeter kubický (liter)"
        << "yard kubický";
    QTest::newRow("volume target Left from yard kubicky goes back to barel")
        << "O" << QStringList{"rbDMk1", "rbYardk2"} << 2 << QList<int>{int(Qt::Key_Left)}
        << "rbBPetrol2"
        << "decimeter kubický (liter)"
        << "barel petrol";
}

// The keyboard's selection leaves the window exactly as clicking the same button does.
void KeyboardTest::arrowSelectsAsAClickDoes() {
    QFETCH(QString, suffix);
    QFETCH(QStringList, clicks);
    QFETCH(int, group);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    QFETCH(QString, fromLabel);
    QFETCH(QString, targetLabel);
    ConverterView* view = showConverter(suffix);
    for (const QString& name : clicks)
        QTest::mouseClick(namedChild<QRadioButton>(view, name), Qt::LeftButton);
    focusGroup(view, suffix, group);
    for (const int key : keys)
        press(static_cast<Qt::Key>(key));

    QCOMPARE(focusName(), selected);
    QVERIFY(namedChild<QRadioButton>(view, selected)->isChecked());
    QCOMPARE(namedChild<QLabel>(view, QStringLiteral("lbl%1%2").arg(suffix, "1"))->text(),
             fromLabel);
    QCOMPARE(namedChild<QLabel>(view, QStringLiteral("lbl%1%2").arg(suffix, "2"))->text(),
             targetLabel);
    const QStringList byKeyboard = snapshot(view);

    ConverterView clicked(view->model().table(), messages_);
    clicked.placeInWorkspace();
    clicked.show();
    for (const QString& name : clicks)
        QTest::mouseClick(namedChild<QRadioButton>(&clicked, name), Qt::LeftButton);
    auto* button = namedChild<QRadioButton>(&clicked, selected);
    if (!button->isChecked())
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(byKeyboard, snapshot(&clicked));
}

// Units, input and compute without the mouse and without a shortcut; Enter does not compute.
void KeyboardTest::conversionByKeyboardAlone() {
    ConverterView* view = showConverter(QStringLiteral("D"));
    QSignalSpy appended(view, &ConverterView::lineComputed);
    focusGroup(view, QStringLiteral("D"), 1);
    QCOMPARE(focusName(), QStringLiteral("rbMM1"));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("rbKM1"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("rbMila2"));
    press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("rbNMila2"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("txtVstupD"));
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("1"));
    press(Qt::Key_Return);
    QCOMPARE(appended.count(), 0);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("btVypocetD"));
    QVERIFY(namedChild<QPushButton>(view, QStringLiteral("btVypocetD"))->shortcut().isEmpty());
    press(Qt::Key_Space);

    QCOMPARE(namedChild<QLabel>(view, QStringLiteral("lblD"))->text(), QStringLiteral("0.53996"));
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.at(0).at(0).toString(),
             QStringLiteral("1  kilometer = 0.53996 námorná míla"));
    QCOMPARE(focusName(), QStringLiteral("btVypocetD"));
}

void KeyboardTest::tabLeavesTheLog_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty log at start") << ""
                                        << "";
    QTest::newRow("log with a computed line") << "1"
                                              << "1  milimeter = 0.03937 palec\n";
}

// The log is one stop in the tab order: Tab moves on to the first picture button and types
// nothing into the log.
void KeyboardTest::tabLeavesTheLog() {
    QFETCH(QString, input);
    QFETCH(QString, text);
    ConverterView* view = showConverter(QStringLiteral("D"));
    if (!input.isEmpty()) {
        QTest::keyClicks(namedChild<QLineEdit>(view, QStringLiteral("txtVstupD")), input);
        QTest::mouseClick(namedChild<QPushButton>(view, QStringLiteral("btVypocetD")),
                          Qt::LeftButton);
    }
    QPlainTextEdit* log = window_->logEditor();
    const bool modified = window_->resultsLog()->logModified();
    QTest::mouseClick(log->viewport(), Qt::LeftButton);
    QCOMPARE(focusName(), QStringLiteral("Memo1"));
    log->moveCursor(QTextCursor::End);

    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("bbtnD"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("Memo1"));
    QCOMPARE(log->toPlainText(), text);
    QCOMPARE(window_->resultsLog()->logModified(), modified);
    QCOMPARE(window_->findChild<QAction*>(QStringLiteral("Save1"))->isEnabled(), modified);
}

void KeyboardTest::paneKeysMoveBetweenWindowAndLog_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const QString& suffix : {QStringLiteral("D"), QStringLiteral("RO")}) {
        QTest::newRow(qPrintable(suffix + QStringLiteral(" F6")))
            << suffix << Qt::KeyboardModifiers();
        QTest::newRow(qPrintable(suffix + QStringLiteral(" Shift+F6")))
            << suffix << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
}

// F6 and Shift+F6 go from the window in front to the log and back to where the focus was in
// that window; Ctrl+F6 still walks the windows, even from the log.
void KeyboardTest::paneKeysMoveBetweenWindowAndLog() {
    QFETCH(QString, suffix);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ConverterView* view = showConverter(suffix);
    focusGroup(view, suffix, 2);
    const QString target = focusName();
    QVERIFY(target.startsWith(QStringLiteral("rb")));

    press(Qt::Key_F6, modifiers);
    QCOMPARE(focusName(), QStringLiteral("Memo1"));
    press(Qt::Key_F6, modifiers);
    QCOMPARE(focusName(), target);
    QCOMPARE(window_->workspace()->activeSubWindow()->widget(), view);

    press(Qt::Key_F6, modifiers);
    press(Qt::Key_F6, Qt::ControlModifier);
    QWidget* next = window_->workspace()->currentSubWindow()->widget();
    QVERIFY(next != view);
    QVERIFY(next->isAncestorOf(QApplication::focusWidget()));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KeyboardTest.moc"
