/*
 * Reads a saved reorder workbook back into the screen in two phases. ReadWorkbook collects the
 * sheet columns, the two blocks of the "Options" sheet and the item rows into an Opened, checking
 * each part and queueing a message for what it refuses. Item rows pass through ReorderRowCheck,
 * with calculation options that combine the screen's with the workbook's. If the check succeeds,
 * Apply resets the screen, fills the grid and then sets the selection and options. Labels are
 * matched by control captions and columns by field names, so both have to agree with what Save
 * writes.
 */
#include <memory>

#include "frame/AccpacConnection.h"
#include "frame/MSXL.h"
#include "platform/base/PlatformError.h"
#include "platform/office/Worksheet.h"
#include "platform/os/TextCase.h"
#include "platform/store/Filter.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeSavedChoices.h"
#include "range/RangeValues.h"
#include "screens/stockreorder/ReorderRowCheck.h"
#include "screens/stockreorder/ReorderWorksheet.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::office::Worksheet;
using platform::os::EqualsNoCase;

namespace {

// Both sheet names must stay equal to the ones Save gives its sheets.
constexpr const char* kItemsSheet = "Items";
constexpr const char* kOptionsSheet = "Options";
// Screen texts.
constexpr long kNoItemsSheet = 1015;   // (path, sheet)
constexpr long kNoColumns = 1016;      // (path, sheet)
constexpr long kRowRefused = 1050;     // (sheet, row, reason)
constexpr long kNotAListValue = 1052;  // (caption, value)
constexpr long kNotOpened = 1053;      // (path)
// Application texts.
constexpr long kYes = 20006;
constexpr long kRowLimit = 26138;  // (rows, description)

// Used on the sheet's label and on the control's caption alike, so that both sides of a comparison
// have the same form.
std::string Caption(const std::string& caption) { return Globals::CaptionText(caption); }

// A date cell as yyyymmdd, as the Select-By rows and the saved choices take dates.
std::string RangeText(const Worksheet& sheet, int row, int column) {
    const Variant value = MSXL::Value(sheet, row, column);
    // A date cell of 15 March 2024 gives "20240315"; other cells give their text.
    if (value.Type() == platform::VariantType::kDate) return std::to_string(value.ToDate());
    return MSXL::Text(sheet, row, column);
}

// Whether the text is one of the list's entries (letter case ignored), as a typed value must be.
bool InList(const platform::store::FieldDef& def, const std::string& text) {
    for (const auto& entry : def.list)
        if (EqualsNoCase(entry.text, text)) return true;
    return false;
}

}  // namespace

// The outcome is all or nothing up to Apply. An empty path from OpenWorkBook ends quietly; a
// refused workbook or an exception shows the queued errors and returns with the screen untouched.
void ReorderWorksheet::Open() {
    StockReorderScreen& s = screen_;
    Opened opened;
    try {
        MSXL msxl(s.Services());
        opened.path = msxl.OpenWorkBook(&s.Connection(), s.workbookPath_);
        if (opened.path.empty()) return;
        if (!ReadWorkbook(msxl, opened)) {
            // Queued after the detailed reasons that ReadWorkbook has put in the queue, so that
            // one ShowErrors call presents them together.
            QueueError(Globals::FormatStringEscaped(s.UI(kNotOpened), opened.path));
            s.Connection().ShowErrors();
            return;
        }
    } catch (...) {
        QueueError(platform::CurrentError("ReorderWorksheet").Description());
        s.Connection().ShowErrors();
        return;
    }
    // Runs outside the try block, when the MSXL object is already gone: Apply works from the
    // collected data and needs no sheet.
    Apply(opened);
}

