#include "platform/store/PendingLines.h"

#include <algorithm>

#include "platform/store/FieldValue.h"

namespace platform::store {

void PendingLines::Clear() {
    lines_.clear();
    walking_ = false;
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

size_t PendingLines::Bound(const Record& values, bool after) const {
    const std::vector<int>& key = layout_.Key(0);
    const auto found =
        after ? std::upper_bound(
                    lines_.begin(), lines_.end(), values,
                    [&](const Record& v, const Record& line) { return Compare(key, v, line) < 0; })
              : std::lower_bound(
                    lines_.begin(), lines_.end(), values,
                    [&](const Record& line, const Record& v) { return Compare(key, line, v) < 0; });
    return static_cast<size_t>(found - lines_.begin());
}

int PendingLines::Find(const std::vector<int>& positions, const Record& values) const {
    if (layout_.KeyCount() > 0 && positions == layout_.Key(0)) {
        const size_t index = Bound(values, false);
        if (index < lines_.size() && Compare(positions, lines_[index], values) == 0)
            return static_cast<int>(index);
        return -1;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (Compare(positions, lines_[i], values) == 0) return static_cast<int>(i);
    }
    return -1;
}

// Lines that agree in the leading segments are in order of the last one: then the last line
// holds the highest.
Variant PendingLines::HighestLastSegment() const {
    if (lines_.empty() || layout_.KeyCount() == 0) return Variant();
    std::vector<int> leading = layout_.Key(0);
    const int last = leading.back();
    leading.pop_back();
    if (Compare(leading, lines_.front(), lines_.back()) == 0)
        return lines_.back()[static_cast<size_t>(last)];
    const auto highest = std::max_element(
        lines_.begin(), lines_.end(),
        [&](const Record& a, const Record& b) { return Compare({last}, a, b) < 0; });
    return (*highest)[static_cast<size_t>(last)];
}

void PendingLines::Add(const Record& record) {
    if (layout_.KeyCount() == 0) {
        lines_.push_back(record);
        return;
    }
    lines_.insert(lines_.begin() + static_cast<long>(Bound(record, true)), record);
}

void PendingLines::Replace(int index, const Record& record) {
    auto& line = lines_[static_cast<size_t>(index)];
    if (layout_.KeyCount() == 0 || Compare(layout_.Key(0), line, record) == 0) {
        line = record;
        return;
    }
    Erase(index);
    Add(record);
}

void PendingLines::Erase(int index) { lines_.erase(lines_.begin() + index); }

void PendingLines::Start(Filter filter, int order, bool ascending, bool fromStart,
                         const Record& start) {
    browse_.clear();
    next_ = 0;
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
    for (const Record& line : lines_) {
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

// The next line beyond the last one returned, found again by its key.
bool PendingLines::NextInKeyOrder(Record& record) {
    size_t index;
    if (fromEdge_) {
        index = ascending_ ? 0 : lines_.size();
    } else {
        index = Bound(from_, ascending_ != inclusive_);
    }
    while (ascending_ ? index < lines_.size() : index > 0) {
        const Record& line = ascending_ ? lines_[index++] : lines_[--index];
        if (!filter_.Matches([&line](int position) { return line[static_cast<size_t>(position)]; }))
            continue;
        KeepKey(line);
        fromEdge_ = false;
        inclusive_ = false;
        record = line;
        return true;
    }
    walking_ = false;
    return false;
}

}  // namespace platform::store
