// SPDX-License-Identifier: MIT
#include "About.h"

#include "Hints.h"
#include "ProductSettings.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSize>
#include <QUrl>

namespace zumetra {
namespace {

void MakeLink(QLabel* label) {
    QPalette blue;
    blue.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(blue);
    // Only the underline is set, so the label still follows the application font.
    QFont underlined;
    underlined.setUnderline(true);
    label->setFont(underlined);
    label->setCursor(Qt::PointingHandCursor);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : InfoDialog(QStringLiteral("frmAbout"), QStringLiteral(" O programe ..."), QSize(298, 238),
                 parent) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A sunken box of one-pixel lines is a lowered outer bevel around a raised inner one.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(8, 8, 281, 185);

    QLabel* productName = AddLabel(
        "ProductName", QStringLiteral("ZUMETRA ") + QLatin1String(product::version), 68, 16);
    QFont title;
    title.setBold(true);
    title.setPixelSize(19);
    // The application's bitmap face offers Qt only its 13-pixel size; an outline face makes the
    // title really 19 pixels high.
    title.setStyleStrategy(QFont::ForceOutline);
    productName->setFont(title);

    AddLabel("Label4", QStringLiteral("(prepočty fyzikálnych mier)"), 80, 40);
    AddLabel("lblStatus", QStringLiteral("Štatút: ") + QString::fromUtf8(product::status), 87, 72);
    QLabel* author = AddLabel(
        "lblAutor", QStringLiteral("Autor: ") + QString::fromUtf8(product::author), 89, 96);
    author->setWordWrap(true);
    AddLabel("Label1", QString::fromUtf8(product::placeAndYear), 120, 112);
    AddLabel("Label2", QStringLiteral("Kontakt:"), 77, 133);
    Label3 = AddLabel("Label3", QString::fromUtf8(product::email), 120, 133);
    AddLabel("Label5", QStringLiteral("Domovská stránka:"), 24, 152);
    Label6 = AddLabel("Label6", QString::fromUtf8(product::web), 120, 152);

    MakeLink(Label3);
    SetHintWithToolTip(Label3, QStringLiteral(" Pošlite mi e-mail |"));
    MakeLink(Label6);
    SetHintWithToolTip(Label6, QStringLiteral(" Navštívte moju domovskú stránku |"));
    Label3->installEventFilter(this);
    Label6->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 204, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* AboutDialog::AddLabel(const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, Panel1);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

void AboutDialog::FitLabels() {
    for (QLabel* label : Panel1->findChildren<QLabel*>()) {
        if (!label->wordWrap()) {
            label->adjustSize();
            continue;
        }
        // QLabel's own guess for wrapped text breaks even a short name into narrow lines: keep
        // one line while it fits before the panel's inner edge, and wrap only beyond that.
        const int room = Panel1->contentsRect().right() + 1 - label->x();
        int width = qMin(label->fontMetrics().horizontalAdvance(label->text()), room);
        // The label's own layout may need a pixel more than the font's measure of one line.
        while (width < room && label->heightForWidth(width) > label->heightForWidth(room))
            ++width;
        label->resize(width, label->heightForWidth(width));
    }
}

void AboutDialog::showEvent(QShowEvent* event) {
    // The labels are sized to their texts when the box is shown: it is made hidden at start-up,
    // and measuring texts in three fonts then took a tenth of start-up.
    if (!labelsFitted_) {
        FitLabels();
        labelsFitted_ = true;
    }
    InfoDialog::showEvent(event);
}

void AboutDialog::changeEvent(QEvent* event) {
    // Sized to their texts, the labels follow a later change of the application font.
    if (event->type() == QEvent::FontChange) {
        if (isVisible()) {
            FitLabels();
        } else {
            labelsFitted_ = false;
        }
    }
    InfoDialog::changeEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const auto* label = static_cast<const QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            if (watched == Label3) {
                openMailLink();
            } else if (watched == Label6) {
                openWebLink();
            }
        }
    }
    return InfoDialog::eventFilter(watched, event);
}

void AboutDialog::openMailLink() {
    // A missing mail program is not reported: the box simply stays open.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(product::email)));
}

void AboutDialog::openWebLink() {
    // The label shows the address without a scheme. fromUserInput reads it as a browser's address
    // bar would: "www.…" becomes an http URL, and an address that already names its scheme keeps
    // it, which a fixed "http://" prefix would break.
    QDesktopServices::openUrl(QUrl::fromUserInput(Label6->text()));
}

} // namespace zumetra
