#include "platform/ui/GridRow.h"

#include <limits>

#include "platform/base/PlatformError.h"

namespace platform::ui {

std::string_view GridRow::Text(size_t column) const {
    const size_t start = Start(column);
    return std::string_view(texts_).substr(start, ends_[column] - start);
}

void GridRow::SetText(size_t column, std::string_view text) {
    const size_t start = Start(column);
    const size_t length = ends_[column] - start;
    if (texts_.size() - length + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw PlatformError(errors::kOverflow, "AccpacGrid", "A grid row cannot hold this text.");
    texts_.replace(start, length, text);
    const auto shift = static_cast<std::uint32_t>(text.size() - length);  // wraps when shorter
    for (size_t i = column; i < ends_.size(); ++i) ends_[i] += shift;
}

void GridRow::SetLocked(size_t column, bool locked) {
    if (!locked && column >= locked_.size()) return;
    if (column >= locked_.size()) locked_.resize(ends_.size());
    locked_[column] = locked;
}

void GridRow::Resize(size_t columns) {
    if (columns < ends_.size()) texts_.resize(Start(columns));
    ends_.resize(columns, static_cast<std::uint32_t>(texts_.size()));
    if (locked_.size() > columns) locked_.resize(columns);
}

}  // namespace platform::ui
