#include "platform/office/WorkbookError.h"

#include <string>

namespace platform::office {
namespace {

long NumberOf(WorkbookProblem problem) {
    switch (problem) {
        case WorkbookProblem::kFileNotFound: return errors::kWorkbookFileNotFound;
        case WorkbookProblem::kNotAWorkbook: return errors::kNotAWorkbook;
        case WorkbookProblem::kEncrypted: return errors::kWorkbookEncrypted;
        case WorkbookProblem::kCorrupt: return errors::kWorkbookCorrupt;
        case WorkbookProblem::kTooLarge: return errors::kWorkbookTooLarge;
        case WorkbookProblem::kTableNotFound: return errors::kWorkbookTableNotFound;
        case WorkbookProblem::kBadQuery: return errors::kWorkbookBadQuery;
        case WorkbookProblem::kWriteFailed: return errors::kWorkbookWriteFailed;
    }
    return errors::kWorkbookCorrupt;
}

std::string FileText(WorkbookProblem problem, const std::string& path) {
    const std::string quoted = "'" + path + "'";
    switch (problem) {
        case WorkbookProblem::kFileNotFound: return "The workbook " + quoted + " cannot be opened";
        case WorkbookProblem::kNotAWorkbook: return "The file " + quoted + " is not a workbook";
        case WorkbookProblem::kEncrypted:
            return "The workbook " + quoted + " is protected by a password; save it without one and try again";
        case WorkbookProblem::kCorrupt: return "The workbook " + quoted + " is damaged and cannot be read";
        case WorkbookProblem::kTooLarge: return "The workbook " + quoted + " is too large to be read";
        case WorkbookProblem::kTableNotFound: return "The workbook " + quoted + " has no such sheet";
        case WorkbookProblem::kBadQuery: return "The request on the workbook " + quoted + " cannot be answered";
        case WorkbookProblem::kWriteFailed: return "The workbook " + quoted + " cannot be written";
    }
    return quoted;
}

}  // namespace

WorkbookError WorkbookError::ForFile(WorkbookProblem problem, const std::string& path,
                                     const std::string& detail) {
    std::string text = FileText(problem, path);
    if (!detail.empty()) text += " (" + detail + ")";
    return WorkbookError(problem, text + ".");
}

WorkbookError::WorkbookError(WorkbookProblem problem, std::string description)
    : PlatformError(NumberOf(problem), "Workbook", std::move(description)), problem_(problem) {}

}  // namespace platform::office
