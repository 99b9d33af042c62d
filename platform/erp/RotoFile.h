#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erp/RotoItem.h"

namespace platform::erp {

// An application's screen table, roto.dat (little-endian): a signed 16-bit count N, then N - 1
// records of 142 bytes (the count includes itself, as the platform writes it). A record: the
// 32-bit object id, 4 bytes not read, the 16-bit record type (5: a screen control), and from
// byte 10 a text of at most 132 bytes up to its first NUL, in the ANSI code page (taken as
// Windows-1252): file name "#" key "=" version "/" class id.
class RotoFile {
  public:
    static constexpr std::size_t kRecordSize = 142;
    static constexpr std::size_t kTextOffset = 10;
    static constexpr std::size_t kTextSize = 132;
    static constexpr std::int16_t kScreenControl = 5;

    // The screen-control records of the file, in file order; file names are joined to
    // programFolder. A missing or unreadable file gives none; reading stops cleanly at the last
    // whole record of a short file. A text without its separators gives empty parts.
    static std::vector<RotoItem> Read(const std::string& path, const std::string& programFolder);
    // The items read from the record text: file name, class id and version.
    static RotoItem ParseText(std::string_view text);
    // The object id as the platform writes it: two letters and four digits ("AR1600"); 0, or a
    // value that is no such id, gives "". Never longer than six characters.
    static std::string ObjectIdText(std::uint32_t objectId);
    // The object id of a roto id text; 0 when the text is no such id.
    static std::uint32_t ObjectIdOf(std::string_view rotoId);
    // Bytes of the ANSI code page as UTF-8.
    static std::string AnsiToUtf8(std::string_view bytes);

    // One record as the platform writes it (for installations and tests). The text is cut to
    // its 132 bytes.
    static std::string Record(std::uint32_t objectId, std::int16_t type, std::string_view text);
    // A whole file of these records, with its count.
    static std::string File(const std::vector<std::string>& records);
};

}  // namespace platform::erp
