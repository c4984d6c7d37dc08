// SPDX-License-Identifier: MIT
#include "shell/look/GlyphIcon.h"

#include "shell/look/Contrast.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QSize>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <tuple>
#include <utility>

namespace zumetra {
namespace {

// Qt's own SVG icons read and parse a drawing when the icon is made and again when it is first
// drawn; eleven of them were a tenth of start-up. This one draws a picture only when it is shown,
// once for each size, and keeps what it has drawn. At the sizes start-up shows, the picture was
// drawn when the program was built; at any other, Qt's SVG image reader draws it, so the SVG
// library is loaded only then.
class GlyphIconEngine final : public QIconEngine {
public:
    GlyphIconEngine(const QString& name, bool onButtonFace)
        : name_(name), path_(QStringLiteral(":/glyphs/%1.svg").arg(name)),
          onButtonFace_(onButtonFace) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    // Read at every request, so a changed palette is followed when the button is drawn again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QColor tile = onButtonFace_ ? tileColour(QApplication::palette()) : QColor();
        const auto key = std::make_tuple(size.width(), size.height(), static_cast<int>(mode),
                                         tile.isValid() ? tile.rgba() : QRgb(0));
        if (auto cached = drawn_.find(key); cached != drawn_.end())
            return cached->second;
        QPixmap picture = draw(size, tile);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        drawn_.emplace(key, picture);
        return picture;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(*this); }
    QString key() const override { return QStringLiteral("zumetra-glyph"); }
    bool isNull() override { return !QFile::exists(path_); }

private:
    static QColor tileColour(const QPalette& palette) {
        const QColor face = palette.color(QPalette::Button);
        const QColor text = palette.color(QPalette::ButtonText);
        return relativeLuminance(text) > relativeLuminance(face) ? text : QColor();
    }

    // Drawn when the program was built, at the sizes start-up shows; else drawn now.
    QImage glyphImage(const QSize& size) const {
        if (size.width() == size.height()) {
            const QResource raster(
                QStringLiteral(":/glyphs/%1-%2.rgba").arg(name_).arg(size.width()));
            const qint64 rowBytes = static_cast<qint64>(size.width()) * 4;
            if (raster.isValid() && raster.compressionAlgorithm() == QResource::NoCompression &&
                raster.size() == rowBytes * size.height())
                return QImage(raster.data(), size.width(), size.height(),
                              static_cast<qsizetype>(rowBytes),
                              QImage::Format_RGBA8888_Premultiplied)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        QImageReader reader(path_, "svg");
        reader.setScaledSize(size);
        return reader.read();
    }

    QPixmap draw(const QSize& size, const QColor& tile) const {
        const QImage glyph = glyphImage(size);
        if (!tile.isValid() || glyph.isNull())
            return QPixmap::fromImage(glyph);
        QImage tiled(size, QImage::Format_ARGB32_Premultiplied);
        tiled.fill(Qt::transparent);
        QPainter painter(&tiled);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile);
        // Rounded by a tenth of its side: 3 pixels on a 30-pixel glyph.
        const qreal radius = qMin(size.width(), size.height()) / 10.0;
        painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        painter.drawImage(0, 0, glyph);
        painter.end();
        return QPixmap::fromImage(tiled);
    }

    QString name_;
    QString path_;
    bool onButtonFace_;
    std::map<std::tuple<int, int, int, QRgb>, QPixmap> drawn_;
};

} // namespace

QIcon glyphIcon(const QString& name) {
    return QIcon(new GlyphIconEngine(name, false));
}

QIcon buttonGlyphIcon(const QString& name) {
    return QIcon(new GlyphIconEngine(name, true));
}

} // namespace zumetra
