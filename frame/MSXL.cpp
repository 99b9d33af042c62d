/*
 * Starts a spreadsheet application through the registry, holds one workbook and writes cells into
 * it, or lets the user replace it with a chosen file. The constructor throws without a registry,
 * while opening and saving catch their errors, show them and answer an empty path. The cell
 * writers that set a number format do so before the value, because the value is parsed under the
 * cell's format. Save checks the version and passes on to SaveAs; messages end in Message, which
 * uses the connection when there is one and a message box otherwise.
 */
#include "frame/MSXL.h"

#include "frame/AccpacConnection.h"
#include "frame/AccpacPaths.h"
#include "platform/base/PlatformError.h"
#include "platform/office/CellEntry.h"
#include "platform/os/TextCase.h"
#include "platform/ui/MessageBoxService.h"

namespace qz {

namespace office = platform::office;
using office::SpreadsheetApplication;
using office::Worksheet;

namespace {

constexpr const char* kProductName = AccpacPaths::kProductFamily;
constexpr const char* kOldFilter = "Excel Files (*.xls), *.xls";
constexpr const char* kFilter =
    " Excel 97-2003 Workbook (*.xls), *.xls, Excel Workbook (*.xlsx), *.xlsx";
// Positions, counted from 1, of the name and pattern pairs in kFilter; reordering the filter means
// changing these too.
constexpr int kXlsIndex = 1;
constexpr int kXlsxIndex = 2;

platform::os::Registry* RegistryOf(const ScreenServices& services) {
    return services.registry ? services.registry->Platform() : nullptr;
}

std::unique_ptr<SpreadsheetApplication> StartApplication(const ScreenServices& services,
                                                         office::SpreadsheetDialogs* dialogs) {
    platform::os::Registry* registry = RegistryOf(services);
    if (registry == nullptr) {
        throw platform::PlatformError(SpreadsheetApplication::kCannotCreate,
                                      SpreadsheetApplication::kClassName,
                                      "ActiveX component can't create object (no registry).");
    }
    return SpreadsheetApplication::Start(*registry, dialogs);
}

// The application's format number for a file name's extension; 0 for any other extension.
int FileFormat(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: in "C:\v1.2\book" the dot is at 5 and the
    // slash at 7, so the file has no extension and the answer is 0.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 0;
    const std::string extension = platform::os::AsciiUpper(path.substr(dot + 1));
    if (extension == "XLS") return SpreadsheetApplication::kFormatXls;
    if (extension == "XLSX") return SpreadsheetApplication::kFormatXlsx;
    return 0;
}

// Anything but .xls selects the .xlsx filter, so "report.csv" gives 2 just as "report.xlsx" does.
int FilterIndexFor(const std::string& lastFile) {
    return FileFormat(lastFile) == SpreadsheetApplication::kFormatXls ? kXlsIndex : kXlsxIndex;
}

void SetNumberFormat(Worksheet& sheet, int row, int column, const std::string& code) {
    const office::Cell* cell = sheet.Find(row, column);
    // SetFormat takes a whole format, so the cell's present one is copied first; otherwise setting
    // the number format would lose the alignment. A cell not found starts from the default format.
    office::CellFormat format = cell != nullptr ? cell->format : office::CellFormat{};
    format.numberFormat = code;
    sheet.SetFormat(row, column, format);
}

void SetAlignment(Worksheet& sheet, int row, int column, office::HorizontalAlign align) {
    // The same copy in the other direction: the number format survives a change of alignment.
    const office::Cell* cell = sheet.Find(row, column);
    office::CellFormat format = cell != nullptr ? cell->format : office::CellFormat{};
    format.align = align;
    sheet.SetFormat(row, column, format);
}

// Used inside catch handlers, where there is a current exception to describe.
std::string DescriptionOfCurrent() { return platform::CurrentError("MSXL").Description(); }

}  // namespace

// The application is given the address of dialogs_, so dialogs_ must stay declared before
// application_ in the class: members are built in declaration order.
MSXL::MSXL(const ScreenServices& services)
    : services_(services),
      dialogs_(services.ui != nullptr ? services.ui->fileDialogs : nullptr),
      application_(StartApplication(services, &dialogs_)) {
    // Set before any workbook is opened, so that it already holds when OpenWorkBook loads a file.
    application_->SetAutomationSecurity(kMacrosDisabled);
    workbook_ = application_->AddWorkbook();
}

MSXL::~MSXL() {
    // The workbook is released before the application that made it; dialogs_, which the
    // application points to, outlives both.
    workbook_.reset();
    application_.reset();
}

bool MSXL::Available(const ScreenServices& services) {
    // The test is a full start with a new workbook, undone by the destructor on leaving the block,
    // so it costs as much as real use. Any exception, a missing registry included, counts as not
    // available.
    try {
        MSXL started(services);
        return true;
    } catch (...) {
        return false;
    }
}

platform::Decimal MSXL::Version() const { return application_->Version(); }

bool MSXL::MeetsMinimumVersion() const { return Version() >= platform::Decimal::FromInt(9); }

Worksheet* MSXL::WorkSheet(int index) {
    if (index < 1 || static_cast<std::size_t>(index) > workbook_->SheetCount()) return nullptr;
    return &workbook_->SheetAt(static_cast<std::size_t>(index - 1));
}

Worksheet& MSXL::WorkSheet(const std::string& name) {
    Worksheet* sheet = workbook_->FindSheet(name);
    if (sheet == nullptr) {
        throw platform::PlatformError(platform::errors::kSubscript, "MSXL",
                                      "The workbook has no sheet " + name + ".");
    }
    return *sheet;
}

void MSXL::NameWorkSheet(Worksheet& sheet, const std::string& name) {
    // The sheet must belong to the held workbook, because its position is looked up there by its
    // current name.
    workbook_->RenameSheet(*workbook_->SheetIndex(sheet.Name()), name);
}

// With Sheet1 to Sheet3, after = Sheet1 and count = 2, at starts at 1: Sheet4 goes to position 1
// and Sheet5 to position 2, giving Sheet1, Sheet4, Sheet5, Sheet2, Sheet3, and Sheet5 is returned.
// A count below 1 adds nothing and throws.
Worksheet& MSXL::AddWorkSheet(Worksheet* before, Worksheet* after, int count) {
    std::size_t at = workbook_->SheetCount();
    if (after != nullptr)
        at = *workbook_->SheetIndex(after->Name()) + 1;
    else if (before != nullptr)
        at = *workbook_->SheetIndex(before->Name());
    Worksheet* added = nullptr;
    for (int i = 0; i < count; ++i) {
        // Numbering starts one past the sheet count and skips names already taken, since a renamed
        // or opened workbook may hold that name.
        int number = static_cast<int>(workbook_->SheetCount()) + 1;
        while (workbook_->SheetIndex("Sheet" + std::to_string(number))) ++number;
        added = &workbook_->InsertSheet(at++, "Sheet" + std::to_string(number));
    }
    if (added == nullptr) {
        throw platform::PlatformError(platform::errors::kInvalidCall, "MSXL",
                                      "No sheet was added.");
    }
    return *added;
}

bool MSXL::WorkSheetExists(const std::string& name) const {
    if (name.empty() || !workbook_) return false;
    const Worksheet* sheet = workbook_->FindSheet(name);
    return sheet != nullptr && !sheet->Name().empty();
}

int MSXL::Rows(const Worksheet& sheet) { return sheet.LastRow(); }

int MSXL::Columns(const Worksheet& sheet) { return sheet.LastColumn(); }

void MSXL::SetValue(Worksheet& sheet, int row, int column, const std::string& value) {
    // The format is read from the cell at this moment, so it must be set before the value is
    // written.
    const office::Cell* cell = sheet.Find(row, column);
    sheet.SetValue(row, column,
                   office::CellEntry::Parse(
                       value, cell != nullptr ? cell->format.numberFormat : std::string{}));
}

void MSXL::FormatText(Worksheet& sheet, int row, int column, const std::string& value) {
    // Written the other way round, the value would be parsed under the cell's earlier format.
    SetNumberFormat(sheet, row, column, "@");
    SetValue(sheet, row, column, value);
}

void MSXL::FormatNumber(Worksheet& sheet, int row, int column, int decimals,
                        const std::string& value) {
    SetNumberFormat(
        sheet, row, column,
        decimals <= 0 ? "#,###" : "0." + std::string(static_cast<std::size_t>(decimals), '0'));
    SetValue(sheet, row, column, value);
}

void MSXL::FormatDate(Worksheet& sheet, int row, int column, const std::string& value) {
    // A number format already on the cell stays and still takes part in the parsing.
    SetValue(sheet, row, column, value);
}

void MSXL::FormatTime(Worksheet& sheet, int row, int column, const std::string& value) {
    SetNumberFormat(sheet, row, column, "hh:mm:ss");
    SetValue(sheet, row, column, value);
}

void MSXL::FormatReal(Worksheet& sheet, int row, int column, const std::string& value) {
    SetNumberFormat(sheet, row, column, "0.00E+00");
    SetValue(sheet, row, column, value);
}

void MSXL::JustifyRight(Worksheet& sheet, int row, int column) {
    SetAlignment(sheet, row, column, office::HorizontalAlign::kRight);
}

void MSXL::JustifyCenter(Worksheet& sheet, int row, int column) {
    SetAlignment(sheet, row, column, office::HorizontalAlign::kCenter);
}

std::string MSXL::Text(const Worksheet& sheet, int row, int column) {
    return office::CellEntry::Shown(sheet, row, column);
}

platform::Variant MSXL::Value(const Worksheet& sheet, int row, int column) {
    return sheet.Value(row, column).ToVariant();
}

std::string MSXL::OpenWorkBook(AccpacConnection* connection, const std::string& lastFile) {
    try {
        // The .xlsx format arrived with version 12, so earlier versions are offered .xls alone.
        const bool old = Version() < platform::Decimal::FromInt(12);
        const std::string filter = old ? kOldFilter : kFilter;
        const int index =
            old ? kXlsIndex : (lastFile.empty() ? kXlsxIndex : FilterIndexFor(lastFile));
        const auto path = application_->GetOpenFilename(filter, index, kProductName);
        if (!path) return {};
        // Checked before opening, so a refused file leaves the held workbook in place.
        if (FileFormat(*path) == 0) {
            ErrorMessage(connection,
                         "Cannot open spreadsheet " + *path + ". Unknown file extension.");
            return {};
        }
        // Assigned only once opening has succeeded; a throw keeps the previous workbook. On
        // success that workbook is destroyed, and sheet pointers or references taken from it must
        // not be used again.
        workbook_ = application_->OpenWorkbook(*path);
        return *path;
    } catch (...) {
        ErrorMessage(connection, "Cannot open spreadsheet. Error=" + DescriptionOfCurrent());
        return {};
    }
}

std::string MSXL::Save(AccpacConnection* connection, const std::string& lastFile, bool) {
    if (!MeetsMinimumVersion()) {
        ErrorMessage(connection,
                     "Cannot save spreadsheet because Excel does not meet the minimum version "
                     "requirements which is version 9. This version of Excel is version " +
                         Version().ToString() + ".");
        return {};
    }
    return SaveAs(connection, lastFile);
}

std::string MSXL::SaveAs(AccpacConnection* connection, const std::string& lastFile) {
    // Declared outside the try so that the handler can name the file; it is still empty if the
    // failure came before a name was chosen.
    std::string path;
    try {
        const bool old = Version() < platform::Decimal::FromInt(12);
        const auto chosen =
            old ? application_->GetSaveAsFilename(lastFile, kOldFilter, 1, kProductName)
                : application_->GetSaveAsFilename(
                      lastFile, kFilter, lastFile.empty() ? kXlsxIndex : FilterIndexFor(lastFile),
                      kProductName);
        if (!chosen) return {};
        path = *chosen;
        // Before version 12 the normal format is used whatever the extension, so the
        // unknown-extension refusal applies from 12 on.
        const int format = old ? SpreadsheetApplication::kFormatNormal : FileFormat(path);
        if (format == 0) {
            ErrorMessage(connection,
                         "Cannot save spreadsheet " + path + ". Unknown file extension.");
            return {};
        }
        application_->SaveAs(*workbook_, path, format);
        // Message drops its own failures, so trouble showing this text cannot turn a finished save
        // into a reported error.
        InformationMessage(connection, std::string(kProductName) + " saved to " + path + ".");
        return path;
    } catch (...) {
        ErrorMessage(connection, "Unable to save " + std::string(kProductName) + " to " + path +
                                     "." + "Error=" + DescriptionOfCurrent());
        return {};
    }
}

void MSXL::ErrorMessage(AccpacConnection* connection, const std::string& text) const {
    Message(connection, text, true);
}

void MSXL::InformationMessage(AccpacConnection* connection, const std::string& text) const {
    Message(connection, text, false);
}

void MSXL::Message(AccpacConnection* connection, const std::string& text, bool error) const {
    // Guarded because it is also called from catch handlers, where a second exception would escape
    // to the caller.
    platform::GuardedStep("MSXL", [&] {
        if (connection != nullptr) {
            if (error)
                connection->PutError(text);
            else
                connection->PutMessage(text);
            // Called for information as well as errors, straight after the text is put on the
            // connection.
            connection->ShowErrors();
            return;
        }
        if (services_.ui == nullptr || services_.ui->messageBoxes == nullptr) return;
        platform::ui::MessageBoxRequest box;
        box.text = text;
        box.title = kProductName;
        box.icon = error ? platform::ui::MsgIcon::Critical : platform::ui::MsgIcon::Information;
        services_.ui->messageBoxes->Show(box);
    });
}

}  // namespace qz
