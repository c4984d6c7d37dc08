// SPDX-License-Identifier: MIT
// The Windows side of the screen reader's events: none. Qt 6.4 offers no announcement, and its
// UI Automation provider already gives a Windows screen reader the controls, their names and
// the focus; a screen reader finds the result in its label.
#include "shell/platform/AccessibilityEvents.h"

namespace zumetra {

void announceAbout(QAccessibleInterface*, const QString&) {}

} // namespace zumetra
