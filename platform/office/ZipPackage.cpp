/*
 * Opens a zip archive with libzip, checks its directory against the limits, and hands out single
 * entries as byte strings. The constructor runs CheckEntries before the object can be used, so
 * Read works only on entries whose declared sizes have passed. Read then holds the unpacked data
 * to that declared size. Failures leave through Fail as a WorkbookError with the archive's path.
 */
#include "platform/office/ZipPackage.h"

#include <zip.h>

#include <string>

namespace platform::office {
namespace {

WorkbookProblem ProblemOfOpenError(int code) {
    switch (code) {
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
            return WorkbookProblem::kFileNotFound;
        case ZIP_ER_MEMORY:
            return WorkbookProblem::kTooLarge;
        default:
            return WorkbookProblem::kCorrupt;
    }
}

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

ZipPackage::ZipPackage(const std::string& path, const WorkbookLimits& limits)
    : path_(path), limits_(limits) {
    int code = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive_ == nullptr) Fail(ProblemOfOpenError(code), ZipErrorText(code));
    try {
        CheckEntries();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the archive has to be released
        // here.
        zip_discard(archive_);
        throw;
    }
}

ZipPackage::~ZipPackage() {
    if (archive_ != nullptr) zip_discard(archive_);
}

void ZipPackage::Fail(WorkbookProblem problem, const std::string& detail) const {
    throw WorkbookError::ForFile(problem, path_, detail);
}

void ZipPackage::CheckEntries() const {
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    // The sign is tested before the cast below, which would turn -1 into a huge count and report
    // the wrong problem.
    if (count < 0) Fail(WorkbookProblem::kCorrupt, "unreadable directory");
    if (static_cast<std::uint64_t>(count) > limits_.maxEntries) {
        Fail(WorkbookProblem::kTooLarge, std::to_string(count) + " entries");
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            Fail(WorkbookProblem::kCorrupt, "unreadable entry");
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            Fail(WorkbookProblem::kEncrypted, "");
        }
        const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "?";
        total += stat.size;
        if (stat.size > limits_.maxPartBytes || total > limits_.maxTotalBytes) {
            Fail(WorkbookProblem::kTooLarge, name + " unpacks to too many bytes");
        }
        // Multiplying instead of dividing also covers a packed size of 0. With a ratio limit of
        // 100, an entry of 5,000,000 bytes packed into 40,000 is refused, since 40,000 * 100 is
        // only 4,000,000. Entries up to ratioExemptBytes skip the test.
        if (stat.size > limits_.ratioExemptBytes &&
            stat.size > stat.comp_size * limits_.maxCompressionRatio) {
            Fail(WorkbookProblem::kTooLarge, name + " is compressed beyond any workbook");
        }
    }
}

std::optional<std::string> ZipPackage::Read(std::string_view name) const {
    const std::string wanted(name);
    zip_int64_t index = zip_name_locate(archive_, wanted.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0)) == nullptr) {
        Fail(WorkbookProblem::kCorrupt, wanted + " cannot be opened");
    }
    // One byte more than declared, so that an entry longer than its header says shows.
    std::string bytes(static_cast<std::size_t>(stat.size) + 1, '\0');
    std::size_t filled = 0;
    zip_int64_t got = 0;
    // For a declared size of 10 the buffer holds 11: a sound entry fills 10 and the next read
    // returns 0, a longer one fills 11, and a shorter one stops early. Both of the latter fail the
    // comparison below.
    while (filled < bytes.size() &&
           (got = zip_fread(file, bytes.data() + filled, bytes.size() - filled)) > 0) {
        filled += static_cast<std::size_t>(got);
    }
    // The file is closed before the result is judged, because Fail throws and nothing else would
    // close it.
    zip_fclose(file);
    if (got < 0 || filled != stat.size) Fail(WorkbookProblem::kCorrupt, wanted + " is damaged");
    bytes.resize(filled);
    return bytes;
}

}  // namespace platform::office
