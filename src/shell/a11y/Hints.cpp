// SPDX-License-Identifier: MIT
#include "shell/a11y/Hints.h"

#include <QVariant>
#include <QWidget>

namespace zumetra {
namespace {
constexpr char hintProperty[] = "hint";
}

// The long part also describes the control to screen readers.
void setHint(QWidget* widget, const QString& hint) {
    widget->setProperty(hintProperty, hint);
    widget->setAccessibleDescription(longHint(hint).trimmed());
}

QString hintOf(const QWidget* widget) {
    return widget->property(hintProperty).toString();
}

QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString shortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

void setHintWithToolTip(QWidget* widget, const QString& hint) {
    setHint(widget, hint);
    widget->setToolTip(shortHint(hint));
}

} // namespace zumetra
