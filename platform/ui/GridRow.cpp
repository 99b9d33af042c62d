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
    if (length < kLongText) {
        out[0] = static_cast<char>(lock | length);
        return 1;
    }
    out[0] = static_cast<char>(lock | kLongText);
    const auto stored = static_cast<std::uint32_t>(length);
    std::memcpy(out + 1, &stored, sizeof stored);
    return kLongHeader;
}

}  // namespace

GridRow::GridRow(size_t columns, size_t bytes) : columns_(static_cast<std::uint32_t>(columns)) {
    cells_.reserve(std::max(bytes, columns));
    cells_.assign(columns, '\0');
}

GridRow::Cell GridRow::Read(size_t offset) const {
    const auto first = static_cast<unsigned char>(cells_[offset]);
    if ((first & kLengthBits) != kLongText)
        return {offset, 1, static_cast<size_t>(first & kLengthBits)};
    std::uint32_t length = 0;
    std::memcpy(&length, cells_.data() + offset + 1, sizeof length);
    return {offset, kLongHeader, length};
}

GridRow::Cell GridRow::Locate(size_t column) const {
    size_t at = 0;
    size_t offset = 0;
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
    return std::string_view(cells_).substr(cell.offset + cell.header, cell.length);
}

void GridRow::SetText(size_t column, std::string_view text) {
    // A text taken from this row is copied before the row's bytes move.
    const std::less<const char*> before;
    if (!before(text.data(), cells_.data()) && before(text.data(), cells_.data() + cells_.size())) {
        const std::string own(text);
        SetText(column, own);
        return;
    }
    const Cell cell = Locate(column);
    const bool locked = (static_cast<unsigned char>(cells_[cell.offset]) & kLocked) != 0;
    char header[kLongHeader];
    const size_t headerSize = WriteHeader(header, text.size(), locked);
    const size_t oldBytes = cell.header + cell.length;
    const size_t newBytes = headerSize + text.size();
    const size_t size = cells_.size() - oldBytes + newBytes;
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw PlatformError(errors::kOverflow, "AccpacGrid", "A grid row cannot hold this text.");
    // A row growing past its room takes an eighth more, not twice as much.
    if (size > cells_.capacity()) cells_.reserve(size + size / 8);
    // The cells after this one move once, to where the new text ends.
    const size_t tail = cells_.size() - cell.offset - oldBytes;
    if (newBytes > oldBytes) cells_.resize(size);
    char* at = cells_.data() + cell.offset;
    std::memmove(at + newBytes, at + oldBytes, tail);
    if (newBytes < oldBytes) cells_.resize(size);
    at = cells_.data() + cell.offset;
    std::memcpy(at, header, headerSize);
    if (!text.empty()) std::memcpy(at + headerSize, text.data(), text.size());
}

bool GridRow::Locked(size_t column) const {
    return (static_cast<unsigned char>(cells_[Locate(column).offset]) & kLocked) != 0;
}

void GridRow::SetLocked(size_t column, bool locked) {
    char& first = cells_[Locate(column).offset];
    first = static_cast<char>(locked ? (first | kLocked) : (first & ~kLocked));
}

void GridRow::Resize(size_t columns) {
    if (columns < columns_) {
        cells_.resize(Locate(columns).offset);
    } else {
        cells_.append(columns - columns_, '\0');
    }
    columns_ = static_cast<std::uint32_t>(columns);
    lastColumn_ = 0;
    lastOffset_ = 0;
}

}  // namespace platform::ui
