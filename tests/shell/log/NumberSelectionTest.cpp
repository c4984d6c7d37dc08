// SPDX-License-Identifier: MIT
// A double-click in the results log selects a number whole, and everything else as Qt does.
#include "shell/log/LogEditor.h"

#include <QPoint>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using zumetra::LogEditor;

// Checks which text a double-click in a LogEditor selects, from a table of clicked characters and
// expected selections. QtTest runs doubleClickSelects_data first and then doubleClickSelects once
// for each row. Both tests put the line under test between two others in a shown editor, work out
// the pixel of one character and send mouse events to the viewport. The window has to be exposed
// before the pixel is worked out, because the position comes from the laid-out text.
class NumberSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void doubleClickSelects_data();
    void doubleClickSelects();
    void tripleClickOnANumberSelectsTheLine();
};

void NumberSelectionTest::doubleClickSelects_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("clicked"); // the index of the character clicked on
    QTest::addColumn<QString>("selected");
    const QString mmToInch = QStringLiteral("25.4  milimeter = 0.999998 palec");
    QTest::newRow("decimals of a result") << mmToInch << 20 << "0.999998";
    QTest::newRow("integer part of a result") << mmToInch << 18 << "0.999998";
    QTest::newRow("point of a result") << mmToInch << 19 << "0.999998";
    QTest::newRow("decimals of the input") << mmToInch << 3 << "25.4";
    QTest::newRow("a unit's word") << mmToInch << 8 << "milimeter";
    QTest::newRow("the equals sign") << mmToInch << 16 << "=";
    QTest::newRow("two decimals") << QStringLiteral("1  meter = 39.37 palec") << 15 << "39.37";
    const QString negative = QStringLiteral("-500  Fahrenheit = -455.8 Reaumur");
    QTest::newRow("a negative result's digits") << negative << 22 << "-455.8";
    QTest::newRow("a negative result's sign") << negative << 19 << "-455.8";
    QTest::newRow("a negative input at the line's start") << negative << 1 << "-500";
    const QString factor = QStringLiteral("Joule: 2.77778E-7 kWh");
    QTest::newRow("mantissa of an exponent") << factor << 10 << "2.77778E-7";
    QTest::newRow("exponent's letter") << factor << 14 << "2.77778E-7";
    QTest::newRow("exponent's digits") << factor << 16 << "2.77778E-7";
    QTest::newRow("the program's exponent form")
        << QStringLiteral("1e36  J = 1.3E+0036 kJ") << 17 << "1.3E+0036";
    QTest::newRow("a fraction without integer part") << QStringLiteral("x .5 y") << 3 << ".5";
    QTest::newRow("a sign after a digit is no sign") << QStringLiteral("1-2") << 2 << "2";
    QTest::newRow("a point ending a sentence") << QStringLiteral("Je to 5.") << 6 << "5";
    // Without a digit after the E there is no exponent, and the expected "5E" is the whole word,
    // as Qt selects it.
    QTest::newRow("an E that no digit follows") << QStringLiteral("5E x") << 0 << "5E";
    QTest::newRow("digits glued to a word") << QStringLiteral("cm2 a") << 2 << "cm2";
    // The number "1.2" ends before the second point. The click on index 4 gives "3", not ".3",
    // although a point after a space does start a number in "x .5 y".
    QTest::newRow("a second point starts no number") << QStringLiteral("1.2.3") << 4 << "3";
}

namespace {

// The middle of the character at `clicked` of the editor's second line.
QPoint middleOf(const LogEditor& editor, int clicked) {
    // Block 1 is the second line; its start plus the column gives the position in the whole
    // document.
    const int at = editor.document()->findBlockByNumber(1).position() + clicked;
    QTextCursor cursor(editor.document());
    cursor.setPosition(at);
    const QRect before = editor.cursorRect(cursor);
    cursor.setPosition(at + 1);
    const QRect after = editor.cursorRect(cursor);
    // The cursor rectangles before and after the character mark its left and right edges, so their
    // mean lies inside it. This holds while both positions are on the same visual line.
    return {(before.left() + after.left()) / 2, before.center().y()};
}

void showWithLine(LogEditor& editor, const QString& line) {
    // The lines around the tested one would show up in the selection if it ran past a line end.
    editor.setPlainText(QStringLiteral("first line\n") + line + QStringLiteral("\nlast 1.5 line"));
    editor.resize(400, 200);
    editor.show();
}

} // namespace

void NumberSelectionTest::doubleClickSelects() {
    QFETCH(QString, line);
    QFETCH(int, clicked);
    QFETCH(QString, selected);
    LogEditor editor;
    showWithLine(editor, line);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, middleOf(editor, clicked));
    QCOMPARE(editor.textCursor().selectedText(), selected);
}

// The double-click before the third click still starts Qt's line selection.
void NumberSelectionTest::tripleClickOnANumberSelectsTheLine() {
    LogEditor editor;
    const QString line = QStringLiteral("1  meter = 39.37 palec");
    showWithLine(editor, line);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QPoint digits = middleOf(editor, 15);
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, digits);
    // Qt takes a click as the third one when it follows the double-click soon and close to the
    // same point, so `digits` is used again.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, digits);
    // Qt's line selection takes the line end along.
    QCOMPARE(editor.textCursor().selectedText(), line + QChar::ParagraphSeparator);
}

QTEST_MAIN(NumberSelectionTest)
#include "NumberSelectionTest.moc"
