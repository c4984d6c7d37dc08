// SPDX-License-Identifier: MIT
#pragma once

#include "InfoDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace zumetra {

// The help window: the fixed help text in a read-only, scrolling memo; "Zavrieť" and Esc hide it
// with its scroll position kept.
class HelpDialog : public InfoDialog {
    Q_OBJECT

public:
    explicit HelpDialog(QWidget* parent = nullptr);

private:
    QPlainTextEdit* Memo1;
    QPushButton* btnOK;
};

} // namespace zumetra
