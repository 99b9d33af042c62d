#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::office {

// Reads the texts of a record and the CONTINUE records after it, as UTF-8. A text's characters
// may go on in the next part, which then starts with a new flag byte (one byte or two a
// character); any other field simply goes on. Reading past the last part is a BiffFault.
class BiffText {
  public:
    explicit BiffText(std::vector<std::string_view> parts, std::size_t at = 0)
        : parts_(std::move(parts)), at_(at) {}

    // A text with a 16-bit character count (with rich-text runs and extended data skipped).
    std::string Read();
    // A text with an 8-bit character count (sheet names).
    std::string ReadShort();

    std::uint8_t Byte();
    std::uint16_t Word();
    std::uint32_t Dword();

  private:
    std::string Characters(std::size_t count, std::uint8_t flags);
    void NextPart();
    void Skip(std::size_t count);

    std::vector<std::string_view> parts_;
    std::size_t part_ = 0;
    std::size_t at_ = 0;
};

}  // namespace platform::office
