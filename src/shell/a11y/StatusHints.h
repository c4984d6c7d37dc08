// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QStatusBar;
class QWidget;

namespace zumetra {

// What Qt's status tips leave out of the hint rule: Qt shows a widget's own tip when the mouse
// enters it and clears the bar when it leaves, but a widget without a tip shows nothing of its
// own, so the bar keeps whatever it had, and leaving a widget for an enclosing one with a tip
// clears the bar; and a dialog's tips go to the dialog, which has no bar. Installed on the
// application, this sends the nearest enclosing tip instead, as a status tip event of Qt's, and
// hands a dialog's on to the window of `statusBar`, which shows it.
class StatusHints : public QObject {
    Q_OBJECT

public:
    // Owned by `statusBar`.
    explicit StatusHints(QStatusBar* statusBar);

    // The status tip that applies to `widget`: its own or its nearest ancestor's, else empty.
    static QString effectiveHint(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar* statusBar_;
};

} // namespace zumetra
