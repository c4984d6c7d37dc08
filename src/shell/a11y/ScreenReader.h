// SPDX-License-Identifier: MIT
// What a screen reader should say about something that happened away from the focus.
#pragma once

class QString;

namespace zumetra {

// Has the screen reader speak `text` now, while the keyboard focus stays where it is. Does
// nothing when no assistive technology listens.
void announce(const QString& text);

} // namespace zumetra
