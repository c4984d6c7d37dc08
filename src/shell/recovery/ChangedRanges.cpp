// SPDX-License-Identifier: MIT
#include "shell/recovery/ChangedRanges.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace zumetra {

// Positions count in the text as it stands just before this edit. For example, with {10, 5, 2}
// held, change(12, 6, 1) spans 10 to 18 and gives {10, 3, 5}: the three characters past the old
// range were still unchanged, so they add to its two replaced.
void ChangedRanges::change(qsizetype position, qsizetype removed, qsizetype added) {
    if (removed == 0 && added == 0)
        return;
    const qsizetype end = position + removed;
    // The ranges the edit touches, joined with it.
    const auto first = std::find_if(ranges_.begin(), ranges_.end(), [&](const Range& range) {
        // Equality counts as touching, which keeps stored ranges from ever abutting.
        return range.position + range.length >= position;
    });
    const auto last = std::find_if(first, ranges_.end(),
                                   [&](const Range& range) { return range.position > end; });
    qsizetype from = position;
    qsizetype to = end;
    qsizetype changedLength = 0;
    qsizetype changedReplaced = 0;
    for (auto it = first; it != last; ++it) {
        from = std::min(from, it->position);
        to = std::max(to, it->position + it->length);
        changedLength += it->length;
        changedReplaced += it->replaced;
    }
    const Range joined{from, to - from + added - removed,
                       to - from - changedLength + changedReplaced};
    const auto after = ranges_.erase(first, last);
    // Later ranges shift before the insertion, since the joined one already has its final
    // position.
    for (auto it = after; it != ranges_.end(); ++it)
        it->position += added - removed;
    ranges_.insert(after, joined);
    // One edit adds at most one range, so a single join restores the limit.
    if (ranges_.size() > maxRanges_)
        joinNearest();
}

// Needs at least two ranges. The unchanged gap counts on both sides: {0, 2, 1} and {5, 3, 4}
// become {0, 8, 8}.
void ChangedRanges::joinNearest() {
    auto nearest = ranges_.begin();
    qsizetype smallest = std::numeric_limits<qsizetype>::max();
    for (auto it = ranges_.begin(); std::next(it) != ranges_.end(); ++it) {
        const qsizetype gap = std::next(it)->position - (it->position + it->length);
        if (gap < smallest) {
            smallest = gap;
            nearest = it;
        }
    }
    const Range& next = *std::next(nearest);
    *nearest = {nearest->position, next.position + next.length - nearest->position,
                nearest->replaced + smallest + next.replaced};
    ranges_.erase(std::next(nearest));
}

void ChangedRanges::clampTo(qsizetype length) {
    if (ranges_.empty())
        return;
    Range& last = ranges_.back();
    const qsizetype beyond = last.position + last.length - length;
    if (beyond <= 0)
        return;
    // Taking the same amount from both sides leaves growth() unchanged, unless `replaced` stops at
    // zero.
    last.length -= beyond;
    last.replaced = std::max<qsizetype>(last.replaced - beyond, 0);
}

qsizetype ChangedRanges::growth() const {
    qsizetype growth = 0;
    for (const Range& range : ranges_)
        growth += range.length - range.replaced;
    return growth;
}

} // namespace zumetra
