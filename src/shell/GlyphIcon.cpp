// SPDX-License-Identifier: MIT
#include "shell/GlyphIcon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <tuple>
#include <utility>

namespace zumetra {
namespace {

// Qt's own SVG icons read and parse a drawing when the icon is made and again when it is first
// drawn; eleven of them were a tenth of start-up. This one reads it only when it is drawn, once
// for each size, and keeps what it has drawn. Qt's SVG image reader draws it, so the SVG library
// is loaded then rather than at start-up.
class GlyphIconEngine final : public QIconEngine {
public:
    explicit GlyphIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const auto key = std::make_tuple(size.width(), size.height(), static_cast<int>(mode));
        if (auto cached = drawn_.find(key); cached != drawn_.end())
            return cached->second;
        QPixmap picture = draw(size);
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
    QPixmap draw(const QSize& size) const {
        QImageReader reader(path_, "svg");
        reader.setScaledSize(size);
        return QPixmap::fromImage(reader.read());
    }

    QString path_;
    std::map<std::tuple<int, int, int>, QPixmap> drawn_;
};

} // namespace

QIcon glyphIcon(const QString& name) {
    return QIcon(new GlyphIconEngine(QStringLiteral(":/glyphs/%1.svg").arg(name)));
}

} // namespace zumetra
