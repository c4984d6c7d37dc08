// SPDX-License-Identifier: MIT
#include "shell/look/ClassicStyle.h"

#include "shell/look/Contrast.h"
#include "shell/look/DeferredIcon.h"
#include "shell/look/PngImage.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <qdrawutil.h>

namespace zumetra {
namespace {

// Fusion with the classic 13-pixel radio and check indicators and a 3-pixel gap before the
// caption, so the longest unit captions fit their fixed-width buttons whole.
class ClassicStyle final : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // Fusion's own frame of a group box, drawn from Fusion's own picture of it; Fusion reads the
    // picture through a reader that loads every image format plugin first.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorRadioButton && option != nullptr && isDark(option->palette)) {
            drawReadableRadio(*option, painter);
            return;
        }
        // Fusion's frames of a field, the log and a group are its window colour darkened,
        // which a black window (Windows' high contrast) hides.
        if ((element == PE_FrameLineEdit || element == PE_Frame || element == PE_FrameGroupBox) &&
            option != nullptr && isDark(option->palette)) {
            if (element == PE_FrameGroupBox) {
                const int top = std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                         option->fontMetrics.height()) +
                                3;
                drawReadableFrame(*option, option->rect.adjusted(0, top, 0, 0), painter);
            } else {
                QProxyStyle::drawPrimitive(element, option, painter, widget);
                drawReadableFrame(*option, option->rect, painter);
            }
            return;
        }
        if (element == PE_FrameGroupBox && option != nullptr) {
            if (groupBoxFrame_.isNull()) {
                groupBoxFrame_ = QPixmap::fromImage(readPng(QStringLiteral(
                    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
            }
            if (!groupBoxFrame_.isNull()) {
                // Fusion leaves room above the frame for the title: the taller of its radio
                // indicator and a line, and 3 pixels.
                const int top = std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                         option->fontMetrics.height()) +
                                3;
                qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0),
                                  QMargins(6, 6, 6, 6), groupBoxFrame_);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Fusion writes a window's caption in white on the highlight colour, or black on the window
    // colour: on a black window, or on the cyan highlight of Windows' high contrast, it cannot
    // be read. There the caption takes the palette's own text colour for that background.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* titleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        if (control != CC_TitleBar || titleBar == nullptr || !isDark(titleBar->palette)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionTitleBar untitled = *titleBar;
        untitled.text.clear();
        QProxyStyle::drawComplexControl(control, &untitled, painter, widget);
        const bool active = (titleBar->titleBarState & State_Active) != 0;
        const QPalette& palette = titleBar->palette;
        const QColor background = palette.color(active ? QPalette::Highlight : QPalette::Window);
        const QColor text =
            readableOn(palette.color(active ? QPalette::HighlightedText : QPalette::WindowText),
                       background, textContrast);
        const QRect label = subControlRect(CC_TitleBar, titleBar, SC_TitleBarLabel, widget);
        painter->save();
        painter->setPen(text);
        painter->drawText(
            label.adjusted(1, 0, 0, 0),
            titleBar->fontMetrics.elidedText(titleBar->text, Qt::ElideRight, label.width() - 1),
            QTextOption(Qt::AlignLeft | Qt::AlignVCenter));
        painter->restore();
    }

    // A disabled menu entry is highlighted too, so its hint reaches the status bar.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Every converter window draws its title-bar buttons into pictures for a maximized state
    // it never takes, before it is told to have no buttons at all; it gets empty ones. Other
    // standard pictures are read when first drawn: most are never drawn here (the menu bar's
    // overflow arrow), and reading them when asked for took 3 % of start-up.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        switch (icon) {
        case SP_TitleBarMenuButton:
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarShadeButton:
        case SP_TitleBarUnshadeButton:
        case SP_TitleBarContextHelpButton:
            return {};
        default:
            break;
        }
        QStyleOption style = option != nullptr ? *option : QStyleOption();
        return deferredIcon([base = QPointer<QStyle>(baseStyle()), icon, style,
                             widget = QPointer<const QWidget>(widget)] {
            return base != nullptr ? base->standardIcon(icon, &style, widget) : QIcon();
        });
    }

private:
    static bool isDark(const QPalette& palette) {
        return relativeLuminance(palette.color(QPalette::Window)) <
               relativeLuminance(palette.color(QPalette::WindowText));
    }

    // Fusion outlines a radio button in its window colour darkened, which a dark window hides,
    // and marks the checked one with a small translucent dot. Here, on a dark palette only, the
    // circle is outlined and the dot filled in colours that reach 3:1 on what lies around them,
    // the dot larger, a disabled one too; the light look stays Fusion's own. The outline is made to
    // reach the text's 4.5:1, so its smoothed edge pixels still reach 3:1.
    static void drawReadableRadio(const QStyleOption& option, QPainter* painter) {
        const QPalette& palette = option.palette;
        const QColor window = palette.color(QPalette::Window);
        const QColor base = palette.color(QPalette::Base);
        const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPointF centre = box.center();
        const qreal radius = std::min(box.width(), box.height()) / 2;
        const bool focusShown =
            (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
        const QColor outline =
            focusShown ? readableOn(palette.color(QPalette::Highlight), window, outlineContrast)
                       : readableOn(palette.color(QPalette::Mid), window, outlineContrast);
        painter->save();
        // Smoothed, a one-pixel circle at 1x is mostly half pixels that no longer reach 3:1.
        painter->setRenderHint(QPainter::Antialiasing, painter->device()->devicePixelRatio() > 1);
        painter->setPen(QPen(outline, 1));
        painter->setBrush(base);
        // A whole pixel in from the edge, so the one-pixel line covers whole pixels at 1x and 2x.
        painter->drawEllipse(centre, radius - 1, radius - 1);
        if (option.state & State_On) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(readableOn(palette.color(QPalette::Text), base, outlineContrast));
            painter->drawEllipse(centre, radius / 2, radius / 2);
        }
        painter->restore();
    }

    // A one-pixel line that reaches 3:1 on the window, in the highlight colour while the
    // control has the focus.
    static void drawReadableFrame(const QStyleOption& option, const QRect& rect,
                                  QPainter* painter) {
        const QPalette& palette = option.palette;
        const bool focused = (option.state & State_HasFocus) != 0;
        const QColor line = readableOn(palette.color(focused ? QPalette::Highlight : QPalette::Mid),
                                       palette.color(QPalette::Window), outlineContrast);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(line, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    mutable QPixmap groupBoxFrame_;
};

} // namespace

QStyle* createClassicStyle() {
    return new ClassicStyle;
}

} // namespace zumetra
