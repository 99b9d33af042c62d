/*
 * Converts texts and numbers to the bytes a registry value keeps, and back. The From functions set
 * the type together with the bytes, and Dword() later reads the byte order from that type.
 */
#include "platform/os/RegistryValue.h"

namespace platform::os {

RegistryValue RegistryValue::FromText(std::string_view text, std::uint32_t type) {
    RegistryValue value;
    value.type = type;
    value.data.assign(text.begin(), text.end());
    value.data.push_back(0);
    return value;
}

RegistryValue RegistryValue::FromDword(std::uint32_t number) {
    RegistryValue value;
    value.type = REG_DWORD;
    // Lowest byte first: 10 is stored as 0a 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        value.data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return value;
}

RegistryValue RegistryValue::FromDwordBigEndian(std::uint32_t number) {
    RegistryValue value;
    value.type = REG_DWORD_BIG_ENDIAN;
    for (int shift = 24; shift >= 0; shift -= 8) {
        value.data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return value;
}

RegistryValue RegistryValue::FromBinary(std::vector<std::uint8_t> bytes, std::uint32_t type) {
    RegistryValue value;
    value.type = type;
    value.data = std::move(bytes);
    return value;
}

std::string RegistryValue::Text() const {
    std::size_t size = data.size();
    // Drops one zero byte at most, so a multi-string keeps the zero that ends its last string.
    if (size > 0 && data[size - 1] == 0) --size;
    return std::string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
}

std::uint32_t RegistryValue::Dword() const {
    if (data.size() != 4) return 0;
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i) {
        // Picks the highest byte first in either order, index 3 for little-endian and 0 for
        // big-endian.
        int byte = type == REG_DWORD_BIG_ENDIAN ? i : 3 - i;
        number = (number << 8) | data[static_cast<std::size_t>(byte)];
    }
    return number;
}

}  // namespace platform::os
