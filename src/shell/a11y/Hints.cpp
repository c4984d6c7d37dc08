// SPDX-License-Identifier: MIT
#include "shell/a11y/Hints.h"

#include <QWidget>

namespace zumetra {

// The long part also describes the control to screen readers.
void setHint(QWidget* widget, const QString& hint) {
    widget->setStatusTip(longHint(hint));
    widget->setAccessibleDescription(longHint(hint).trimmed());
}

// Joins what setHintWithToolTip() split: "Save|Save the log" comes back whole, while a hint
// without a bar, such as "Save", comes back as "Save|Save".
QString hintOf(const QWidget* widget) {
    if (widget->toolTip().isEmpty())
        return widget->statusTip();
    return widget->toolTip() + QLatin1Char('|') + widget->statusTip();
}

// Only the first bar divides: "a|b|c" gives "b|c", and "a|" gives an empty text.
QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// A hint without a bar serves as its own short part.
QString shortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

void setHintWithToolTip(QWidget* widget, const QString& hint) {
    setHint(widget, hint);
    widget->setToolTip(shortHint(hint));
}

} // namespace zumetra
