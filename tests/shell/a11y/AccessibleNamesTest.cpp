// SPDX-License-Identifier: MIT
// What a screen reader is told a control is: the input by the unit typed in, the result by its
// unit, the log by the heading beside it, in every window and after every choice of units.
#include "app/Application.h"
#include "quantities/Quantities.h"
#include "shell/converter/ConverterView.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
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
    for (QRadioButton* button : {fromButtons.last(), fromButtons.first()}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!fromLabel->text().isEmpty());
        QCOMPARE(accessibleName(input), fromLabel->text());
        QCOMPARE(labelsOf(input), QList<QObject*>{fromLabel});
        QCOMPARE(labelsOf(result), QList<QObject*>{targetLabel});
    }
}

void AccessibleNamesTest::logNamedByItsHeading() {
    QCOMPARE(accessibleName(window_->logEditor()), QStringLiteral("Doterajšie výsledky"));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    AccessibleNamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibleNamesTest.moc"