// Everything is read and checked before the screen changes: a workbook that cannot be used
// leaves the grid and the user's choices as they were.
bool ReorderWorksheet::ReadWorkbook(MSXL& msxl, Opened& opened) {
    StockReorderScreen& s = screen_;
    // Escaped here for the FormatString calls below; Open passes the plain path to
    // FormatStringEscaped instead.
    const std::string path = Globals::EscapeBackslashes(opened.path);
    if (!msxl.WorkSheetExists(kItemsSheet)) {
        QueueError(Globals::FormatString(s.UI(kNoItemsSheet), path, kItemsSheet));
        return false;
    }
    const Worksheet& items = msxl.WorkSheet(kItemsSheet);
    const std::map<int, int> columns = ColumnMap(items);
    // One recognised header is enough to go on. Columns that are missing are read as blank cells
    // by TypedRow.
    if (columns.empty()) {
        QueueError(Globals::FormatString(s.UI(kNoColumns), path, kItemsSheet));
        return false;
    }
    // The sheet is optional. Without it both blocks stay empty, their checks pass, and the rows
    // are calculated with the screen's own options.
    if (msxl.WorkSheetExists(kOptionsSheet)) {
        const Worksheet& options = msxl.WorkSheet(kOptionsSheet);
        opened.ranges = Block(options, Caption(s.Surface().Get("frmRange").Caption()));
        opened.options = Block(options, Caption(s.Surface().Get("frmOptions").Caption()));
    }
    // Every refusal is listed, not only the first.
    const bool options = OptionsUsable(opened);
    // Each check runs in a statement of its own; joined directly with && the first failure would
    // keep the later ones from listing their refusals.
    const bool criteria = CriteriaUsable(opened);
    const bool rows = ReadRows(items, columns, opened);
    return options && criteria && rows;
}

// Grid column -> sheet column: the first grid column of each header's Name (letter case
// ignored), each Name once; headers of no saved column are ignored.
std::map<int, int> ReorderWorksheet::ColumnMap(const Worksheet& sheet) const {
    RangeModule& range = *screen_.Range();
    std::map<int, int> map;
    for (int column = 1; column <= MSXL::Columns(sheet); ++column) {
        const std::string header = MSXL::Text(sheet, 1, column);
        for (int index = 1; index <= range.DisplayFields(); ++index) {
            const std::shared_ptr<DisplayField> field = range.DisplayField(index);
            if (!field || !EqualsNoCase(field->Name, header)) continue;
            // A header that occurs twice keeps its first sheet column, as emplace does not replace
            // an entry: with grid column 4 named in sheet columns 3 and 5, the map holds 4 -> 3.
            if (index != RangeModule::ColumnRow() && field->SaveToSpreadSheet)
                map.emplace(index, column);
            // The search stops at the first field of that Name even if it is not a saved one, so a
            // later grid column of the same Name is not mapped in its place.
            break;
        }
    }
    return map;
}

// The rows below the caption row in column 1 up to the first empty label.
std::vector<ReorderWorksheet::OptionRow> ReorderWorksheet::Block(const Worksheet& sheet,
                                                                 const std::string& caption) {
    std::vector<OptionRow> rows;
    const int last = MSXL::Rows(sheet);
    int row = 1;
    while (row <= last && !EqualsNoCase(Caption(MSXL::Text(sheet, row, 1)), caption)) ++row;
    // Steps past the caption row first. If the caption was not found, row is already last + 1, the
    // loop does not run and the block is empty.
    for (++row; row <= last; ++row) {
        const std::string label = Caption(MSXL::Text(sheet, row, 1));
        if (label.empty()) break;
        // Column 2 is kept twice: as text for lists, ranges and criteria, and as a value for the
        // run date and the check box, which need its type.
        rows.push_back({row, label, RangeText(sheet, row, 2), RangeText(sheet, row, 3),
                        MSXL::Value(sheet, row, 2)});
    }
    return rows;
}

