// SPDX-License-Identifier: MIT
#pragma once

class QStyle;

namespace zumetra {

// Fusion as the windows were drawn for: classic 13-pixel indicators, Fusion's group box frame
// read without the image plugins, hints for disabled menu entries, radio buttons that read in a
// dark palette; the caller owns it.
QStyle* createClassicStyle();

} // namespace zumetra
