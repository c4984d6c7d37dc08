// SPDX-License-Identifier: MIT
// The real converter windows, driven through their named controls as a user would.
#include "shell/converter/ConverterView.h"

#include "app/Application.h"
#include "quantities/Quantities.h"
#include "support/ConversionFacts.h"
#include "support/ShellTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

using namespace zumetra;
using zumetra::testing::FakeUserMessages;
using zumetra::testing::namedChild;

namespace {

// Types text the way a keyboard does, one character at a time (keyClicks aborts on non-ASCII).
void typeText(QWidget* widget, const QString& text) {
    // Key_unknown is enough because a line edit inserts the text an event carries, so "½" arrives
    // as one event. The loop steps over UTF-16 units; a character outside the basic plane would be
    // sent as two separate halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString utf8(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "rbMM1": the radio button of `unit` in group 1 (from) or 2 (to).
QString buttonName(const QuantityTable& table, const UnitEntry& unit, int group) {
    // Without groupDigits the number drops out: the key "BA" gives "rbBA" whichever group is asked
    // for, so in such a table the key alone has to tell the buttons apart.
    return QStringLiteral("rb") + utf8(unit.key) +
           (table.groupDigits ? QString::number(group) : QString());
}

} // namespace

// Each test builds its own FakeUserMessages and view, so checked units, results and error counts
// start fresh in every row. The messages come before the view that refers to them, and so outlive
// it. The clipboard is shared by the whole process, and the tests that read it first put a known
// text there.
class ConverterViewTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowComputesThroughItsControls_data();
    void everyWindowComputesThroughItsControls();
    void lengthStartState_data();
    void lengthStartState();
    void fromClickEnablesTargetsAndKeepsResult();
    void unitChosenAnyWayIsComputed_data();
    void unitChosenAnyWayIsComputed();
    void inputErrorSelectsTextAndChangesNothing();
    void overflowIsReportedAndAppendsNothing();
    void nonAsciiInputIsAnInputError();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void unitButtonsShowTheirTable_data();
    void unitButtonsShowTheirTable();
    void resultIsSelectedAndCopied_data();
    void resultIsSelectedAndCopied();
    void copyKeyCopiesTheResultFromEveryStop_data();
    void copyKeyCopiesTheResultFromEveryStop();
    void resultIsNoTabStopAndLooksTheSameFocused();
    void resultToolTipIsThePairsFactor_data();
    void resultToolTipIsThePairsFactor();
};

// Every window in the list, through its mouse and keyboard, on the first of its conversion facts.
void ConverterViewTest::everyWindowComputesThroughItsControls_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("fromButton");
    QTest::addColumn<QString>("targetButton");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("logLine");
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        const QString suffix = QString::fromUtf8(table->suffix.data(), table->suffix.size());
        // Takes the first fact whose quantity equals the table's suffix; the comparison with the
        // suffix is by content, not by pointer. Later facts of the same quantity are not used
        // here.
        const auto fact = std::find_if(
            std::begin(conversionFacts), std::end(conversionFacts),
            [&](const ConversionFact& entry) { return entry.quantity == table->suffix; });
        // A quantity without a fact still gets a row, with empty strings. The test then fails
        // under that window's name at its first check, where leaving the row out would let a new
        // quantity pass unnoticed.
        if (fact == std::end(conversionFacts)) {
            QTest::newRow(table->windowName.data())
                << suffix << QString() << QString() << QString() << QString() << QString();
            continue;
        }
        // Builds the same names as buttonName, but from the keys a fact holds, since a fact has no
        // UnitEntry to pass.
        const auto button = [&](const char* key, const char* group) {
            return QStringLiteral("rb") + QString::fromUtf8(key) +
                   (table->groupDigits ? QString::fromLatin1(group) : QString());
        };
        QTest::newRow(table->windowName.data())
            << suffix << button(fact->from, "1") << button(fact->to, "2")
            << QString::fromUtf8(fact->input) << QString::fromUtf8(fact->result)
            << QString::fromUtf8(fact->logLine);
    }
}

