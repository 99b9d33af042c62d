#include "platform/office/Worksheet.h"

#include <algorithm>
#include <climits>

#include "platform/base/PlatformError.h"

namespace platform::office {

Cell& Worksheet::At(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
        throw PlatformError(platform::errors::kSubscript, "Worksheet",
                            "Cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") lies outside the sheet");
    }
    Row& cells = rows_[row];
    if (cells.empty() || cells.back().first < column) {
        ++cellCount_;
        return cells.emplace_back(column, Cell{}).second;
    }
    auto at = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const auto& cell, int c) { return cell.first < c; });
    if (at == cells.end() || at->first != column) {
        ++cellCount_;
        at = cells.insert(at, {column, Cell{}});
    }
    return at->second;
}

void Worksheet::SetValue(int row, int column, CellValue value) {
    At(row, column).value = std::move(value);
}

void Worksheet::SetFormat(int row, int column, CellFormat format) {
    At(row, column).format = std::move(format);
}

const Cell* Worksheet::Find(int row, int column) const {
    auto found = rows_.find(row);
    if (found == rows_.end()) return nullptr;
    const Row& cells = found->second;
    auto at = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const auto& cell, int c) { return cell.first < c; });
    return (at != cells.end() && at->first == column) ? &at->second : nullptr;
}

const CellValue& Worksheet::Value(int row, int column) const {
    static const CellValue kEmpty;
    const Cell* cell = Find(row, column);
    return cell != nullptr ? cell->value : kEmpty;
}

int Worksheet::LastRow() const { return rows_.empty() ? 0 : rows_.rbegin()->first; }

int Worksheet::FirstRow() const { return rows_.empty() ? 0 : rows_.begin()->first; }

int Worksheet::LastColumn() const {
    int last = 0;
    for (const auto& [row, cells] : rows_) {
        if (!cells.empty()) last = std::max(last, cells.back().first);
    }
    return last;
}

int Worksheet::FirstColumn() const {
    int first = INT_MAX;
    for (const auto& [row, cells] : rows_) {
        if (!cells.empty()) first = std::min(first, cells.front().first);
    }
    return first == INT_MAX ? 0 : first;
}

}  // namespace platform::office
