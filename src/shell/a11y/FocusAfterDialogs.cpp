// SPDX-License-Identifier: MIT
#include "shell/a11y/FocusAfterDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zumetra {

FocusAfterDialogs::FocusAfterDialogs(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

// A dialog of a dialog (the file dialog's own questions) is left to the dialog it belongs to.
bool FocusAfterDialogs::isModalOverWindow(const QObject* object) const {
    const auto* dialog = qobject_cast<const QDialog*>(object);
    return dialog != nullptr && dialog->isWindow() && dialog->isModal() &&
           dialog->parentWidget() != nullptr && dialog->parentWidget()->window() == window_;
}

bool FocusAfterDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && isModalOverWindow(watched)) {
        ++openDialogs_;
    } else if (event->type() == QEvent::Hide && openDialogs_ > 0 && isModalOverWindow(watched)) {
        // After the dialog's caller has run on: it may move the focus itself (the input after
        // the input error).
        if (--openDialogs_ == 0)
            QTimer::singleShot(0, this, &FocusAfterDialogs::reactivate);
    }
    return false;
}

void FocusAfterDialogs::reactivate() {
    if (openDialogs_ > 0 || QApplication::activeModalWidget() != nullptr ||
        window_->isActiveWindow() || !window_->isVisible())
        return;
    // The window manager is asked, and Qt is told at once: the window manager may find the
    // window focused already and report nothing. Qt's activation gives the window its focus
    // back and tells the accessibility bridge, which tells the screen reader.
    window_->activateWindow();
    QApplication::setActiveWindow(window_);
}

} // namespace zumetra
