// SPDX-License-Identifier: MIT
// The windows in the classic light palette and in dark ones: every text reads (WCAG's 4.5:1),
// every picture button's glyph keeps an outline of 3:1 against the face, and the light look
// stays as it was.
#include "app/Application.h"
#include "quantities/Quantities.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/look/Contrast.h"
#include "shell/look/GlyphIcon.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QtMath>
#include <memory>

using namespace zumetra;

namespace {

struct Colours {
    const char* window;
    const char* windowText;
    const char* base;
    const char* text;
    const char* button;
    const char* buttonText;
    const char* link;
    const char* disabledText;
};

QPalette darkPalette(const Colours& colours) {
    const auto c = [](const char* name) { return QColor(QLatin1String(name)); };
    QPalette palette(c(colours.windowText), c(colours.button), c(colours.button).lighter(150),
                     c(colours.button).darker(150), c(colours.button).darker(120), c(colours.text),
                     c(colours.windowText), c(colours.base), c(colours.window));
    palette.setColor(QPalette::ButtonText, c(colours.buttonText));
    palette.setColor(QPalette::Link, c(colours.link));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, c(colours.windowText));
    palette.setColor(QPalette::ToolTipBase, c(colours.base));
    palette.setColor(QPalette::ToolTipText, c(colours.text));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c(colours.disabledText));
    return palette;
}

// GNOME's dark style as Qt's GTK platform theme hands it over on Debian 12 (read from a running
// program): its link colour has 3.5:1 on its window.
QPalette adwaitaDark() {
    return darkPalette(
        {"#323232", "#f0f0f0", "#242424", "#f0f0f0", "#323232", "#f0f0f0", "#308cc6", "#828282"});
}

// KDE's Breeze Dark as a Plasma desktop hands it to Qt.
QPalette breezeDark() {
    return darkPalette(
        {"#2a2e32", "#fcfcfc", "#1b1e20", "#fcfcfc", "#31363b", "#fcfcfc", "#1d99f3", "#6e7175"});
}

// A dark palette whose own link colour reads: it must be kept as it is.
QPalette darkWithReadableLink() {
    return darkPalette(
        {"#202124", "#e8eaed", "#171717", "#e8eaed", "#3c4043", "#e8eaed", "#8ab4f8", "#80868b"});
}

// Windows' "High Contrast Black" as Qt's Windows theme builds a palette from the system's colours:
// black window, field and buttons, white text, a cyan highlight under black text, green for
// what is disabled, and the shades of a black button black as well.
QPalette windowsHighContrast() {
    QPalette palette = darkPalette(
        {"#000000", "#ffffff", "#000000", "#ffffff", "#000000", "#ffffff", "#ffff00", "#3ff23f"});
    palette.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QImage imageOf(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// A radio button's indicator as `style` draws it on the window colour, in the program's size, at
// `scale` device pixels per pixel.
QImage radioIndicator(const QStyle* style, QPalette palette, bool checked, qreal scale,
                      bool enabled = true) {
    QStyleOptionButton option;
    if (!enabled)
        palette.setCurrentColorGroup(QPalette::Disabled);
    option.palette = palette;
    option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                   (checked ? QStyle::State_On : QStyle::State_Off);
    const int side = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    option.rect = QRect(0, 0, side, side);
    QPixmap pixmap(QSize(side, side) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(palette.color(QPalette::Window));
    QPainter painter(&pixmap);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter);
    painter.end();
    return imageOf(pixmap);
}

int pixelsReaching(const QImage& image, const QColor& background, double ratio) {
    int reaching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            reaching += contrastRatio(image.pixelColor(x, y), background) >= ratio ? 1 : 0;
    }
    return reaching;
}

// The most contrasting pixel of a drawn text against its background.
double strongestContrast(const QImage& image, const QColor& background) {
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            strongest = qMax(strongest, contrastRatio(image.pixelColor(x, y), background));
    }
    return strongest;
}

QColor mostFrequentColour(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int mostCount = 0;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i) {
        if (i.value() > mostCount) {
            most = i.key();
            mostCount = i.value();
        }
    }
    return QColor::fromRgba(most);
}

// The icon laid on the face; its outline is every pixel at least half opaque beside one that is
// less (or beside the picture's edge). Gives the share of the outline that reaches `ratio`
// against the face.
double outlineShare(const QImage& icon, const QColor& face, double ratio) {
    QImage laid(icon.size(), QImage::Format_RGB32);
    laid.fill(face);
    QPainter(&laid).drawImage(0, 0, icon);
    const auto opaque = [&icon](int x, int y) {
        return icon.rect().contains(x, y) && qAlpha(icon.pixel(x, y)) >= 128;
    };
    int outline = 0;
    int reaching = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (!opaque(x, y) ||
                (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                continue;
            ++outline;
            if (contrastRatio(laid.pixelColor(x, y), face) >= ratio)
                ++reaching;
        }
    }
    return outline == 0 ? 0 : double(reaching) / outline;
}

