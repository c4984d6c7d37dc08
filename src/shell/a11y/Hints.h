// SPDX-License-Identifier: MIT
// Hints are "short|long" texts kept in a dynamic property of a widget: the status bar shows the
// long part of the widget under the mouse or of its nearest ancestor that has a hint; tooltips
// show the short part only where a widget turns them on.
#pragma once

#include <QString>

class QWidget;

namespace zumetra {

void setHint(QWidget* widget, const QString& hint);
QString hintOf(const QWidget* widget);
// The text after the first "|", or the whole hint when it has none.
QString longHint(const QString& hint);
// The text before the first "|".
QString shortHint(const QString& hint);
// Sets the hint and shows its short part as the widget's tooltip.
void setHintWithToolTip(QWidget* widget, const QString& hint);

} // namespace zumetra
