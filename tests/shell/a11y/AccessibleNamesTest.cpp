// SPDX-License-Identifier: MIT
// What a screen reader is told a control is: the input by the unit typed in, the result by its
// unit, the log by the heading beside it, in every window and after every choice of units.
#include "app/Application.h"
#include "core/ConverterState.h"
#include "quantities/Quantities.h"
#include "shell/a11y/LookAlikeFocusSpeech.h"
#include "shell/converter/ConverterView.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace zumetra;
using zumetra::testing::FakeUserMessages;
using zumetra::testing::namedChild;

namespace {

QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The widgets that label `widget` for assistive technology.
QList<QObject*> labelsOf(QWidget* widget) {
    QList<QObject*> labels;
    const auto relations =
        QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
    for (const auto& [label, relation] : relations)
        labels << label->object();
    return labels;
}

// The unit typed in: the from label, or where the chosen pair names its from side itself (the
// fuels window), that name.
QString expectedInputName(const ConverterState& model) {
    const QuantityTable& table = model.table();
    const std::string_view from = table.fromUnits[model.checkedFrom()].key;
    const std::string_view to = table.toUnits[model.checkedTarget()].key;
    for (const PairFactor& pair : table.pairs) {
        if (pair.from == from && pair.to == to && !pair.fromText.empty())
            return QString::fromUtf8(pair.fromText.data(), qsizetype(pair.fromText.size()));
    }
    return QString::fromStdString(model.fromLabel());
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private:
    FakeUserMessages messages_;
    std::unique_ptr<MainWindow> window_;

    ConverterView* converter(const QString& suffix) const {
        for (ConverterView* view : window_->findChildren<ConverterView*>()) {
            if (QString::fromUtf8(view->model().table().suffix) == suffix)
                return view;
        }
        qFatal("no converter window %s", qPrintable(suffix));
    }

private slots:
    void init() {
        window_ = std::make_unique<MainWindow>(nullptr, &messages_);
        QVERIFY(testing::startUpWhole(*window_));
    }
    void cleanup() { window_.reset(); }

    void inputAndResultNamedByTheirUnits_data();
    void inputAndResultNamedByTheirUnits();
    void logNamedByItsHeading();
    void fuelsInputNamedByMediumAndUnit();
    void everyUnitButtonDescribed();
    void menuEntriesTellTheirShortcuts_data();
    void menuEntriesTellTheirShortcuts();
    void menusNamedByTheirTitles();
    void computeButtonsLookAlike();
};

void AccessibleNamesTest::inputAndResultNamedByTheirUnits_data() {
    QTest::addColumn<QString>("suffix");
    for (const QuantityTable* table : quantitiesInButtonOrder())
        QTest::newRow(table->windowName.data()) << QString::fromUtf8(table->suffix);
}

// Checked from code or by the user, a unit renames the input at once: the name is the label's.
void AccessibleNamesTest::inputAndResultNamedByTheirUnits() {
    QFETCH(QString, suffix);
    ConverterView* view = converter(suffix);
    auto* input = namedChild<QLineEdit>(view, QStringLiteral("txtVstup") + suffix);
    auto* fromLabel = namedChild<QLabel>(view, QStringLiteral("lbl") + suffix + QLatin1Char('1'));
    auto* targetLabel = namedChild<QLabel>(view, QStringLiteral("lbl") + suffix + QLatin1Char('2'));
    auto* result = namedChild<QLabel>(view, QStringLiteral("lbl") + suffix);

    const QList<QRadioButton*> fromButtons =
        namedChild<QWidget>(view, QStringLiteral("gb") + suffix + QLatin1Char('1'))
            ->findChildren<QRadioButton*>();
    const QList<QRadioButton*> targetButtons =
        namedChild<QWidget>(view, QStringLiteral("gb") + suffix + QLatin1Char('2'))
            ->findChildren<QRadioButton*>();
    for (QRadioButton* button : {fromButtons.last(), fromButtons.first(), targetButtons.last()}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!fromLabel->text().isEmpty());
        QCOMPARE(accessibleName(input), expectedInputName(view->model()));
        // A label that says less than the name (the fuels window's medium) would be read first.
        QCOMPARE(labelsOf(input), accessibleName(input) == fromLabel->text()
                                      ? QList<QObject*>{fromLabel}
                                      : QList<QObject*>{});
        QCOMPARE(labelsOf(result), QList<QObject*>{targetLabel});
    }
}

void AccessibleNamesTest::logNamedByItsHeading() {
    QCOMPARE(accessibleName(window_->logEditor()), QStringLiteral("Doterajšie výsledky"));
}

