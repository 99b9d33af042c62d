#pragma once

#include <string>

#include "platform/base/PlatformError.h"

namespace platform::office {

// Why a workbook could not be read, written or queried.
enum class WorkbookProblem {
    kFileNotFound,   // no file at the path, or it cannot be opened
    kNotAWorkbook,   // neither an .xlsx package nor an .xls compound file
    kEncrypted,      // protected by a password
    kCorrupt,        // a workbook, but damaged or missing a part
    kTooLarge,       // past the reader's limits of size, entries or compression ratio
    kTableNotFound,  // no sheet of the requested name
    kBadQuery,       // the request is not one the provider answers
    kWriteFailed,    // the workbook could not be written
};

// A failure of the workbook reader, writer or import provider. Number() is one of the
// office error numbers below; Description() is the text shown to the user.
class WorkbookError : public PlatformError {
  public:
    WorkbookError(WorkbookProblem problem, std::string description);
    // The provider's text for a problem of the workbook file at path, with detail (what
    // exactly is wrong) in brackets when given.
    static WorkbookError ForFile(WorkbookProblem problem, const std::string& path,
                                 const std::string& detail = {});

    WorkbookProblem Problem() const { return problem_; }

  private:
    WorkbookProblem problem_;
};

namespace errors {
inline constexpr long kWorkbookFileNotFound = 1301;
inline constexpr long kNotAWorkbook = 1302;
inline constexpr long kWorkbookEncrypted = 1303;
inline constexpr long kWorkbookCorrupt = 1304;
inline constexpr long kWorkbookTooLarge = 1305;
inline constexpr long kWorkbookTableNotFound = 1306;
inline constexpr long kWorkbookBadQuery = 1307;
inline constexpr long kWorkbookWriteFailed = 1308;
}  // namespace errors

}  // namespace platform::office
