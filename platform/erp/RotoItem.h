#pragma once

#include <string>

namespace platform::erp {

// One screen of an application's screen table (roto.dat): its roto id ("AR1600"), the full
// path of its control's file, the class id and the version the record names.
struct RotoItem {
    std::string id;
    std::string fileName;
    std::string classId;
    std::string version;

    // The file name, "#Version=" and the version.
    std::string CodeBase() const { return fileName + "#Version=" + version; }
};

}  // namespace platform::erp
