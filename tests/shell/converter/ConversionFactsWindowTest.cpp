// SPDX-License-Identifier: MIT
// The shared conversion facts through the real windows: clicks on the unit buttons, the typed
// text and "Vypočítať" give the result shown and the line the results log gains.
#include "shell/window/MainWindow.h"
#include "support/ConversionFacts.h"
#include "support/ShellTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zumetra::testing;

// addColumn and QFETCH pass row values through Qt's meta-type system, so the pointer type is
// declared to it here.
Q_DECLARE_METATYPE(const zumetra::ConversionFact*)

class ConversionFactsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fact_data();
    void fact();

private:
    // Declared before the window, which is given its address: members are destroyed in reverse
    // order, so the window goes first. Both serve all rows, so the log, the checked units and the
    // error counts carry over from one fact to the next.
    FakeUserMessages messages_;
    zumetra::MainWindow window_{nullptr, &messages_};
};

void ConversionFactsWindowTest::initTestCase() {
    // When this fails, QTest runs none of the fact rows.
    QVERIFY(startUpWhole(window_));
}

void ConversionFactsWindowTest::fact_data() {
    QTest::addColumn<const zumetra::ConversionFact*>("fact");
    // The loop variable must stay a reference. Each row stores its address, and the address of a
    // copy would dangle by the time fact() reads it.
    for (const zumetra::ConversionFact& fact : zumetra::conversionFacts)
        QTest::newRow(zumetra::conversionFactName(fact).c_str()) << &fact;
}

void ConversionFactsWindowTest::fact() {
    QFETCH(const zumetra::ConversionFact*, fact);
    const QString suffix = QLatin1String(fact->quantity);
    auto* input = window_.findChild<QLineEdit*>(QStringLiteral("txtVstup") + suffix);
    QVERIFY(input != nullptr);
    // The field's parent becomes the root of the later searches, so unit buttons are looked up
    // within this quantity's view only.
    QWidget* view = input->parentWidget();
    // The fuels window names its buttons without the group digit.
    const auto button = [view](const char* key, const char* group) {
        auto* found = view->findChild<QRadioButton*>(QStringLiteral("rb%1%2").arg(key, group));
        return found != nullptr ? found
                                : view->findChild<QRadioButton*>(QStringLiteral("rb") + key);
    };
    QRadioButton* from = button(fact->from, "1");
    QRadioButton* to = button(fact->to, "2");
    QVERIFY(from != nullptr && to != nullptr);

    // The from-unit goes first because choosing it can move the checked target and change which
    // targets are enabled.
    QTest::mouseClick(from, Qt::LeftButton);
    if (!to->isChecked())
        QTest::mouseClick(to, Qt::LeftButton);
    input->setText(QString::fromUtf8(fact->input));
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("btVypocet") + suffix),
                      Qt::LeftButton);

    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("lbl") + suffix)->text(),
             QString::fromUtf8(fact->result));
    // The log grows from row to row in the shared window, so only its end is compared.
    const QString logLine = QString::fromUtf8(fact->logLine) + QLatin1Char('\n');
    QVERIFY2(window_.resultsLog()->text().endsWith(logLine), fact->logLine);
    QVERIFY(messages_.errors.isEmpty());
    QCOMPARE(messages_.inputErrors, 0);
}

QTEST_MAIN(ConversionFactsWindowTest)
#include "ConversionFactsWindowTest.moc"
