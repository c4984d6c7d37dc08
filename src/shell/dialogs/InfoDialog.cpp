// SPDX-License-Identifier: MIT
#include "shell/dialogs/InfoDialog.h"

#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>

namespace zumetra {

InfoDialog::InfoDialog(const QString& name, const QString& caption, const QSize& clientSize,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(false);
}

void InfoDialog::showDialog() {
    show();
    raise();
    activateWindow();
}

void InfoDialog::setVisible(bool visible) {
    // Here rather than in showDialog() so a plain show() is centred too; having been moved,
    // the dialog is no longer centred over its parent window by QDialog.
    if (visible && !placed_) {
        placed_ = true;
        centreOnScreen();
    }
    QDialog::setVisible(visible);
}

void InfoDialog::centreOnScreen() {
    const QScreen* target = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    if (target == nullptr) {
        return;
    }
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(target->availableGeometry().center());
    move(placed.topLeft());
}

} // namespace zumetra
