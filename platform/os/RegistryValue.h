#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/RegistryTypes.h"

namespace platform::os {

// One registry value: its type and its data bytes, as the registry keeps them. Texts are
// stored with their terminating zero byte; DWORDs as four bytes in the order of their type.
struct RegistryValue {
    std::uint32_t type = REG_NONE;
    std::vector<std::uint8_t> data;

    // REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ: the text followed by one zero byte. A multi-string
    // passes its strings already separated by zero bytes.
    static RegistryValue FromText(std::string_view text, std::uint32_t type = REG_SZ);
    static RegistryValue FromDword(std::uint32_t value);           // REG_DWORD, little-endian
    static RegistryValue FromDwordBigEndian(std::uint32_t value);  // REG_DWORD_BIG_ENDIAN
    static RegistryValue FromBinary(std::vector<std::uint8_t> bytes,
                                    std::uint32_t type = REG_BINARY);

    // The data as text up to its last zero byte (all of it when none ends it).
    std::string Text() const;
    // The data as a 32-bit number by its type (0 when the data is not four bytes).
    std::uint32_t Dword() const;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

}  // namespace platform::os
