// SPDX-License-Identifier: MIT
// The converter windows used from the keyboard alone, inside the real main window: Tab between
// the four stops of a window, arrow keys inside a unit group, Space on the compute button.
#include "app/Application.h"
#include "core/ConverterState.h"
#include "quantities/Quantities.h"
#include "shell/converter/ConverterView.h"
#include "shell/log/ResultsLog.h"
#include "shell/window/MainWindow.h"
#include "support/ConversionFacts.h"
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
#include <iterator>
#include <memory>
#include <span>
#include <string_view>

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

// Presses Down or Up until the focus has moved `steps` places along its group's keyboard order.
void walkBy(qsizetype steps) {
    for (qsizetype i = 0; i < std::abs(steps); ++i)
        press(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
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

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "rbMM1": the radio button of `unit` in group 1 (from) or 2 (to).
QString buttonName(const QuantityTable& table, const UnitEntry& unit, int group) {
    return QStringLiteral("rb") + utf8(unit.key) +
           (table.groupDigits ? QString::number(group) : QString());
}

// A window's model as its creation handler and then a click on from-unit `from` leave it.
ConverterState modelAfterFrom(const QuantityTable& table, std::size_t from) {
    ConverterState model(table);
    model.initTargets();
    model.selectFrom(from);
    return model;
}

std::size_t designedFrom(const QuantityTable& table) {
    return ConverterState(table).checkedFrom();
}

// The buttons of a group that the model leaves enabled, in keyboard order: the table's order,
// which is the order on screen, with its `toTabLast` target last.
QStringList keyboardOrder(const ConverterState& model, int group) {
    const QuantityTable& table = model.table();
    const std::span<const UnitEntry> units = group == 1 ? table.fromUnits : table.toUnits;
    QStringList names;
    QString last;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (group == 2 && !model.targetEnabled(i))
            continue;
        const QString name = buttonName(table, units[i], group);
        if (group == 2 && units[i].key == table.toTabLast)
            last = name;
        else
            names << name;
    }
    if (!last.isEmpty())
        names << last;
    return names;
}

// Where, among the enabled targets in keyboard order, the next one is not the next button on
// screen (a disabled target or the one that comes last lies between); -1 if nowhere.
qsizetype firstJump(const ConverterState& model) {
    const QuantityTable& table = model.table();
    QStringList onScreen;
    for (const UnitEntry& unit : table.toUnits)
        onScreen << buttonName(table, unit, 2);
    const QStringList order = keyboardOrder(model, 2);
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        if (onScreen.indexOf(order[i + 1]) != onScreen.indexOf(order[i]) + 1)
            return i;
    }
    return -1;
}

// The first from-unit whose targets the arrow keys cannot walk as they stand on screen, or the
// designed one.
std::size_t fromUnitWithAJump(const QuantityTable& table) {
    for (std::size_t from = 0; from < table.fromUnits.size(); ++from) {
        if (firstJump(modelAfterFrom(table, from)) >= 0)
            return from;
    }
    return designedFrom(table);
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
                window_->workspace()->bringToFront(view);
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
    // Every window's from group, and its to group after each from-unit.
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        const QString suffix = utf8(table->suffix);
        QTest::addRow("%s from group", table->windowName.data())
            << suffix << QStringList{} << 1
            << keyboardOrder(modelAfterFrom(*table, designedFrom(*table)), 1);
        for (std::size_t from = 0; from < table->fromUnits.size(); ++from) {
            const UnitEntry& unit = table->fromUnits[from];
            QTest::addRow("%s targets of %s", table->windowName.data(), unit.key.data())
                << suffix << QStringList{buttonName(*table, unit, 1)} << 2
                << keyboardOrder(modelAfterFrom(*table, from), 2);
        }
    }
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
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        const char* window = table->windowName.data();
        const QString suffix = utf8(table->suffix);
        const std::size_t designed = designedFrom(*table);
        const QStringList fromOrder = keyboardOrder(modelAfterFrom(*table, designed), 1);
        const qsizetype at = fromOrder.indexOf(buttonName(*table, table->fromUnits[designed], 1));
        const QString next = fromOrder.value(at + 1, fromOrder[at]);
        QTest::addRow("%s Down from the designed from-unit", window)
            << suffix << QStringList{} << 1 << QList<int>{down} << next;
        QTest::addRow("%s Right moves as Down", window)
            << suffix << QStringList{} << 1 << QList<int>{int(Qt::Key_Right)} << next;
        QTest::addRow("%s Up on the first from-unit changes nothing", window)
            << suffix << QStringList{fromOrder.first()} << 1 << QList<int>{up} << fromOrder.first();
        // Onto a from-unit whose default target is labelled otherwise than by its own text.
        for (std::size_t from = 1; from < table->fromUnits.size(); ++from) {
            const ConverterState model = modelAfterFrom(*table, from);
            if (model.targetLabel() != table->toUnits[model.checkedTarget()].labelText) {
                QTest::addRow("%s Down onto a default labelled apart", window)
                    << suffix << QStringList{buttonName(*table, table->fromUnits[from - 1], 1)} << 1
                    << QList<int>{down} << buttonName(*table, table->fromUnits[from], 1);
                break;
            }
        }

        const std::size_t from = fromUnitWithAJump(*table);
        const ConverterState model = modelAfterFrom(*table, from);
        const QString fromButton = buttonName(*table, table->fromUnits[from], 1);
        const QStringList targets = keyboardOrder(model, 2);
        const qsizetype jump = firstJump(model);
        if (jump >= 0) {
            QTest::addRow("%s target Down skips to the next in keyboard order", window)
                << suffix << QStringList{fromButton, targets[jump]} << 2 << QList<int>{down}
                << targets[jump + 1];
            QTest::addRow("%s target Up skips back", window)
                << suffix << QStringList{fromButton, targets[jump + 1]} << 2 << QList<int>{up}
                << targets[jump];
        }
        QTest::addRow("%s target Down on the last target changes nothing", window)
            << suffix << QStringList{fromButton, targets.last()} << 2 << QList<int>{down}
            << targets.last();
        if (targets.size() > 1) {
            QTest::addRow("%s target Left from the last target goes back", window)
                << suffix << QStringList{fromButton, targets.last()} << 2
                << QList<int>{int(Qt::Key_Left)} << targets[targets.size() - 2];
        }
    }
}