// The fuels window's groups choose a medium and a direction, not a unit: the number typed is
// in the direction's from-unit, of the medium.
void AccessibleNamesTest::fuelsInputNamedByMediumAndUnit() {
    ConverterView* view = converter(QStringLiteral("RO"));
    auto* input = namedChild<QLineEdit>(view, QStringLiteral("txtVstupRO"));
    QCOMPARE(accessibleName(input), QStringLiteral("liter petrolej"));
    QTest::mouseClick(namedChild<QRadioButton>(view, QStringLiteral("rbBA")), Qt::LeftButton);
    QCOMPARE(accessibleName(input), QStringLiteral("liter benzín"));
    QCOMPARE(labelsOf(input), QList<QObject*>{});
    QTest::mouseClick(namedChild<QRadioButton>(view, QStringLiteral("rbKgL")), Qt::LeftButton);
    QCOMPARE(accessibleName(input), QStringLiteral("kg benzín"));
    QTest::mouseClick(namedChild<QRadioButton>(view, QStringLiteral("rbMKT")), Qt::LeftButton);
    QCOMPARE(accessibleName(input), QStringLiteral("meter kub. benzín"));
}

QString description(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// Every unit button tells a screen reader more than its caption: its hint, or where it has
// none (the fuels window) its caption written out.
void AccessibleNamesTest::everyUnitButtonDescribed() {
    for (ConverterView* view : window_->findChildren<ConverterView*>()) {
        for (QRadioButton* button : view->findChildren<QRadioButton*>())
            QVERIFY2(!description(button).isEmpty(), qPrintable(button->objectName()));
    }
    ConverterView* fuels = converter(QStringLiteral("RO"));
    QCOMPARE(description(namedChild<QRadioButton>(fuels, QStringLiteral("rbBA"))),
             QStringLiteral("benzín automobilový"));
    QCOMPARE(description(namedChild<QRadioButton>(fuels, QStringLiteral("rbTMK"))),
             QStringLiteral("tona -> meter kubický"));
}

void AccessibleNamesTest::menuEntriesTellTheirShortcuts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keyBinding");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("Open1") << "mnuSubor" << 0 << "Otvoriť ..." << QStringList{"o", "", "<Control>o"}
                           << true;
    QTest::newRow("Save1, disabled at start")
        << "mnuSubor" << 1 << "Uložiť výsledky" << QStringList{"u", "", "<Control>s"} << false;
    QTest::newRow("SaveAs1") << "mnuSubor" << 2 << "Uložiť ako ..."
                             << QStringList{"k", "", "<Control>k"} << false;
    QTest::newRow("Font1, no shortcut")
        << "mnuSubor" << 4 << "Nastaviť písmo ..." << QStringList{"p", "", ""} << true;
    QTest::newRow("mnuKoniec") << "mnuSubor" << 8 << "Koniec" << QStringList{"k", "", "<Control>q"}
                               << true;
    QTest::newRow("mnuTlak") << "mnuOkno" << 6 << "Tlak" << QStringList{"k", "", ""} << true;
    QTest::newRow("mnuPomoc2") << "mnuPomoc" << 0 << "Pomoc" << QStringList{"p", "", "F1"} << true;
}

// A screen reader reads AT-SPI's "mnemonic;path;accelerator": the shortcut goes last, in the
// desktop's notation; Qt's own entries put it first, where nothing speaks it.
void AccessibleNamesTest::menuEntriesTellTheirShortcuts() {
    QFETCH(QString, menu);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QStringList, keyBinding);
    QFETCH(bool, enabled);

    QAccessibleInterface* entry =
        QAccessible::queryAccessibleInterface(namedChild<QMenu>(window_.get(), menu))->child(index);
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->role(), QAccessible::MenuItem);
    QCOMPARE(entry->text(QAccessible::Name), name);
    QCOMPARE(entry->state().disabled, !enabled);
    QAccessibleActionInterface* actions = entry->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), keyBinding);
}

void AccessibleNamesTest::menusNamedByTheirTitles() {
    const QList<std::pair<QString, QString>> menus{
        {"mnuSubor", "Súbor"}, {"mnuOkno", "Okno"}, {"mnuPomoc", "Pomoc"}};
    for (const auto& [menu, name] : menus) {
        QCOMPARE(QAccessible::queryAccessibleInterface(namedChild<QMenu>(window_.get(), menu))
                     ->text(QAccessible::Name),
                 name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(
                 namedChild<QMenu>(window_.get(), QStringLiteral("mnuSubor")))
                 ->child(3)
                 ->role(),
             QAccessible::Separator);
}

// The converter windows lie at one place: their compute buttons are the same control to a
// screen reader, which must then be told which window it is in; other controls are not alike.
void AccessibleNamesTest::computeButtonsLookAlike() {
    window_->show();
    auto* length =
        namedChild<QWidget>(converter(QStringLiteral("D")), QStringLiteral("btVypocetD"));
    auto* area = namedChild<QWidget>(converter(QStringLiteral("P")), QStringLiteral("btVypocetP"));
    auto* input = namedChild<QWidget>(converter(QStringLiteral("P")), QStringLiteral("txtVstupP"));
    QVERIFY(LookAlikeFocusSpeech::looksAlike(length, area));
    QVERIFY(!LookAlikeFocusSpeech::looksAlike(area, input));
    QCOMPARE(LookAlikeFocusSpeech::describe(area), QStringLiteral("Plocha, Vypočítať"));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    AccessibleNamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibleNamesTest.moc"
