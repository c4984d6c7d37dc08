// SPDX-License-Identifier: MIT
#pragma once

#include "InfoDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace zumetra {

// The terms-of-use window: the licence text in a read-only memo that shows it whole without
// scroll bars; "Zavrieť" and Esc hide it.
class LicenceDialog : public InfoDialog {
    Q_OBJECT

public:
    explicit LicenceDialog(QWidget* parent = nullptr);

private:
    QPlainTextEdit* Memo1;
    QPushButton* btnZavriet;
};

} // namespace zumetra