// The list options of the sheet must be values of their lists, as typed ones must.
bool ReorderWorksheet::OptionsUsable(Opened& opened) {
    StockReorderScreen& s = screen_;
    const ui::AccpacFieldEditControl* lists[] = {s.afecVendorType_, s.afecDocumentType_,
                                                 s.afecIncludeItems_};
    bool usable = true;
    // Applied to both blocks because the include items option is saved with the selection and the
    // other two lists with the options.
    const auto check = [&](const std::vector<OptionRow>& rows) {
        for (const OptionRow& row : rows) {
            for (const ui::AccpacFieldEditControl* control : lists) {
                // A row is refused only if its label is the caption of one of these lists and its
                // text is no entry of it. Rows with other labels pass here, and the loop goes on
                // after a refusal so that each bad value is reported.
                if (!EqualsNoCase(row.label, Caption(control->Caption())) ||
                    InList(control->Field()->Def(), row.from))
                    continue;
                RefuseRow(
                    kOptionsSheet, row.row,
                    Globals::FormatString(s.UI(kNotAListValue), control->Caption(), row.from));
                usable = false;
            }
        }
    };
    check(opened.ranges);
    check(opened.options);
    return usable;
}

// Criteria must be one whole expression over the range view, as the criteria dialog demands.
bool ReorderWorksheet::CriteriaUsable(Opened& opened) {
    StockReorderScreen& s = screen_;
    const std::string caption = Caption(s.Surface().Get("cmdCriteria").Caption());
    for (const OptionRow& row : opened.ranges) {
        if (!EqualsNoCase(row.label, caption)) continue;
        try {
            // The clause itself is not used; the call serves to see whether it throws. Blank
            // criteria are accepted without it, and an exception other than PlatformError goes on
            // to Open's handler.
            if (!row.from.empty())
                platform::store::CriteriaClause(row.from, s.RangeSource().View().Def());
        } catch (const platform::PlatformError& failure) {
            RefuseRow(kOptionsSheet, row.row, failure.Description());
            return false;
        }
    }
    return true;
}

// The calculation options the workbook's rows are checked with: the screen's, with the vendor
// type, run date and include items the workbook holds.
ReorderOptions ReorderWorksheet::OptionsOf(const Opened& opened) {
    // ReadRows calls this even if OptionsUsable has refused a value. The options then only serve
    // to find further row messages, since ReadWorkbook returns false in that case. A label that is
    // absent leaves the screen's setting in force.
    StockReorderScreen& s = screen_;
    ReorderOptions options = s.CalculationOptions();
    const auto listValue = [](const ui::AccpacFieldEditControl& control, const std::string& text) {
        return RangeValues::ListValue(control.Field()->Def(), text);
    };
    for (const OptionRow& row : opened.options) {
        if (EqualsNoCase(row.label, Caption(s.afecVendorType_->Caption())))
            options.vendorType = listValue(*s.afecVendorType_, row.from).ToInt16();
        // The type test keeps a text or empty cell from becoming the run date.
        if (EqualsNoCase(row.label, Caption(s.afecRunDate_->Caption())) &&
            row.value.Type() == platform::VariantType::kDate)
            options.runDate = row.value.ToDate();
    }
    for (const OptionRow& row : opened.ranges) {
        if (EqualsNoCase(row.label, Caption(s.afecIncludeItems_->Caption())))
            options.includeItems = listValue(*s.afecIncludeItems_, row.from).ToInt32() == 1;
    }
    return options;
}

