// SPDX-License-Identifier: MIT
// The status bar under a moving mouse: Qt's status tips with the nearest enclosing hint filled
// in, over a small window whose hints nest.
#include "shell/a11y/StatusHints.h"

#include "shell/a11y/Hints.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace zumetra;

class StatusHintsTest : public QObject {
    Q_OBJECT

private slots:
    void statusFollowsTheMouse();
};

// A frame with a hint holds a button with one and a label without; beside it a label without.
void StatusHintsTest::statusFollowsTheMouse() {
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    window.resize(400, 200);
    auto* frame = new QWidget(client);
    frame->setGeometry(0, 0, 200, 150);
    setHint(frame, QStringLiteral(" Rám"));
    auto* button = new QPushButton(QStringLiteral("B"), frame);
    button->setGeometry(10, 10, 50, 30);
    setHintWithToolTip(button, QStringLiteral(" Tlačidlo | Stlačiť tlačidlo"));
    auto* inner = new QLabel(QStringLiteral("bez"), frame);
    inner->setGeometry(10, 80, 50, 30);
    auto* outer = new QLabel(QStringLiteral("vonku"), client);
    outer->setGeometry(250, 10, 100, 30);
    qApp->installEventFilter(new StatusHints(window.statusBar()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto status = [&window] { return window.statusBar()->currentMessage(); };
    const auto moveTo = [&window](QWidget* widget, QPoint at) {
        QTest::mouseMove(window.windowHandle(), widget->mapTo(&window, at));
    };
    moveTo(outer, {5, 5});
    QCOMPARE(status(), QString());
    moveTo(button, {5, 5});
    QCOMPARE(status(), QStringLiteral(" Stlačiť tlačidlo"));
    QCOMPARE(button->toolTip(), QStringLiteral(" Tlačidlo "));
    moveTo(frame, {100, 10}); // off the button, onto the frame around it
    QCOMPARE(status(), QStringLiteral(" Rám"));
    moveTo(button, {5, 5});
    moveTo(inner, {5, 5}); // from one child to another without a hint
    QCOMPARE(status(), QStringLiteral(" Rám"));
    moveTo(outer, {5, 5});
    QCOMPARE(status(), QString());
    moveTo(inner, {5, 5}); // from outside straight onto a child without a hint
    QCOMPARE(status(), QStringLiteral(" Rám"));
    QCOMPARE(hintOf(button), QStringLiteral(" Tlačidlo | Stlačiť tlačidlo"));
    QCOMPARE(hintOf(frame), QStringLiteral(" Rám"));

    // A dialog has no bar of its own: the main window's explains its controls too.
    QDialog dialog(&window);
    dialog.resize(200, 100);
    auto* link = new QLabel(QStringLiteral("odkaz"), &dialog);
    link->setGeometry(10, 10, 80, 30);
    setHintWithToolTip(link, QStringLiteral(" Odkaz | Otvoriť odkaz"));
    auto* plain = new QLabel(QStringLiteral("text"), &dialog);
    plain->setGeometry(10, 50, 80, 30);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    moveTo(button, {5, 5});
    QCOMPARE(status(), QStringLiteral(" Stlačiť tlačidlo"));
    QTest::mouseMove(dialog.windowHandle(), link->mapTo(&dialog, QPoint(5, 5)));
    QCOMPARE(status(), QStringLiteral(" Otvoriť odkaz"));
    QTest::mouseMove(dialog.windowHandle(), plain->mapTo(&dialog, QPoint(5, 5)));
    QCOMPARE(status(), QString());
}

QTEST_MAIN(StatusHintsTest)
#include "StatusHintsTest.moc"
