// SPDX-License-Identifier: MIT
// The program on a Wayland compositor, natively: the main window, a converter window, a menu, a
// compute and the save question shown by the compositor. scripts/wayland-check.sh runs it under
// a headless weston. The compositor places top-level windows itself, so where they appear (the
// description centres them on the screen) is not asked.
#include "app/Application.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <memory>

using namespace zumetra;

class WaylandTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> window_;

    // Shown by the compositor: it has given the window a size and asked for its first frame.
    static bool exposed(const QWidget* widget) {
        return widget->windowHandle() != nullptr && widget->windowHandle()->isExposed();
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        // The real user messages: the save question is the compositor's window too.
        window_ = std::make_unique<MainWindow>();
        window_->startUp();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanupTestCase() { window_.reset(); }

    void pictureButtonBringsItsConverterToFront() {
        testing::namedChild<QToolButton>(window_.get(), QStringLiteral("bbtnO"))->click();
        const QMdiSubWindow* front =
            testing::namedChild<QMdiArea>(window_.get(), QStringLiteral("workspace"))
                ->activeSubWindow();
        QVERIFY(front != nullptr);
        QCOMPARE(front->objectName(), QStringLiteral("TfrmObjem"));
        QVERIFY(front->isVisible());
    }

    void computeShowsTheResultAndLogsIt() {
        auto* volume =
            testing::namedChild<QMdiSubWindow>(window_.get(), QStringLiteral("TfrmObjem"));
        testing::namedChild<QLineEdit>(volume, QStringLiteral("txtVstupO"))
            ->setText(QStringLiteral("2"));
        testing::namedChild<QPushButton>(volume, QStringLiteral("btVypocetO"))->click();
        QVERIFY(!testing::namedChild<QLabel>(volume, QStringLiteral("lblO"))->text().isEmpty());
        QVERIFY(testing::namedChild<QPlainTextEdit>(window_.get(), QStringLiteral("Memo1"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("2  ")));
    }

    void menuOpensAsAPopup() {
        auto* file = testing::namedChild<QMenu>(window_.get(), QStringLiteral("mnuSubor"));
        const QMenuBar* bar = window_->menuBar();
        file->popup(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).bottomLeft()));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QVERIFY(!file->actions().isEmpty());
        file->hide();
        QTRY_VERIFY(!file->isVisible());
    }

    void aboutBoxOpens() {
        window_->findChild<QAction*>(QStringLiteral("mnuOPrograme"))->trigger();
        auto* about = window_->findChild<AboutDialog*>();
        QVERIFY(about != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        about->hide();
    }

    // Closing with a computed line asks; "Zrušiť" keeps the window, "&Nie" lets it close.
    void saveQuestionIsAsked_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("staysOpen");

        QTest::newRow("cancel") << "Zrušiť" << true;
        QTest::newRow("no") << "&Nie" << false;
    }

    void saveQuestionIsAsked() {
        QFETCH(QString, answer);
        QFETCH(bool, staysOpen);

        bool shown = false;
        QString title;
        // The box is answered once the compositor shows it.
        auto watch = testing::whenModal<QMessageBox>(
            [&](QMessageBox* box) {
                shown = true;
                title = box->windowTitle();
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text() == answer)
                        button->click();
                }
            },
            [](QMessageBox* box) { return exposed(box); });
        window_->close();
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Uložiť"));
        QCOMPARE(window_->isVisible(), staysOpen);
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandTest.moc"