void ConverterViewTest::everyWindowComputesThroughItsControls() {
    QFETCH(QString, suffix);
    QFETCH(QString, fromButton);
    QFETCH(QString, targetButton);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(QString, logLine);
    // An empty button name is the mark the data function leaves for a quantity without a fact. It
    // has to be caught before the name is used to look for a button.
    QVERIFY2(!fromButton.isEmpty(), "no conversion fact of this quantity in ConversionFacts.h");
    FakeUserMessages messages;
    ConverterView view(*findQuantity(suffix.toStdString()), messages);
    view.placeInWorkspace();
    view.show();
    // Connected before the first click, so the count of one further down also shows that choosing
    // units and typing send no line.
    QSignalSpy appended(&view, &ConverterView::lineComputed);

    QTest::mouseClick(namedChild<QRadioButton>(&view, fromButton), Qt::LeftButton);
    auto* target = namedChild<QRadioButton>(&view, targetButton);
    // The from click may already have checked this target, as kilometer does with míla, and then
    // no second click is needed.
    if (!target->isChecked())
        QTest::mouseClick(target, Qt::LeftButton);
    QVERIFY(target->isChecked());
    typeText(namedChild<QLineEdit>(&view, "txtVstup" + suffix), input);
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocet" + suffix), Qt::LeftButton);

    QCOMPARE(namedChild<QLabel>(&view, "lbl" + suffix)->text(), result);
    QCOMPARE(appended.count(), 1);
    // The signal's first argument is the log line itself; unlike in the main window's log, it
    // carries no newline here.
    QCOMPARE(appended.at(0).at(0).toString(), logLine);
    QCOMPARE(messages.inputErrors, 0);
}

void ConverterViewTest::lengthStartState_data() {
    QTest::addColumn<bool>("controlsLater");
    QTest::newRow("controls made with the view") << false;
    QTest::newRow("controls made later, in the shown view") << true;
}

// The same start state whether the controls come with the view or after it was placed and
// shown, as for the windows behind the one in front.
void ConverterViewTest::lengthStartState() {
    QFETCH(bool, controlsLater);
    FakeUserMessages messages;
    // With Controls::Later the view starts without child widgets, and they appear only when
    // buildControls() is called. With Controls::Now the constructor makes them, and this test then
    // reads their state without ever showing the view.
    ConverterView view(lengthTable, messages, nullptr,
                       controlsLater ? ConverterView::Controls::Later
                                     : ConverterView::Controls::Now);
    view.placeInWorkspace();
    if (controlsLater) {
        view.show();
        QVERIFY(!view.hasControls());
        QVERIFY(view.findChildren<QWidget*>().isEmpty());
        view.buildControls();
        // Qt does not show children that are added to a parent already on screen, so
        // buildControls() has to show them itself. Without that the window would stay blank
        // although all its controls exist.
        for (const QWidget* child : view.findChildren<QWidget*>())
            QVERIFY2(child->isVisible(), qPrintable(child->objectName()));
    }
    QVERIFY(view.hasControls());
    QCOMPARE(view.objectName(), QStringLiteral("frmDlzka"));
    QCOMPARE(namedChild<QGroupBox>(&view, "gbD1")->title(), QStringLiteral(" Z: "));
    QCOMPARE(namedChild<QGroupBox>(&view, "gbD2")->title(), QStringLiteral(" Na: "));
    QVERIFY(namedChild<QRadioButton>(&view, "rbMM1")->isChecked());
    QVERIFY(namedChild<QRadioButton>(&view, "rbPalec2")->isChecked());
    // Every from-unit can be chosen; the targets are those the model enables for milimeter.
    for (const UnitEntry& unit : lengthTable.fromUnits)
        QVERIFY(namedChild<QRadioButton>(&view, buttonName(lengthTable, unit, 1))->isEnabled());
    // The index counts through toUnits and is also the model's target index, so the order of the
    // table and the order of the model must stay the same.
    for (std::size_t i = 0; i < lengthTable.toUnits.size(); ++i) {
        const QString name = buttonName(lengthTable, lengthTable.toUnits[i], 2);
        QCOMPARE(namedChild<QRadioButton>(&view, name)->isEnabled(), view.model().targetEnabled(i));
    }
    QCOMPARE(namedChild<QLabel>(&view, "lblD1")->text(), QStringLiteral("milimeter"));
    QCOMPARE(namedChild<QLabel>(&view, "lblD2")->text(), QStringLiteral("palec"));
    // The result label starts empty rather than with a zero, and the input field is empty too.
    QCOMPARE(namedChild<QLabel>(&view, "lblD")->text(), QString());
    QCOMPARE(namedChild<QLineEdit>(&view, "txtVstupD")->text(), QString());
    QCOMPARE(namedChild<QPushButton>(&view, "btVypocetD")->text(), QStringLiteral("Vypočítať"));
    QVERIFY(namedChild<QPushButton>(&view, "btVypocetD")->font().bold());
    QVERIFY(!namedChild<QPushButton>(&view, "btVypocetD")->autoDefault());
    QVERIFY(namedChild<QRadioButton>(&view, "rbMM1")->toolTip().isEmpty());
}