// Collects the cells that ReorderRowCheck accepts as typed; other mapped columns, such as
// descriptions or costs, are not taken, because the check works them out again.
TypedReorderRow ReorderWorksheet::TypedRow(const Worksheet& sheet,
                                           const std::map<int, int>& columns, int row) const {
    StockReorderScreen& s = screen_;
    const ReorderColumns& c = s.columns_;
    // A grid column that the sheet lacks reads as empty text, the same as a blank cell.
    const auto text = [&](int column) {
        const auto mapped = columns.find(column);
        return mapped == columns.end() ? std::string() : MSXL::Text(sheet, row, mapped->second);
    };
    TypedReorderRow typed;
    typed.item = text(c.item);
    typed.location = text(c.location);
    typed.vendor = text(c.vendor);
    typed.vendorItem = text(c.vendorItem);
    typed.requisition = text(c.requisition);
    typed.purchaseOrder = text(c.purchaseOrder);
    typed.included = EqualsNoCase(text(RangeModule::ColumnInclude()), s.App(kYes));
    const auto quantity = columns.find(c.qtyOrdered);
    // The quantity is read as a value, unlike the other cells. A missing column leaves it unset
    // and a blank cell gives empty text; TakeQuantity keeps the calculated quantity in both cases.
    if (quantity != columns.end()) {
        const Variant value = MSXL::Value(sheet, row, quantity->second);
        typed.qtyOrdered = value.IsNull() || value.IsEmpty() ? std::string() : value.ToText();
    }
    return typed;
}

bool ReorderWorksheet::ReadRows(const Worksheet& sheet, const std::map<int, int>& columns,
                                Opened& opened) {
    StockReorderScreen& s = screen_;
    // The check holds a reference to this calculation, so it has to be declared first and live as
    // long as the check does.
    ReorderCalculation calculation(s.CalculationViews(), OptionsOf(opened));
    ReorderRowCheck check(s.CheckViews(), s.CheckNames(), calculation,
                          [&s](const std::string& item) { return s.UnformatItemNumber(item); });
    bool usable = true;
    // Row 1 holds the headers. The loop goes on after a refused row, so that one attempt lists the
    // refusals of the rows it reaches.
    for (int row = 2; row <= MSXL::Rows(sheet); ++row) {
        // The limit counts accepted rows. Reaching it does not make the workbook unusable: the
        // rows so far are kept, and the mark makes Apply tell the user.
        if (opened.rows.size() >= static_cast<size_t>(RangeModule::kMaxRows)) {
            opened.rowLimit = true;
            break;
        }
        // Only mapped columns count, so a row with text solely under unknown headers is skipped as
        // blank.
        bool blank = true;
        for (const auto& [index, column] : columns)
            if (!MSXL::Text(sheet, row, column).empty()) blank = false;
        if (blank) continue;
        ReorderRow checked;
        // Check fills the row step by step, so a refused one may be half filled; it is dropped and
        // not added to the opened rows.
        if (const auto refused = check.Check(TypedRow(sheet, columns, row), checked)) {
            RefuseRow(kItemsSheet, row, s.MessageText(*refused));
            usable = false;
            continue;
        }
        opened.rows.push_back(checked);
    }
    return usable;
}

// Queues the message with the row number as the sheet counts it, header included: the first data
// row is reported as row 2.
void ReorderWorksheet::RefuseRow(const std::string& sheet, int row, const std::string& reason) {
    QueueError(Globals::FormatStringEscaped(screen_.UI(kRowRefused), sheet,
                                            static_cast<std::int32_t>(row), reason));
}

// The order matters: defaults are reset before the workbook's choices go in, so that options it
// does not hold are left at the reset state, and the grid is filled before the ranges and options
// are set.
void ReorderWorksheet::Apply(const Opened& opened) {
    StockReorderScreen& s = screen_;
    RangeModule& range = *s.Range();
    s.ResetDefaults();
    s.workbookPath_ = opened.path;
    s.ClearGrid(false);
    s.rows_.clear();
    for (const ReorderRow& row : opened.rows) {
        s.AppendRow(row);
        // Unticks the row just appended, which is the grid's last one, where the workbook has no
        // tick or the check cleared it because the row is processed.
        if (!row.included) range.SetIncluded(RangeModule::ColumnInclude(), range.LastRow(), false);
    }
    ApplyRanges(opened);
    ApplyOptions(opened);
    s.DocumentTypeChanged();
    range.DisplayRecordsIncluded();
    // An opened workbook may hold no rows, and then there is no row 0 to make active.
    if (range.RowsCount() > 0) range.SetActiveRow(0);
    if (opened.rowLimit) {
        s.Connection().PutMessage(Globals::FormatStringEscaped(
            s.App(kRowLimit), static_cast<std::int32_t>(range.RowsCount()), range.Description()));
    }
    // Cleared after the grid, ranges and options are set, so that the worksheet counts as
    // unchanged whatever those steps did to the mark.
    s.worksheetChanged_ = false;
    s.Connection().ShowErrors();
}

