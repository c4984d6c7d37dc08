// SPDX-License-Identifier: MIT
// Where a text changed since a moment, from the edits reported one after another: what a
// recovery copy must add to the copy before it.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <vector>

namespace zumetra {

class ChangedRanges {
public:
    // Characters [position, position + length) of the text now replace `replaced` characters
    // of the text then.
    struct Range {
        qsizetype position = 0;
        qsizetype length = 0;
        qsizetype replaced = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };

    // At most `maxRanges` ranges: beyond that the two nearest join, with what lies between.
    explicit ChangedRanges(std::size_t maxRanges = 16) : maxRanges_(maxRanges) {}

    // `removed` characters at `position` of the text now became `added` ones.
    void change(qsizetype position, qsizetype removed, qsizetype added);
    void clear() { ranges_.clear(); }
    bool isEmpty() const { return ranges_.empty(); }
    // Disjoint and in order, none touching the next.
    const std::vector<Range>& ranges() const { return ranges_; }
    // Cuts what reaches beyond a text of `length` characters from the last range, in both the
    // text now and then: an edit reported over the end that a document keeps past its text.
    void clampTo(qsizetype length);
    // What the text grew by.
    qsizetype growth() const;

private:
    void joinNearest();

    std::size_t maxRanges_;
    std::vector<Range> ranges_;
};

} // namespace zumetra
