// SPDX-License-Identifier: MIT
#include "shell/a11y/ScreenReader.h"

#include "shell/platform/AccessibilityEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace zumetra {

void announce(const QString& text) {
    if (!QAccessible::isActive())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return;
    if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focus))
        announceAbout(control, text);
}

namespace {

bool isReady(const QWidget* window) {
    return window->isActiveWindow() && QApplication::activeModalWidget() == nullptr;
}

// After the events of the activation. The window manager may activate the window once more
// while the news is on its way, and the screen reader then takes the window for the focus and
// drops news about the control: told of the focus again first, it has the control in mind (a
// control it already has the focus on is not read again).
void announceLater(QWidget* window, const QString& text) {
    QTimer::singleShot(0, window, [text] {
        if (QWidget* focus = QApplication::focusWidget()) {
            QAccessibleEvent focused(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        }
        announce(text);
    });
}

// Waits for the window's activation; the window may take it before Qt has left the dialog's
// event loop, so the state is looked at once that is done.
class AnnouncementOnActivation : public QObject {
public:
    AnnouncementOnActivation(QWidget* window, const QString& text)
        : QObject(window), window_(window), text_(text) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, &AnnouncementOnActivation::announceIfReady);
        return false;
    }

private:
    void announceIfReady() {
        if (announced_ || !isReady(window_))
            return;
        announced_ = true;
        announceLater(window_, text_);
        deleteLater();
    }

    QWidget* window_;
    QString text_;
    bool announced_ = false;
};

} // namespace

void announceInWindow(QWidget* window, const QString& text) {
    if (!QAccessible::isActive())
        return;
    if (isReady(window)) {
        announceLater(window, text);
        return;
    }
    new AnnouncementOnActivation(window, text);
}

} // namespace zumetra
