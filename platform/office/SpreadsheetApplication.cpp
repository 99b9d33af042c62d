/*
 * Stands in for the spreadsheet application's automation object, working on workbooks directly.
 * Start reads the version from the registry entry that Register writes, and that version later
 * decides in SaveAs what the normal format means. Opening and saving go to ReadWorkbookFile and
 * XlsxWriter, while both file name methods fill in a request for ShowDialog, which passes it to
 * the dialogs given at the start.
 */
#include "platform/office/SpreadsheetApplication.h"

#include "platform/base/PlatformError.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/WorkbookFile.h"
#include "platform/office/XlsxWriter.h"
#include "platform/os/Registry.h"

namespace platform::office {
namespace {

// Relative to the classes root: reading puts it under HKEY_CLASSES_ROOT, and registering puts it
// under SOFTWARE\Classes of the local machine.
const std::string kCurVerKey = std::string(SpreadsheetApplication::kClassName) + "\\CurVer";

// The version that "Excel.Application.16" names; nullopt for any other text.
std::optional<Decimal> VersionOf(const std::string& current) {
    const std::string prefix = std::string(SpreadsheetApplication::kClassName) + ".";
    // The length test also refuses "Excel.Application." with nothing after the dot.
    if (current.size() <= prefix.size() || current.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const auto version = Decimal::Parse(current.substr(prefix.size()));
    // Zero and negative numbers count as no version, so Start fails rather than run with one.
    if (!version || version->Sign() <= 0) return std::nullopt;
    return version;
}

std::optional<Decimal> RegisteredVersion(os::Registry& registry) {
    os::RegistryValue value;
    // A failed query and a value that is not REG_SZ are treated alike, as not installed.
    if (registry.QueryValue(os::HKEY_CLASSES_ROOT, kCurVerKey, "", &value) != os::ERROR_SUCCESS ||
        value.type != os::REG_SZ) {
        return std::nullopt;
    }
    return VersionOf(value.Text());
}

}  // namespace

std::unique_ptr<SpreadsheetApplication> SpreadsheetApplication::Start(os::Registry& registry,
                                                                      SpreadsheetDialogs* dialogs) {
    const auto version = RegisteredVersion(registry);
    if (!version) {
        throw PlatformError(kCannotCreate, kClassName,
                            "ActiveX component can't create object (" + std::string(kClassName) +
                                " is not installed).");
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SpreadsheetApplication>(new SpreadsheetApplication(*version, dialogs));
}

bool SpreadsheetApplication::Register(os::Registry& registry, int version) {
    // Windows shows SOFTWARE\Classes of the local machine through HKEY_CLASSES_ROOT, where Start
    // looks. The key is created first, and the value is set only if that succeeded; version 16 is
    // stored as "Excel.Application.16".
    return registry.CreateKey(os::HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\" + kCurVerKey) ==
               os::ERROR_SUCCESS &&
           registry.SetValue(os::HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\" + kCurVerKey, "",
                             os::RegistryValue::FromText(std::string(kClassName) + "." +
                                                         std::to_string(version))) ==
               os::ERROR_SUCCESS;
}

std::unique_ptr<Workbook> SpreadsheetApplication::AddWorkbook() const {
    auto workbook = std::make_unique<Workbook>();
    // A new Workbook gets its sheet here; the returned workbook belongs to the caller, and the
    // application keeps no list of open ones.
    workbook->AddSheet("Sheet1");
    return workbook;
}

std::unique_ptr<Workbook> SpreadsheetApplication::OpenWorkbook(const std::string& path) const {
    return std::make_unique<Workbook>(ReadWorkbookFile(path));
}

void SpreadsheetApplication::SaveAs(const Workbook& workbook, const std::string& path,
                                    int fileFormat) const {
    // The normal format follows the version: version 16 writes .xlsx, while version 11 is refused
    // below, as is kFormatXls under every version. The refusal comes before the writer is called.
    const bool xlsx = fileFormat == kFormatXlsx ||
                      (fileFormat == kFormatNormal && version_ >= Decimal::FromInt(12));
    if (!xlsx) {
        throw WorkbookError::ForFile(WorkbookProblem::kWriteFailed, path,
                                     "file format " + std::to_string(fileFormat) +
                                         " is not written; only .xlsx workbooks are");
    }
    XlsxWriter().Write(workbook, path);
}

std::optional<std::string> SpreadsheetApplication::GetOpenFilename(const std::string& filter,
                                                                   int filterIndex,
                                                                   const std::string& title) const {
    // The false selects the open dialog, which has no initial file name to offer.
    return ShowDialog(SpreadsheetDialogRequest{false, title, filter, filterIndex, {}});
}

std::optional<std::string> SpreadsheetApplication::GetSaveAsFilename(
    const std::string& initialFileName, const std::string& filter, int filterIndex,
    const std::string& title) const {
    return ShowDialog(SpreadsheetDialogRequest{true, title, filter, filterIndex, initialFileName});
}

std::optional<std::string> SpreadsheetApplication::ShowDialog(
    const SpreadsheetDialogRequest& request) const {
    // Start accepts null dialogs, so the lack of them shows only here. It throws because an empty
    // answer already means that the user cancelled.
    if (dialogs_ == nullptr) {
        throw PlatformError(platform::errors::kObjectMissing, kClassName,
                            "The spreadsheet application has no file dialogs.");
    }
    return dialogs_->Show(request);
}

}  // namespace platform::office
