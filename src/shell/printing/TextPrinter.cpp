// SPDX-License-Identifier: MIT
#include "shell/printing/TextPrinter.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zumetra {
namespace {

constexpr qreal lineGapRatio = 0.1;
constexpr int tabColumns = 8;

// QPainter::begin gives no reason; for a file the system's reason is recovered by opening it.
QString beginError(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return QStringLiteral("Na tlačiarni „%1“ sa nedá začať tlač").arg(printer.printerName());
    const QString name = printer.outputFileName();
    if (name.isEmpty())
        return QStringLiteral("Nie je zvolená tlačiareň ani súbor, do ktorého sa má tlačiť");
    const bool existed = QFile::exists(name);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("Do súboru „%1“ sa nedá tlačiť: %2").arg(name, file.errorString());
    file.close();
    if (!existed)
        file.remove();
    return QStringLiteral("Do súboru „%1“ sa nedá tlačiť").arg(name);
}

// Ends of the grapheme clusters of `text`, so a break never parts a letter from its accent.
std::vector<qsizetype> clusterEnds(const QString& text) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.push_back(at);
    return ends;
}

// The text device: a line is kept until its end so all its pieces share the tallest baseline.
class TextDevice {
public:
    TextDevice(QPrinter& printer, QPainter& painter, const QFont& font)
        : printer_(printer), painter_(painter), metrics_(font, &printer),
          tabWidth_(tabColumns * metrics_.averageCharWidth()) {
        area_ = printer.pageRect(QPrinter::DevicePixel);
        if (!printer.fullPage())
            area_.moveTopLeft(QPointF(0, 0));
    }

    Result<void, QString> writeLine(const QString& line) {
        const QStringList runs = line.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < runs.size(); ++i) {
            // Half a device pixel absorbs rounding, so text ending on a stop goes to the next.
            if (i > 0 && tabWidth_ > 0)
                x_ = (std::floor((x_ + 0.5) / tabWidth_) + 1) * tabWidth_;
            if (Result<void, QString> written = writeRun(runs[i]); !written)
                return written;
        }
        return lineEnd();
    }

    // A page break still pending at the end is dropped, so no empty page ends the job.
    Result<void, QString> close() {
        if (pieces_.empty())
            return {};
        return lineEnd();
    }

private:
    struct Piece {
        qreal x;
        QString text;
    };

    Result<void, QString> writeRun(QString run) {
        while (!run.isEmpty()) {
            qsizetype fit = fittingLength(run, area_.width() - x_);
            if (fit == 0) {
                if (x_ > 0) {
                    if (Result<void, QString> ended = lineEnd(); !ended)
                        return ended;
                    continue;
                }
                // A character wider than the page has nowhere better to go.
                fit = clusterEnds(run).front();
            }
            addPiece(run.left(fit));
            run.remove(0, fit);
            if (run.isEmpty())
                break;
            if (Result<void, QString> ended = lineEnd(); !ended)
                return ended;
        }
        return {};
    }

    qsizetype fittingLength(const QString& text, qreal room) const {
        const std::vector<qsizetype> ends = clusterEnds(text);
        const auto fits = [&](qsizetype end) {
            return metrics_.horizontalAdvance(text.left(end)) <= room;
        };
        const auto firstTooWide = std::partition_point(ends.begin(), ends.end(), fits);
        return firstTooWide == ends.begin() ? 0 : *(firstTooWide - 1);
    }

    void addPiece(const QString& text) {
        const QRectF box = metrics_.boundingRect(text);
        ascent_ = std::max(ascent_, -box.top());
        descent_ = std::max(descent_, box.bottom());
        pieces_.push_back({x_, text});
        x_ += metrics_.horizontalAdvance(text);
    }

    Result<void, QString> lineEnd() {
        if (pagePending_) {
            if (!printer_.newPage())
                return Failure{QStringLiteral("Tlačiareň nezačala novú stranu")};
            pagePending_ = false;
        }
        qreal height = metrics_.height();
        if (!pieces_.empty()) {
            height = (ascent_ + descent_) * (1 + lineGapRatio);
            for (const Piece& piece : pieces_)
                painter_.drawText(area_.topLeft() + QPointF(piece.x, y_ + ascent_), piece.text);
        }
        pieces_.clear();
        ascent_ = descent_ = x_ = 0;
        y_ += height;
        if (area_.height() - y_ < 2 * height) {
            pagePending_ = true;
            y_ = 0;
        }
        return {};
    }

    QPrinter& printer_;
    QPainter& painter_;
    QFontMetricsF metrics_;
    qreal tabWidth_;
    QRectF area_;
    std::vector<Piece> pieces_;
    qreal ascent_ = 0;
    qreal descent_ = 0;
    qreal x_ = 0;
    qreal y_ = 0;
    bool pagePending_ = false;
};

} // namespace

Result<void, QString> printLines(QPrinter& printer, const QFont& font, const QColor& color,
                                 const QStringList& lines) {
    // A bitmap-only face has no size near printer resolution and cannot be embedded in a PDF.
    QFont printFont(font);
    printFont.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::ForceOutline));

    QPainter painter;
    if (!painter.begin(&printer))
        return Failure{beginError(printer)};
    painter.setFont(printFont);
    painter.setPen(color);

    TextDevice device(printer, painter, printFont);
    Result<void, QString> written;
    for (const QString& line : lines) {
        written = device.writeLine(line);
        if (!written)
            break;
    }
    if (written)
        written = device.close();
    if (!written) {
        printer.abort();
        painter.end();
        return written;
    }
    if (!painter.end())
        return Failure{QStringLiteral("Tlač sa nepodarilo dokončiť")};
    return {};
}

} // namespace zumetra
