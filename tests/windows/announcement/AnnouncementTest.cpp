// SPDX-License-Identifier: MIT
// The result reaches a Windows screen reader as a UI Automation notification raised on the
// provider of the control's window. ZUMETRA_UIA says which uiautomationcore.dll the run loads:
// "fake", the stand-in beside this program that keeps what it was asked; "system", the
// system's own, where wine's lacks the notification: the program then goes on without it.
#include "shell/platform/AccessibilityEvents.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <windows.h>

using namespace zumetra;

namespace {

HMODULE uiAutomationCore() {
    return ::GetModuleHandleW(L"uiautomationcore.dll");
}

template <typename Function> Function fakeCall(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(uiAutomationCore(), name)));
}

} // namespace

class AnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        input_ = new QLineEdit(window_.get());
        layout->addWidget(input_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        input_->setFocus();
    }
    void cleanup() { window_.reset(); }

    void resultAnnounced() {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(input_);
        QVERIFY(control != nullptr);
        const QString result = QStringLiteral("1 milimeter = 0.03937 palec");
        announceAbout(control, result);
        announceAbout(nullptr, QStringLiteral("nikomu"));
        QVERIFY2(uiAutomationCore() != nullptr, "uiautomationcore.dll is loaded");
        const QByteArray which = qgetenv("ZUMETRA_UIA");
        if (which == "system") {
            // Nothing more can be seen of the system's own; the program went on.
            if (::GetProcAddress(uiAutomationCore(), "UiaRaiseNotificationEvent") == nullptr)
                qInfo("this system's uiautomationcore.dll has no UiaRaiseNotificationEvent");
            QVERIFY(fakeCall<int (*)()>("fakeNotificationCount") == nullptr);
            return;
        }
        QCOMPARE(which, QByteArray("fake"));
        const auto count = fakeCall<int (*)()>("fakeNotificationCount");
        QVERIFY2(count != nullptr, "the stand-in beside the program was loaded");
        QCOMPARE(count(), 1);
        QCOMPARE(
            QString::fromWCharArray(fakeCall<const wchar_t* (*)(int)>("fakeNotificationText")(0)),
            result);
        QCOMPARE(reinterpret_cast<WId>(fakeCall<HWND (*)(int)>("fakeNotificationWindow")(0)),
                 window_->windowHandle()->winId());
        // NotificationKind_ActionCompleted.
        QCOMPARE(fakeCall<int (*)(int)>("fakeNotificationKind")(0), 2);
        QCOMPARE(fakeCall<ULONG (*)()>("fakeProviderReferences")(), ULONG{0});
    }

private:
    std::unique_ptr<QWidget> window_;
    QLineEdit* input_ = nullptr;
};

QTEST_MAIN(AnnouncementTest)
#include "AnnouncementTest.moc"
