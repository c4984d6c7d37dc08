// SPDX-License-Identifier: MIT
// The pieces of a one-line text that a screen reader asks a control for: the character, word
// or sentence at, before or after an offset; a line, a paragraph or no boundary is the whole
// text. Outside the text, and where there is no such piece, the answer is empty at -1, -1.
#pragma once

#include <QAccessible>
#include <QString>

namespace zumetra {

// The piece that holds `offset`; at the end of the text the empty one there.
QString pieceAt(const QString& text, int offset, QAccessible::TextBoundaryType type,
                int* startOffset, int* endOffset);
// The piece that ends where the piece holding `offset` begins.
QString pieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType type,
                    int* startOffset, int* endOffset);
// The piece that begins where the piece holding `offset` ends.
QString pieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType type,
                   int* startOffset, int* endOffset);

} // namespace zumetra