// The keyboard's selection leaves the window exactly as clicking the same button does.
void KeyboardTest::arrowSelectsAsAClickDoes() {
    QFETCH(QString, suffix);
    QFETCH(QStringList, clicks);
    QFETCH(int, group);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    ConverterView* view = showConverter(suffix);
    for (const QString& name : clicks)
        QTest::mouseClick(namedChild<QRadioButton>(view, name), Qt::LeftButton);
    focusGroup(view, suffix, group);
    for (const int key : keys)
        press(static_cast<Qt::Key>(key));

    QCOMPARE(focusName(), selected);
    QVERIFY(namedChild<QRadioButton>(view, selected)->isChecked());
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
// The conversion is the first length fact whose units are neither the designed from-unit nor
// its default target, so both groups are walked.
void KeyboardTest::conversionByKeyboardAlone() {
    const auto fact = std::find_if(
        std::begin(conversionFacts), std::end(conversionFacts), [](const ConversionFact& entry) {
            const ConverterState model(lengthTable);
            const std::size_t from = model.fromIndex(entry.from);
            return entry.quantity == lengthTable.suffix && from != model.checkedFrom() &&
                   modelAfterFrom(lengthTable, from).checkedTarget() != model.targetIndex(entry.to);
        });
    QVERIFY(fact != std::end(conversionFacts));
    const ConverterState designed = modelAfterFrom(lengthTable, designedFrom(lengthTable));
    const std::size_t from = designed.fromIndex(fact->from);
    const ConverterState chosen = modelAfterFrom(lengthTable, from);
    const QStringList fromOrder = keyboardOrder(designed, 1);
    const QStringList targets = keyboardOrder(chosen, 2);
    const QString fromButton = buttonName(lengthTable, lengthTable.fromUnits[from], 1);
    const QString defaultButton =
        buttonName(lengthTable, lengthTable.toUnits[chosen.checkedTarget()], 2);
    const QString targetButton =
        buttonName(lengthTable, lengthTable.toUnits[chosen.targetIndex(fact->to)], 2);

    ConverterView* view = showConverter(QStringLiteral("D"));
    QSignalSpy appended(view, &ConverterView::lineComputed);
    focusGroup(view, QStringLiteral("D"), 1);
    const QString designedButton =
        buttonName(lengthTable, lengthTable.fromUnits[designed.checkedFrom()], 1);
    QCOMPARE(focusName(), designedButton);
    walkBy(fromOrder.indexOf(fromButton) - fromOrder.indexOf(designedButton));
    QCOMPARE(focusName(), fromButton);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), defaultButton);
    walkBy(targets.indexOf(targetButton) - targets.indexOf(defaultButton));
    QCOMPARE(focusName(), targetButton);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("txtVstupD"));
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QString::fromUtf8(fact->input));
    press(Qt::Key_Return);
    QCOMPARE(appended.count(), 0);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("btVypocetD"));
    QVERIFY(namedChild<QPushButton>(view, QStringLiteral("btVypocetD"))->shortcut().isEmpty());
    press(Qt::Key_Space);

    QCOMPARE(namedChild<QLabel>(view, QStringLiteral("lblD"))->text(),
             QString::fromUtf8(fact->result));
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.at(0).at(0).toString(), QString::fromUtf8(fact->logLine));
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
