// SPDX-License-Identifier: MIT
#pragma once

#include "shell/dialogs/InfoDialog.h"

#include <QRect>
#include <QSize>

namespace zumetra {

// What tells one fixed-text window from another: names, sizes and its text.
struct TextWindow {
    const char* name;
    const char* caption;
    QSize clientSize;
    QRect textGeometry;
    const char* buttonName;
    QRect buttonGeometry;
    // A text that fits whole needs no scroll bar; a long one always shows it.
    bool scrolls;
    QString (*text)();
};

extern const TextWindow helpWindow;
extern const TextWindow licenceWindow;

// A fixed text in a read-only memo with a "Zavrieť" button; the button and Esc hide it with its
// scroll position kept.
class TextDialog : public InfoDialog {
    Q_OBJECT

public:
    explicit TextDialog(const TextWindow& window, QWidget* parent = nullptr);
};

} // namespace zumetra