void ConverterViewTest::fromClickEnablesTargetsAndKeepsResult() {
    FakeUserMessages messages;
    ConverterView view(lengthTable, messages);
    view.placeInWorkspace();
    view.show();
    // Computes 1 milimeter to palec first, which puts 0.03937 in the result label. That is the
    // value that must survive the change of unit below.
    QTest::keyClicks(namedChild<QLineEdit>(&view, "txtVstupD"), "1");
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    QTest::mouseClick(namedChild<QRadioButton>(&view, "rbKM1"), Qt::LeftButton);
    QVERIFY(namedChild<QRadioButton>(&view, "rbMila2")->isChecked());
    // Palec, the target checked until now, is among those that kilometer disables. This is why the
    // check had to move to míla.
    for (const char* name : {"rbMM2", "rbCM2", "rbM2", "rbKM2", "rbPalec2"})
        QVERIFY2(!namedChild<QRadioButton>(&view, name)->isEnabled(), name);
    QCOMPARE(namedChild<QLabel>(&view, "lblD1")->text(), QStringLiteral("kilometer"));
    QCOMPARE(namedChild<QLabel>(&view, "lblD2")->text(), QStringLiteral("míla"));
    // The two unit labels already name the new pair, while the result still belongs to the old
    // one. It changes only with the next computation.
    QCOMPARE(namedChild<QLabel>(&view, "lblD")->text(), QStringLiteral("0.03937"));
    // A disabled target cannot be clicked.
    QTest::mouseClick(namedChild<QRadioButton>(&view, "rbMM2"), Qt::LeftButton);
    QVERIFY(namedChild<QRadioButton>(&view, "rbMila2")->isChecked());
}

