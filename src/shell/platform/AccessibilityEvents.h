// SPDX-License-Identifier: MIT
// What the screen reader's own protocol carries beyond Qt's accessibility: on Linux AT-SPI over
// D-Bus (AccessibilityEvents_atspi.cpp); on Windows a UI Automation notification
// (AccessibilityEvents_win.cpp).
#pragma once

class QAccessibleInterface;
class QString;

namespace zumetra {

// Has the screen reader speak `text` as news about `focused`, the control with the keyboard
// focus. Does nothing when no screen reader can be reached.
void announceAbout(QAccessibleInterface* focused, const QString& text);

} // namespace zumetra
