// SPDX-License-Identifier: MIT
#include "shell/dialogs/TextDialog.h"

#include "shell/dialogs/DialogTexts.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace zumetra {

// Builds fixed-text windows from constant descriptions, so one constructor serves both help and
// licence. Geometry is in client coordinates: the help text ends at 8 + 305 = 313, and its button
// starts below that, at 320. Each description holds a function rather than a text, which is called
// when a dialog is built.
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
    auto* closeButton = new QPushButton(QStringLiteral("Zavrieť"), this);
    closeButton->setObjectName(QString::fromUtf8(window.buttonName));
    closeButton->setGeometry(window.buttonGeometry);
    // Esc in a dialog also calls reject(), so both ways of closing take one path.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Memo1"));
    text->setGeometry(window.textGeometry);
    text->setReadOnly(true);
    // Keyboard selection gives the read-only text a caret to move through it with the arrows.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines wrap at the widget's width, so nothing is out of reach without a horizontal scroll
    // bar.
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(window.scrolls ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setPlainText(window.text());

    setTabOrder(closeButton, text);
    // The button starts with the focus, so Space closes the window at once and Tab leads to the
    // text.
    closeButton->setFocus();
}

} // namespace zumetra
