// SPDX-License-Identifier: MIT
#include "shell/dialogs/AboutDialog.h"

#include "core/Version.h"
#include "shell/ProductSettings.h"
#include "shell/a11y/Hints.h"
#include "shell/dialogs/LinkLabel.h"
#include "shell/look/Contrast.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSize>
#include <QUrl>

namespace zumetra {
namespace {

void makeLink(QLabel* label) {
    // Blue in a classic palette.
    label->setForegroundRole(QPalette::Link);
    // Only the underline is set, so the label still follows the application font.
    QFont underlined;
    underlined.setUnderline(true);
    label->setFont(underlined);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : InfoDialog(QStringLiteral("frmAbout"), QStringLiteral(" O programe ..."), QSize(298, 238),
                 parent) {
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    // A sunken box of one-pixel lines is a lowered outer bevel around a raised inner one.
    panel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel_->setLineWidth(1);
    panel_->setMidLineWidth(0);
    panel_->setGeometry(8, 8, 281, 185);

    QLabel* productName = addLabel(
        "ProductName", QStringLiteral("ZUMETRA ") + QLatin1String(zumetra::version), 68, 16);
    QFont title;
    title.setBold(true);
    title.setPixelSize(19);
    // The application's bitmap face offers Qt only its 13-pixel size; an outline face makes the
    // title really 19 pixels high.
    title.setStyleStrategy(QFont::ForceOutline);
    productName->setFont(title);

    addLabel("Label4", QStringLiteral("(prepočty fyzikálnych mier)"), 80, 40);
    addLabel("lblStatus", QStringLiteral("Štatút: ") + QString::fromUtf8(product::status), 87, 72);
    QLabel* author = addLabel(
        "lblAutor", QStringLiteral("Autor: ") + QString::fromUtf8(product::author), 89, 96);
    author->setWordWrap(true);
    addLabel("Label1", QString::fromUtf8(product::placeAndYear), 120, 112);
    addLabel("Label2", QStringLiteral("Kontakt:"), 77, 133);
    mailLink_ = addLink("Label3", QString::fromUtf8(product::email), 120, 133);
    addLabel("Label5", QStringLiteral("Domovská stránka:"), 24, 152);
    webLink_ = addLink("Label6", QString::fromUtf8(product::web), 120, 152);

    makeLink(mailLink_);
    setHintWithToolTip(mailLink_, QStringLiteral(" Pošlite mi e-mail |"));
    makeLink(webLink_);
    setHintWithToolTip(webLink_, QStringLiteral(" Navštívte moju domovskú stránku |"));
    keepLinksReadable();
    connect(mailLink_, &LinkLabel::activated, this, &AboutDialog::openMailLink);
    connect(webLink_, &LinkLabel::activated, this, &AboutDialog::openWebLink);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(111, 204, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // The box opens on OK, so Enter closes it; Tab goes on to the two links.
    okButton_->setFocus();
    QWidget::setTabOrder(okButton_, mailLink_);
    QWidget::setTabOrder(mailLink_, webLink_);
    // A screen reader reads a dialog's description when it opens: every text of the box, which
    // no control of it names.
    QStringList texts;
    for (const QLabel* label : panel_->findChildren<QLabel*>())
        texts << label->text();
    setAccessibleDescription(texts.join(QLatin1Char(' ')));
}

LinkLabel* AboutDialog::addLink(const char* name, const QString& text, int left, int top) {
    auto* link = new LinkLabel(text, panel_);
    link->setObjectName(QString::fromLatin1(name));
    link->move(left, top);
    return link;
}

QLabel* AboutDialog::addLabel(const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, panel_);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

void AboutDialog::fitLabels() {
    for (QLabel* label : panel_->findChildren<QLabel*>()) {
        if (!label->wordWrap()) {
            label->adjustSize();
            continue;
        }
        // QLabel's own guess for wrapped text breaks even a short name into narrow lines: keep
        // one line while it fits before the panel's inner edge, and wrap only beyond that.
        const int room = panel_->contentsRect().right() + 1 - label->x();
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
        fitLabels();
        labelsFitted_ = true;
    }
    InfoDialog::showEvent(event);
    // Opened again, the box starts on OK, as the first time: Enter closes it, and opens no link.
    okButton_->setFocus(Qt::OtherFocusReason);
}

void AboutDialog::changeEvent(QEvent* event) {
    // Sized to their texts, the labels follow a later change of the application font.
    if (event->type() == QEvent::FontChange) {
        if (isVisible()) {
            fitLabels();
        } else {
            labelsFitted_ = false;
        }
    }
    if (event->type() == QEvent::PaletteChange)
        keepLinksReadable();
    InfoDialog::changeEvent(event);
}

void AboutDialog::keepLinksReadable() {
    // Some dark palettes keep a link colour too faint for their window (GNOME's Adwaita dark
    // 3.5:1); the links then show the same hue made readable.
    QPalette links;
    links.setColor(QPalette::Link, readableOn(palette().color(QPalette::Link),
                                              palette().color(QPalette::Window), textContrast));
    mailLink_->setPalette(links);
    webLink_->setPalette(links);
}

void AboutDialog::openMailLink() {
    openLink(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(product::email)),
             mailLink_->text());
}

void AboutDialog::openWebLink() {
    // The label shows the address without a scheme. fromUserInput reads it as a browser's address
    // bar would: "www.…" becomes an http URL, and an address that already names its scheme keeps
    // it, which a fixed "http://" prefix would break.
    openLink(QUrl::fromUserInput(webLink_->text()), webLink_->text());
}

// The box stays open either way; a desktop without a program for the link is reported.
void AboutDialog::openLink(const QUrl& url, const QString& shown) {
    if (!QDesktopServices::openUrl(url))
        emit linkFailed(QStringLiteral(" Odkaz sa nedá otvoriť: ") + shown);
}

} // namespace zumetra
