#include "platform/ui/GridRow.h"

#include <algorithm>
#include <cstring>

#include "platform/base/PlatformError.h"

namespace platform::ui {

GridRow::GridRow(size_t columns, size_t textCapacity) : columns_(columns) {
    cells_.reserve(Header() + textCapacity);
    cells_.assign(Header(), '\0');
}

std::uint32_t GridRow::Entry(size_t column) const {
    std::uint32_t entry = 0;
    std::memcpy(&entry, cells_.data() + column * sizeof entry, sizeof entry);
    return entry;
}

void GridRow::SetEntry(size_t column, std::uint32_t entry) {
    std::memcpy(cells_.data() + column * sizeof entry, &entry, sizeof entry);
}

std::string_view GridRow::Text(size_t column) const {
    const size_t start = Start(column);
    return std::string_view(cells_).substr(Header() + start, End(column) - start);
}

void GridRow::SetText(size_t column, std::string_view text) {
    const size_t start = Start(column);
    const size_t length = End(column) - start;
    if (TextSize() - length + text.size() >= kLocked)
        throw PlatformError(errors::kOverflow, "AccpacGrid", "A grid row cannot hold this text.");
    cells_.replace(Header() + start, length, text);
    const auto shift = static_cast<std::uint32_t>(text.size() - length);  // wraps when shorter
    for (size_t i = column; i < columns_; ++i) {
        const std::uint32_t entry = Entry(i);
        SetEntry(i, (((entry & ~kLocked) + shift) & ~kLocked) | (entry & kLocked));
    }
}

void GridRow::SetLocked(size_t column, bool locked) {
    const std::uint32_t entry = Entry(column) & ~kLocked;
    SetEntry(column, locked ? entry | kLocked : entry);
}

void GridRow::Resize(size_t columns) {
    const size_t kept = std::min(columns, columns_);
    const size_t textKept = columns < columns_ ? Start(columns) : TextSize();
    std::string resized(columns * sizeof(std::uint32_t) + textKept, '\0');
    std::memcpy(resized.data(), cells_.data(), kept * sizeof(std::uint32_t));
    std::memcpy(resized.data() + columns * sizeof(std::uint32_t), cells_.data() + Header(),
                textKept);
    cells_.swap(resized);
    columns_ = columns;
    for (size_t i = kept; i < columns_; ++i) SetEntry(i, static_cast<std::uint32_t>(textKept));
}

}  // namespace platform::ui
