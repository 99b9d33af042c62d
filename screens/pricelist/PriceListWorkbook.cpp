#include <optional>

#include "frame/AccpacConnection.h"
#include "frame/MSXL.h"
#include "platform/base/Text.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/office/Worksheet.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "range/DisplayField.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsFields.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::office::Worksheet;
using platform::store::FieldType;

namespace {

constexpr const char* kItemsSheet = "Items";
constexpr const char* kCustomerSheet = "Customer";
constexpr int kOrderDate = 40;
constexpr long kNoItemsSheet = 1011;   // screen text
constexpr long kNoItemsColumn = 1012;  // screen text
constexpr int kRight = 1;
constexpr int kCentre = 2;

std::string CaptionOf(const ui::Control& control) { return control.Caption(); }

bool IsListField(const FieldRef& field) {
    return field.PresentationType() == platform::store::kPresentList;
}

// The stored value of the list entry shown as the text (any case); the default without one.
Variant ListValue(const FieldRef& field, const std::string& text, const Variant& fallback) {
    for (const platform::store::ListEntry& entry : field.Def().list) {
        if (!platform::EqualsNoCase(entry.text, text)) continue;
        if (field.Type() == FieldType::Bool) return Variant(entry.value != 0);
        return Variant(static_cast<std::int16_t>(entry.value));
    }
    return fallback;
}

// A price that is not a number of at least 0 reads as no price.
std::string CheckedPrice(const std::string& text) {
    const std::string trimmed(platform::os::TrimBlanks(text));
    if (trimmed.empty()) return text;
    const auto number = platform::Decimal::Parse(trimmed);
    return number && number->Sign() >= 0 ? text : " ";
}

}  // namespace

// ---- Save ----

void PriceListScreen::mnuFile_Save_Click() {
    EnterBusy();
    SetMousePointer(11);
    platform::GuardedStep(Constants().className, [&] { SaveToExcel(); });
    platform::GuardedStep(Constants().className,
                          [&] { Surface().SetActiveControl(&Surface().Get("APP_Close_Button")); });
    SetMousePointer(0);
    LeaveBusy();
}

bool PriceListScreen::SaveToExcel() {
    try {
        MSXL excel(Services());
        excel.NameWorkSheet(*excel.WorkSheet(1), kCustomerSheet);
        Worksheet& customer = excel.WorkSheet(kCustomerSheet);
        WriteCriteriaSheet(customer, WriteHeaderSheet(customer));
        Worksheet& items = excel.AddWorkSheet(&excel.WorkSheet(kCustomerSheet), nullptr);
        excel.NameWorkSheet(items, kItemsSheet);
        WriteItemsSheet(excel.WorkSheet(kItemsSheet));
        const std::string path = excel.Save(&Connection(), lastWorkbookPath_, false);
        if (path.empty()) return false;
        lastWorkbookPath_ = path;
        priceListChanged_ = false;
        return true;
    } catch (...) {
        PutErrorAndShow(platform::CurrentError(Constants().className).Description());
        return false;
    }
}

void PriceListScreen::WriteItemsSheet(Worksheet& sheet) {
    RangeModule& range = *Range();
    int sheetColumn = 0;
    for (int column = 1; column <= range.DisplayFields(); ++column) {
        const auto display = range.DisplayField(column);
        if (!display->SaveToSpreadSheet) continue;
        ++sheetColumn;
        const auto justify = [&](int row) {
            if (display->Alignment == kRight) MSXL::JustifyRight(sheet, row, sheetColumn);
            if (display->Alignment == kCentre) MSXL::JustifyCenter(sheet, row, sheetColumn);
        };
        MSXL::FormatText(sheet, 1, sheetColumn, display->Name);
        justify(1);
        const FieldType type = display->dsField.Type();
        for (int row = RangeModule::FirstRow(); row <= range.LastRow(); ++row) {
            const std::string text = range.GetCellData(column, row);
            const int sheetRow = row + 2;
            if (type == FieldType::Decimal)
                MSXL::FormatNumber(sheet, sheetRow, sheetColumn, display->NumberDecimalsAfter,
                                   text);
            else if (type == FieldType::Date && !platform::os::TrimBlanks(text).empty())
                MSXL::FormatDate(sheet, sheetRow, sheetColumn, text);
            else if (type == FieldType::Time)
                MSXL::FormatTime(sheet, sheetRow, sheetColumn, text);
            else if (type != FieldType::Date)
                MSXL::FormatText(sheet, sheetRow, sheetColumn, text);
            justify(sheetRow);
        }
    }
}

