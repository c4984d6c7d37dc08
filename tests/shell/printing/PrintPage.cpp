// SPDX-License-Identifier: MIT
// Prints the lines of a UTF-8 text file to a PDF as the results log prints them (its face at
// 8 points, on A4): print-page.sh checks that the page is the same on every system.
//   PrintPage LINES.txt OUT.pdf
#include "shell/look/ClassicFont.h"
#include "shell/printing/TextPrinter.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: PrintPage LINES.txt OUT.pdf\n", stderr);
        return 2;
    }
    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "PrintPage: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QStringList lines = QString::fromUtf8(input.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arguments.at(2));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QFont font = zumetra::classicFont();
    font.setPointSize(8);
    const zumetra::Result<void, QString> printed =
        zumetra::printLines(printer, font, Qt::black, lines);
    if (!printed) {
        std::fprintf(stderr, "PrintPage: %s\n", qPrintable(printed.error()));
        return 1;
    }
    return 0;
}