namespace {

// The ways differ in what the button emits: setChecked() gives toggled but not clicked, while a
// mouse click gives both. A view that listened to clicked alone would pass the mouse rows and miss
// a unit checked by code.
enum class CheckWay { Mouse, SetChecked, AccessibleToggle };

// Checks `button` the way a user, the program or a screen reader would.
void choose(QRadioButton* button, CheckWay way) {
    switch (way) {
    case CheckWay::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case CheckWay::SetChecked:
        // Unlike a mouse click, this also works on a disabled button. The disabled meter row uses
        // that to make the view put the check back.
        button->setChecked(true);
        break;
    case CheckWay::AccessibleToggle: {
        // A disabled button offers no action; asking anyway must change nothing.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        // In a helper, QVERIFY returns from the helper only. The failure is recorded, but the
        // calling test goes on to its next lines.
        QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    }
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which must be
// done at global scope.
Q_DECLARE_METATYPE(CheckWay)

void ConverterViewTest::unitChosenAnyWayIsComputed_data() {
    QTest::addColumn<CheckWay>("way");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("checkedTarget");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("logLine");
    const struct {
        const char* name;
        CheckWay way;
    } ways[] = {{"mouse", CheckWay::Mouse},
                {"setChecked", CheckWay::SetChecked},
                {"accessibility toggle", CheckWay::AccessibleToggle}};
    // Four rows for each of the three ways, twelve in all. The expected values do not depend on
    // the way, which is the point of the test.
    for (const auto& [name, way] : ways) {
        // Only the from-unit is chosen. Palec is not available for kilometer, so the model moves
        // to míla, and the line must name the pair that the buttons then show.
        QTest::addRow("%s: kilometer checks its default míla", name)
            << way << QStringList{"rbKM1"} << "rbMila2"
            << "0.62137" << QString::fromUtf8("1  kilometer = 0.62137 míla");
        // The second choice replaces the default that the first one set: míla is checked after
        // kilometer, then yard, and 1 kilometer gives 1093.61.
        QTest::addRow("%s: kilometer, then yard", name)
            << way << QStringList{"rbKM1", "rbYard2"} << "rbYard2"
            << "1093.61"
            << "1  kilometer = 1093.61 yard";
        // Milimeter is checked from the start, so choosing it again is no change of unit. If it
        // were handled as one, the target would go back to the default palec and the result would
        // be 0.03937 instead of 0.003281.
        QTest::addRow("%s: the checked milimeter again keeps stopa", name)
            << way << QStringList{"rbStopa2", "rbMM1"} << "rbStopa2"
            << "0.003281"
            << "1  milimeter = 0.003281 stopa";
        // A disabled target refuses the mouse and the screen reader; code that checks it
        // anyway sees the window fall back to the target the model keeps.
        QTest::addRow("%s: disabled meter stays unchecked", name)
            << way << QStringList{"rbM2"} << "rbPalec2"
            << "0.03937"
            << "1  milimeter = 0.03937 palec";
    }
}

// Whichever way a unit button becomes checked, the labels, the enabled targets and the
// computed pair follow it, and the buttons keep showing the model.
void ConverterViewTest::unitChosenAnyWayIsComputed() {
    QFETCH(CheckWay, way);
    QFETCH(QStringList, choices);
    QFETCH(QString, checkedTarget);
    QFETCH(QString, result);
    QFETCH(QString, logLine);
    FakeUserMessages messages;
    ConverterView view(lengthTable, messages);
    view.placeInWorkspace();
    view.show();
    QSignalSpy appended(&view, &ConverterView::lineComputed);

    for (const QString& name : choices)
        choose(namedChild<QRadioButton>(&view, name), way);
    // The buttons show the model at once: one checked in each group, targets enabled as it says.
    const ConverterState& model = view.model();
    // findChildren gives the buttons in the order they became children of the box. They must
    // therefore be created in table order for index i to mean the same unit here and in the model.
    const QList<QRadioButton*> fromButtons =
        namedChild<QGroupBox>(&view, "gbD1")->findChildren<QRadioButton*>();
    const QList<QRadioButton*> targets =
        namedChild<QGroupBox>(&view, "gbD2")->findChildren<QRadioButton*>();
    for (qsizetype i = 0; i < fromButtons.size(); ++i)
        QCOMPARE(fromButtons[i]->isChecked(), std::size_t(i) == model.checkedFrom());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // Comparing every button with one index proves two things at once: the right target is
        // checked, and no other is.
        QCOMPARE(targets[i]->isChecked(), std::size_t(i) == model.checkedTarget());
        QCOMPARE(targets[i]->isEnabled(), model.targetEnabled(std::size_t(i)));
    }
    QVERIFY(namedChild<QRadioButton>(&view, checkedTarget)->isChecked());

    // The computation comes after the choices, so the result and the line show which pair the view
    // really uses, not just which buttons look checked.
    QTest::keyClicks(namedChild<QLineEdit>(&view, "txtVstupD"), "1");
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    QCOMPARE(namedChild<QLabel>(&view, "lblD")->text(), result);
    // One line for one click on the compute button; the choices before it must not have sent any.
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.at(0).at(0).toString(), logLine);
}

void ConverterViewTest::inputErrorSelectsTextAndChangesNothing() {
    FakeUserMessages messages;
    ConverterView view(lengthTable, messages);
    view.placeInWorkspace();
    view.show();
    // hasFocus() is true only in the active window, so the focus check at the end depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QSignalSpy appended(&view, &ConverterView::lineComputed);
    auto* input = namedChild<QLineEdit>(&view, "txtVstupD");
    // A valid computation first, 2 * 0.03937 = 0.07874, so there is a result and a line that the
    // failed one could wrongly change.
    QTest::keyClicks(input, "2");
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    // keyClicks adds to what the field holds; without clearing, the text would be "21,5".
    input->clear();
    QTest::keyClicks(input, "1,5");
    // Takes the focus away from the field, so that finding it there afterwards shows that the view
    // moved it back.
    namedChild<QPushButton>(&view, "btVypocetD")->setFocus();
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    QCOMPARE(messages.inputErrors, 1);
    QCOMPARE(namedChild<QLabel>(&view, "lblD")->text(), QStringLiteral("0.07874"));
    QCOMPARE(appended.count(), 1);
    QVERIFY(input->hasFocus());
    // With the whole text selected, the next key typed replaces the rejected input.
    QCOMPARE(input->selectedText(), QStringLiteral("1,5"));
}

void ConverterViewTest::overflowIsReportedAndAppendsNothing() {
    FakeUserMessages messages;
    ConverterView view(lengthTable, messages);
    view.placeInWorkspace();
    QSignalSpy appended(&view, &ConverterView::lineComputed);
    // The text is a well-formed number but lies beyond the largest double, about 1.8e308. It is
    // therefore reported as an error message with its own text and does not count as an input
    // error.
    QTest::keyClicks(namedChild<QLineEdit>(&view, "txtVstupD"), "1e400");
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    QCOMPARE(messages.errors, QStringList{QStringLiteral("Floating point overflow")});
    QCOMPARE(messages.inputErrors, 0);
    QCOMPARE(appended.count(), 0);
    // No earlier result exists in this test, so the label must still be empty: an overflow writes
    // nothing into it.
    QCOMPARE(namedChild<QLabel>(&view, "lblD")->text(), QString());
}

void ConverterViewTest::nonAsciiInputIsAnInputError() {
    FakeUserMessages messages;
    ConverterView view(lengthTable, messages);
    view.placeInWorkspace();
    view.show();
    auto* input = namedChild<QLineEdit>(&view, "txtVstupD");
    input->setFocus();
    typeText(input, QStringLiteral("½"));
    // Shows that the field took the character. If the key event were lost, the field would be
    // empty and the error counted below would be about another input.
    QCOMPARE(input->text(), QStringLiteral("½"));
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    QCOMPARE(messages.inputErrors, 1);
}

void ConverterViewTest::captionsFitTheirControls_data() {
    QTest::addColumn<QString>("suffix");
    // The suffix is read up to its null character here, so the table's text has to be
    // null-terminated, as the window name passed to newRow must be.
    for (const QuantityTable* table : allQuantities())
        QTest::newRow(table->windowName.data()) << QString::fromUtf8(table->suffix.data());
}

// Every radio caption and label must be readable whole at the fixed layout.
void ConverterViewTest::captionsFitTheirControls() {
    QFETCH(QString, suffix);
    FakeUserMessages messages;
    ConverterView view(*findQuantity(suffix.toStdString()), messages);
    view.placeInWorkspace();
    // The style is asked for the part of the button left for the caption beside the round
    // indicator. Comparing with the full button width would accept captions that are cut off at
    // the end.
    for (const QRadioButton* button : view.findChildren<QRadioButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect caption =
            button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= caption.width(),
                 qPrintable(button->objectName() + ": " + button->text()));
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so a button
        // ending exactly at the box's lower edge still passes. A button 17 high at top 20 has its
        // bottom at 36 and needs a box at least 37 high.
        QVERIFY2(button->geometry().bottom() < button->parentWidget()->height(),
                 qPrintable(button->objectName()));
    }
    for (const QGroupBox* group : view.findChildren<QGroupBox*>())
        QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) < group->width());
    // geometry() is relative to the parent, so comparing it with the view's width suits labels
    // that lie directly on the view.
    for (const QLabel* label : view.findChildren<QLabel*>())
        QVERIFY2(label->geometry().right() < view.width(), qPrintable(label->objectName()));
}

