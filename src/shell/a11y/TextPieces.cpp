// SPDX-License-Identifier: MIT
#include "shell/a11y/TextPieces.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace zumetra {
namespace {

// The offsets where the text's pieces of `type` begin and end, 0 and the end included, in order.
// A one-line text is one line and one paragraph.
std::vector<int> boundaries(const QString& text, QAccessible::TextBoundaryType type) {
    const int length = static_cast<int>(text.size());
    std::vector<int> offsets{0};
    QTextBoundaryFinder::BoundaryType finderType;
    switch (type) {
    case QAccessible::CharBoundary:
        finderType = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    default:
        // For an empty text the list stays {0}, without a second 0 for the end.
        if (length > 0)
            offsets.push_back(length);
        return offsets;
    }
    QTextBoundaryFinder finder(finderType, text);
    // Qt's own loop waits for a boundary past the end, which never comes.
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next < length;
         next = finder.toNextBoundary()) {
        // In "ab cd" a word ends at 2 and another begins at 3, so the word offsets are 0, 2, 3, 5
        // and the space is a piece of its own.
        if (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            offsets.push_back(static_cast<int>(next));
    }
    // The loop stops short of the end, so the end is added just once and the list stays strictly
    // ascending, as the binary searches below need.
    if (length > 0)
        offsets.push_back(length);
    return offsets;
}

// The -1 also tells pieceBefore() and pieceAfter() that pieceAt() was asked outside the text. Both
// pointers are written without a test and must not be null.
QString noText(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
}

QString piece(const QString& text, int start, int end, int* startOffset, int* endOffset) {
    *startOffset = start;
    *endOffset = end;
    return text.mid(start, end - start);
}

} // namespace

QString pieceAt(const QString& text, int offset, QAccessible::TextBoundaryType type,
                int* startOffset, int* endOffset) {
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length)
        return noText(startOffset, endOffset);
    // Tested before the end of the text is, so that a cursor behind the last character still gets
    // the whole line and not an empty piece.
    if (type == QAccessible::NoBoundary || type == QAccessible::LineBoundary ||
        type == QAccessible::ParagraphBoundary)
        return piece(text, 0, length, startOffset, endOffset);
    if (offset == length)
        return piece(text, length, length, startOffset, endOffset);
    const std::vector<int> offsets = boundaries(text, type);
    // The first boundary beyond the offset ends the piece and the one before it begins it: in "ab
    // cd", offset 2 gives 2 to 3, the space. As 0 is in the list, there is one before it.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
    const int start = *std::prev(after);
    return piece(text, start, after == offsets.end() ? length : *after, startOffset, endOffset);
}

QString pieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType type,
                    int* startOffset, int* endOffset) {
    int start = 0;
    int end = 0;
    pieceAt(text, offset, type, &start, &end);
    if (start < 0 || type == QAccessible::NoBoundary)
        return noText(startOffset, endOffset);
    const std::vector<int> offsets = boundaries(text, type);
    // Finds `start` itself in the list, and the piece wanted lies just before it. At the end of
    // "ab cd" `start` is 5, so the answer is "cd", 3 to 5; a first piece or a whole line has
    // nothing before it.
    const auto before = std::lower_bound(offsets.begin(), offsets.end(), start);
    if (before == offsets.begin())
        return noText(startOffset, endOffset);
    return piece(text, *std::prev(before), start, startOffset, endOffset);
}

QString pieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType type,
                   int* startOffset, int* endOffset) {
    int start = 0;
    int end = 0;
    pieceAt(text, offset, type, &start, &end);
    if (start < 0 || type == QAccessible::NoBoundary || end >= static_cast<int>(text.size()))
        return noText(startOffset, endOffset);
    const std::vector<int> offsets = boundaries(text, type);
    // From offset 0 of "ab cd" the piece at hand ends at 2 and the next boundary is 3, so the
    // space is the answer.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), end);
    if (after == offsets.end())
        return noText(startOffset, endOffset);
    return piece(text, end, *after, startOffset, endOffset);
}

QString attributesOfPlainText(int length, int offset, int* startOffset, int* endOffset) {
    // An offset equal to the length is still valid: for length 5, offset 5 gives the run 0 to 5.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

} // namespace zumetra
