// SPDX-License-Identifier: MIT
// "Nastaviť tlač ...": the printer, and through its properties paper and orientation, chosen
// for later prints. Nothing is printed from here; cancelling leaves the printer as it was.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QString>

class QComboBox;

namespace zumetra {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrinterSetupDialog(QPrinter* printer, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void choosePrinter(int index);
    void showProperties();

    QPrinter* printer_;
    QComboBox* printers_ = nullptr;
    // The printer as it was when the dialog opened, for Cancel.
    QPrinter::OutputFormat format_;
    QString printerName_;
    QPageLayout layout_;
};

} // namespace zumetra
