/*
 * Cuts a workbook stream into typed records and reads little-endian fields out of them. The field
 * readers all go through LittleEndian, which holds the one bounds check, and a failed check throws
 * BiffFault.
 */
#include "platform/office/BiffRecord.h"

#include <bit>
#include <string>

#include "platform/office/BiffFault.h"

namespace platform::office {
namespace {

constexpr std::size_t kMaxRecordBytes = 8224;

std::uint64_t LittleEndian(std::string_view data, std::size_t at, std::size_t bytes) {
    // Compares by subtraction, since at + bytes could wrap around for a huge offset.
    if (at > data.size() || bytes > data.size() - at)
        throw BiffFault{"a record is too short for its contents"};
    std::uint64_t value = 0;
    // Goes from the last byte down, so the first ends up lowest: 34 12 reads as 0x1234.
    for (std::size_t i = bytes; i > 0; --i)
        value = value << 8 | static_cast<unsigned char>(data[at + i - 1]);
    return value;
}

}  // namespace

std::uint8_t BiffRecord::U8(std::size_t at) const {
    return static_cast<std::uint8_t>(LittleEndian(data_, at, 1));
}

std::uint16_t BiffRecord::U16(std::size_t at) const {
    return static_cast<std::uint16_t>(LittleEndian(data_, at, 2));
}

std::uint32_t BiffRecord::U32(std::size_t at) const {
    return static_cast<std::uint32_t>(LittleEndian(data_, at, 4));
}

double BiffRecord::F64(std::size_t at) const {
    return std::bit_cast<double>(LittleEndian(data_, at, 8));
}

void BiffRecord::RequireSize(std::size_t bytes, const char* what) const {
    if (data_.size() != bytes)
        throw BiffFault{std::string("a ") + what + " record has a wrong length"};
}

void BiffRecord::RequireAtLeast(std::size_t bytes, const char* what) const {
    if (data_.size() < bytes) throw BiffFault{std::string("a ") + what + " record is too short"};
}

std::vector<BiffRecord> SplitBiffRecords(std::string_view stream) {
    std::vector<BiffRecord> records;
    // The last record may itself end in zeros: an EOF record is 0A 00 00 00, so dataEnd falls just
    // after its first byte. dataEnd therefore only decides whether another record starts, while
    // lengths are checked against the whole stream.
    const std::size_t lastByte = stream.find_last_not_of('\0');
    const std::size_t dataEnd = lastByte == std::string_view::npos ? 0 : lastByte + 1;
    for (std::size_t at = 0; at < dataEnd;) {
        if (stream.size() - at < 4) throw BiffFault{"a record header is cut off"};
        const auto type = static_cast<std::uint16_t>(LittleEndian(stream, at, 2));
        const auto length = static_cast<std::size_t>(LittleEndian(stream, at + 2, 2));
        if (length > kMaxRecordBytes || length > stream.size() - at - 4)
            throw BiffFault{"a record runs past the end of the workbook stream"};
        records.emplace_back(type, stream.substr(at + 4, length), at);
        at += 4 + length;
    }
    return records;
}

}  // namespace platform::office
