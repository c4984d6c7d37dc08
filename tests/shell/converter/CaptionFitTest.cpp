// SPDX-License-Identifier: MIT
// Every caption of the started program against its control's fixed geometry, measured in the
// program's own face. CMake runs this program once per screen scale (QT_SCALE_FACTOR), as a
// scale must be set before the application object exists.
#include "app/Application.h"
#include "shell/converter/ConverterView.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <memory>

using namespace zumetra;

namespace {

// The windows whose captions are checked: the ten converters, the main window's client and
// the dialogs, each under its object name.
QList<QWidget*> checkedWindows(MainWindow& main) {
    QList<QWidget*> windows;
    for (ConverterView* view : main.findChildren<ConverterView*>())
        windows.append(view);
    windows.append(main.centralWidget());
    for (const char* name : {"frmAbout", "frmPomoc", "frmLicencia"})
        windows.append(main.findChild<QWidget*>(QLatin1String(name)));
    return windows;
}

QString windowName(const QWidget* window) {
    return window->objectName().isEmpty() ? QStringLiteral("main") : window->objectName();
}

// The controls that belong to `window` itself, not to a window inside it.
QList<QWidget*> ownControls(const QWidget* window, const QList<QWidget*>& windows) {
    QList<QWidget*> own;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QWidget* owner = control->parentWidget();
        while (!windows.contains(owner))
            owner = owner->parentWidget();
        if (owner == window)
            own.append(control);
    }
    return own;
}

QString captionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

// The width the caption may take in its control, as the style lays the control out.
qreal roomFor(const QWidget* control) {
    const QStyle* style = control->style();
    if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return group->width() - label.left();
    }
    // A label may not reach past its own box nor past the inside of what holds it.
    const QWidget* parent = control->parentWidget();
    return qMin(control->width(), parent->contentsRect().right() + 1 - control->x());
}

// How much ink `text` leaves when drawn in `font` at `scale` device pixels per pixel.
qreal ink(const QString& text, const QFont& font, qreal scale) {
    const QFontMetricsF metrics(font);
    QImage image(qCeil((metrics.horizontalAdvance(text) + 4) * scale),
                 qCeil((metrics.height() + 4) * scale), QImage::Format_Grayscale8);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(2, 2 + metrics.ascent()), text);
    painter.end();
    qreal ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += (255 - line[x]) / 255.0;
    }
    return ink;
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionFitsItsControl_data();
    void captionFitsItsControl();
    void drawnAtScreenResolution_data();
    void drawnAtScreenResolution();
    void boldCaptionsAreBold_data();
    void boldCaptionsAreBold();

private:
    QWidget* findControl(const QString& window, const QString& name) const;

    std::unique_ptr<MainWindow> main_;
};

void CaptionFitTest::initTestCase() {
    main_ = std::make_unique<MainWindow>();
    QVERIFY(testing::startUpWhole(*main_));
    // The information dialogs are made when their entries are first chosen.
    for (const char* entry : {"mnuPomoc2", "mnuOPrograme", "mnuLicencia"})
        main_->findChild<QAction*>(QLatin1String(entry))->trigger();
    // The scale this run was started with is the one the windows are drawn at.
    QCOMPARE(main_->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
}

QWidget* CaptionFitTest::findControl(const QString& window, const QString& name) const {
    for (QWidget* checked : checkedWindows(*main_))
        if (windowName(checked) == window)
            return checked->findChild<QWidget*>(name);
    return nullptr;
}

void CaptionFitTest::captionFitsItsControl_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    const QList<QWidget*> windows = checkedWindows(*main_);
    for (QWidget* window : windows) {
        for (QWidget* control : ownControls(window, windows)) {
            const bool captioned = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                   qobject_cast<QGroupBox*>(control) != nullptr ||
                                   qobject_cast<QLabel*>(control) != nullptr;
            if (captioned && !captionOf(control).isEmpty())
                QTest::addRow("%s %s", qPrintable(windowName(window)),
                              qPrintable(control->objectName()))
                    << windowName(window) << control->objectName();
        }
    }
}

void CaptionFitTest::captionFitsItsControl() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    const QWidget* widget = findControl(window, control);
    QVERIFY(widget != nullptr);
    const QFontMetricsF metrics(widget->font());
    const QString caption = captionOf(widget);

    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label != nullptr && label->wordWrap()) {
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(caption));
    } else {
        const qreal need = metrics.horizontalAdvance(caption);
        const qreal room = roomFor(widget);
        QVERIFY2(need <= room,
                 qPrintable(QStringLiteral("%1: %2 px in %3").arg(caption).arg(need).arg(room)));
    }
    QVERIFY2(metrics.height() <= widget->height(), qPrintable(caption));
}

void CaptionFitTest::drawnAtScreenResolution_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    QTest::newRow("longest area caption") << "frmPlocha"
                                          << "rbCMs1";
    QTest::newRow("compute button") << "frmDlzka"
                                    << "btVypocetD";
    QTest::newRow("log heading") << "main"
                                 << "StaticText1";
    QTest::newRow("About title") << "frmAbout"
                                 << "ProductName";
}

// A face with outlines is drawn with the screen's own pixels: at twice the scale its glyphs
// cover four times the device pixels, where a bitmap face's would stay as they were.
void CaptionFitTest::drawnAtScreenResolution() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    const QWidget* widget = findControl(window, control);
    QVERIFY(widget != nullptr);
    const QFontInfo face(widget->font());
    QVERIFY2(QFontDatabase::isSmoothlyScalable(face.family(), face.styleName()),
             qPrintable(face.family()));
    const qreal scale = widget->devicePixelRatioF();
    const QString caption = captionOf(widget);
    const qreal ratio = ink(caption, widget->font(), scale) / ink(caption, widget->font(), 1);
    QVERIFY2(ratio > 0.8 * scale * scale && ratio < 1.2 * scale * scale,
             qPrintable(QString::number(ratio)));
}

void CaptionFitTest::boldCaptionsAreBold_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    const QList<QWidget*> windows = checkedWindows(*main_);
    for (QWidget* window : windows)
        for (QWidget* control : ownControls(window, windows))
            if (control->font().bold())
                QTest::addRow("%s %s", qPrintable(windowName(window)),
                              qPrintable(control->objectName()))
                    << windowName(window) << control->objectName();
}

// Bold must show as thicker strokes, not only as wider spacing of regular ones.
void CaptionFitTest::boldCaptionsAreBold() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    const QWidget* widget = findControl(window, control);
    QVERIFY(widget != nullptr);
    QFont regular = widget->font();
    regular.setBold(false);
    const QString caption = captionOf(widget);
    const qreal scale = widget->devicePixelRatioF();
    const qreal ratio = ink(caption, widget->font(), scale) / ink(caption, regular, scale);
    QVERIFY2(ratio > 1.2, qPrintable(QString::number(ratio)));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    CaptionFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CaptionFitTest.moc"
