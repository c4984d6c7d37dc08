// SPDX-License-Identifier: MIT
#include "ErrorReport.h"

#include "AppInfo.h"

#include <QMessageBox>

namespace zumetra {

QString ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace zumetra
