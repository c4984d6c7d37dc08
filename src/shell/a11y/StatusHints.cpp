// SPDX-License-Identifier: MIT
#include "shell/a11y/StatusHints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace zumetra {

// Watches enter and status tip events and replaces those that would leave the bar with a wrong or
// empty hint. effectiveHint() finds the text, and eventFilter() sends it as a new event or
// redirects the one at hand. The events sent pass through this same filter, so each must be one
// that it does not replace again.
StatusHints::StatusHints(QStatusBar* statusBar) : QObject(statusBar), statusBar_(statusBar) {}

QString StatusHints::effectiveHint(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        // The search ends at the window, so a dialog without a tip does not take over one from its
        // parent window.
        if (!widget->statusTip().isEmpty() || widget->isWindow())
            return widget->statusTip();
    }
    return {};
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A dialog, menu or box over the window.
    if (event->type() == QEvent::StatusTip && widget->isWindow() &&
        widget->parentWidget() != nullptr &&
        widget->parentWidget()->window() == statusBar_->window()) {
        QCoreApplication::sendEvent(statusBar_->window(), event);
        return true;
    }
    if (event->type() == QEvent::Enter && widget->statusTip().isEmpty()) {
        QStatusTipEvent tip(effectiveHint(widget));
        QCoreApplication::sendEvent(widget, &tip);
    } else if (event->type() == QEvent::StatusTip && !widget->isWindow() &&
               !widget->statusTip().isEmpty() &&
               static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        // Qt clears the bar as the mouse leaves a widget with a tip, even for an enclosing one.
        const QString enclosing = effectiveHint(widget->parentWidget());
        if (!enclosing.isEmpty()) {
            // This tip is not empty, so the filter lets it through instead of coming back here;
            // returning true then stops the empty one from clearing the bar.
            QStatusTipEvent tip(enclosing);
            QCoreApplication::sendEvent(widget->parentWidget(), &tip);
            return true;
        }
    }
    return false;
}

} // namespace zumetra
