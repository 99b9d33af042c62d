#pragma once

#include <cstdint>
#include <string>

#include "platform/office/WorkbookLimits.h"

namespace platform::office {

enum class FileKind { kZip, kCompoundFile, kOther };

// Refuses a path with a NUL inside (kFileNotFound) rather than opening the file named by the
// part before the NUL.
void RequireWholePath(const std::string& path);

// The kind of container a file is, from its first bytes. Throws WorkbookError (file not
// found) when the file cannot be opened.
FileKind SniffFileKind(const std::string& path);

// True when a compound file holds an encrypted Office Open XML package (the streams
// "EncryptionInfo" and "EncryptedPackage" that a password-protected .xlsx is made of).
// Reads at most maxBytes of the file.
bool HoldsEncryptedPackage(const std::string& path, std::uint64_t maxBytes);

// Checks that the file is a container of the expected kind within the size limit. Throws
// WorkbookError: file not found; encrypted (a compound file holding an encrypted package);
// not a workbook (another kind of file); too large.
void RequireWorkbookContainer(const std::string& path, FileKind expected,
                              const WorkbookLimits& limits);

}  // namespace platform::office
