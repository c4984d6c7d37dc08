// SPDX-License-Identifier: MIT
#include "shell/a11y/ScreenReader.h"

#include "shell/platform/AccessibilityEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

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

// After the events of the activation, which tell the screen reader where the focus is.
void announceLater(QWidget* window, const QString& text) {
    QTimer::singleShot(0, window, [text] { announce(text); });
}

} // namespace

void announceInWindow(QWidget* window, const QString& text) {
    if (!QAccessible::isActive())
        return;
    if (isReady(window)) {
        announceLater(window, text);
        return;
    }
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, window,
                                [waiting, window, text] {
                                    if (!isReady(window))
                                        return;
                                    QObject::disconnect(*waiting);
                                    announceLater(window, text);
                                });
}

} // namespace zumetra