void ConverterViewTest::unitButtonsShowTheirTable_data() {
    QTest::addColumn<QString>("suffix");
    for (const QuantityTable* table : quantitiesInButtonOrder())
        QTest::newRow(table->windowName.data()) << utf8(table->suffix);
}

// Each group shows its units at the table's tops and widths (the volume window's buttons are
// closer than they are high, as designed), named for a screen reader by their captions and
// described by their hints.
void ConverterViewTest::unitButtonsShowTheirTable() {
    QFETCH(QString, suffix);
    const QuantityTable& table = *findQuantity(suffix.toStdString());
    FakeUserMessages messages;
    ConverterView view(table, messages);
    // The view is neither placed nor shown in this test, so the geometry checked is the one the
    // controls get when they are made.
    for (const int group : {1, 2}) {
        const std::span<const UnitEntry> units = group == 1 ? table.fromUnits : table.toUnits;
        const auto* box =
            namedChild<QGroupBox>(&view, QStringLiteral("gb%1%2").arg(suffix).arg(group));
        // The count catches buttons the table does not list; the loop below looks up only those it
        // does.
        QCOMPARE(box->findChildren<QRadioButton*>().size(), qsizetype(units.size()));
        for (std::size_t i = 0; i < units.size(); ++i) {
            auto* button = namedChild<QRadioButton>(&view, buttonName(table, units[i], group));
            QCOMPARE(button->parentWidget(), box);
            // A unit has a width for each group, since the same caption can stand in boxes laid
            // out differently.
            const int width = group == 1 ? units[i].fromWidth : units[i].toWidth;
            // The left edge and the height are the same for every button, 8 and 17. Only the top
            // and the width come from the table, and unitTop gets the group's own span because the
            // two lists may differ.
            QCOMPARE(button->geometry(), QRect(8, unitTop(table, units, i), width, 17));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(accessible->text(QAccessible::Name), utf8(units[i].caption));
            // A button without a hint is described by its caption written out.
            const std::string_view description =
                units[i].hint.empty() ? units[i].labelText : units[i].hint;
            // Outer spaces in the table's text are dropped before comparing, so the description a
            // screen reader gets must come without them.
            QCOMPARE(accessible->text(QAccessible::Description), utf8(description).trimmed());
        }
    }
}

