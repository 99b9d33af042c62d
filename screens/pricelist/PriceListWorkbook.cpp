/*
 * Saves the price list on screen to a workbook with a grid sheet and a customer sheet, and reads
 * such a workbook back into the screen. Rows of the customer sheet are found again by the caption
 * in column 1 and grid columns by the name in row 1, so the Write methods and the Read methods
 * have to agree on these texts. Open maps the columns before it resets the screen, then fills the
 * grid, the header and the selection in that order. Cells and controls are mostly set in guarded
 * steps of their own, while both directions share the last path used.
 */
#include "screens/pricelist/PriceListWorkbook.h"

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
#include "range/RangeModule.h"
#include "range/RangeSelectByControls.h"
#include "range/RowLimit.h"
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
// Number of the field in the order header that WriteHeaderSheet writes as the price date.
constexpr int kOrderDate = 40;
// The two Alignment values that WriteItemsSheet acts on; a column with another value gets no
// justify call.
constexpr int kRight = 1;
constexpr int kCentre = 2;

bool IsListField(const FieldRef& field) {
    return field.PresentationType() == platform::store::kPresentList;
}

// The stored value of the list entry shown as the text (any case); the default without one.
Variant ListValue(const FieldRef& field, const std::string& text, const Variant& fallback) {
    // The first entry with the text wins. A Bool field gets true for a nonzero entry value; other
    // types get the value narrowed to 16 bits, so list values must lie within -32768 to 32767.
    for (const platform::store::ListEntry& entry : field.Def().list) {
        if (!platform::EqualsNoCase(entry.text, text)) continue;
        if (field.Type() == FieldType::Bool) return Variant(entry.value != 0);
        return Variant(static_cast<std::int16_t>(entry.value));
    }
    // Reached for an empty cell too, unless the list has an entry with an empty text.
    return fallback;
}

// A price that is not a number of at least 0 reads as no price.
std::string CheckedPrice(const std::string& text) {
    // Trimmed for the test only: " 12.5 " comes back with its blanks, "0" stays as it is, while
    // "-3" and "abc" both become a single blank.
    const std::string trimmed(platform::os::TrimBlanks(text));
    if (trimmed.empty()) return text;
    const auto number = platform::Decimal::Parse(trimmed);
    return number && number->Sign() >= 0 ? text : " ";
}

}  // namespace

// ---- Save ----

bool PriceListWorkbook::Save() {
    try {
        MSXL excel(c_.services);
        excel.NameWorkSheet(*excel.WorkSheet(1), kCustomerSheet);
        Worksheet& customer = excel.WorkSheet(kCustomerSheet);
        // The header rows are written first, because their result is the row at which the criteria
        // start.
        WriteCriteriaSheet(customer, WriteHeaderSheet(customer));
        // Passing the customer sheet as the first argument places the new sheet before it.
        Worksheet& items = excel.AddWorkSheet(&excel.WorkSheet(kCustomerSheet), nullptr);
        excel.NameWorkSheet(items, kItemsSheet);
        WriteItemsSheet(excel.WorkSheet(kItemsSheet));
        // An empty path means nothing was saved; lastPath_ then keeps its value, which Open uses
        // as well.
        const std::string path = excel.Save(&c_.connection, lastPath_, false);
        if (path.empty()) return false;
        lastPath_ = path;
        return true;
    } catch (...) {
        ShowError(platform::CurrentError(c_.className).Description());
        return false;
    }
}

