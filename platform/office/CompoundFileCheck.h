#pragma once

#include <string>
#include <string_view>

namespace platform::office {

// Checks the structure of an .xls file before its records are read: the compound-file header
// (signature, version, byte order, sector sizes), the FAT and DIFAT (every sector inside the
// file, no chain that loops), the directory (entry types, name lengths, links to existing
// entries), every stream's chain and size, and the BIFF records of the workbook stream (each
// inside the stream; sheet names, cell texts, number formats and shared strings inside their
// records). Throws WorkbookError: kCorrupt naming the first fault found; kNotAWorkbook when no
// workbook stream is present. Answers the workbook stream.
std::string RequireSoundXls(const std::string& path, std::string_view bytes);

}  // namespace platform::office
