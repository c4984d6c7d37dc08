// SPDX-License-Identifier: MIT
#include "shell/log/EncodedLog.h"

#include "core/LogCodec.h"

#include <QChar>
#include <QString>
#include <QStringView>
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
    const std::u16string_view units(QStringView(text).utf16(),
                                    static_cast<std::size_t>(text.size()));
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
    // The whole lines before the first change keep their bytes. Each of their characters is one
    // byte and each line end two (checked when they were encoded), so the first changed line's
    // number tells where its bytes begin.
    const QTextBlock firstChanged = document.findBlock(std::min(keptCharacters_, length));
    int from = firstChanged.position();
    std::size_t keptBytes =
        static_cast<std::size_t>(from) + static_cast<std::size_t>(firstChanged.blockNumber());
    // A range comes out of the document some twenty times slower a character than its whole
    // text: beyond a sixteenth of the text, taking the whole is quicker.
    if (from <= 0 || keptBytes > bytes_.size() || length - from > length / 16) {
        from = 0;
        keptBytes = 0;
    }
    bytes_.resize(keptBytes);
    const auto expected =
        static_cast<std::size_t>(length) + static_cast<std::size_t>(document.blockCount()) - 1;
    bytes_.reserve(expected);
    const QString text = textFrom(document, from);
    appendEncoded(bytes_, text);
    // A line separator inside a line is two bytes for one character, a surrogate pair one byte
    // for two: with either, the line numbers no longer tell where a line's bytes begin, and the
    // next save encodes everything. Without the first, a count short of the expected one means
    // the second.
    const bool linesTellBytes = bytes_.size() == expected && !text.contains(QChar::LineSeparator);
    keptCharacters_ = linesTellBytes ? length : 0;
    return bytes_;
}

} // namespace zumetra
