// SPDX-License-Identifier: MIT
#include "Pomoc.h"

#include "DialogTexts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>

namespace zumetra {

// Lays the help window out at fixed pixel positions within 385 by 348: the memo spans 8 to 377
// across, leaving an 8 pixel margin on both sides, and the button sits below it. Both are children
// of the dialog, which deletes them.
HelpDialog::HelpDialog(QWidget* parent)
    : InfoDialog(QStringLiteral("frmPomoc"), QStringLiteral(" Pomoc užívateľovi"), QSize(385, 348),
                 parent) {
    btnOK = new QPushButton(QStringLiteral("Zavrieť"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(168, 320, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::reject);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 369, 305);
    Memo1->setReadOnly(true);
    // Keyboard selection gives the read-only text a caret to move through it with the arrows.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(helpText());

    // Focus starts on the button; Tab then moves to the memo, where the arrow keys take over.
    setTabOrder(btnOK, Memo1);
    btnOK->setFocus();
}

} // namespace zumetra