// The header rows; answers the row after them and one empty row.
int PriceListScreen::WriteHeaderSheet(Worksheet& sheet) {
    const auto cell = [&](int row, int column, const std::string& text) {
        platform::GuardedStep(Constants().className,
                              [&] { MSXL::FormatText(sheet, row, column, text); });
    };
    int row = 1;
    cell(row, 1, CaptionOf(Surface().Get("frmCustomer")));
    ++row;
    cell(row, 1, afecCustomer_->Caption());
    cell(row, 2, afecCustomer_->Value().ToText());
    cell(row, 3, afecCustomerName_->Value().ToText());
    if (VisibleFlag("afecCurrency")) {
        ++row;
        const std::string code = afecCurrency_->Value().ToText();
        cell(row, 1, afecCurrency_->Caption());
        cell(row, 2, code);
        platform::GuardedStep(Constants().className, [&] {
            if (const auto currency = Connection().GetCurrency(code))
                cell(row, 3, currency->description);
        });
    }
    ++row;
    cell(row, 1, afecPriceListCode_->Caption());
    cell(row, 2, afecPriceListCode_->Value().ToText());
    ++row;
    cell(row, 1, App(22548));
    platform::GuardedStep(Constants().className, [&] {
        const auto& date = Source("adxOEORDH")->Fields().ByNumber(kOrderDate);
        MSXL::FormatDate(sheet, row, 2, Globals::FieldValueText(date));
    });
    return row + 2;
}

void PriceListScreen::WriteCriteriaSheet(Worksheet& sheet, int row) {
    const auto cell = [&](int r, int column, const std::string& text) {
        platform::GuardedStep(Constants().className,
                              [&] { MSXL::FormatText(sheet, r, column, text); });
    };
    cell(row++, 1, CaptionOf(Surface().Get("frmRange")));
    const auto& rows = SelectBy();
    for (size_t i = 0; i < rows.cbo.size(); ++i) {
        if (rows.cbo[i]->Text().empty() || rows.cbo[i]->Text() == App(20003)) continue;
        cell(row, 1, rows.cbo[i]->Text());
        cell(row, 2, rows.afeFrom[i]->Text());
        if (rows.afeTo[i]->Visible()) cell(row, 3, rows.afeTo[i]->Text());
        ++row;
    }
    cell(row, 1, afecIncludeUnits_->Caption());
    cell(row++, 2, afecIncludeUnits_->DisplayValue());
    const std::string criteria = Range()->Criteria();
    if (!criteria.empty()) {
        cell(row, 1, CaptionOf(Surface().Get("cmdCriteria")));
        cell(row, 2, criteria);
    }
}

// ---- Open ----

void PriceListScreen::mnuFile_Open_Click() {
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] { OpenFromExcel(); });
    LeaveBusy();
    platform::GuardedStep(Constants().className, [&] { ShowItemNotes(); });
    platform::GuardedStep(Constants().className,
                          [&] { Surface().SetActiveControl(&Surface().Get("APP_Close_Button")); });
    Connection().ClearErrors();
    LeaveBusy();
}

// The workbook is checked first: a workbook the grid cannot take, a refused reset or a save
// question answered Cancel leaves the list and the user's choices as they were.
void PriceListScreen::OpenFromExcel() {
    std::optional<MSXL> excel;
    try {
        excel.emplace(Services());
    } catch (...) {
        PutErrorAndShow(platform::CurrentError(Constants().className).Description());
        return;
    }
    const std::string path = excel->OpenWorkBook(&Connection(), lastWorkbookPath_);
    if (path.empty()) return;
    if (!excel->WorkSheetExists(kItemsSheet)) {
        PutErrorAndShow(Globals::FormatStringEscaped(UI(kNoItemsSheet), path, kItemsSheet));
        return;
    }
    const std::map<int, int> mapped = MapItemsColumns(excel->WorkSheet(kItemsSheet));
    if (mapped.empty()) {
        PutErrorAndShow(Globals::FormatStringEscaped(UI(kNoItemsColumn), path, kItemsSheet));
        return;
    }
    const std::string reset = "mnuFile_ResetDefaults_Click";
    if (!BeforeClick(reset) || !ConfirmSaveChanges()) return;
    ResetDefaults();
    AfterClick(reset);
    lastWorkbookPath_ = path;
    ReadItemsSheet(excel->WorkSheet(kItemsSheet), mapped);
    if (Range()->RowsCount() < RangeModule::kMaxRows && excel->WorkSheetExists(kCustomerSheet)) {
        ReadHeaderSheet(excel->WorkSheet(kCustomerSheet));
        ReadCriteriaSheet(excel->WorkSheet(kCustomerSheet));
    }
    if (Range()->RowsCount() > 0) Range()->SetActiveRow(RangeModule::FirstRow());
    priceListChanged_ = false;
    Connection().ShowErrors();
}

// Display field -> sheet column: the first sheet column whose row-1 name (any case) is the
// name of a column saved to workbooks and not mapped yet.
std::map<int, int> PriceListScreen::MapItemsColumns(Worksheet& sheet) {
    std::map<int, int> mapped;
    RangeModule& range = *Range();
    for (int sheetColumn = 1; sheetColumn <= MSXL::Columns(sheet); ++sheetColumn) {
        const std::string name = MSXL::Text(sheet, 1, sheetColumn);
        for (int column = 1; column <= range.DisplayFields(); ++column) {
            const auto display = range.DisplayField(column);
            if (!display->SaveToSpreadSheet || mapped.count(column) != 0 ||
                !platform::EqualsNoCase(display->Name, name))
                continue;
            mapped[column] = sheetColumn;
            break;
        }
    }
    return mapped;
}

