// SPDX-License-Identifier: MIT
#include "shell/printing/PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zumetra {

// Lets the user pick a printer or PDF output and its page setup, working directly on the caller's
// QPrinter, which must outlive the dialog. The constructor keeps the format, name and layout it
// finds before any widget can alter them. A new choice in the box, or an accepted properties
// dialog, changes the printer at once; done() puts the kept values back unless the result is
// Accepted.
PrinterSetupDialog::PrinterSetupDialog(QPrinter* printer, QWidget* parent)
    : QDialog(parent), printer_(printer), format_(printer->outputFormat()),
      printerName_(printer->printerName()), layout_(printer->pageLayout()) {
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QStringLiteral("Nastavenie tlače"));

    auto* group = new QGroupBox(QStringLiteral("Tlačiareň"), this);
    printers_ = new QComboBox(group);
    printers_->setObjectName(QStringLiteral("cbPrinter"));
    // Without a print server the PDF file is the one printer there is.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printers_->addItem(name, name);
    // The empty data marks this entry: choosePrinter takes an empty name as PDF.
    printers_->addItem(QStringLiteral("Súbor PDF"), QString());
    const int current =
        printers_->findData(format_ == QPrinter::NativeFormat ? printerName_ : QString());
    printers_->setCurrentIndex(std::max(current, 0));
    auto* name = new QLabel(QStringLiteral("&Názov:"), group);
    name->setBuddy(printers_);
    auto* properties = new QPushButton(QStringLiteral("&Vlastnosti..."), group);
    properties->setObjectName(QStringLiteral("btVlastnosti"));
    // Enter still means OK while this button has the focus.
    properties->setAutoDefault(false);
    auto* grid = new QGridLayout(group);
    grid->addWidget(name, 0, 0);
    grid->addWidget(printers_, 0, 1);
    grid->addWidget(properties, 0, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setMinimumWidth(360);

    // Connected only after the box is filled and set, so opening the dialog does not switch the
    // printer.
    connect(printers_, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::choosePrinter);
    connect(properties, &QPushButton::clicked, this, &PrinterSetupDialog::showProperties);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The choice goes to the printer at once, so its properties are those of the printer chosen.
void PrinterSetupDialog::choosePrinter(int index) {
    const QString name = printers_->itemData(index).toString();
    // Read before the switch, which can replace the layout, and set again after it.
    const QPageLayout layout = printer_->pageLayout();
    if (name.isEmpty())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    else
        printer_->setPrinterName(name);
    printer_->setPageLayout(layout);
}

void PrinterSetupDialog::showProperties() {
    QPageSetupDialog dialog(printer_, this);
    dialog.exec();
}

// OK, Cancel, Esc and closing the window all end here, so one place restores the printer.
void PrinterSetupDialog::done(int result) {
    if (result != QDialog::Accepted) {
        // A valid name also brings back the native format, as when PDF was picked and then
        // cancelled.
        if (format_ == QPrinter::NativeFormat)
            printer_->setPrinterName(printerName_);
        else
            printer_->setOutputFormat(format_);
        printer_->setPageLayout(layout_);
    }
    QDialog::done(result);
}

} // namespace zumetra
