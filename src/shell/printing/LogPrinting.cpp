// SPDX-License-Identifier: MIT
#include "shell/printing/LogPrinting.h"

#include "shell/dialogs/UserMessages.h"
#include "shell/printing/PrinterSetupDialog.h"
#include "shell/printing/TextPrinter.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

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

// Qt's font dialog takes the first style it lists when the font names none of them (DejaVu's
// regular face is "Book", not "Normal"), so OK alone would turn the log oblique.
QFont withStyleName(QFont font) {
    const QFontInfo used(font);
    if (font.styleName().isEmpty() && used.family() == font.family())
        font.setStyleName(used.styleName());
    return font;
}

} // namespace

LogPrinting::LogPrinting(QPlainTextEdit* log, UserMessages* messages, QWidget* parent)
    : QObject(parent), log_(log), messages_(messages), parent_(parent) {}

LogPrinting::~LogPrinting() = default;

// Made on first use: asking the print system for its printers costs more than the rest of
// start-up together.
QPrinter& LogPrinting::printer() {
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

QFont LogPrinting::logFont() const {
    QFont font = log_->font();
    // A pixel size means nothing on paper: carry it over in points as the screen shows it.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / log_->logicalDpiY());
    return font;
}

QColor LogPrinting::logColor() const {
    return log_->palette().color(QPalette::Text);
}

void LogPrinting::applyFont(const QFont& font, const QColor& color) {
    // Widget font and palette restyle every line without editing the document.
    log_->setFont(font);
    QPalette palette = log_->palette();
    palette.setColor(QPalette::Text, color);
    log_->setPalette(palette);
}

void LogPrinting::chooseFont() {
    QFontDialog dialog(withStyleName(logFont()), parent_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QColor color = logColor();
    // The font dialog knows no colour; a button inside it keeps one OK and one Cancel for both.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* colorButton =
            buttons->addButton(QStringLiteral("&Farba..."), QDialogButtonBox::ActionRole);
        connect(colorButton, &QPushButton::clicked, &dialog, [&color, &dialog] {
            const QColor chosen = QColorDialog::getColor(color, &dialog, QStringLiteral("Farba"),
                                                         QColorDialog::DontUseNativeDialog);
            if (chosen.isValid())
                color = chosen;
        });
    }
    if (dialog.exec() == QDialog::Accepted)
        applyFont(dialog.selectedFont(), color);
}

void LogPrinting::setUpPrinter() {
    PrinterSetupDialog dialog(&printer(), parent_);
    dialog.exec();
}

void LogPrinting::print() {
    QPrintDialog dialog(&printer(), parent_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    describePrinterChoice(dialog);
    // A failure has been reported by printTo.
    if (dialog.exec() == QDialog::Accepted)
        static_cast<void>(printTo(printer()));
}

Result<void, QString> LogPrinting::printTo(QPrinter& printer) {
    // Raw, as a save reads it: toPlainText() would turn no-break spaces into blanks.
    QString text = log_->document()->toRawText();
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    QStringList lines = text.split(QChar::ParagraphSeparator);
    // The empty line after a final line end is not a line of the log.
    if (lines.back().isEmpty())
        lines.removeLast();
    Result<void, QString> printed = printLines(printer, logFont(), logColor(), lines);
    if (!printed)
        messages_->reportError(printed.error());
    return printed;
}

} // namespace zumetra
