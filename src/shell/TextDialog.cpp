// SPDX-License-Identifier: MIT
#include "shell/TextDialog.h"

#include "shell/DialogTexts.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace zumetra {

// Builds plain text windows from constant descriptions, one for the help and one for the licence.
// The constructor hands name, caption and client size to its base, then creates a close button and
// a read-only text field at the described coordinates. A description holds a function that yields
// the text, called only when a dialog is constructed.
const TextWindow helpWindow{"frmPomoc",
                            " Pomoc užívateľovi",
                            QSize(385, 348),
                            {8, 8, 369, 305},
                            "btnOK",
                            {168, 320, 75, 25},
                            true,
                            &helpText};

const TextWindow licenceWindow{
    "frmLicencia", " Licencia programu", QSize(355, 183), {8, 8, 337, 129},
    "btnZavriet",  {136, 152, 75, 25},   false,           &licenceText};

TextDialog::TextDialog(const TextWindow& window, QWidget* parent)
    : InfoDialog(QString::fromUtf8(window.name), QString::fromUtf8(window.caption),
                 window.clientSize, parent) {
    closeButton_ = new QPushButton(QStringLiteral("Zavrieť"), this);
    closeButton_->setObjectName(QString::fromUtf8(window.buttonName));
    closeButton_->setGeometry(window.buttonGeometry);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setGeometry(window.textGeometry);
    text_->setReadOnly(true);
    // Keyboard selection gives the read-only text a caret to move through it with the arrows.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines wrap to the field's width, so no sideways bar is needed; the help window shows its
    // vertical bar at all times, the licence window has none.
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setVerticalScrollBarPolicy(window.scrolls ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setPlainText(window.text());

    // Focus starts on the button, so the space bar closes the window at once, and Tab leads from
    // there to the text.
    setTabOrder(closeButton_, text_);
    closeButton_->setFocus();
}

} // namespace zumetra
