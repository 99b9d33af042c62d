/*
 * Packs a row's cells into one byte block and edits them in place. Readers and writers go through
 * Locate, which walks the variable-length cells and remembers the last one reached. Writers then
 * change the bytes through Reshape, which calls Reserve when the block is too small. The
 * remembered position must stay the start of its cell, so whatever moves bytes in front of it has
 * to reset it. Columns passed in must be below the row's column count.
 */
#include "platform/ui/GridRow.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/base/PlatformError.h"

namespace platform::ui {

namespace {

constexpr unsigned char kLocked = 0x80;
constexpr unsigned char kLengthBits = 0x7f;
constexpr unsigned char kLongText = 0x7f;  // the length follows in four bytes
constexpr size_t kLongHeader = 1 + sizeof(std::uint32_t);

// Writes a cell's header into `out` (room for kLongHeader bytes); answers its size.
size_t WriteHeader(char* out, size_t length, bool locked) {
    const auto lock = static_cast<unsigned char>(locked ? kLocked : 0);
    // A text of 126 bytes still fits the one-byte header; one of 127 would look like the marker,
    // so it takes the five-byte form.
    if (length < kLongText) {
        out[0] = static_cast<char>(lock | length);
        return 1;
    }
    out[0] = static_cast<char>(lock | kLongText);
    const auto stored = static_cast<std::uint32_t>(length);
    // Copied bytewise because the length can start at an address not aligned for a 32-bit integer;
    // Read does the same.
    std::memcpy(out + 1, &stored, sizeof stored);
    return kLongHeader;
}

}  // namespace

GridRow::GridRow(size_t columns, size_t bytes) : columns_(static_cast<std::uint32_t>(columns)) {
    Reserve(std::max({bytes, columns, size_t{1}}), true);
    // A zero byte is a complete cell, unlocked and with length 0, so clearing one byte per column
    // yields a valid empty row.
    std::memset(cells_.get(), 0, columns);
    size_ = static_cast<std::uint32_t>(columns);
}

void GridRow::Reserve(size_t bytes, bool exact) {
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw PlatformError(errors::kOverflow, "AccpacGrid", "A grid row cannot hold this text.");
    if (bytes == capacity_ || (!exact && bytes < capacity_)) return;
    // At least one byte is allocated, so cells_ is never null even when a row without bytes is
    // compacted.
    auto room = std::make_unique_for_overwrite<char[]>(std::max<size_t>(bytes, 1));
    if (size_ > 0) std::memcpy(room.get(), cells_.get(), size_);
    cells_ = std::move(room);
    capacity_ = static_cast<std::uint32_t>(bytes);
}

void GridRow::Reshape(size_t offset, size_t from, size_t to) {
    // With 40 bytes used and 40 reserved, turning a 1-byte cell into 9 bytes needs 48, so 54 are
    // reserved.
    const size_t size = size_ - from + to;
    // A row growing past its room takes an eighth more, not twice as much.
    if (size > capacity_) Reserve(size + size / 8, false);
    // Taken only after Reserve, which may have replaced the block.
    char* at = cells_.get() + offset;
    std::memmove(at + to, at + from, size_ - offset - from);
    size_ = static_cast<std::uint32_t>(size);
}

GridRow::Cell GridRow::Read(size_t offset) const {
    const auto first = static_cast<unsigned char>(cells_[offset]);
    if ((first & kLengthBits) != kLongText)
        return {offset, 1, static_cast<size_t>(first & kLengthBits)};
    std::uint32_t length = 0;
    std::memcpy(&length, cells_.get() + offset + 1, sizeof length);
    return {offset, kLongHeader, length};
}

GridRow::Cell GridRow::Locate(size_t column) const {
    size_t at = 0;
    size_t offset = 0;
    // Cells can only be walked forwards, so a column before the remembered one starts again from
    // the first cell.
    if (column >= lastColumn_) {
        at = lastColumn_;
        offset = lastOffset_;
    }
    for (; at < column; ++at) {
        const Cell cell = Read(offset);
        offset += cell.header + cell.length;
    }
    lastColumn_ = static_cast<std::uint32_t>(column);
    lastOffset_ = static_cast<std::uint32_t>(offset);
    return Read(offset);
}

std::string_view GridRow::Text(size_t column) const {
    const Cell cell = Locate(column);
    return Cells().substr(cell.offset + cell.header, cell.length);
}

bool GridRow::SetText(size_t column, std::string_view text) {
    // A text taken from this row is copied before the row's bytes move.
    const std::less<const char*> before;
    // std::less orders pointers even into unrelated blocks, where the built-in comparison
    // guarantees no order.
    if (!before(text.data(), cells_.get()) && before(text.data(), cells_.get() + size_)) {
        const std::string own(text);
        return SetText(column, own);
    }
    // Leaves the remembered position on this very cell; the edit below moves only bytes after its
    // start, so the position stays valid.
    const Cell cell = Locate(column);
    if (Cells().substr(cell.offset + cell.header, cell.length) == text) return false;
    const bool locked = (static_cast<unsigned char>(cells_[cell.offset]) & kLocked) != 0;
    char header[kLongHeader];
    const size_t headerSize = WriteHeader(header, text.size(), locked);
    const size_t newBytes = headerSize + text.size();
    // Checked before Reshape, so a text that is too long leaves the row as it was.
    if (size_ - cell.header - cell.length + newBytes > std::numeric_limits<std::uint32_t>::max())
        throw PlatformError(errors::kOverflow, "AccpacGrid", "A grid row cannot hold this text.");
    Reshape(cell.offset, cell.header + cell.length, newBytes);
    char* at = cells_.get() + cell.offset;
    std::memcpy(at, header, headerSize);
    if (!text.empty()) std::memcpy(at + headerSize, text.data(), text.size());
    return true;
}

bool GridRow::Locked(size_t column) const {
    return (static_cast<unsigned char>(cells_[Locate(column).offset]) & kLocked) != 0;
}

void GridRow::SetLocked(size_t column, bool locked) {
    // Flipping the lock bit changes no length, so no cell moves.
    char& first = cells_[Locate(column).offset];
    first = static_cast<char>(locked ? (first | kLocked) : (first & ~kLocked));
}

void GridRow::Resize(size_t columns) {
    if (columns < columns_) {
        // The first dropped cell starts where the kept ones end, so its offset is the new size;
        // the room stays reserved until Compact.
        size_ = static_cast<std::uint32_t>(Locate(columns).offset);
    } else {
        const size_t added = columns - columns_;
        Reshape(size_, 0, added);
        std::memset(cells_.get() + size_ - added, 0, added);
    }
    columns_ = static_cast<std::uint32_t>(columns);
    // The remembered column may be among those dropped, so the walk restarts at the first cell.
    lastColumn_ = 0;
    lastOffset_ = 0;
}

}  // namespace platform::ui
