/*
 * Tells container formats apart by their leading bytes and refuses files that the workbook readers
 * should not be given. RequireWorkbookContainer runs the checks in order: the kind, then for a
 * compound file the search for an encrypted package, then the match with the expected kind, then
 * the size. SniffFileKind and HoldsEncryptedPackage each open the file anew through OpenOrThrow,
 * which checks the path for a NUL first, so no state passes between them.
 */
#include "platform/office/FileSignature.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/office/WorkbookError.h"
#include "platform/os/FileSystem.h"

namespace platform::office {
namespace {

constexpr std::string_view kZipLocalHeader("PK\x03\x04", 4);
// A ZIP archive without entries has no local header and starts with its end record, so it needs a
// signature of its own.
constexpr std::string_view kZipEmptyArchive("PK\x05\x06", 4);
constexpr std::string_view kCompoundFileHeader("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

std::ifstream OpenOrThrow(const std::string& path) {
    RequireWholePath(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw WorkbookError::ForFile(WorkbookProblem::kFileNotFound, path);
    }
    return file;
}

// The name as a compound file directory stores it: UTF-16LE.
std::string Utf16Name(std::string_view name) {
    // The zero high byte gives correct UTF-16LE only for ASCII names, which is what the callers
    // here pass.
    std::string wide;
    for (char c : name) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return wide;
}

}  // namespace

void RequireWholePath(const std::string& path) {
    if (os::HoldsNul(path)) {
        throw WorkbookError::ForFile(WorkbookProblem::kFileNotFound, path,
                                     "the path holds a NUL character");
    }
}

FileKind SniffFileKind(const std::string& path) {
    std::ifstream file = OpenOrThrow(path);
    char head[8] = {};
    file.read(head, sizeof head);
    // The view covers only the bytes read, so a file shorter than a signature cannot match through
    // the zero padding, and an empty file is kOther.
    std::string_view start(head, static_cast<std::size_t>(file.gcount()));
    if (start.starts_with(kZipLocalHeader) || start.starts_with(kZipEmptyArchive))
        return FileKind::kZip;
    if (start == kCompoundFileHeader) return FileKind::kCompoundFile;
    return FileKind::kOther;
}

bool HoldsEncryptedPackage(const std::string& path, std::uint64_t maxBytes) {
    std::ifstream file = OpenOrThrow(path);
    file.seekg(0, std::ios::end);
    // A failed tellg answers -1; raising it to 0 keeps the unsigned cast from making a huge size.
    std::uint64_t size = static_cast<std::uint64_t>(std::max<std::streamoff>(file.tellg(), 0));
    file.seekg(0);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(std::min(size, maxBytes)));
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // The raw bytes are searched without parsing the directory, so both names must lie within the
    // first maxBytes to be found.
    return bytes.find(Utf16Name("EncryptionInfo")) != std::string::npos &&
           bytes.find(Utf16Name("EncryptedPackage")) != std::string::npos;
}

void RequireWorkbookContainer(const std::string& path, FileKind expected,
                              const WorkbookLimits& limits) {
    FileKind kind = SniffFileKind(path);
    // This comes before the kind check because an encrypted .xlsx is a compound file: with kZip
    // expected it would otherwise be reported as kNotAWorkbook.
    if (kind == FileKind::kCompoundFile && HoldsEncryptedPackage(path, limits.maxFileBytes)) {
        throw WorkbookError::ForFile(WorkbookProblem::kEncrypted, path);
    }
    if (kind != expected) throw WorkbookError::ForFile(WorkbookProblem::kNotAWorkbook, path);
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (!error && size > limits.maxFileBytes) {
        throw WorkbookError::ForFile(WorkbookProblem::kTooLarge, path,
                                     std::to_string(size) + " bytes");
    }
}

}  // namespace platform::office
