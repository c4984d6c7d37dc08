// SPDX-License-Identifier: MIT
// The real error boxes: the error report with its full stop, and the converter windows' input
// error. The question boxes, file dialogs and progress box are checked in ResultsLogTest.
#include "shell/dialogs/UserMessages.h"

#include "app/Application.h"
#include "core/Version.h"
#include "support/ShellTestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

using zumetra::QtUserMessages;
using zumetra::testing::whenModal;

// Puts up the real message boxes of QtUserMessages and compares caption, text, icon, parent and
// buttons with what a user should see. The rows of errorBox_data hold the reported text with the
// expected caption and text, and errorBox runs once for each row. The box handler is registered
// before the report call, reads the box into locals and then accepts it, and the comparisons
// follow once the call has returned.
class UserMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void errorBox_data();
    void errorBox();
};

void UserMessagesTest::errorBox_data() {
    // Empty for the input error.
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    // The leading space is part of the expected caption, and the version comes from the program's
    // own constant, so a version change needs no edit here.
    const QString title = QStringLiteral(" Zumetra ") + QLatin1String(zumetra::version);
    QTest::newRow("a final letter gets a full stop")
        << "Floating point overflow" << title << "Floating point overflow.";
    QTest::newRow("a final digit gets a full stop") << "Chyba 42" << title << "Chyba 42.";
    QTest::newRow("a final accented letter gets a full stop")
        << QString::fromUtf8("Do súboru „/tmp“ sa nedá tlačiť") << title
        << QString::fromUtf8("Do súboru „/tmp“ sa nedá tlačiť.");
    QTest::newRow("a final full stop stays single") << "Hotovo." << title << "Hotovo.";
    QTest::newRow("a final quote gets none")
        << "Cannot open file \"a\"" << title << "Cannot open file \"a\"";
    QTest::newRow("the input error")
        << QString() << QString::fromUtf8(" Chyba vstupných dát") << "Opakujte vstup !!!";
}

void UserMessagesTest::errorBox() {
    QFETCH(QString, reported);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QWidget window;
    QtUserMessages messages(&window);
    QString shownCaption;
    QString shownText;
    // Starts at a value the check below rejects; like the null parent and the empty role list, it
    // makes a box that never appeared fail the row.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    QList<QMessageBox::ButtonRole> roles;
    auto watch = whenModal<QMessageBox>([&](QMessageBox* box) {
        shownCaption = box->windowTitle();
        shownText = box->text();
        icon = box->icon();
        parent = box->parentWidget();
        for (QAbstractButton* button : box->buttons())
            roles << box->buttonRole(button);
        box->accept();
    });
    // An empty string picks the other method, so a row cannot test reportError with an empty text.
    if (reported.isEmpty())
        messages.reportInputError();
    else
        messages.reportError(reported);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownText, text);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(parent, &window);
    // Comparing the whole list also fixes the number of buttons: a second one would fail here.
    QCOMPARE(roles, QList<QMessageBox::ButtonRole>{QMessageBox::AcceptRole});
}

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    UserMessagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UserMessagesTest.moc"