// As the desktop sets it while the program runs; the widgets learn of it from posted events.
void usePalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

struct Drawn {
    QColor text;
    QColor background;
};

// The colours Qt draws a text control's text and background in, from its palette's roles.
Drawn drawnColours(const QWidget* widget) {
    const QPalette& palette = widget->palette();
    if (qobject_cast<const QLineEdit*>(widget) != nullptr ||
        qobject_cast<const QAbstractScrollArea*>(widget) != nullptr)
        return {palette.color(QPalette::Text), palette.color(QPalette::Base)};
    if (qobject_cast<const QPushButton*>(widget) != nullptr)
        return {palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    const QWidget* filled = widget;
    while (!filled->autoFillBackground() && !filled->isWindow())
        filled = filled->parentWidget();
    return {palette.color(widget->foregroundRole()),
            filled->palette().color(filled->backgroundRole())};
}

bool showsText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return !group->title().isEmpty();
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
           qobject_cast<const QStatusBar*>(widget) != nullptr;
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private:
    QPalette classic_;
    zumetra::testing::FakeUserMessages messages_;
    std::unique_ptr<MainWindow> window_;

    void addPaletteRows() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("isClassic");

        QTest::newRow("classic") << classic_ << true;
        QTest::newRow("Adwaita dark") << adwaitaDark() << false;
        QTest::newRow("dark, readable link") << darkWithReadableLink() << false;
        QTest::newRow("Windows high contrast") << windowsHighContrast() << false;
    }

    QLabel* computedResult() {
        auto* length = window_->findChild<QMdiSubWindow*>(QStringLiteral("TfrmDlzka"));
        length->findChild<QLineEdit*>(QStringLiteral("txtVstupD"))->setText(QStringLiteral("1"));
        length->findChild<QPushButton*>(QStringLiteral("btVypocetD"))->click();
        return testing::namedChild<QLabel>(length, QStringLiteral("lblD"));
    }

