#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ui {

// One grid row's cells in one block: per cell four bytes saying where its text ends and
// whether it is locked, then the texts end to end. A row of forty short cells costs one small
// allocation, not forty strings.
class GridRow {
  public:
    // Room for `textCapacity` bytes of text is made at once (a row like the one before it).
    explicit GridRow(size_t columns, size_t textCapacity = 0);

    std::string_view Text(size_t column) const;
    void SetText(size_t column, std::string_view text);
    bool Locked(size_t column) const { return (Entry(column) & kLocked) != 0; }
    void SetLocked(size_t column, bool locked);
    // Cells added at the end are empty; cells dropped from the end take their texts along.
    void Resize(size_t columns);
    // The bytes of text the row holds.
    size_t TextSize() const { return cells_.size() - Header(); }

  private:
    static constexpr std::uint32_t kLocked = 0x80000000u;  // the rest: where the text ends

    size_t Header() const { return columns_ * sizeof(std::uint32_t); }
    std::uint32_t Entry(size_t column) const;
    void SetEntry(size_t column, std::uint32_t entry);
    size_t End(size_t column) const { return Entry(column) & ~kLocked; }
    size_t Start(size_t column) const { return column == 0 ? 0 : End(column - 1); }

    size_t columns_;
    std::string cells_;
};

}  // namespace platform::ui
