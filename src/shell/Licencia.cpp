// SPDX-License-Identifier: MIT
#include "Licencia.h"

#include "DialogTexts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>

namespace zumetra {

// Lays out the licence window at fixed pixel positions within its 355 by 183 client area;
// InfoDialog does the showing and centring, and the button hides it through reject().
LicenceDialog::LicenceDialog(QWidget* parent)
    : InfoDialog(QStringLiteral("frmLicencia"), QStringLiteral(" Licencia programu"),
                 QSize(355, 183), parent) {
    btnZavriet = new QPushButton(QStringLiteral("Zavrieť"), this);
    btnZavriet->setObjectName(QStringLiteral("btnZavriet"));
    btnZavriet->setGeometry(136, 152, 75, 25);
    connect(btnZavriet, &QPushButton::clicked, this, &QDialog::reject);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 337, 129);
    Memo1->setReadOnly(true);
    // Must follow setReadOnly(), which replaces these flags and would drop selection by keyboard.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With no bars, nothing shows that text goes on below the 129 pixels, so a longer licence
    // needs a taller memo.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(licenceText());

    setTabOrder(btnZavriet, Memo1);
    btnZavriet->setFocus();
}

} // namespace zumetra
