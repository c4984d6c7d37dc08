// SPDX-License-Identifier: MIT
// What a screen reader should say about something that happened away from the focus.
#pragma once

class QString;
class QWidget;

namespace zumetra {

// Has the screen reader speak `text` now, while the keyboard focus stays where it is. Does
// nothing when no assistive technology listens.
void announce(const QString& text);
// The same once `window` is active with no modal dialog over it: a dialog that has just closed
// (the file dialog of a save) leaves the window active only later, and a screen reader ignores
// news about a control it does not know has the focus.
void announceInWindow(QWidget* window, const QString& text);

} // namespace zumetra
