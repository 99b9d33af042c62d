/*
 * Writes the state of the stock reorder screen to a workbook of two sheets. Save fills "Options"
 * first, with the selection block above the options block, then adds "Items" with a header row and
 * one sheet row per grid row, and saves the file last. The writers pass the next free row along,
 * so the blocks follow each other without fixed positions. Values are formatted by the field's
 * type, so that dates and numbers are written through their own format calls. The labels, the
 * header names and the blank row between the blocks are what Open finds its way by.
 */
#include "screens/stockreorder/ReorderWorksheet.h"

#include <cstdio>
#include <memory>

#include "frame/AccpacConnection.h"
#include "frame/MSXL.h"
#include "platform/base/PlatformError.h"
#include "platform/office/Worksheet.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::office::Worksheet;
using platform::store::FieldType;

namespace {

constexpr long kNone = 20003;

// Each cell stands alone: a failure skips that cell.
template <typename F>
void Cell(F&& write) {
    platform::GuardedStep("ReorderWorksheet", write);
}

// yyyy-mm-dd, as the application recognises a date; empty for the blank date.
std::string DateText(const platform::Variant& value) {
    const platform::Date date = value.IsEmpty() ? platform::kBlankDate : value.ToDate();
    if (date == platform::kBlankDate) return {};
    char text[16];
    // The date is one number, yyyymmdd: 20240315 gives 20240315 / 10000 = 2024, then 202403 % 100
    // = 3 and 20240315 % 100 = 15, so "2024-03-15".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

std::string TimeText(const platform::Variant& value) {
    const std::string text = value.ToText();
    // Six characters are taken as hhmmss and get their colons, "143005" becoming "14:30:05"; eight
    // count as having separators already, and text of another length is returned as it is.
    if (text.size() != 6 && text.size() != 8) return text;
    return text.size() == 8 ? text
                            : text.substr(0, 2) + ":" + text.substr(2, 2) + ":" + text.substr(4);
}

}  // namespace

bool ReorderWorksheet::Save() {
    StockReorderScreen& s = screen_;
    try {
        MSXL msxl(s.Services());
        Worksheet& options = *msxl.WorkSheet(1);
        msxl.NameWorkSheet(options, "Options");
        // The returned row is the first free one and stays empty, because the options block starts
        // one below it. That gap is needed: Block reads a block up to the first empty label, and
        // without it the options would be read as part of the selection.
        const int row = WriteCriteriaSheet(options, 1);
        WriteOptionsSheet(options, row + 1);
        Worksheet& items = msxl.AddWorkSheet(&options, nullptr);
        msxl.NameWorkSheet(items, "Items");
        WriteItemsSheet(items);
        const std::string path = msxl.Save(&s.Connection(), s.workbookPath_, false);
        // An empty path ends the save without a message from here, and the remembered path and the
        // changed mark stay as they were.
        if (path.empty()) return false;
        s.workbookPath_ = path;
        s.worksheetChanged_ = false;
        return true;
    } catch (...) {
        s.PutErrorAndShow(platform::CurrentError("ReorderWorksheet").Description());
        return false;
    }
}

// Returns the row after the last one written. The row moves on only for a line that was written,
// so that no empty label cuts the block short when it is read back.
int ReorderWorksheet::WriteCriteriaSheet(Worksheet& sheet, int row) {
    StockReorderScreen& s = screen_;
    Cell([&] { MSXL::SetValue(sheet, row, 1, s.Surface().Get("frmRange").Caption()); });
    ++row;
    const RangeSelectByControls& selectBy = s.SelectBy();
    for (size_t i = 0; i < selectBy.cbo.size(); ++i) {
        const std::string choice = selectBy.cbo[i]->Text();
        if (choice.empty() || choice == s.App(kNone)) continue;
        Cell([&] { MSXL::SetValue(sheet, row, 1, choice); });
        WriteRangeValue(sheet, row, 2, *selectBy.afeFrom[i]);
        // The upper value is written only while its control is visible; ApplyRanges makes the same
        // test before it fills that control.
        if (selectBy.afeTo[i]->Visible()) WriteRangeValue(sheet, row, 3, *selectBy.afeTo[i]);
        ++row;
    }
    // This list option stands in the selection block, not among the options, which is why the
    // opening code looks for its caption in the ranges.
    Cell([&] { MSXL::FormatText(sheet, row, 1, s.afecIncludeItems_->Caption()); });
    Cell([&] { MSXL::FormatText(sheet, row, 2, s.afecIncludeItems_->DisplayValue()); });
    ++row;
    const std::string criteria = s.Range()->Criteria();
    if (!criteria.empty()) {
        Cell([&] {
            MSXL::FormatText(sheet, row, 1,
                             Globals::CaptionText(s.Surface().Get("cmdCriteria").Caption()));
        });
        Cell([&] { MSXL::FormatText(sheet, row, 2, criteria); });
        ++row;
    }
    return row;
}

int ReorderWorksheet::WriteOptionsSheet(Worksheet& sheet, int row) {
    StockReorderScreen& s = screen_;
    Cell([&] { MSXL::FormatText(sheet, row, 1, s.Surface().Get("frmOptions").Caption()); });
    ++row;
    const ui::AccpacFieldEditControl* listed[] = {s.afecVendorType_, s.afecRunDate_,
                                                  s.afecDocumentType_};
    for (const ui::AccpacFieldEditControl* control : listed) {
        Cell([&] { MSXL::FormatText(sheet, row, 1, control->Caption()); });
        // The run date must reach the sheet as a date: on opening, a cell of another type is
        // passed over and the run date stays as it was.
        if (control == s.afecRunDate_) {
            Cell([&] { MSXL::FormatDate(sheet, row, 2, DateText(control->Value())); });
        } else {
            Cell([&] { MSXL::FormatText(sheet, row, 2, control->DisplayValue()); });
        }
        ++row;
    }
    // The separate requisitions tick is written for document type option 0 alone. Without the
    // line, ApplyOptions leaves the check box alone.
    if (s.DocumentTypeOption() == 0) {
        Cell([&] { MSXL::FormatText(sheet, row, 1, s.chkCreateSepRqns_->Caption()); });
        Cell([&] {
            MSXL::FormatText(sheet, row, 2, s.chkCreateSepRqns_->State() == 1 ? "True" : "False");
        });
        ++row;
    }
    return row;
}

void ReorderWorksheet::WriteRangeValue(Worksheet& sheet, int row, int column,
                                       const ui::AccpacFieldEditControl& control) {
    Cell([&] {
        const platform::store::FieldDef& def = control.Field()->Def();
        const platform::Variant value = control.Value();
        switch (def.type) {
            case FieldType::Text:
                MSXL::FormatText(sheet, row, column, value.ToText());
                break;
            case FieldType::Decimal:
                MSXL::FormatNumber(sheet, row, column, def.decimals, value.ToText());
                break;
            case FieldType::Int16:
            case FieldType::Int32:
            case FieldType::Bool:
                // A list field is written as the text the user sees and other whole numbers as
                // their plain value, both in text format; WriteCell formats such numbers as
                // numbers instead.
                MSXL::FormatText(sheet, row, column,
                                 def.presentation == platform::store::kPresentList
                                     ? control.DisplayValue()
                                     : value.ToText());
                break;
            case FieldType::Date:
                MSXL::FormatDate(sheet, row, column, DateText(value));
                break;
            case FieldType::Time:
                MSXL::FormatTime(sheet, row, column, TimeText(value));
                break;
            case FieldType::Real:
                MSXL::FormatReal(sheet, row, column, value.ToText());
                break;
        }
    });
}

void ReorderWorksheet::WriteItemsSheet(Worksheet& sheet) {
    RangeModule& range = *screen_.Range();
    int column = 0;
    for (int index = 1; index <= range.DisplayFields(); ++index) {
        const std::shared_ptr<DisplayField> field = range.DisplayField(index);
        // Sheet columns are counted apart from grid columns, so skipped fields leave no gap. With
        // grid columns 1 to 4, where 1 is the row column and 3 is not saved, column 2 goes to
        // sheet column 1 and column 4 to sheet column 2.
        if (index == RangeModule::ColumnRow() || !field || !field->SaveToSpreadSheet) continue;
        ++column;
        // The header is the field's Name because ColumnMap matches on it when the workbook is
        // opened.
        Cell([&] { MSXL::FormatText(sheet, 1, column, field->Name); });
        for (int row = 0; row < range.RowsCount(); ++row)
            WriteCell(sheet, row + 2, column, *field, range.GetCellData(index, row));
        // Runs from the header to the last data row: three grid rows fill sheet rows 1 to 4.
        // Alignments other than 1 and 2 keep the sheet's own.
        for (int row = 1; row <= range.RowsCount() + 1; ++row) {
            Cell([&] {
                if (field->Alignment == 1) MSXL::JustifyRight(sheet, row, column);
                if (field->Alignment == 2) MSXL::JustifyCenter(sheet, row, column);
            });
        }
    }
}

// Formats one grid cell by its field type, from the text the grid holds. Looking up the field
// definition is inside the guard too, so a failure there costs this cell alone.
void ReorderWorksheet::WriteCell(Worksheet& sheet, int row, int column, const DisplayField& field,
                                 const std::string& text) {
    Cell([&] {
        const platform::store::FieldDef& def = field.dsField.Def();
        switch (def.type) {
            case FieldType::Text:
                MSXL::FormatText(sheet, row, column, text);
                break;
            case FieldType::Decimal:
                // The decimals come from the display field, where WriteRangeValue takes them from
                // the field definition.
                MSXL::FormatNumber(sheet, row, column, field.NumberDecimalsAfter, text);
                break;
            case FieldType::Int16:
            case FieldType::Int32:
            case FieldType::Bool:
                if (def.presentation == platform::store::kPresentList) {
                    MSXL::FormatText(sheet, row, column, text);
                } else {
                    MSXL::FormatNumber(sheet, row, column, 0, text);
                }
                break;
            case FieldType::Date:
                MSXL::FormatDate(sheet, row, column, text);
                break;
            case FieldType::Time:
                MSXL::FormatTime(sheet, row, column, text);
                break;
            case FieldType::Real:
                MSXL::FormatReal(sheet, row, column, text);
                break;
        }
    });
}

// Only puts the text in the connection's queue; the caller has to call ShowErrors for the user to
// see it.
void ReorderWorksheet::QueueError(const std::string& text) { screen_.Connection().PutError(text); }

}  // namespace qz
