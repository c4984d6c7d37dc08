// SPDX-License-Identifier: MIT
#pragma once

class QFont;

namespace zumetra {

// The face and size every window is drawn in, loaded from fonts-wine when it is installed.
QFont classicFont();

} // namespace zumetra
