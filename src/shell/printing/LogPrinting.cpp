// SPDX-License-Identifier: MIT
#include "shell/printing/LogPrinting.h"

#include "shell/dialogs/UserMessages.h"
#include "shell/printing/LoadPrintingModule.h"
#include "shell/printing/PrintingModule.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace zumetra {
namespace {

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

Result<PrintingModule*, QString> LogPrinting::module() {
    Result<PrintingModule*, QString> loaded = loadPrintingModule();
    if (!loaded)
        messages_->reportError(loaded.error());
    return loaded;
}

QPrinter* LogPrinting::printer() {
    const Result<PrintingModule*, QString> printing = module();
    return printing ? &printing.value()->printer() : nullptr;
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
    if (const Result<PrintingModule*, QString> printing = module())
        printing.value()->setUpPrinter(parent_);
}

void LogPrinting::print() {
    const Result<PrintingModule*, QString> printing = module();
    // A failure has been reported by printTo.
    if (printing && printing.value()->confirmPrint(parent_))
        static_cast<void>(printTo(printing.value()->printer()));
}

Result<void, QString> LogPrinting::printTo(QPrinter& printer) {
    // Raw, as a save reads it: toPlainText() would turn no-break spaces into blanks.
    QString text = log_->document()->toRawText();
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    QStringList lines = text.split(QChar::ParagraphSeparator);
    // The empty line after a final line end is not a line of the log.
    if (lines.back().isEmpty())
        lines.removeLast();
    const Result<PrintingModule*, QString> printing = module();
    if (!printing)
        return Failure(printing.error());
    Result<void, QString> printed =
        printing.value()->printLines(printer, logFont(), logColor(), lines);
    if (!printed)
        messages_->reportError(printed.error());
    return printed;
}

} // namespace zumetra
