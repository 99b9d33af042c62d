#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::office {

// What a workbook may hold before the reader refuses it: these keep a crafted file (a zip
// bomb, a sheet claiming millions of cells) from exhausting memory.
struct WorkbookLimits {
    std::uint64_t maxFileBytes = 200ull << 20;    // size of the file on disk
    std::size_t maxEntries = 10000;               // entries of an .xlsx package
    std::uint64_t maxTotalBytes = 200ull << 20;   // all entries uncompressed
    std::uint64_t maxPartBytes = 100ull << 20;    // one entry uncompressed
    std::uint64_t maxCompressionRatio = 200;      // uncompressed : compressed, for one entry
    std::uint64_t ratioExemptBytes = 1ull << 20;  // entries up to this size skip the ratio test
    std::size_t maxCells = 2000000;               // cells with a value, all sheets together
};

}  // namespace platform::office
