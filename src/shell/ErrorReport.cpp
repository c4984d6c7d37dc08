// SPDX-License-Identifier: MIT
#include "shell/ErrorReport.h"

#include "shell/AppInfo.h"

#include <QMessageBox>

namespace zumetra {

QString errorReportText(const QString& message) {
    // The empty test comes first because back() needs a character. "Error 5" gains a full stop;
    // "Really?" stays as it is.
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        return message + QLatin1Char('.');
    return message;
}

void showErrorReport(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorReportText(message),
                    QMessageBox::Ok, parent);
    // Blocks until the box is closed.
    box.exec();
}

} // namespace zumetra
