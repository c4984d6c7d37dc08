// SPDX-License-Identifier: MIT
// A window whose modal dialog closes is active again with its focus, also when the window
// manager leaves no window active after the dialog (as some do after an accepted file dialog).
#include "shell/a11y/FocusAfterDialogs.h"

#include "app/Application.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace zumetra;

class FocusAfterDialogsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window_;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;

    // Runs `dialog` modally; when it closes, the window manager activates nothing.
    static void runDialogLeavingNothingActive(QDialog& dialog) {
        QObject::connect(&dialog, &QDialog::finished, &dialog,
                         [] { QApplication::setActiveWindow(nullptr); });
        QTimer::singleShot(50, &dialog, &QDialog::accept);
        dialog.exec();
    }

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        first_ = new QLineEdit(window_.get());
        second_ = new QLineEdit(window_.get());
        layout->addWidget(first_);
        layout->addWidget(second_);
        new FocusAfterDialogs(window_.get());
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        second_->setFocus();
    }
    void cleanup() { window_.reset(); }

    void windowActiveAgainWithItsFocus() {
        QDialog dialog(window_.get());
        runDialogLeavingNothingActive(dialog);
        QTRY_VERIFY(window_->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), second_);
    }

    // What the dialog's caller does next with the focus (the input after an input error) holds.
    void focusMovedByTheCallerHolds() {
        QDialog dialog(window_.get());
        runDialogLeavingNothingActive(dialog);
        first_->setFocus();
        QTRY_VERIFY(window_->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), first_);
    }

    // A question of the dialog itself closes while the dialog stays: the window waits for it.
    void waitsForTheLastDialog() {
        QDialog dialog(window_.get());
        QTimer::singleShot(20, &dialog, [this, &dialog] {
            QMessageBox question(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                                 QMessageBox::Ok, &dialog);
            QTimer::singleShot(20, &question, &QMessageBox::accept);
            question.exec();
            QTest::qWait(50);
            QVERIFY(!window_->isActiveWindow());
            dialog.accept();
        });
        QObject::connect(&dialog, &QDialog::finished, &dialog,
                         [] { QApplication::setActiveWindow(nullptr); });
        dialog.exec();
        QTRY_VERIFY(window_->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), second_);
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    FocusAfterDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FocusAfterDialogsTest.moc"