void PriceListScreen::ReadItemsSheet(Worksheet& sheet, const std::map<int, int>& mapped) {
    RangeModule& range = *Range();
    ClearGrid(false);
    for (int sheetRow = 2; sheetRow <= MSXL::Rows(sheet); ++sheetRow) {
        const int row = range.InsertRow();
        for (int column = 1; column <= range.DisplayFields(); ++column) {
            const auto display = range.DisplayField(column);
            if (!display->SaveToSpreadSheet) continue;
            platform::GuardedStep(Constants().className, [&] {
                const auto where = mapped.find(column);
                const bool found = where != mapped.end();
                const FieldRef& field = display->dsField;
                Variant value = display->DefaultValue;
                if (found && IsListField(field)) {
                    value = ListValue(field, MSXL::Text(sheet, sheetRow, where->second),
                                      display->DefaultValue);
                } else if (found && field.Type() == FieldType::Date) {
                    const Variant cell = MSXL::Value(sheet, sheetRow, where->second);
                    value = cell.IsNull() ? Variant() : cell;
                } else if (found) {
                    value = Variant(MSXL::Text(sheet, sheetRow, where->second));
                }
                range.FormatCellData(column, row, value);
            });
        }
        SetCell(columns_.price, row, CheckedPrice(Cell(columns_.price, row)));
        if (range.Included(row)) range.RecordsIncluded(range.RecordsIncluded() + 1);
        if (range.RowsCount() >= RangeModule::kMaxRows) {
            range.DisplayRecordsIncluded();
            range.SetActiveRow(RangeModule::FirstRow());
            Connection().PutMessage(
                Globals::FormatStringEscaped(App(26138), range.RowsCount(), range.Description()));
            Connection().ShowErrors();
            return;
        }
    }
}

int PriceListScreen::FindCaptionRow(Worksheet& sheet, const std::string& caption) {
    for (int row = 1; row <= MSXL::Rows(sheet); ++row)
        if (platform::EqualsNoCase(MSXL::Text(sheet, row, 1), caption)) return row;
    return 0;
}

void PriceListScreen::ReadHeaderSheet(Worksheet& sheet) {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    ClearHeader();
    const int first = FindCaptionRow(sheet, CaptionOf(Surface().Get("frmCustomer")));
    if (first == 0) return;
    for (int row = first + 1; row <= MSXL::Rows(sheet); ++row) {
        const std::string label = MSXL::Text(sheet, row, 1);
        if (platform::os::TrimBlanks(label).empty()) break;
        const std::string value = MSXL::Text(sheet, row, 2);
        if (platform::EqualsNoCase(label, afecCustomer_->Caption()))
            step([&] { afecCustomer_->SetValue(Variant(value)); });
        else if (platform::EqualsNoCase(label, afecPriceListCode_->Caption()))
            step([&] { afecPriceListCode_->SetValue(Variant(value)); });
        else if (platform::EqualsNoCase(label, afecStartDate_->Caption()))
            step([&] { RangeModule::SetControlValue(*afecStartDate_, value); });
    }
    step([&] { RefreshHeaderNames(); });
}

void PriceListScreen::ReadCriteriaSheet(Worksheet& sheet) {
    const int first = FindCaptionRow(sheet, CaptionOf(Surface().Get("frmRange")));
    if (first == 0) return;
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    RangeModule& range = *Range();
    const auto& rows = SelectBy();
    range.SetSuppressClear(true);
    size_t next = 0;
    for (int row = first + 1; row <= MSXL::Rows(sheet); ++row) {
        const std::string label = MSXL::Text(sheet, row, 1);
        if (platform::os::TrimBlanks(label).empty()) break;
        const std::string from = MSXL::Text(sheet, row, 2);
        int entry = -1;
        if (next < rows.cbo.size()) {
            for (int i = 0; i < rows.cbo[next]->ListCount(); ++i)
                if (platform::EqualsNoCase(rows.cbo[next]->List(i), label)) entry = i;
        }
        if (entry >= 0) {
            step([&] {
                rows.cbo[next]->SetListIndex(entry);
                RangeModule::SetControlValue(*rows.afeFrom[next], from);
                if (rows.afeTo[next]->Visible())
                    RangeModule::SetControlValue(*rows.afeTo[next], MSXL::Text(sheet, row, 3));
            });
            ++next;
        } else if (platform::EqualsNoCase(label, CaptionOf(Surface().Get("cmdCriteria")))) {
            step([&] { range.SetCriteria(from); });
        } else if (platform::EqualsNoCase(label, afecCustomer_->Caption())) {
            step([&] { afecCustomer_->SetValue(Variant(from)); });
        } else if (platform::EqualsNoCase(label, afecIncludeUnits_->Caption())) {
            step([&] { RangeModule::SetControlValue(*afecIncludeUnits_, from); });
        }
    }
    range.SetSuppressClear(false);
}

}  // namespace qz
