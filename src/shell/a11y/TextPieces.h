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

// The attributes at `offset` of a text of `length` characters that has none of its own: one run,
// the whole text, without any; from an empty run Orca drops the text's last character.
QString attributesOfPlainText(int length, int offset, int* startOffset, int* endOffset);

} // namespace zumetra
