// SPDX-License-Identifier: MIT
#include "shell/printing/PrintingPlugin.h"

#include "shell/printing/PrinterSetupDialog.h"
#include "shell/printing/TextPrinter.h"

#include <QComboBox>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

namespace zumetra {
namespace {

// Qt's print dialog names its printer box by the label beside it alone, and a screen reader says
// "Názov: combo box" without the printer chosen in it: the box is described by its choice.
void describePrinterChoice(QPrintDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (printers == nullptr)
        return;
    printers->setAccessibleDescription(printers->currentText());
    QObject::connect(printers, &QComboBox::currentTextChanged, printers,
                     &QWidget::setAccessibleDescription);
}

} // namespace

PrintingPlugin::PrintingPlugin() = default;

PrintingPlugin::~PrintingPlugin() = default;

// Made on first use: asking the print system for its printers costs more than the rest of
// start-up together.
QPrinter& PrintingPlugin::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName(QStringLiteral("Zumetra"));
        // Without any installed printer the print dialog offers only a file, and would propose
        // a folder; give it a file.
        if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
            printer_->setOutputFileName(QDir::home().filePath(QStringLiteral("Zumetra.pdf")));
    }
    return *printer_;
}

void PrintingPlugin::setUpPrinter(QWidget* parent) {
    PrinterSetupDialog dialog(&printer(), parent);
    dialog.exec();
}

bool PrintingPlugin::confirmPrint(QWidget* parent) {
    QPrintDialog dialog(&printer(), parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    describePrinterChoice(dialog);
    return dialog.exec() == QDialog::Accepted;
}

Result<void, QString> PrintingPlugin::printLines(QPrinter& printer, const QFont& font,
                                                 const QColor& color, const QStringList& lines) {
    return zumetra::printLines(printer, font, color, lines);
}

} // namespace zumetra
