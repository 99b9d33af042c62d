#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/office/WorkbookError.h"
#include "platform/office/WorkbookLimits.h"

struct zip;

namespace platform::office {

// A zip archive opened for reading, its entries checked against the limits before anything
// is read: too many entries, too many bytes or too high a compression ratio refuse the whole
// archive (WorkbookError "too large"); an encrypted entry refuses it as encrypted.
class ZipPackage {
  public:
    // Throws WorkbookError: not found, not a zip ("not a workbook"), damaged, too large,
    // encrypted.
    ZipPackage(const std::string& path, const WorkbookLimits& limits);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The entry's bytes (names compare without case, as package part names do); nullopt
    // when there is no such entry. A damaged entry throws WorkbookError (damaged).
    std::optional<std::string> Read(std::string_view name) const;

  private:
    void CheckEntries() const;
    [[noreturn]] void Fail(WorkbookProblem problem, const std::string& detail) const;

    std::string path_;
    WorkbookLimits limits_;
    zip* archive_ = nullptr;
};

}  // namespace platform::office
