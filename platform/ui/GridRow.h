#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform::ui {

// One grid row's cells in one block, cell after cell: a byte holding the lock and the length
// of a short text (a longer one: the marker, then four bytes of length), then the text. A row
// of forty short cells costs one small allocation, not forty strings; reaching a cell walks the
// cells before it, from the last one reached when that lies before it.
class GridRow {
  public:
    // Room for `bytes` is made at once (a row like the one before it).
    GridRow(size_t columns, size_t bytes);

    std::string_view Text(size_t column) const;
    // False when the cell held that text already (nothing changes).
    bool SetText(size_t column, std::string_view text);
    bool Locked(size_t column) const;
    void SetLocked(size_t column, bool locked);
    // Cells added at the end are empty; cells dropped from the end take their texts along.
    void Resize(size_t columns);
    // The bytes the row's cells take.
    size_t Bytes() const { return size_; }
    // Gives back the room the row does not use.
    void Compact() { Reserve(size_, true); }

  private:
    struct Cell {
        size_t offset;  // of the cell's first byte
        size_t header;  // bytes before the text
        size_t length;  // of the text
    };
    Cell Locate(size_t column) const;
    Cell Read(size_t offset) const;
    std::string_view Cells() const { return {cells_.get(), size_}; }
    // Room for `bytes` (exactly that when `exact`, else at least that).
    void Reserve(size_t bytes, bool exact);
    // Makes the bytes at [offset, offset + from) take `to` bytes, moving the bytes after them.
    void Reshape(size_t offset, size_t from, size_t to);

    std::unique_ptr<char[]> cells_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    std::uint32_t columns_;
    mutable std::uint32_t lastColumn_ = 0;  // a cell reached before, and where it starts
    mutable std::uint32_t lastOffset_ = 0;
};

}  // namespace platform::ui
