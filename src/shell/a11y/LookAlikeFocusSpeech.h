// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zumetra {

// A screen reader (Orca) takes two controls of one role and one name at one place on the screen
// for the same control and stays silent when the focus moves from one to the other: Ctrl+F6
// from one converter window's "Vypočítať" to the next one's, whose windows all lie at the same
// place. For such a move the window's caption and the control's name are announced.
class LookAlikeFocusSpeech : public QObject {
    Q_OBJECT

public:
    explicit LookAlikeFocusSpeech(QObject* parent = nullptr);

    static bool looksAlike(QWidget* one, QWidget* other);
    // The caption of the nearest window or converter window that holds `widget`, and its name.
    static QString describe(QWidget* widget);

private:
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> lastFocus_;
};

} // namespace zumetra
