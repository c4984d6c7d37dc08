// SPDX-License-Identifier: MIT
#include "shell/look/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <optional>
#include <utility>

namespace zumetra {
namespace {

// Puts off making an icon until QIcon asks its engine for something. Drawing and measuring go
// through icon(), which runs make_ on the first call and keeps the result in icon_ for later ones.
// key() and clone() bypass it, so copying the engine does not make the icon.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, qreal(1), mode, state);
    }
    // QIcon asks in device pixels; the icon inside wants logical ones and the ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // At scale 2, 64 by 64 device pixels become 32 by 32 at ratio 2, which is 64 again; an
        // undivided size would ask for 128.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("zumetra-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        // The optional, not isNull(), tells whether make_ has run, so an empty icon from it is
        // kept and not made again.
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make)));
}

} // namespace zumetra
