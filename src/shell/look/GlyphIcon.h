// SPDX-License-Identifier: MIT
// The program's pictures are SVG drawings in its resources; they are drawn at whatever size and
// pixel ratio a button or window asks for, so they stay sharp on any screen.
#pragma once

#include <QIcon>

class QString;

namespace zumetra {

// The glyph ":/glyphs/<name>.svg" as an icon.
QIcon glyphIcon(const QString& name);
// The same glyph on a picture button. The glyphs are drawn for a light button face; on a dark one
// (the application palette's button text lighter than its face) each sits on a tile in the
// button-text colour, so its outline stands out and its colours read as drawn. The icon follows
// later changes of the palette.
QIcon buttonGlyphIcon(const QString& name);

} // namespace zumetra