namespace {

// The length window after 1 milimeter to palec, shown and active.
struct ComputedLength {
    // Does the work in the constructor so that a test starts with 0.03937 already shown. QVERIFY
    // cannot guard these steps, so a test that depends on the window being active waits for that
    // itself.
    ComputedLength() : view(lengthTable, messages) {
        view.placeInWorkspace();
        view.show();
        QApplication::setActiveWindow(&view);
        QTest::keyClicks(namedChild<QLineEdit>(&view, "txtVstupD"), "1");
        QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    }
    QLabel* result() { return namedChild<QLabel>(&view, "lblD"); }

    // Must stay ahead of the view: members are initialized in the order of declaration, and the
    // view's constructor is given this object.
    FakeUserMessages messages;
    ConverterView view;
};

// Presses on the label's left edge and releases on its right one, as a drag over it.
void dragAcross(QLabel* label) {
    // Halfway down the label, so for a result label of 120 by 17 the drag goes from (1, 8) to
    // (119, 8), over the whole text.
    const int y = label->height() / 2;
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, y));
    // Built by hand so that the event reports the left button as held down. A move has no button
    // of its own, hence NoButton first and LeftButton in the set of pressed ones; the label
    // extends a selection only while that button is down.
    QMouseEvent move(QEvent::MouseMove, QPointF(label->width() - 1, y),
                     label->mapToGlobal(QPointF(label->width() - 1, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, y));
}

// Opens the label's context menu, triggers the entry of that text and closes the menu; gives
// every entry's text, or nothing when no menu opened.
QStringList chooseFromContextMenu(QLabel* label, const QString& entry) {
    QStringList entries;
    QTimer menuWatch;
    // The lambda refers to this function's local variables. The timer is both sender and context,
    // so once it is destroyed on return the lambda can no longer run.
    QObject::connect(&menuWatch, &QTimer::timeout, &menuWatch, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        // Stopped before the menu is handled, since a further tick would list the entries a second
        // time.
        menuWatch.stop();
        // All texts are collected before anything is triggered. A separator gives an empty string,
        // which the caller expects in its place.
        for (QAction* action : menu->actions())
            entries << action->text();
        for (QAction* action : menu->actions()) {
            // The text must match with its "&", and a disabled entry is passed over, so a copy
            // entry wrongly greyed out shows up as an unchanged clipboard.
            if (action->text() == entry && action->isEnabled())
                action->trigger();
        }
        menu->close();
    });
    // Started before the event is sent, so the timer also fires if showing the menu runs an event
    // loop of its own and does not return until the menu closes.
    menuWatch.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &event);
    // An empty list stands for no menu within the waiting time; a menu without any entries would
    // look the same to the caller.
    if (!QTest::qWaitFor([&] { return !entries.isEmpty(); }))
        return {};
    return entries;
}

} // namespace

