// SPDX-License-Identifier: MIT
// What the three information windows share: a fixed client size, a dialog border with a close
// button only, not modal, centred on the screen when first shown, and hidden rather than
// destroyed when closed, so each keeps its state (such as a scroll position) until shown again.
#pragma once

#include <QDialog>

class QSize;
class QString;

namespace zumetra {

class InfoDialog : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog if it is hidden and brings it in front of the other windows.
    void showDialog();

    void setVisible(bool visible) override;

protected:
    InfoDialog(const QString& name, const QString& caption, const QSize& clientSize,
               QWidget* parent);

private:
    void centreOnScreen();

    bool placed_ = false;
};

} // namespace zumetra
