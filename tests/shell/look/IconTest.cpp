// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "quantities/Quantities.h"
#include "shell/look/DeferredIcon.h"
#include "shell/look/GlyphIcon.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTest>

using namespace zumetra;

namespace {

QImage drawn(const QString& name, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/glyphs/%1.svg").arg(name)).render(&painter);
    return image;
}

// The pixels alone; the pixel ratio is checked on its own.
QImage imageOf(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void glyphsAreTheirDrawingsAtEverySize_data() {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");

        // Every quantity's picture button has its glyph among the resources. The button sizes
        // and the window's sizes were drawn when the program was built, the others are drawn
        // when asked for: both must be the drawing itself.
        QStringList glyphs{QStringLiteral("zumetra")};
        for (const QuantityTable* table : quantitiesInButtonOrder())
            glyphs << QString::fromUtf8(table->glyph);
        for (const QString& glyph : glyphs) {
            for (const qreal ratio : {1.0, 2.0, 1.5})
                QTest::addRow("%s 30 x%g", qPrintable(glyph), ratio) << glyph << 30 << ratio;
        }
        for (const int side : {16, 24, 32, 64, 128})
            QTest::addRow("zumetra %d x1", side) << QStringLiteral("zumetra") << side << 1.0;
    }

    // Drawn from the vector picture at the screen's own resolution, never scaled from pixels.
    void glyphsAreTheirDrawingsAtEverySize() {
        QFETCH(QString, glyph);
        QFETCH(int, side);
        QFETCH(qreal, ratio);

        QFile drawing(QStringLiteral(":/glyphs/%1.svg").arg(glyph));
        QVERIFY2(drawing.open(QIODevice::ReadOnly), qPrintable(glyph));
        // Letters are outlines: a text element would be drawn in whatever face the machine has.
        QVERIFY(!drawing.readAll().contains("<text"));
        const QIcon icon = glyphIcon(glyph);
        QVERIFY(!icon.isNull());
        const QSize size(side, side);
        const QPixmap pixmap = icon.pixmap(size, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QSize pixels = size * ratio;
        QCOMPARE(pixmap.size(), pixels);
        QCOMPARE(imageOf(pixmap), drawn(glyph, pixels));
        // Asked again, it gives the same picture.
        QCOMPARE(imageOf(icon.pixmap(size, ratio)), drawn(glyph, pixels));
    }

    // The sizes start-up shows are stored as raw pixels the program shows in place: a missing,
    // cut or compressed one would be drawn or unpacked at every start, with the same result.
    void startUpSizesAreStoredAsPixels() {
        QStringList glyphs{QStringLiteral("zumetra")};
        for (const QuantityTable* table : quantitiesInButtonOrder())
            glyphs << QString::fromUtf8(table->glyph);
        for (const QString& glyph : glyphs) {
            QList<int> sides{30, 60};
            if (glyph == QStringLiteral("zumetra"))
                sides << 16 << 32 << 64 << 128;
            for (const int side : sides) {
                const QResource raster(QStringLiteral(":/glyphs/%1-%2.rgba").arg(glyph).arg(side));
                QVERIFY2(raster.isValid(), qPrintable(raster.fileName()));
                QCOMPARE(raster.compressionAlgorithm(), QResource::NoCompression);
                QCOMPARE(raster.size(), qint64{side} * side * 4);
            }
        }
    }

    void disabledGlyphIsGreyedByTheStyle() {
        const QIcon icon = glyphIcon(QStringLiteral("teplota"));
        const QPixmap normal = icon.pixmap(QSize(30, 30), QIcon::Normal);
        const QImage disabled = imageOf(icon.pixmap(QSize(30, 30), QIcon::Disabled));
        QVERIFY(disabled != imageOf(normal));
        QStyleOption option;
        option.palette = QApplication::palette();
        QCOMPARE(disabled, imageOf(QApplication::style()->generatedIconPixmap(QIcon::Disabled,
                                                                              normal, &option)));
    }

    void missingGlyphIsNull() { QVERIFY(glyphIcon(QStringLiteral("nothing")).isNull()); }

    void deferredIconIsMadeOnceWhenFirstUsed() {
        int made = 0;
        const QIcon icon = deferredIcon([&made] {
            ++made;
            return glyphIcon(QStringLiteral("vykon"));
        });
        QCOMPARE(made, 0);
        QVERIFY(!icon.isNull());
        QCOMPARE(made, 1);
        const QPixmap pixmap = icon.pixmap(QSize(16, 16), qreal(2));
        QCOMPARE(pixmap.size(), QSize(32, 32));
        QCOMPARE(pixmap.devicePixelRatio(), qreal(2));
        QCOMPARE(imageOf(pixmap), drawn(QStringLiteral("vykon"), QSize(32, 32)));
        QCOMPARE(made, 1);
    }

    void deferredEmptyIconStaysEmpty() {
        QVERIFY(deferredIcon([] { return QIcon(); }).isNull());
    }

    // The style hands out its standard pictures unread, yet they are the base style's pictures.
    void standardIconsMatchTheBaseStyle_data() {
        QTest::addColumn<int>("picture");

        QTest::newRow("overflow arrow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("critical") << int(QStyle::SP_MessageBoxCritical);
        QTest::newRow("open") << int(QStyle::SP_DialogOpenButton);
    }

    void standardIconsMatchTheBaseStyle() {
        QFETCH(int, picture);

        const auto standard = static_cast<QStyle::StandardPixmap>(picture);
        const QIcon icon = QApplication::style()->standardIcon(standard);
        QVERIFY(!icon.isNull());
        const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style != nullptr);
        const QIcon base = style->baseStyle()->standardIcon(standard);
        QCOMPARE(imageOf(icon.pixmap(QSize(16, 16))), imageOf(base.pixmap(QSize(16, 16))));
    }

    // The style draws a group box's frame itself, yet it is the base style's frame, for a title
    // in the program's font or in a larger one, on any screen.
    void groupBoxFrameMatchesTheBaseStyle_data() {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("ratio");

        for (const int pixelSize : {11, 24}) {
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%d px x%g", pixelSize, ratio) << pixelSize << ratio;
        }
    }

    void groupBoxFrameMatchesTheBaseStyle() {
        QFETCH(int, pixelSize);
        QFETCH(qreal, ratio);

        const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style != nullptr);
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        QStyleOptionFrame option;
        option.rect = QRect(5, 7, 120, 100);
        option.fontMetrics = QFontMetrics(font);
        option.palette = QApplication::palette();
        QImage blank(QSize(140, 120) * ratio, QImage::Format_ARGB32_Premultiplied);
        blank.setDevicePixelRatio(ratio);
        blank.fill(Qt::white);
        const auto frame = [&](const QStyle& drawing) {
            QImage image = blank.copy();
            QPainter painter(&image);
            drawing.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter);
            return image;
        };
        const QImage own = frame(*style);
        QVERIFY(own != blank);
        QCOMPARE(own, frame(*style->baseStyle()));
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    IconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "IconTest.moc"
