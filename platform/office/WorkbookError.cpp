#include "platform/office/WorkbookError.h"

#include <string>

namespace platform::office {
namespace {

// Error number and the text around the quoted path, for each problem.
struct ProblemText {
    WorkbookProblem problem;
    long number;
    const char* before;
    const char* after;
};

constexpr ProblemText kProblemTexts[] = {
    {WorkbookProblem::kFileNotFound, errors::kWorkbookFileNotFound, "The workbook ",
     " cannot be opened"},
    {WorkbookProblem::kNotAWorkbook, errors::kNotAWorkbook, "The file ", " is not a workbook"},
    {WorkbookProblem::kEncrypted, errors::kWorkbookEncrypted, "The workbook ",
     " is protected by a password; save it without one and try again"},
    {WorkbookProblem::kCorrupt, errors::kWorkbookCorrupt, "The workbook ",
     " is damaged and cannot be read"},
    {WorkbookProblem::kTooLarge, errors::kWorkbookTooLarge, "The workbook ",
     " is too large to be read"},
    {WorkbookProblem::kTableNotFound, errors::kWorkbookTableNotFound, "The workbook ",
     " has no such sheet"},
    {WorkbookProblem::kBadQuery, errors::kWorkbookBadQuery, "The request on the workbook ",
     " cannot be answered"},
    {WorkbookProblem::kWriteFailed, errors::kWorkbookWriteFailed, "The workbook ",
     " cannot be written"},
};

const ProblemText& TextOf(WorkbookProblem problem) {
    for (const auto& entry : kProblemTexts) {
        if (entry.problem == problem) return entry;
    }
    return kProblemTexts[3];
}

}  // namespace

WorkbookError WorkbookError::ForFile(WorkbookProblem problem, const std::string& path,
                                     const std::string& detail) {
    const ProblemText& entry = TextOf(problem);
    std::string text = entry.before + ("'" + path + "'") + entry.after;
    if (!detail.empty()) text += " (" + detail + ")";
    return WorkbookError(problem, text + ".");
}

WorkbookError::WorkbookError(WorkbookProblem problem, std::string description)
    : PlatformError(TextOf(problem).number, "Workbook", std::move(description)),
      problem_(problem) {}

}  // namespace platform::office