void ConverterViewTest::resultIsSelectedAndCopied_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("dragged");
    QTest::newRow("dragged over, Ctrl+C") << false << true;
    QTest::newRow("dragged over, context menu") << true << true;
    QTest::newRow("nothing selected, context menu") << true << false;
}

// Dragged over, the result is selected whole and copied as shown; the context menu copies the
// selection or, without one, the whole result, in Qt's Slovak words.
void ConverterViewTest::resultIsSelectedAndCopied() {
    QFETCH(bool, byMenu);
    QFETCH(bool, dragged);
    ComputedLength length;
    // The row before leaves 0.03937 in the clipboard. Without this text the last check would pass
    // even if nothing were copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    if (dragged) {
        dragAcross(length.result());
        QCOMPARE(length.result()->selectedText(), QStringLiteral("0.03937"));
    }
    if (byMenu) {
        const QStringList entries =
            chooseFromContextMenu(length.result(), QStringLiteral("&Kopírovať"));
        // The empty string is the separator. The same entries are expected with and without a
        // selection, and the row with nothing selected also needs the copy entry to be enabled.
        QCOMPARE(entries, (QStringList{QStringLiteral("&Kopírovať"), QString(),
                                       QStringLiteral("Vybrať všetko")}));
    } else {
        QTest::keyClick(length.result(), Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.03937"));
}

void ConverterViewTest::copyKeyCopiesTheResultFromEveryStop_data() {
    QTest::addColumn<QString>("focus");
    // A radio group is one tab stop, reached at its checked button, so the start pair milimeter
    // and palec stands for the two groups.
    QTest::newRow("from group") << "rbMM1";
    QTest::newRow("to group") << "rbPalec2";
    QTest::newRow("input") << "txtVstupD";
    QTest::newRow("compute button") << "btVypocetD";
}

// Ctrl+Shift+C copies the shown result wherever the focus is in the window, and the focus
// stays there; with no result yet it leaves the clipboard alone.
void ConverterViewTest::copyKeyCopiesTheResultFromEveryStop() {
    QFETCH(QString, focus);
    FakeUserMessages messages;
    ConverterView view(lengthTable, messages);
    view.placeInWorkspace();
    view.show();
    QApplication::setActiveWindow(&view);
    // Shortcuts are delivered only in the active window, so the key presses below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    auto* stop = namedChild<QWidget>(&view, focus);
    stop->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // No result has been computed yet, so this first press must leave "before" in the clipboard
    // and not replace it with an empty text.
    QTest::keyClick(stop, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // 25.4 * 0.03937 = 0.999998, a value different from both the typed text and "before", so the
    // clipboard shows exactly what was copied.
    QTest::keyClicks(namedChild<QLineEdit>(&view, "txtVstupD"), "25.4");
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocetD"), Qt::LeftButton);
    // Typing and clicking may have moved the focus, so it is put back on the stop under test
    // before the second press.
    stop->setFocus();
    QTest::keyClick(stop, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.999998"));
    QCOMPARE(QApplication::focusWidget(), stop);
    // The input field is one of the stops, and there the shortcut must not alter what was typed.
    QCOMPARE(namedChild<QLineEdit>(&view, "txtVstupD")->text(), QStringLiteral("25.4"));
}

// Tab never stops at the result; a click on it gives it the focus for Ctrl+C, from where Tab
// goes on as from the compute button. Focused, it looks as it did before.
void ConverterViewTest::resultIsNoTabStopAndLooksTheSameFocused() {
    ComputedLength length;
    QVERIFY(QTest::qWaitForWindowActive(&length.view));
    QLabel* result = length.result();
    QVERIFY(!(result->focusPolicy() & Qt::TabFocus));
    QCOMPARE(result->geometry(), QRect(296, 136, 120, 17));
    QCOMPARE(result->font(), length.view.font());
    // Taken before the label ever has the focus, as the picture to compare with after the click.
    const QImage unfocused = result->grab().toImage();

    auto* compute = namedChild<QPushButton>(&length.view, "btVypocetD");
    compute->setFocus();
    // The order wraps from the compute button to the checked from-unit, passing over the result.
    QTest::keyClick(compute, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), namedChild<QWidget>(&length.view, "rbMM1"));

    // A press and release at one point selects nothing, so the pictures can differ only if focus
    // itself draws something, such as a frame or a text cursor.
    QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), result);
    QCOMPARE(result->grab().toImage(), unfocused);
    QTest::keyClick(result, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), namedChild<QWidget>(&length.view, "rbMM1"));
    QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(5, 5));
    // Going back from the result reaches the compute button itself, so the label behaves as if it
    // stood right after that button in the tab order.
    QTest::keyClick(result, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), compute);
}

