// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QStatusBar;
class QWidget;

namespace zumetra {

// The application's hint handler: whenever the mouse enters or leaves a widget, the status bar
// shows the long hint of the widget now under the mouse or of its nearest ancestor with one.
class StatusHints : public QObject {
    Q_OBJECT

public:
    explicit StatusHints(QStatusBar* statusBar);

    // The long hint that applies to `widget`: its own or its nearest ancestor's, else empty.
    static QString effectiveHint(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLongHint(const QString& text);

    QStatusBar* statusBar_;
};

} // namespace zumetra
