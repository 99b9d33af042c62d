#include "platform/store/PendingLines.h"

#include <algorithm>

#include "platform/store/FieldValue.h"

namespace platform::store {

void PendingLines::Clear() {
    lines_.clear();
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

int PendingLines::Find(const std::vector<int>& positions, const Record& values) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (Compare(positions, lines_[i], values) == 0) return static_cast<int>(i);
    }
    return -1;
}

void PendingLines::Add(const Record& record) { lines_.push_back(record); }

void PendingLines::Replace(int index, const Record& record) {
    lines_[static_cast<size_t>(index)] = record;
}

void PendingLines::Erase(int index) { lines_.erase(lines_.begin() + index); }

void PendingLines::Start(const Filter& filter, int order, bool ascending, bool fromStart,
                         const Record& start) {
    browse_.clear();
    next_ = 0;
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
    if (next_ >= browse_.size()) return false;
    record = browse_[next_++];
    return true;
}

}  // namespace platform::store
