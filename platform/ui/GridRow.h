#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// One grid row's cells: their texts end to end in one buffer, where each text ends, and the
// locked cells. A row of forty short cells costs two small blocks, not forty strings.
class GridRow {
  public:
    explicit GridRow(size_t columns) : ends_(columns, 0) {}

    std::string_view Text(size_t column) const;
    void SetText(size_t column, std::string_view text);
    bool Locked(size_t column) const { return column < locked_.size() && locked_[column]; }
    void SetLocked(size_t column, bool locked);
    // Cells added at the end are empty; cells dropped from the end take their texts along.
    void Resize(size_t columns);

  private:
    size_t Start(size_t column) const { return column == 0 ? 0 : ends_[column - 1]; }

    std::string texts_;
    std::vector<std::uint32_t> ends_;  // per cell: the offset in texts_ after its text
    std::vector<bool> locked_;         // empty until a cell is locked
};

}  // namespace platform::ui
