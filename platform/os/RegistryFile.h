#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/RegistryKey.h"

namespace platform::os {

// The text form of the registry file kept under the installation root:
//
//   QZ registry 1
//   ; comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\ACCPAC International, Inc.\ACCPAC\Configuration]
//   "Programs"=sz:"/opt/qz/Programs"
//   @=sz:"the key's default value"
//   "Count"=dword:0000000a
//   "Order"=dword_be:0000000a
//   "Blob"=binary:01,ff,20
//   "Path"=expand_sz:"%HOME%/x"
//   "List"=multi_sz:"one\0two\0"
//   "Other"=hex(11):01,00,00,00,00,00,00,00
//
// Every key has a header line; values follow their key. Quoted texts escape \\ \" \0 \n \r
// \t and \xHH. A text value's terminating zero byte is implied; data that does not fit a
// typed form is written as hex(type). The hives are HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and
// HKEY_USERS; HKEY_CLASSES_ROOT is a view of the first two and is not stored.
class RegistryFile {
  public:
    using Hives = std::map<std::int32_t, std::unique_ptr<RegistryKey>>;

    static Hives EmptyHives();
    // Throws PlatformError ERROR_BADDB naming the file, the line and what is wrong.
    static Hives Parse(std::string_view text, const std::string& fileName);
    static std::string Format(const Hives& hives);
    // "HKEY_LOCAL_MACHINE" for its number; "" for a root that is not stored.
    static std::string HiveName(std::int32_t root);
};

}  // namespace platform::os
