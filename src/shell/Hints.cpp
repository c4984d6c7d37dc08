// SPDX-License-Identifier: MIT
#include "Hints.h"

#include <QVariant>
#include <QWidget>

namespace zumetra {
namespace {
// Keeps each control's hint as one string in a dynamic property and splits it at the first bar, so
// tooltip, status text and screen-reader description share one source.
constexpr char hintProperty[] = "hint";
}

// The long part also describes the control to screen readers.
void SetHint(QWidget* widget, const QString& hint) {
    widget->setProperty(hintProperty, hint);
    widget->setAccessibleDescription(LongHint(hint).trimmed());
}

QString HintOf(const QWidget* widget) {
    return widget->property(hintProperty).toString();
}

QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Without a bar the whole hint is the long part; " A |" gives an empty one.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString ShortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

void SetHintWithToolTip(QWidget* widget, const QString& hint) {
    SetHint(widget, hint);
    widget->setToolTip(ShortHint(hint));
}

} // namespace zumetra
