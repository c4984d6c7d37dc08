// SPDX-License-Identifier: MIT
// Hints are "short|long" texts kept in Qt's own properties of a widget: the long part is its
// status tip, which the main window's status bar shows while the mouse is over it (StatusHints
// fills in where Qt shows nothing); the short part is its tooltip, only where a widget turns
// tooltips on.
#pragma once

#include <QString>

class QWidget;

namespace zumetra {

void setHint(QWidget* widget, const QString& hint);
// The hint as the widget shows it: "tooltip|status tip" where it has a tooltip, else the
// status tip.
QString hintOf(const QWidget* widget);
// The text after the first "|", or the whole hint when it has none.
QString longHint(const QString& hint);
// The text before the first "|".
QString shortHint(const QString& hint);
// Sets the hint and shows its short part as the widget's tooltip.
void setHintWithToolTip(QWidget* widget, const QString& hint);

} // namespace zumetra
