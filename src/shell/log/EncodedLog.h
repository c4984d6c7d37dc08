// SPDX-License-Identifier: MIT
// A document's text as a log file's bytes, kept from one save to the next: a save encodes
// again only the lines from the first change on, which in a log that grows at its end are the
// new ones. What is kept is at most a full file's bytes.
#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace zumetra {

// What holds between two calls, and what lets bytesOf() keep bytes without looking at them:
// - `bytes_` begins with the bytes of the document's first `keptCharacters_` characters, because
//   changedFrom() hears of every change (the owner connects it to the document) and lowers
//   `keptCharacters_` to where the change began;
// - each of those characters is one byte and each line end among them ends a block (two bytes,
//   CR LF), so the block that begins at position p, with number n, begins at byte p + n;
// - an encoding after which that is not so (a surrogate pair, a line separator inside a
//   block) keeps nothing: `keptCharacters_` is 0.
class EncodedLog {
public:
    // Nothing kept: for another document.
    void clear();
    // The document's text changed from `position` on.
    void changedFrom(int position);
    // The bytes of `document` as it is now; valid until the next call.
    std::string_view bytesOf(QTextDocument& document);

private:
    std::string bytes_;
    int keptCharacters_ = 0;
};

} // namespace zumetra
