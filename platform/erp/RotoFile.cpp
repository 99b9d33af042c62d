/*
 * Decodes the records of a screen table into RotoItem values, and encodes records and whole files
 * in the same layout. Read takes the count, walks the fixed-size records, keeps the screen
 * controls, and passes each text through AnsiToUtf8 and ParseText. ObjectIdText and ObjectIdOf
 * convert between the packed number and its six-character form. No state is kept between calls.
 */
#include "platform/erp/RotoFile.h"

#include <array>
#include <fstream>

#include "platform/erp/Installation.h"

namespace platform::erp {

namespace {

constexpr std::uint32_t kLargestNumber = 9999;

// Windows-1252 code points of the bytes 0x80 to 0x9F (0 where the code page has none).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Handles code points below 0x10000 in at most three bytes. That is enough here, since the largest
// value passed in is 0x2122 from the table above.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::uint32_t ReadU32(const char* bytes) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts down to the lowest, so the result does not depend on
    // the machine's byte order. The cast stops bytes from 0x80 up from being sign-extended.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::int16_t ReadI16(const char* bytes) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) |
                                     (static_cast<unsigned char>(bytes[1]) << 8));
}

void WriteLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The bytes from offset up to the first NUL or the end of the text area.
std::string_view CString(std::string_view record) {
    // When no NUL is found, the second substr receives npos and keeps all 132 bytes, so a
    // completely filled text needs no terminator.
    std::string_view text = record.substr(RotoFile::kTextOffset, RotoFile::kTextSize);
    return text.substr(0, text.find('\0'));
}

bool IsLetter(std::uint32_t c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string RotoFile::AnsiToUtf8(std::string_view bytes) {
    std::string out;
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        // Only 0x80 to 0x9F differ from Unicode; other bytes are their own code points. Byte 0x80
        // becomes U+20AC, three bytes in UTF-8, while 0x81 has no mapping and is passed on as
        // U+0081.
        if (c >= 0x80 && c < 0xA0) {
            const char32_t mapped = kHighControls[c - 0x80];
            AppendUtf8(out, mapped != 0 ? mapped : c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

// The top two bytes are the letters and the low 16 bits the number: 0x41520640 splits into 0x41
// "A", 0x52 "R" and 0x0640 = 1600, giving "AR1600".
std::string RotoFile::ObjectIdText(std::uint32_t objectId) {
    const std::uint32_t first = objectId >> 24;
    const std::uint32_t second = (objectId >> 16) & 0xFF;
    const std::uint32_t number = objectId & 0xFFFF;
    if (objectId == 0 || !IsLetter(first) || !IsLetter(second) || number > kLargestNumber)
        return {};
    std::string digits = std::to_string(number);
    // The limit of 9999 checked above keeps digits to four characters at most; otherwise this
    // unsigned subtraction would wrap. Number 5 is padded to "0005".
    return std::string{static_cast<char>(first), static_cast<char>(second)} +
           std::string(4 - digits.size(), '0') + digits;
}

std::uint32_t RotoFile::ObjectIdOf(std::string_view rotoId) {
    if (rotoId.size() != 6 || !IsLetter(static_cast<unsigned char>(rotoId[0])) ||
        !IsLetter(static_cast<unsigned char>(rotoId[1])))
        return 0;
    std::uint32_t number = 0;
    for (const char c : rotoId.substr(2)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // Four digits reach 9999 at most, so the number fits in the low 16 bits and cannot spill into
    // the letters.
    return (static_cast<std::uint32_t>(rotoId[0]) << 24) |
           (static_cast<std::uint32_t>(rotoId[1]) << 16) | number;
}

// Given "a.ocx#K=6.5/{ID}", the file name is "a.ocx", the class id "{ID}" and the version "6.5".
// The part after "#" is split at the slash first, so an equals sign inside the class id is not
// mistaken for the version's.
RotoItem RotoFile::ParseText(std::string_view text) {
    RotoItem item;
    const std::size_t hash = text.find('#');
    item.fileName = std::string(text.substr(0, hash));
    if (hash == std::string_view::npos) return item;
    const std::string_view rest = text.substr(hash + 1);
    const std::size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view after = rest.substr(slash + 1);
        item.classId = std::string(after.substr(0, after.find('/')));
    }
    const std::string_view head = rest.substr(0, slash);
    const std::size_t equals = head.find('=');
    if (equals != std::string_view::npos) {
        const std::string_view after = head.substr(equals + 1);
        item.version = std::string(after.substr(0, after.find('=')));
    }
    return item;
}

std::vector<RotoItem> RotoFile::Read(const std::string& path, const std::string& programFolder) {
    std::vector<RotoItem> items;
    std::ifstream file(path, std::ios::binary);
    std::array<char, 2> countBytes{};
    if (!file.read(countBytes.data(), countBytes.size())) return items;
    std::array<char, kRecordSize> bytes{};
    // The count includes itself, so 3 means two records, and 1, 0 or a negative count means none.
    for (int left = ReadI16(countBytes.data()); left > 1; --left) {
        if (!file.read(bytes.data(), bytes.size()))
            break;  // a short file ends at its last whole record
        const std::string_view record(bytes.data(), bytes.size());
        // Records of other types are skipped but still use up the count.
        if (ReadI16(bytes.data() + 8) != kScreenControl) continue;
        RotoItem item = ParseText(AnsiToUtf8(CString(record)));
        // An object id that is not of the expected form gives an empty id; the item is still kept.
        item.id = ObjectIdText(ReadU32(bytes.data()));
        if (!item.fileName.empty()) item.fileName = JoinPath(programFolder, item.fileName);
        items.push_back(std::move(item));
    }
    return items;
}

std::string RotoFile::Record(std::uint32_t objectId, std::int16_t type, std::string_view text) {
    std::string record;
    WriteLittleEndian(record, objectId, 4);
    WriteLittleEndian(record, 0, 4);
    WriteLittleEndian(record, static_cast<std::uint16_t>(type), 2);
    // The text goes in byte for byte, while Read decodes it as Windows-1252, so callers should
    // pass text in that code page.
    record += text.substr(0, kTextSize);
    record.resize(kRecordSize, '\0');
    return record;
}

std::string RotoFile::File(const std::vector<std::string>& records) {
    std::string file;
    // Read takes this count as signed, so up to 32766 records can be read back.
    WriteLittleEndian(file, static_cast<std::uint16_t>(records.size() + 1), 2);
    for (const std::string& record : records) file += record;
    return file;
}

}  // namespace platform::erp
