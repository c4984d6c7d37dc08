// SPDX-License-Identifier: MIT
// A document's text as a log file's bytes, kept from one save to the next: a save encodes
// again only the lines from the first change on, which in a log that grows at its end are the
// new ones. What is kept is at most a full file's bytes.
#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace zumetra {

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
    // The first characters of the document whose bytes `bytes_` begins with.
    int keptCharacters_ = 0;
};

} // namespace zumetra