// The Select-By rows in order, by the text of their choice; then the criteria and include
// items by their captions. Other labels are skipped.
void ReorderWorksheet::ApplyRanges(const Opened& opened) {
    StockReorderScreen& s = screen_;
    RangeModule& range = *s.Range();
    const RangeSelectByControls& selectBy = s.SelectBy();
    // Held while the choices are set, because the grid already holds the opened rows. Each sheet
    // row below runs in its own guarded step, so a failing one does not skip the reset after the
    // loop.
    range.SetSuppressClear(true);
    size_t next = 0;
    for (const OptionRow& row : opened.ranges) {
        platform::GuardedStep("ReorderWorksheet", [&] {
            // Labels are tried on the Select-By rows from the top, one after the other. Once these
            // are used up the entry is -1, and the label can still be the criteria or include
            // items.
            const int entry = next < selectBy.cbo.size()
                                  ? RangeSavedChoices::CBOIndex(*selectBy.cbo[next], row.label)
                                  : -1;
            if (entry >= 0) {
                ui::ComboBox& combo = *selectBy.cbo[next];
                // The tag is "True" just while the list index changes; cboClick is then called
                // directly for this row, before the values go in and before the visibility of the
                // upper control is read.
                combo.SetTag("True");
                combo.SetListIndex(entry);
                combo.SetTag("False");
                range.cboClick(static_cast<int>(next));
                RangeModule::SetControlValue(*selectBy.afeFrom[next], row.from);
                if (selectBy.afeTo[next]->Visible())
                    RangeModule::SetControlValue(*selectBy.afeTo[next], row.to);
                // Moves on only when the whole row was set. If a step above throws, the next label
                // is tried on this same Select-By row.
                ++next;
            } else if (EqualsNoCase(row.label, Caption(s.Surface().Get("cmdCriteria").Caption()))) {
                range.SetCriteria(row.from);
            } else if (EqualsNoCase(row.label, Caption(s.afecIncludeItems_->Caption()))) {
                RangeModule::SetControlValue(*s.afecIncludeItems_, row.from);
            }
        });
    }
    range.SetSuppressClear(false);
}

// Each option is set in a guarded step of its own, so one that fails does not stop the rest. Apply
// calls DocumentTypeChanged afterwards, when the document type is in place.
void ReorderWorksheet::ApplyOptions(const Opened& opened) {
    StockReorderScreen& s = screen_;
    for (const OptionRow& row : opened.options) {
        platform::GuardedStep("ReorderWorksheet", [&] {
            if (EqualsNoCase(row.label, Caption(s.afecVendorType_->Caption()))) {
                RangeModule::SetControlValue(*s.afecVendorType_, row.from);
            } else if (EqualsNoCase(row.label, Caption(s.afecRunDate_->Caption()))) {
                if (row.value.Type() == platform::VariantType::kDate)
                    s.afecRunDate_->SetValue(row.value);
            } else if (EqualsNoCase(row.label, Caption(s.afecDocumentType_->Caption()))) {
                RangeModule::SetControlValue(*s.afecDocumentType_, row.from);
            } else if (EqualsNoCase(row.label, Caption(s.chkCreateSepRqns_->Caption()))) {
                // Save writes this cell as "True" or "False"; false is passed as the fallback.
                s.chkCreateSepRqns_->SetState(Globals::ParseBoolean(row.value, false) ? 1 : 0);
            }
        });
    }
}

}  // namespace qz