void PriceListWorkbook::WriteItemsSheet(Worksheet& sheet) {
    RangeModule& range = c_.range;
    // Counts only the columns that are saved, so the sheet has no gaps: if the second of three
    // display columns is not saved, the third goes to sheet column 2.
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
            // Leaves row 1 to the names: grid row 0 goes to sheet row 2, the row at which
            // ReadItemsSheet starts.
            const int sheetRow = row + 2;
            // A blank date matches none of the four branches, so its cell stays empty instead of
            // being formatted as a date or as text.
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
int PriceListWorkbook::WriteHeaderSheet(Worksheet& sheet) {
    // Each cell is a guarded step of its own, so that one that fails does not take the rest of the
    // header with it.
    const auto cell = [&](int row, int column, const std::string& text) {
        platform::GuardedStep(c_.className, [&] { MSXL::FormatText(sheet, row, column, text); });
    };
    int row = 1;
    cell(row, 1, c_.customerFrame.Caption());
    ++row;
    cell(row, 1, c_.header.customer.Caption());
    cell(row, 2, c_.header.customer.Value().ToText());
    cell(row, 3, c_.header.customerName.Value().ToText());
    // This row moves the later ones down by one, which does no harm as they are found by caption.
    // ReadHeaderSheet has no branch for the currency and passes over it.
    if (steps_.currencyShown()) {
        ++row;
        const std::string code = c_.header.currency.Value().ToText();
        cell(row, 1, c_.header.currency.Caption());
        cell(row, 2, code);
        // The lookup may find no currency; caption and code are already written by then and only
        // the third cell stays empty.
        platform::GuardedStep(c_.className, [&] {
            if (const auto currency = c_.connection.GetCurrency(code))
                cell(row, 3, currency->description);
        });
    }
    ++row;
    cell(row, 1, c_.header.priceList.Caption());
    cell(row, 2, c_.header.priceList.Value().ToText());
    ++row;
    // ReadHeaderSheet looks for this row by the caption of the priceDate control, so the two texts
    // must match for the date to be read back.
    cell(row, 1, texts_.priceDate);
    platform::GuardedStep(c_.className, [&] {
        // The date comes from the order data source, not from the priceDate control of the header.
        const auto& date = c_.order.Fields().ByNumber(kOrderDate);
        MSXL::FormatDate(sheet, row, 2, Globals::FieldValueText(date));
    });
    // The empty row is what ends the loop of ReadHeaderSheet. With the currency the date is in row
    // 5 and the criteria start at row 7; without it, rows 4 and 6.
    return row + 2;
}

void PriceListWorkbook::WriteCriteriaSheet(Worksheet& sheet, int row) {
    const auto cell = [&](int r, int column, const std::string& text) {
        platform::GuardedStep(c_.className, [&] { MSXL::FormatText(sheet, r, column, text); });
    };
    cell(row++, 1, c_.rangeFrame.Caption());
    const auto& rows = c_.selectBy;
    // cbo, afeFrom and afeTo are parallel: one index is one selection row.
    for (size_t i = 0; i < rows.cbo.size(); ++i) {
        // Unused selection rows leave no empty line, which would end the reading early. If only
        // the first and third are used, they take two adjacent lines and are offered to the first
        // and second combo box on opening.
        if (rows.cbo[i]->Text().empty() || rows.cbo[i]->Text() == texts_.none) continue;
        cell(row, 1, rows.cbo[i]->Text());
        cell(row, 2, rows.afeFrom[i]->Text());
        // A hidden upper control is left out, and ReadCriteriaSheet asks for the same visibility
        // before it reads column 3.
        if (rows.afeTo[i]->Visible()) cell(row, 3, rows.afeTo[i]->Text());
        ++row;
    }
    cell(row, 1, c_.header.includeUnits.Caption());
    cell(row++, 2, c_.header.includeUnits.DisplayValue());
    const std::string criteria = c_.range.Criteria();
    if (!criteria.empty()) {
        cell(row, 1, c_.criteriaButton.Caption());
        cell(row, 2, criteria);
    }
}

// ---- Open ----

// The workbook is checked first: a workbook the grid cannot take, a refused reset or a save
// question answered Cancel leaves the list and the user's choices as they were.
bool PriceListWorkbook::Open() {
    // Optional, so that a failed start can be caught here on its own while the object lives on to
    // the end of the method.
    std::optional<MSXL> excel;
    try {
        excel.emplace(c_.services);
    } catch (...) {
        ShowError(platform::CurrentError(c_.className).Description());
        return false;
    }
    const std::string path = excel->OpenWorkBook(&c_.connection, lastPath_);
    // No workbook was opened; this ends without a message, unlike the two checks below.
    if (path.empty()) return false;
    if (!excel->WorkSheetExists(kItemsSheet)) {
        ShowError(Globals::FormatStringEscaped(texts_.noItemsSheet, path, kItemsSheet));
        return false;
    }
    // Only reads the sheet and the column definitions, so it can run before the reset. One known
    // column is enough to go on.
    const std::map<int, int> mapped = MapItemsColumns(excel->WorkSheet(kItemsSheet));
    if (mapped.empty()) {
        ShowError(Globals::FormatStringEscaped(texts_.noItemsColumn, path, kItemsSheet));
        return false;
    }
    if (!steps_.reset()) return false;
    // Remembered only now, so a workbook that was turned down or a stopped reset does not change
    // the path offered next.
    lastPath_ = path;
    ReadItemsSheet(excel->WorkSheet(kItemsSheet), mapped);
    // The customer sheet may be missing: a workbook with the items alone still opens. At the row
    // limit the header and the selection are not read at all.
    if (!RowLimit::Reached(c_.range) && excel->WorkSheetExists(kCustomerSheet)) {
        ReadHeaderSheet(excel->WorkSheet(kCustomerSheet));
        ReadCriteriaSheet(excel->WorkSheet(kCustomerSheet));
    }
    // An items sheet with nothing under its names leaves no row to activate.
    if (c_.range.RowsCount() > 0) c_.range.SetActiveRow(RangeModule::FirstRow());
    // Comes after all the guarded steps; the answer is true even when some of them failed.
    c_.connection.ShowErrors();
    return true;
}

// Display field -> sheet column: the first sheet column whose row-1 name (any case) is the
// name of a column saved to workbooks and not mapped yet.
std::map<int, int> PriceListWorkbook::MapItemsColumns(Worksheet& sheet) {
    std::map<int, int> mapped;
    RangeModule& range = c_.range;
    for (int sheetColumn = 1; sheetColumn <= MSXL::Columns(sheet); ++sheetColumn) {
        const std::string name = MSXL::Text(sheet, 1, sheetColumn);
        for (int column = 1; column <= range.DisplayFields(); ++column) {
            const auto display = range.DisplayField(column);
            // Skipping fields already mapped lets two fields of the same name take two sheet
            // columns in turn. With one "Price" field and the sheet columns "Price" and "price",
            // the first is used and the second is ignored.
            if (!display->SaveToSpreadSheet || mapped.count(column) != 0 ||
                !platform::EqualsNoCase(display->Name, name))
                continue;
            mapped[column] = sheetColumn;
            // One sheet column feeds one display field.
            break;
        }
    }
    return mapped;
}

void PriceListWorkbook::ReadItemsSheet(Worksheet& sheet, const std::map<int, int>& mapped) {
    RangeModule& range = c_.range;
    steps_.clearGrid();
    for (int sheetRow = 2; sheetRow <= MSXL::Rows(sheet); ++sheetRow) {
        const int row = range.InsertRow();
        // Runs over the display fields and not over the map, so that a saved column missing from
        // the sheet still gets its default value in every row.
        for (int column = 1; column <= range.DisplayFields(); ++column) {
            const auto display = range.DisplayField(column);
            if (!display->SaveToSpreadSheet) continue;
            platform::GuardedStep(c_.className, [&] {
                const auto where = mapped.find(column);
                const bool found = where != mapped.end();
                const FieldRef& field = display->dsField;
                Variant value = display->DefaultValue;
                // The list test has to come before the type tests: the sheet holds the shown text,
                // which must be turned back into the stored value whatever the type of the field.
                if (found && IsListField(field)) {
                    value = ListValue(field, MSXL::Text(sheet, sheetRow, where->second),
                                      display->DefaultValue);
                } else if (found && field.Type() == FieldType::Date) {
                    // Dates are taken as the cell's value and not as its text; an empty cell gives
                    // an empty value, not the default.
                    const Variant cell = MSXL::Value(sheet, sheetRow, where->second);
                    value = cell.IsNull() ? Variant() : cell;
                } else if (found) {
                    value = Variant(MSXL::Text(sheet, sheetRow, where->second));
                }
                range.FormatCellData(column, row, value);
            });
        }
        // Runs after the columns are filled, on the text as the grid now holds it, so a default
        // price is checked like one from the sheet.
        range.SetCellData(c_.columns.price, row,
                          CheckedPrice(range.GetCellData(c_.columns.price, row)));
        // The count of included records is kept by hand here, one step for each inserted row that
        // counts as included.
        if (range.Included(row)) range.RecordsIncluded(range.RecordsIncluded() + 1);
        // Asked after the row is complete, so the row that reaches the limit stays in the grid.
        if (RowLimit::StopAt(range, c_.connection)) return;
    }
}

// Sheet rows count from 1, which leaves 0 free to mean that no row has the caption. The first
// match wins.
int PriceListWorkbook::FindCaptionRow(Worksheet& sheet, const std::string& caption) {
    for (int row = 1; row <= MSXL::Rows(sheet); ++row)
        if (platform::EqualsNoCase(MSXL::Text(sheet, row, 1), caption)) return row;
    return 0;
}

void PriceListWorkbook::ReadHeaderSheet(Worksheet& sheet) {
    const auto step = [this](auto&& work) { platform::GuardedStep(c_.className, work); };
    // Cleared before the search, so a sheet without the frame caption leaves the header cleared
    // and not with its former values.
    steps_.clearHeader();
    const int first = FindCaptionRow(sheet, c_.customerFrame.Caption());
    if (first == 0) return;
    for (int row = first + 1; row <= MSXL::Rows(sheet); ++row) {
        const std::string label = MSXL::Text(sheet, row, 1);
        // A blank label ends the header block; without this the loop would run on into the
        // selection rows. Within the block the order of the rows does not matter.
        if (platform::os::TrimBlanks(label).empty()) break;
        const std::string value = MSXL::Text(sheet, row, 2);
        if (platform::EqualsNoCase(label, c_.header.customer.Caption()))
            step([&] { c_.header.customer.SetValue(Variant(value)); });
        else if (platform::EqualsNoCase(label, c_.header.priceList.Caption()))
            step([&] { c_.header.priceList.SetValue(Variant(value)); });
        else if (platform::EqualsNoCase(label, c_.header.priceDate.Caption()))
            step([&] { RangeModule::SetControlValue(c_.header.priceDate, value); });
    }
    // Comes last because it needs the values set above; the customer name in column 3 is not read
    // from the sheet.
    step([&] { steps_.refreshHeaderNames(); });
}

void PriceListWorkbook::ReadCriteriaSheet(Worksheet& sheet) {
    const int first = FindCaptionRow(sheet, c_.rangeFrame.Caption());
    if (first == 0) return;
    const auto step = [this](auto&& work) { platform::GuardedStep(c_.className, work); };
    RangeModule& range = c_.range;
    const auto& rows = c_.selectBy;
    // Stays on while the loop changes the controls. It is switched off only after the loop, so a
    // return added in between would leave it on.
    range.SetSuppressClear(true);
    // The selection row that the next recognised field goes to; rows are filled from the first
    // without gaps.
    size_t next = 0;
    for (int row = first + 1; row <= MSXL::Rows(sheet); ++row) {
        const std::string label = MSXL::Text(sheet, row, 1);
        if (platform::os::TrimBlanks(label).empty()) break;
        const std::string from = MSXL::Text(sheet, row, 2);
        // Stays -1 when the label is not in the list or all selection rows are taken; the label is
        // then compared with the fixed captions. If a text occurs twice in the list, the last one
        // is used.
        int entry = -1;
        if (next < rows.cbo.size()) {
            for (int i = 0; i < rows.cbo[next]->ListCount(); ++i)
                if (platform::EqualsNoCase(rows.cbo[next]->List(i), label)) entry = i;
        }
        if (entry >= 0) {
            step([&] {
                // The field is chosen before its values are set, and the upper control is asked
                // for its visibility only afterwards, so the answer belongs to the new choice.
                rows.cbo[next]->SetListIndex(entry);
                RangeModule::SetControlValue(*rows.afeFrom[next], from);
                if (rows.afeTo[next]->Visible())
                    RangeModule::SetControlValue(*rows.afeTo[next], MSXL::Text(sheet, row, 3));
            });
            // Outside the step, so a selection row whose values could not be set is still used up.
            ++next;
        } else if (platform::EqualsNoCase(label, c_.criteriaButton.Caption())) {
            step([&] { range.SetCriteria(from); });
        } else if (platform::EqualsNoCase(label, c_.header.customer.Caption())) {
            // WriteHeaderSheet puts the customer in the header block; a customer line among the
            // criteria is accepted as well and replaces that value.
            step([&] { c_.header.customer.SetValue(Variant(from)); });
        } else if (platform::EqualsNoCase(label, c_.header.includeUnits.Caption())) {
            step([&] { RangeModule::SetControlValue(c_.header.includeUnits, from); });
        }
    }
    range.SetSuppressClear(false);
}

void PriceListWorkbook::ShowError(const std::string& text) {
    c_.connection.PutError(text);
    c_.connection.ShowErrors();
}

}  // namespace qz
