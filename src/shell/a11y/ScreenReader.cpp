// SPDX-License-Identifier: MIT
#include "shell/a11y/ScreenReader.h"

#include "shell/platform/AccessibilityEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QString>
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

} // namespace zumetra
