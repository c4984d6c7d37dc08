// SPDX-License-Identifier: MIT
// The program's pictures are SVG drawings in its resources; they are drawn at whatever size and
// pixel ratio a button or window asks for, so they stay sharp on any screen.
#pragma once

#include <QIcon>

class QString;

namespace zumetra {

// The glyph ":/glyphs/<name>.svg" as an icon.
QIcon glyphIcon(const QString& name);

} // namespace zumetra
