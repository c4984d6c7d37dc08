// SPDX-License-Identifier: MIT
#include "shell/log/EncodedLog.h"

#include "core/LineEnds.h"
#include "core/LogCodec.h"
#include "shell/Utf16.h"

#include <QChar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace zumetra {
namespace {

// The text of `document` from `from` to its end, with the document's own line ends.
QString textFrom(QTextDocument& document, int from) {
    if (from == 0)
        return document.toRawText();
    QTextCursor range(&document);
    range.setPosition(from);
    range.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return range.selectedText();
}

// A part at a time through one small buffer: encoding in place would need room for twice the
// text, and that room would stay with the bytes.
void appendEncoded(std::string& bytes, const QString& text) {
    constexpr std::size_t partUnits = std::size_t{1} << 18;
    const std::u16string_view units = utf16(text);
    const auto part = std::make_unique_for_overwrite<char[]>(2 * partUnits);
    for (std::size_t done = 0; done < units.size();) {
        std::size_t end = std::min(units.size(), done + partUnits);
        // A surrogate pair is one character: both halves go into one part.
        if (end < units.size() && QChar::isHighSurrogate(units[end - 1]))
            --end;
        bytes.append(part.get(), encodeLogText(units.substr(done, end - done), part.get()));
        done = end;
    }
}

} // namespace

void EncodedLog::clear() {
    keptCharacters_ = 0;
    std::string().swap(bytes_);
}

void EncodedLog::changedFrom(int position) {
    keptCharacters_ = std::clamp(position, 0, keptCharacters_);
}

std::string_view EncodedLog::bytesOf(QTextDocument& document) {
    const int length = document.characterCount() - 1;
    // The whole lines before the first change keep their bytes.
    QTextBlock first = document.findBlock(std::min(keptCharacters_, length));
    std::size_t keptBytes =
        static_cast<std::size_t>(first.position()) + static_cast<std::size_t>(first.blockNumber());
    // A range comes out of the document some twenty times slower a character than its whole
    // text: beyond a sixteenth of the text, taking the whole is quicker.
    if (first.position() <= 0 || keptBytes > bytes_.size() ||
        length - first.position() > length / 16) {
        first = document.begin();
        keptBytes = 0;
    }
    bytes_.resize(keptBytes);
    const QString text = textFrom(document, first.position());
    const std::size_t lineEnds = countLineEnds(utf16(text));
    const std::size_t oneByteACharacter =
        keptBytes + static_cast<std::size_t>(text.size()) + lineEnds;
    bytes_.reserve(oneByteACharacter);
    appendEncoded(bytes_, text);
    // One byte a character and two a line end, unless a surrogate pair made one byte of two
    // units; and every line end ends a block, unless one is a line separator.
    const bool blocksTellBytes =
        bytes_.size() == oneByteACharacter &&
        lineEnds == static_cast<std::size_t>(document.blockCount() - 1 - first.blockNumber());
    keptCharacters_ = blocksTellBytes ? length : 0;
    return bytes_;
}

} // namespace zumetra
