#include "platform/store/PendingLines.h"

#include <algorithm>

#include "platform/store/FieldValue.h"

namespace platform::store {

// The lines' storage stays for the next ones.
void PendingLines::Clear() {
    count_ = 0;
    walking_ = false;
    atLine_ = false;
    browse_.clear();
    next_ = 0;
}

int PendingLines::Compare(const std::vector<int>& positions, const Record& a,
                          const Record& b) const {
    for (int position : positions) {
        auto p = static_cast<size_t>(position);
        int result = CompareFieldValues(layout_.Def().fields[p], a[p], b[p]);
        if (result != 0) return result;
    }
    return 0;
}

// Lines mostly come in key order, and a browse mostly starts before the first line: a key
// beyond the last line's or before the first line's needs no search.
size_t PendingLines::Bound(const Record& values, bool after) const {
    const std::vector<int>& key = layout_.Key(0);
    if (count_ == 0) return 0;
    const int last = Compare(key, lines_[count_ - 1], values);
    if (after ? last <= 0 : last < 0) return count_;
    const int first = Compare(key, lines_[0], values);
    if (after ? first > 0 : first >= 0) return 0;
    const auto end = lines_.begin() + static_cast<long>(count_);
    const auto found =
        after ? std::upper_bound(
                    lines_.begin(), end, values,
                    [&](const Record& v, const Record& line) { return Compare(key, v, line) < 0; })
              : std::lower_bound(
                    lines_.begin(), end, values,
                    [&](const Record& line, const Record& v) { return Compare(key, line, v) < 0; });
    return static_cast<size_t>(found - lines_.begin());
}

int PendingLines::Find(const std::vector<int>& positions, const Record& values) const {
    if (layout_.KeyCount() > 0 && positions == layout_.Key(0)) {
        const size_t index = Bound(values, false);
        if (index < count_ && Compare(positions, lines_[index], values) == 0)
            return static_cast<int>(index);
        return -1;
    }
    for (size_t i = 0; i < count_; ++i) {
        if (Compare(positions, lines_[i], values) == 0) return static_cast<int>(i);
    }
    return -1;
}

// Lines that agree in the leading segments are in order of the last one: then the last line
// holds the highest.
Variant PendingLines::HighestLastSegment() const {
    if (count_ == 0 || layout_.KeyCount() == 0) return Variant();
    std::vector<int> leading = layout_.Key(0);
    const int last = leading.back();
    leading.pop_back();
    const Record& lastLine = lines_[count_ - 1];
    if (Compare(leading, lines_.front(), lastLine) == 0) return lastLine[static_cast<size_t>(last)];
    const auto highest = std::max_element(
        lines_.begin(), lines_.begin() + static_cast<long>(count_),
        [&](const Record& a, const Record& b) { return Compare({last}, a, b) < 0; });
    return (*highest)[static_cast<size_t>(last)];
}

// Into a spare line's storage when there is one, then moved to its place.
void PendingLines::Add(const Record& record) {
    Changing();
    const size_t at = layout_.KeyCount() == 0 ? count_ : Bound(record, true);
    if (count_ == lines_.size()) {
        lines_.push_back(record);
    } else {
        lines_[count_] = record;
    }
    ++count_;
    const auto end = lines_.begin() + static_cast<long>(count_);
    std::rotate(lines_.begin() + static_cast<long>(at), end - 1, end);
}

void PendingLines::Replace(int index, const Record& record) {
    Changing();
    auto& line = lines_[static_cast<size_t>(index)];
    if (layout_.KeyCount() == 0 || Compare(layout_.Key(0), line, record) == 0) {
        line = record;
        return;
    }
    Erase(index);
    Add(record);
}

// The line's storage goes behind the lines, spare.
void PendingLines::Erase(int index) {
    Changing();
    std::rotate(lines_.begin() + index, lines_.begin() + index + 1,
                lines_.begin() + static_cast<long>(count_));
    --count_;
}

void PendingLines::Changing() {
    if (!atLine_) return;
    KeepKey(lines_[lastIndex_]);
    atLine_ = false;
}

void PendingLines::Start(Filter filter, int order, bool ascending, bool fromStart,
                         const Record& start) {
    browse_.clear();
    next_ = 0;
    atLine_ = false;
    walking_ = layout_.KeyCount() > 0 && order == 0;
    if (!walking_) {
        StartCopies(filter, order, ascending, fromStart, start);
        return;
    }
    filter_ = std::move(filter);
    ascending_ = ascending;
    fromEdge_ = fromStart;
    inclusive_ = true;
    KeepKey(start);
}

// Only the primary key's fields of `from_` are read.
void PendingLines::KeepKey(const Record& line) {
    from_.resize(line.size());
    for (int position : layout_.Key(0)) {
        const auto p = static_cast<size_t>(position);
        from_[p] = line[p];
    }
}

void PendingLines::StartCopies(const Filter& filter, int order, bool ascending, bool fromStart,
                               const Record& start) {
    const std::vector<int> key = layout_.KeyCount() > 0 ? layout_.Key(order) : std::vector<int>{};
    for (const Record& line : Lines()) {
        if (!filter.Matches([&line](int position) { return line[static_cast<size_t>(position)]; }))
            continue;
        int fromStartKey = Compare(key, line, start);
        if (!fromStart && (ascending ? fromStartKey < 0 : fromStartKey > 0)) continue;
        browse_.push_back(line);
    }
    const std::vector<int> full = layout_.FullKey(order);
    std::stable_sort(browse_.begin(), browse_.end(), [&](const Record& a, const Record& b) {
        int result = Compare(full, a, b);
        return ascending ? result < 0 : result > 0;
    });
}

bool PendingLines::Next(Record& record) {
    if (walking_) return NextInKeyOrder(record);
    if (next_ >= browse_.size()) return false;
    record = browse_[next_++];
    return true;
}

// The next line beyond the last one returned.
bool PendingLines::NextInKeyOrder(Record& record) {
    size_t index = WalkFrom();
    while (ascending_ ? index < count_ : index > 0) {
        const size_t at = ascending_ ? index++ : --index;
        const Record& line = lines_[at];
        if (!filter_.Matches([&line](int position) { return line[static_cast<size_t>(position)]; }))
            continue;
        atLine_ = true;
        lastIndex_ = at;
        fromEdge_ = false;
        inclusive_ = false;
        record = line;
        return true;
    }
    walking_ = false;
    atLine_ = false;
    return false;
}

// Where the walk goes on: next to the line returned last while no line changed, else found
// again by the key it went on from.
size_t PendingLines::WalkFrom() {
    if (fromEdge_) return ascending_ ? 0 : count_;
    if (atLine_) {
        if (!TiedWithNeighbour()) return ascending_ ? lastIndex_ + 1 : lastIndex_;
        Changing();
    }
    return Bound(from_, ascending_ != inclusive_);
}

// The next line of the walk has the key of the line returned last (an update may give a line
// another's key): the search by key passes over it.
bool PendingLines::TiedWithNeighbour() const {
    const std::vector<int>& key = layout_.Key(0);
    const Record& line = lines_[lastIndex_];
    if (ascending_)
        return lastIndex_ + 1 < count_ && Compare(key, lines_[lastIndex_ + 1], line) == 0;
    return lastIndex_ > 0 && Compare(key, lines_[lastIndex_ - 1], line) == 0;
}

}  // namespace platform::store