void ConverterViewTest::resultToolTipIsThePairsFactor_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("toolTip");
    // The result is rounded to six decimals, so 0.000000277778 shows as 0, and only the tooltip
    // still tells the factor.
    QTest::newRow("factor hidden by six decimals") << "E"
                                                   << "rbJoule1"
                                                   << "rbKWh2"
                                                   << "0"
                                                   << "2.77778E-7";
    QTest::newRow("factor shown in full") << "D"
                                          << "rbMM1"
                                          << "rbPalec2"
                                          << "0.03937"
                                          << "0.03937";
    // For 1 the formula gives (1 - 32) * 0.555555 + 273 = -17.222205 + 273 = 255.777795. There is
    // an offset, so no single factor could describe the pair.
    QTest::newRow("formula") << "T"
                             << "rbFahrenheit1"
                             << "rbKelvin2"
                             << "255.777795"
                             << "(x - 32) * 0.555555 + 273";
    // The button names here have no group digit, so this row also covers the names buttonName
    // builds without one.
    QTest::newRow("medium and direction") << "RO"
                                          << "rbBA"
                                          << "rbKgL"
                                          << "1.388"
                                          << "1.388";
}

// The result's tooltip is the factor of the pair that gave it, until the next result: choosing
// another from-unit leaves both as they are.
void ConverterViewTest::resultToolTipIsThePairsFactor() {
    QFETCH(QString, suffix);
    QFETCH(QString, from);
    QFETCH(QString, target);
    QFETCH(QString, result);
    QFETCH(QString, toolTip);
    FakeUserMessages messages;
    const QuantityTable& table = *findQuantity(suffix.toStdString());
    ConverterView view(table, messages);
    view.placeInWorkspace();
    view.show();
    auto* label = namedChild<QLabel>(&view, "lbl" + suffix);
    // Before the first computation there is no pair to describe, so the tooltip is empty.
    QCOMPARE(label->toolTip(), QString());
    // The from-unit is clicked before the target, since it decides which targets are enabled and
    // may move the check.
    QTest::mouseClick(namedChild<QRadioButton>(&view, from), Qt::LeftButton);
    QTest::mouseClick(namedChild<QRadioButton>(&view, target), Qt::LeftButton);
    QTest::keyClicks(namedChild<QLineEdit>(&view, "txtVstup" + suffix), "1");
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocet" + suffix), Qt::LeftButton);
    QCOMPARE(label->text(), result);
    QCOMPARE(label->toolTip(), toolTip);
    // Picks a from-unit other than the row's own: the last one, or the first when the row already
    // uses the last. This needs a table with at least two from-units.
    const QString last = buttonName(table, table.fromUnits.back(), 1);
    const QString other = last != from ? last : buttonName(table, table.fromUnits.front(), 1);
    QTest::mouseClick(namedChild<QRadioButton>(&view, other), Qt::LeftButton);
    QCOMPARE(label->text(), result);
    QCOMPARE(label->toolTip(), toolTip);
    QTest::mouseClick(namedChild<QPushButton>(&view, "btVypocet" + suffix), Qt::LeftButton);
    // Only this second computation may replace the tooltip. The check relies on the other
    // from-unit giving a different factor with whichever target is then checked.
    QVERIFY(label->toolTip() != toolTip);
}

int main(int argc, char** argv) {
    // Takes the place of QTEST_MAIN so that the tests run under the program's own Application
    // object. It has to exist before any widget is made, and it outlives the test object declared
    // after it.
    Application app(argc, argv);
    ConverterViewTest test;
    // qExec returns nonzero when a test fails, and passing that on as the exit code tells the test
    // runner.
    return QTest::qExec(&test, argc, argv);
}

#include "ConverterViewTest.moc"
