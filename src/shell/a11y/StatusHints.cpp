// SPDX-License-Identifier: MIT
#include "shell/a11y/StatusHints.h"

#include "shell/a11y/Hints.h"

#include <QEvent>
#include <QStatusBar>
#include <QVariant>
#include <QWidget>

namespace zumetra {

StatusHints::StatusHints(QStatusBar* statusBar) : QObject(statusBar), statusBar_(statusBar) {}

QString StatusHints::effectiveHint(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant hint = widget->property("hint");
        if (hint.isValid())
            return longHint(hint.toString());
        if (widget->isWindow())
            break;
    }
    return {};
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Enter)
        showLongHint(effectiveHint(widget));
    else if (event->type() == QEvent::Leave && !widget->isWindow())
        showLongHint(effectiveHint(widget->parentWidget()));
    return false;
}

void StatusHints::showLongHint(const QString& text) {
    if (statusBar_->currentMessage() != text)
        statusBar_->showMessage(text);
}

} // namespace zumetra
