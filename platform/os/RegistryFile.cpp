/*
 * Turns the registry's text into trees of keys and back. Parse cuts the text into lines and hands
 * each to a LineReader, remembering the key of the latest header line so that the values below it
 * land there; Format walks the trees and writes the same syntax. Both directions share the hive
 * and type tables, so an entry changed there alters what is written and what is accepted. A syntax
 * error leaves Parse as an exception, and the half-built trees go with it.
 */
#include "platform/os/RegistryFile.h"

#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"

namespace platform::os {

namespace {

constexpr std::string_view kHeader = "QZ registry 1";

struct HiveEntry {
    std::int32_t root;
    const char* name;
};
// Table order is the order of the hives in the written file. EmptyHives makes a tree for each
// entry, which the at() lookups on these roots rely on.
constexpr std::array<HiveEntry, 3> kHives = {{{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                                              {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                                              {HKEY_USERS, "HKEY_USERS"}}};

struct TypeName {
    std::uint32_t type;
    const char* name;
};
// Names as they stand before the colon in a value line. A type without an entry, such as
// REG_QWORD, is written as hex(11). A new entry also needs a branch in ReadData, whose last else
// takes what remains as a big-endian dword.
constexpr std::array<TypeName, 6> kTypeNames = {{{REG_SZ, "sz"},
                                                 {REG_EXPAND_SZ, "expand_sz"},
                                                 {REG_MULTI_SZ, "multi_sz"},
                                                 {REG_DWORD, "dword"},
                                                 {REG_DWORD_BIG_ENDIAN, "dword_be"},
                                                 {REG_BINARY, "binary"}}};

bool IsTextType(std::uint32_t type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::string Hex2(unsigned value) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", value & 0xffu);
    return buffer;
}

// Characters with a short escape in quoted texts, and the letter after the backslash for each.
constexpr std::string_view kEscaped("\\\"\0\n\r\t", 6);
// Letter i belongs to character i of kEscaped, so both must change together. The explicit length 6
// above keeps the zero byte from ending that list early.
constexpr std::string_view kEscapeLetters = "\\\"0nrt";

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        std::size_t escape = kEscaped.find(c);
        if (escape != std::string_view::npos) {
            out += '\\';
            out += kEscapeLetters[escape];
        } else if (byte < 0x20 || byte == 0x7f) {
            // Control characters without a short escape become \x and two digits: byte 0x1f is
            // written as \x1f. Bytes from 0x80 up go out unchanged.
            out += "\\x" + Hex2(byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string HexBytes(const std::vector<std::uint8_t>& data) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) out += ",";
        out += Hex2(data[i]);
    }
    return out;
}

std::string FormatData(const RegistryValue& value) {
    // The typed form is used only when reading it back gives the same bytes. Texts must end in a
    // zero byte, since ReadData adds one: 61 00 of type REG_SZ becomes sz:"a", while a lone 61
    // becomes hex(1):61.
    bool textual = IsTextType(value.type) && !value.data.empty() && value.data.back() == 0;
    bool dword =
        (value.type == REG_DWORD || value.type == REG_DWORD_BIG_ENDIAN) && value.data.size() == 4;
    for (const TypeName& entry : kTypeNames) {
        if (entry.type != value.type) continue;
        if (textual) return std::string(entry.name) + ":" + Quote(value.Text());
        if (dword) {
            char buffer[9];
            std::snprintf(buffer, sizeof buffer, "%08x", value.Dword());
            return std::string(entry.name) + ":" + buffer;
        }
        if (value.type == REG_BINARY) return "binary:" + HexBytes(value.data);
    }
    return "hex(" + std::to_string(value.type) + "):" + HexBytes(value.data);
}

// A header is written even for a key without values, so that empty keys are found again on
// reading. Values come before the subkeys because a value line belongs to the nearest header above
// it.
void FormatKey(const RegistryKey& key, const std::string& path, std::ostringstream& out) {
    out << "\n[" << path << "]\n";
    for (const auto& [name, value] : key.Values()) {
        out << (name.empty() ? std::string("@") : Quote(name)) << "=" << FormatData(value) << "\n";
    }
    for (const RegistryKey* child : key.Children()) {
        FormatKey(*child, path + "\\" + child->Name(), out);
    }
}

// Reads one line of the file; every failure names the line.
class LineReader {
  public:
    LineReader(std::string_view line, const std::string& fileName, int number)
        : line_(line), fileName_(fileName), number_(number) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw PlatformError(
            ERROR_BADDB, "Registry",
            "Registry file '" + fileName_ + "', line " + std::to_string(number_) + ": " + what);
    }
    bool AtEnd() const { return pos_ >= line_.size(); }
    // Consumes the character only on a match, so a caller can go on to try another form, as
    // ReadValueLine does with '@'.
    bool Next(char c) {
        if (AtEnd() || line_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void Expect(char c, const std::string& where) {
        if (!Next(c)) Fail("expected '" + std::string(1, c) + "' " + where);
    }
    std::string_view Rest() const { return line_.substr(std::min(pos_, line_.size())); }
    std::string_view TakeUntil(char c) {
        std::size_t end = line_.find(c, pos_);
        if (end == std::string_view::npos) Fail("expected '" + std::string(1, c) + "'");
        std::string_view part = line_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return part;
    }
    std::string QuotedText();
    std::vector<std::uint8_t> Bytes();
    std::uint32_t Dword();

  private:
    int HexDigit(char c) const;
    char Escape();

    std::string_view line_;
    const std::string& fileName_;
    int number_;
    std::size_t pos_ = 0;
};

int LineReader::HexDigit(char c) const {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Fail("'" + std::string(1, c) + "' is not a hexadecimal digit");
}

// Starts after the backslash, which QuotedText has consumed. For \x1f it computes 1 * 16 + 15 =
// 31.
char LineReader::Escape() {
    if (AtEnd()) Fail("text ends inside an escape");
    char c = line_[pos_++];
    switch (c) {
        case '\\':
            return '\\';
        case '"':
            return '"';
        case '0':
            return '\0';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'x': {
            if (pos_ + 2 > line_.size()) Fail("\\x needs two hexadecimal digits");
            int value = HexDigit(line_[pos_]) * 16 + HexDigit(line_[pos_ + 1]);
            pos_ += 2;
            return static_cast<char>(value);
        }
        default:
            Fail("unknown escape \\" + std::string(1, c));
    }
}

std::string LineReader::QuotedText() {
    Expect('"', "to open a text");
    std::string text;
    while (true) {
        if (AtEnd()) Fail("text has no closing '\"'");
        char c = line_[pos_++];
        if (c == '"') return text;
        text += c == '\\' ? Escape() : c;
    }
}

std::vector<std::uint8_t> LineReader::Bytes() {
    std::vector<std::uint8_t> bytes;
    if (AtEnd()) return bytes;
    while (true) {
        // Also catches a trailing comma: after "01," the loop comes back here with no digits left.
        if (pos_ + 2 > line_.size()) Fail("a byte needs two hexadecimal digits");
        bytes.push_back(
            static_cast<std::uint8_t>(HexDigit(line_[pos_]) * 16 + HexDigit(line_[pos_ + 1])));
        pos_ += 2;
        if (AtEnd()) return bytes;
        Expect(',', "between bytes");
    }
}

std::uint32_t LineReader::Dword() {
    std::string_view digits = Rest();
    // Taking the whole rest of the line makes trailing text fail here as a wrong length. Eight
    // digits fill 32 bits exactly, so the sum below cannot overflow.
    if (digits.size() != 8) Fail("a dword needs exactly eight hexadecimal digits");
    std::uint32_t value = 0;
    for (char c : digits) value = value * 16 + static_cast<std::uint32_t>(HexDigit(c));
    pos_ = line_.size();
    return value;
}

std::optional<std::uint32_t> TypeOf(std::string_view name) {
    for (const TypeName& entry : kTypeNames) {
        if (name == entry.name) return entry.type;
    }
    if (name.size() > 5 && name.substr(0, 4) == "hex(" && name.back() == ')') {
        std::string digits(name.substr(4, name.size() - 5));
        // Nine digits reach at most 999999999, which fits 32 bits, so stoul cannot throw and the
        // cast loses nothing.
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos &&
            digits.size() <= 9) {
            return static_cast<std::uint32_t>(std::stoul(digits));
        }
    }
    return std::nullopt;
}

RegistryValue ReadData(LineReader& reader) {
    std::string typeName(reader.TakeUntil(':'));
    std::optional<std::uint32_t> type = TypeOf(typeName);
    if (!type) reader.Fail("unknown value type '" + typeName + "'");
    RegistryValue value;
    // The spelling decides before the type does: hex(1):61 has type REG_SZ but must be read as raw
    // bytes, or the reader would look for a quote.
    bool hex = typeName.rfind("hex(", 0) == 0;
    if (hex || *type == REG_BINARY) {
        value = RegistryValue::FromBinary(reader.Bytes(), *type);
    } else if (IsTextType(*type)) {
        value = RegistryValue::FromText(reader.QuotedText(), *type);
    } else if (*type == REG_DWORD) {
        value = RegistryValue::FromDword(reader.Dword());
    } else {
        value = RegistryValue::FromDwordBigEndian(reader.Dword());
    }
    if (!reader.AtEnd()) reader.Fail("unexpected text after the value");
    return value;
}

RegistryKey* ReadKeyHeader(LineReader& reader, RegistryFile::Hives& hives) {
    std::string_view path = reader.Rest();
    if (path.size() < 2 || path.back() != ']') reader.Fail("a key line must end with ']'");
    path = path.substr(1, path.size() - 2);
    std::string_view hiveName = path.substr(0, path.find('\\'));
    RegistryKey* key = nullptr;
    for (const HiveEntry& entry : kHives) {
        if (EqualsNoCase(hiveName, entry.name)) key = hives.at(entry.root).get();
    }
    if (key == nullptr) reader.Fail("unknown root key '" + std::string(hiveName) + "'");
    path.remove_prefix(hiveName.size());
    // Each round eats one backslash and one name, creating missing keys on the way. From \A\B it
    // takes A, then B; a trailing backslash leaves an empty name and fails. A header seen before
    // leads to the same key again, so its values are merged.
    while (!path.empty()) {
        path.remove_prefix(1);  // the backslash
        std::string_view part = path.substr(0, path.find('\\'));
        if (part.empty()) reader.Fail("empty key name in the key path");
        if (part.size() > kMaxKeyNameLength) reader.Fail("key name longer than 255 characters");
        key = &key->AddChild(part);
        path.remove_prefix(part.size());
    }
    return key;
}

void ReadValueLine(LineReader& reader, RegistryKey* key) {
    if (key == nullptr) reader.Fail("a value before the first key line");
    std::string name = reader.Next('@') ? std::string() : reader.QuotedText();
    reader.Expect('=', "after the value name");
    key->SetValue(name, ReadData(reader));
}

}  // namespace

RegistryFile::Hives RegistryFile::EmptyHives() {
    Hives hives;
    for (const HiveEntry& entry : kHives) {
        hives.emplace(entry.root, std::make_unique<RegistryKey>(entry.name));
    }
    return hives;
}

RegistryFile::Hives RegistryFile::Parse(std::string_view text, const std::string& fileName) {
    Hives hives = EmptyHives();
    // Points into the trees in hives; keys are held by unique_ptr, so it stays valid while others
    // are added.
    RegistryKey* key = nullptr;
    int number = 0;
    bool seenHeader = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted for every line, blank ones and comments too, so messages match the number an
        // editor shows.
        LineReader reader(line, fileName, ++number);
        if (!seenHeader) {
            // The header must be the very first line: not even a comment may precede it.
            if (line != kHeader)
                reader.Fail("the file does not begin with '" + std::string(kHeader) + "'");
            seenHeader = true;
        } else if (TrimBlanks(line).empty() || line.front() == ';') {
            // The blank test comes first so that front() is never called on an empty line.
            continue;
        } else if (line.front() == '[') {
            key = ReadKeyHeader(reader, hives);
        } else {
            ReadValueLine(reader, key);
        }
    }
    return hives;
}

// The map must hold every root of the table; at() throws on a missing one.
std::string RegistryFile::Format(const Hives& hives) {
    std::ostringstream out;
    out << kHeader << "\n";
    for (const HiveEntry& entry : kHives) {
        FormatKey(*hives.at(entry.root), entry.name, out);
    }
    return out.str();
}

std::string RegistryFile::HiveName(std::int32_t root) {
    for (const HiveEntry& entry : kHives) {
        if (entry.root == root) return entry.name;
    }
    return {};
}

}  // namespace platform::os