private slots:
    void initTestCase() { classic_ = QApplication::palette(); }

    void init() {
        window_ = std::make_unique<MainWindow>(nullptr, &messages_);
        QVERIFY(testing::startUpWhole(*window_));
    }

    void cleanup() {
        window_.reset();
        usePalette(classic_);
    }

    void contrastAsWcagMeasuresIt_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");

        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same grey") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
        // The lightest grey that reads on white, and the next one that does not.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    }

    void contrastAsWcagMeasuresIt() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);

        QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.005,
                 qPrintable(QString::number(contrastRatio(first, second))));
    }

    void readableColourKeepsItsHue_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");

        QTest::newRow("classic link") << QColor(Qt::blue) << QColor(0xef, 0xef, 0xef) << true;
        QTest::newRow("Adwaita's link, lighter")
            << QColor(0x30, 0x8c, 0xc6) << QColor(0x32, 0x32, 0x32) << false;
        QTest::newRow("pale link on white, darker")
            << QColor(0x8a, 0xb4, 0xf8) << QColor(Qt::white) << false;
        QTest::newRow("dark red on black, lighter")
            << QColor(0x80, 0x00, 0x00) << QColor(Qt::black) << false;
    }

    void readableColourKeepsItsHue() {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(bool, kept);

        const QColor readable = readableOn(colour, background, textContrast);
        QCOMPARE(readable == colour, kept);
        QVERIFY(contrastRatio(readable, background) >= textContrast);
        QVERIFY(qAbs(readable.hslHue() - colour.hslHue()) <= 2);
        // No further than it needs: a shade nearer the colour would not read.
        if (!kept) {
            const bool lighter = readable.lightness() > colour.lightness();
            QVERIFY(contrastRatio(lighter ? readable.darker(103) : readable.lighter(103),
                                  background) < textContrast);
        }
    }

    void resultReadsOnItsField_data() { addPaletteRows(); }

    // The result sits on a field's base in the field's text colour: white and black as ever in
    // the classic palette, and readable on the drawn pixels in a dark one.
    void resultReadsOnItsField() {
        QFETCH(QPalette, palette);
        QFETCH(bool, isClassic);

        usePalette(palette);
        QLabel* result = computedResult();
        QCOMPARE(result->text(), QStringLiteral("0.03937"));
        const Drawn drawn = drawnColours(result);
        QCOMPARE(drawn.background, palette.color(QPalette::Base));
        QCOMPARE(drawn.text, palette.color(QPalette::Text));
        if (isClassic) {
            QCOMPARE(drawn.background, QColor(Qt::white));
            QCOMPARE(drawn.text, QColor(Qt::black));
        }
        const QImage pixels = result->grab().toImage();
        QCOMPARE(pixels.pixelColor(pixels.width() - 1, 0), drawn.background);
        QVERIFY2(strongestContrast(pixels, drawn.background) >= textContrast,
                 qPrintable(QString::number(strongestContrast(pixels, drawn.background))));
    }

    void everyTextReads_data() { addPaletteRows(); }

    // Every control of the main window, the converter windows and the dialogs that shows a text
    // and can be used: labels, captions, radio and push buttons, the input, the log, the status
    // bar, the About box and the help and licence texts. A disabled one need not reach it.
    void everyTextReads() {
        QFETCH(QPalette, palette);

        usePalette(palette);
        computedResult();
        window_->statusBar()->showMessage(QStringLiteral(" Vykonať výpočet"));
        QStringList faint;
        int checked = 0;
        for (const QWidget* widget : window_->findChildren<QWidget*>()) {
            if (!widget->isEnabled() || !showsText(widget))
                continue;
            ++checked;
            const Drawn drawn = drawnColours(widget);
            const double ratio = contrastRatio(drawn.text, drawn.background);
            if (ratio < textContrast) {
                faint << QStringLiteral("%1 (%2): %3 on %4, %5:1")
                             .arg(widget->objectName(),
                                  QString::fromLatin1(widget->metaObject()->className()),
                                  drawn.text.name(), drawn.background.name())
                             .arg(ratio, 0, 'f', 2);
            }
        }
        QVERIFY(checked > 100);
        QCOMPARE(faint, QStringList());
    }

    void linksFollowThePalette_data() { addPaletteRows(); }

    // Blue in the classic palette; the palette's link colour where it reads, the same hue made
    // readable where it does not; and back to blue when the palette is classic again.
    void linksFollowThePalette() {
        QFETCH(QPalette, palette);
        QFETCH(bool, isClassic);

        window_->findChild<QAction*>(QStringLiteral("mnuOPrograme"))->trigger();
        auto* about = window_->findChild<AboutDialog*>();
        QVERIFY(about != nullptr);
        about->hide();
        const QColor own = palette.color(QPalette::Link);
        const QColor window = palette.color(QPalette::Window);
        usePalette(palette);
        for (const char* name : {"Label3", "Label6"}) {
            const auto* link = testing::namedChild<QLabel>(about, QString::fromLatin1(name));
            const QColor shown = drawnColours(link).text;
            QVERIFY(contrastRatio(shown, window) >= textContrast);
            if (contrastRatio(own, window) >= textContrast)
                QCOMPARE(shown, own);
            else
                QVERIFY(qAbs(shown.hslHue() - own.hslHue()) <= 2);
            if (isClassic)
                QCOMPARE(shown, QColor(Qt::blue));
        }
        usePalette(classic_);
        for (const char* name : {"Label3", "Label6"}) {
            const auto* link = testing::namedChild<QLabel>(about, QString::fromLatin1(name));
            QCOMPARE(drawnColours(link).text, QColor(Qt::blue));
        }
    }

    void glyphsStandOutOnTheFace_data() {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("isClassic");
        QTest::addColumn<qreal>("ratio");

        const std::pair<const char*, QPalette> palettes[] = {
            {"classic", classic_},
            {"Adwaita dark", adwaitaDark()},
            {"dark, readable link", darkWithReadableLink()}};
        for (const QuantityTable* table : quantitiesInButtonOrder()) {
            const QString glyph = QString::fromUtf8(table->glyph);
            for (const auto& [name, palette] : palettes) {
                for (const qreal ratio : {qreal(1), qreal(2)}) {
                    QTest::addRow("%s, %s, x%d", qPrintable(glyph), name, int(ratio))
                        << glyph << palette << (palette == classic_) << ratio;
                }
            }
        }
    }

    // In the classic palette a picture button's glyph is its drawing; in a dark one its outline
    // reaches 3:1 against the face.
    void glyphsStandOutOnTheFace() {
        QFETCH(QString, glyph);
        QFETCH(QPalette, palette);
        QFETCH(bool, isClassic);
        QFETCH(qreal, ratio);

        usePalette(palette);
        const QImage icon = imageOf(buttonGlyphIcon(glyph).pixmap(QSize(30, 30), ratio));
        if (isClassic) {
            QCOMPARE(icon, imageOf(glyphIcon(glyph).pixmap(QSize(30, 30), ratio)));
            return;
        }
        const double share = outlineShare(icon, palette.color(QPalette::Button), outlineContrast);
        QVERIFY2(share == 1, qPrintable(QString::number(share)));
    }

    // A picture button is drawn anew for a palette set while the program runs, and is its old
    // self when the classic palette comes back.
    void radioButtonsReadInDarkPalettes_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 2.0}) {
            QTest::addRow("Adwaita dark %gx", scale) << adwaitaDark() << scale;
            QTest::addRow("Breeze Dark %gx", scale) << breezeDark() << scale;
            QTest::addRow("Windows high contrast %gx", scale) << windowsHighContrast() << scale;
        }
    }

    // The unchecked circle stands out from the window with a whole ring of 3:1, and the checked
    // one's dot from the circle's inside with a spot of 3:1 around its centre.
    void radioButtonsReadInDarkPalettes() {
        QFETCH(QPalette, palette);
        QFETCH(qreal, scale);
        const QImage unchecked = radioIndicator(QApplication::style(), palette, false, scale);
        // Nine tenths of a circle a pixel and a half inside the indicator's edge.
        const int ring = qFloor(0.9 * 2 * M_PI * (unchecked.width() / 2.0 - 1.5 * scale));
        QVERIFY2(pixelsReaching(unchecked, palette.color(QPalette::Window), outlineContrast) >=
                     ring,
                 qPrintable(QString::number(ring)));
        const QImage checked = radioIndicator(QApplication::style(), palette, true, scale);
        const int dot = qRound(scale * 2);
        const QRect centre(checked.width() / 2 - dot, checked.height() / 2 - dot, 2 * dot, 2 * dot);
        const QImage spot = checked.copy(centre);
        QCOMPARE(pixelsReaching(spot, palette.color(QPalette::Base), outlineContrast),
                 spot.width() * spot.height());
    }

    // In high contrast nothing may vanish into the black window: a disabled unit's circle, the
    // frames of the input and the log, and the caption of the window in front on its cyan bar.
    void highContrastHidesNothing() {
        const QPalette palette = windowsHighContrast();
        const QColor window = palette.color(QPalette::Window);
        const QImage disabled = radioIndicator(QApplication::style(), palette, false, 1, false);
        const int ring = qFloor(0.9 * 2 * M_PI * (disabled.width() / 2.0 - 1.5));
        QVERIFY2(pixelsReaching(disabled, window, outlineContrast) >= ring,
                 qPrintable(QString::number(ring)));

        usePalette(palette);
        auto* length = window_->findChild<QMdiSubWindow*>(QStringLiteral("TfrmDlzka"));
        for (QWidget* framed :
             {static_cast<QWidget*>(length->findChild<QLineEdit*>(QStringLiteral("txtVstupD"))),
              testing::namedChild<QWidget>(window_.get(), QStringLiteral("Memo1"))}) {
            const QImage image = framed->grab().toImage();
            const QImage top = image.copy(0, 0, image.width(), 1);
            QVERIFY2(pixelsReaching(top, window, outlineContrast) >= image.width() * 9 / 10,
                     qPrintable(framed->objectName()));
        }

        // Against the bar's own colour, active or not.
        const int bar = length->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, length);
        const QImage caption = imageOf(length->grab(QRect(4, 2, length->width() / 2, bar - 4)));
        const double strongest = strongestContrast(caption, mostFrequentColour(caption));
        QVERIFY2(strongest >= textContrast, qPrintable(QString::number(strongest)));
    }

    // In the classic palette the indicator is Fusion's own, pixel for pixel.
    void radioButtonsKeepTheClassicLook() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const bool checked : {false, true}) {
            for (const qreal scale : {1.0, 2.0}) {
                QCOMPARE(radioIndicator(QApplication::style(), classic_, checked, scale),
                         radioIndicator(fusion.get(), classic_, checked, scale));
            }
        }
    }

    // The dark look is the program's own, not Fusion's: this test sees the difference.
    void radioButtonsDrawnAnewInDarkPalettes() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(radioIndicator(QApplication::style(), adwaitaDark(), false, 1) !=
                radioIndicator(fusion.get(), adwaitaDark(), false, 1));
    }

    void pictureButtonsFollowPaletteChanges() {
        auto* button = testing::namedChild<QToolButton>(window_.get(), QStringLiteral("bbtnO"));
        const QImage classic = button->grab().toImage();
        usePalette(adwaitaDark());
        const QImage dark = button->grab().toImage();
        QVERIFY(dark != classic);
        const QRect iconArea((button->width() - 30) / 2, (button->height() - 30) / 2, 30, 30);
        QVERIFY(strongestContrast(dark.copy(iconArea), adwaitaDark().color(QPalette::Button)) > 10);
        usePalette(classic_);
        QCOMPARE(button->grab().toImage(), classic);
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    PaletteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PaletteTest.moc"
