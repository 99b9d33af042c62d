#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::office {

// One BIFF record of a workbook stream: its type, its data and where it starts in the stream.
// Every field is read inside the data; a field past its end is a BiffFault.
class BiffRecord {
  public:
    BiffRecord(std::uint16_t type, std::string_view data, std::size_t offset)
        : type_(type), data_(data), offset_(offset) {}

    std::uint16_t Type() const { return type_; }
    std::string_view Data() const { return data_; }
    std::size_t Offset() const { return offset_; }

    std::uint8_t U8(std::size_t at) const;
    std::uint16_t U16(std::size_t at) const;
    std::uint32_t U32(std::size_t at) const;
    double F64(std::size_t at) const;

    // Refuses a record whose data is not of exactly / at least `bytes` bytes.
    void RequireSize(std::size_t bytes, const char* what) const;
    void RequireAtLeast(std::size_t bytes, const char* what) const;

  private:
    std::uint16_t type_;
    std::string_view data_;
    std::size_t offset_;
};

// The records of a workbook stream in order: each whole inside the stream, trailing zero
// padding allowed. The views point into the stream.
std::vector<BiffRecord> SplitBiffRecords(std::string_view stream);

}  // namespace platform::office
