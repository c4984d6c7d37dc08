// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace zumetra {

// The one place that reports an error no handler reports itself: a modal box with the message,
// a full stop added after a final letter or digit, the application title and the error icon.
void showErrorReport(QWidget* parent, const QString& message);

// The text that box shows for `message`.
QString errorReportText(const QString& message);

} // namespace zumetra
