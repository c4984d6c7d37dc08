// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace zumetra {

// When the last modal dialog over `window` closes (a file, font or print dialog, a message
// box), the window is made active again with the focus it kept. Under some window managers an
// accepted file dialog leaves no window active: Qt then neither gives the focus back nor tells
// a screen reader, which stays silent until the menu is opened.
class FocusAfterDialogs : public QObject {
    Q_OBJECT

public:
    explicit FocusAfterDialogs(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isModalOverWindow(const QObject* object) const;
    void reactivate();

    QWidget* window_;
    int openDialogs_ = 0;
};

} // namespace zumetra
