// SPDX-License-Identifier: MIT
#include "shell/a11y/LookAlikeFocusSpeech.h"

#include "shell/a11y/ScreenReader.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace zumetra {

LookAlikeFocusSpeech::LookAlikeFocusSpeech(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &LookAlikeFocusSpeech::focusChanged);
}

bool LookAlikeFocusSpeech::looksAlike(QWidget* one, QWidget* other) {
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(one);
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(other);
    return first != nullptr && second != nullptr && first->role() == second->role() &&
           first->text(QAccessible::Name) == second->text(QAccessible::Name) &&
           QRect(one->mapToGlobal(QPoint(0, 0)), one->size()) ==
               QRect(other->mapToGlobal(QPoint(0, 0)), other->size());
}

QString LookAlikeFocusSpeech::describe(QWidget* widget) {
    QString caption;
    for (const QWidget* holder = widget->parentWidget(); holder != nullptr && caption.isEmpty();
         holder = holder->parentWidget())
        caption = holder->windowTitle().trimmed();
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    const QString name = control == nullptr ? QString() : control->text(QAccessible::Name);
    return caption.isEmpty() ? name : caption + QStringLiteral(", ") + name;
}

// Moving between converter windows the focus passes through no widget at all, which a screen
// reader does not hear of: the move it hears is from the last widget that had the focus.
void LookAlikeFocusSpeech::focusChanged(QWidget* old, QWidget* now) {
    if (old != nullptr)
        lastFocus_ = old;
    if (now == nullptr || lastFocus_ == nullptr || lastFocus_ == now ||
        !looksAlike(lastFocus_, now))
        return;
    // Qt tells the screen reader of the new focus only after this signal; the announcement
    // must come after it, to the control that then has the focus.
    QTimer::singleShot(0, this, [now = QPointer<QWidget>(now)] {
        if (now != nullptr && now->hasFocus())
            announce(describe(now));
    });
}

} // namespace zumetra
