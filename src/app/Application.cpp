// SPDX-License-Identifier: MIT
#include "app/Application.h"

#include "core/Version.h"
#include "shell/dialogs/UserMessages.h"
#include "shell/look/DeferredIcon.h"
#include "shell/look/PngImage.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <algorithm>
#include <exception>
#include <qdrawutil.h>

// Resources compiled into a static library must be registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(glyphs);
    Q_INIT_RESOURCE(zumetra_translations);
}

namespace zumetra {
namespace {

// The windows keep the fixed pixel layout drawn for an 11-pixel sans face. Debian's fonts-wine
// ships an outline Tahoma outside fontconfig's path: crisp at every scale, embeddable in a PDF,
// and every caption fits at 11 pixels. Only the regular file is loaded: the outlines of its
// tahomabd.ttf are as thin as the regular ones (only its small bitmaps are bold), whereas Qt
// thickens the regular outlines for bold text at every size.
constexpr char classicFontFile[] = "/usr/share/wine/fonts/tahoma.ttf";

} // namespace

QFont classicFont() {
    // Loaded once: each call would add the file to the font database again.
    static const QString family = [] {
        // Read once and handed over whole: given the name, Qt read the file to register it and
        // again to draw with it.
        QFile file(QString::fromLatin1(classicFontFile));
        if (file.open(QIODevice::ReadOnly)) {
            const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QStringLiteral("Tahoma");
    }();
    QFont font(family);
    font.setPixelSize(11);
    // Full hinting, which a desktop may ask for, rounds every advance up and widens the long
    // captions by up to 7 pixels; light hinting keeps the face's own widths at every scale.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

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
    mutable QPixmap groupBoxFrame_;
};

// Our own catalogue holds only what Qt's lacks. The translator installed last is asked first,
// so ours goes in before Qt's and is asked only where Qt's has no answer.
void loadSlovakQtTranslations(QApplication& app) {
    const QLocale slovak(QLocale::Slovak, QLocale::Slovakia);
    auto* gaps = new QTranslator(&app);
    if (gaps->load(slovak, QStringLiteral("zumetra_qt"), QStringLiteral("_"),
                   QStringLiteral(":/translations")))
        QApplication::installTranslator(gaps);
    auto* translator = new QTranslator(&app);
    if (translator->load(slovak, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

void setProductIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("zumetra"));
    QCoreApplication::setApplicationVersion(QLatin1String(zumetra::version));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    initResources();
    setProductIdentity();
    setDesktopFileName(QStringLiteral("sk.zumetra.Zumetra"));
    setStyle(new ClassicStyle);
    setFont(classicFont());
    loadSlovakQtTranslations(*this);
}

// The real box, over whichever window is active: it may be a dialog.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QtUserMessages(activeWindow()).reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QtUserMessages(activeWindow()).reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace zumetra
