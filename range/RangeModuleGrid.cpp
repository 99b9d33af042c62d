/*
 * Builds the results grid from the display fields and keeps three things in step: the Yes or No
 * texts of the Include column, the count recordsIncluded_ and the set rowsSelected_ of ticked row
 * numbers. SetupGrid defines the columns, and InsertRow then appends a row from the values the
 * display fields hold at that moment. Ticking and deleting go through methods that update all
 * three, so writing an Include cell directly would leave the count and the set behind. The set is
 * sorted only when RowsSelected is asked for it. Some methods do nothing or return a neutral value
 * without a grid, while those calling RequireGrid throw.
 */
#include <algorithm>
#include <vector>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/Locale.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/SessionGridLayoutStore.h"
#include "range/RangeModule.h"
#include "range/RangeTexts.h"
#include "range/RangeValues.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

// The results grid: columns, rows, the Include column with its count and ticked rows, the
// records label, the cursor and row deletion.
namespace qz {

using platform::PlatformError;
using platform::Variant;
using platform::os::EqualsNoCase;
using platform::store::FieldType;

namespace {

// Gives an empty cell a value of the field's own type. A type not listed here keeps the current
// value.
Variant BlankOf(FieldType type, const Variant& current) {
    switch (type) {
        case FieldType::Text:
            return Variant(std::string());
        case FieldType::Date:
            return Variant::FromDate(platform::kBlankDate);
        case FieldType::Time:
            return Variant::FromTime(0);
        case FieldType::Bool:
            return Variant(false);
        case FieldType::Real:
        case FieldType::Decimal:
        case FieldType::Int16:
        case FieldType::Int32:
            return Variant(std::int32_t{0});
    }
    return current;
}

}  // namespace

void RangeModule::RequireGrid() const {
    if (ag == nullptr)
        throw PlatformError(platform::errors::kObjectMissing, "RangeModule",
                            "The range engine has no grid.");
}

// Each step is guarded on its own, so one that fails does not keep the later ones from running.
// The order matters: the columns must exist before they are titled or hidden, and the saved column
// order is judged before the layout store is bound.
void RangeModule::SetupGrid() {
    if (ag == nullptr) return;
    const auto step = [](auto&& work) { platform::GuardedStep("RangeModule.SetupGrid", work); };
    step([&] { ag->Reset(0); });
    // Column 0 comes on top of the display fields, which are numbered from 1: six fields need
    // seven columns, 0 to 6.
    step([&] { ag->SetColumnCount(DisplayFields() + 1); });
    step([&] { ag->DefineColumn(1, {}, -1, {}, 0, 0, false, false); });
    step([&] { ag->ShowColumn(0, false); });
    step([&] { DisplayField(kColumnInclude)->Description = ResApp(RangeTexts::kIncludeTitle); });
    for (int i = 1; i <= DisplayFields(); ++i) {
        step([&] {
            const auto& column = *DisplayField(i);
            ag->DefineColumn(i, column.Name, -1, column.Description, column.Alignment, column.width,
                             column.editable, false);
            ag->ShowColumn(i, column.Visible);
        });
    }
    // This has to follow the loop, which sets each column's visibility from its display field and
    // would undo it.
    step([&] { ag->ShowColumn(kColumnRow, false); });
    step([&] { SetColumnTitle(kColumnInclude, ResApp(RangeTexts::kIncludeTitle)); });
    step([&] { SetColumnTitle(kColumnRow, ResApp(RangeTexts::kRowColumn)); });
    step([&] { DiscardUnfitColumnOrder(); });
    step([&] {
        auto* session = conAccpac_ != nullptr && conAccpac_->Session()
                            ? conAccpac_->Session()->Platform()
                            : nullptr;
        if (session != nullptr)
            ag->BindSession(std::make_shared<platform::ui::SessionGridLayoutStore>(*session));
    });
}

// A saved column order must number every column of the grid once.
void RangeModule::DiscardUnfitColumnOrder() {
    platform::Bytes saved;
    if (services_.settings == nullptr ||
        !services_.settings->GetPropertyArray(ag->Name() + "_O", saved))
        return;
    const auto order = Globals::BytesToLongs(saved).ToArray();
    const int count = order ? static_cast<int>(order->items.size()) : 0;
    // Column number 0 may occur once in a full order, so a second zero marks the end of the used
    // entries. With four columns, 0 2 1 0 0 has its second zero at position 3, too few, and the
    // saved layout is cleared; 0 2 1 3 0 reaches 4 and is kept. Data that yields no array counts
    // as length 0 and is cleared too.
    int zeros = 0;
    int position = count;
    for (int i = 0; i < count; ++i) {
        if (order->items[static_cast<size_t>(i)].ToInt32() == 0 && ++zeros == 2) {
            position = i;
            break;
        }
    }
    if (position < ag->ColumnCount()) services_.settings->ClearGridProperties(ag->Name());
}

// Rows, count and ticked set are emptied together, so that no ticked number outlives its row.
// While suppressClear_ is set the call has no effect.
void RangeModule::ClearGrid() {
    if (ag == nullptr || suppressClear_) return;
    ag->SetRowCount(0);
    RecordsIncluded(0);
    ResetRowsSelected();
    SetControlEnabled(*ag, false);
}

// Appends one row at the end and returns its index, counted from 0. The display fields must hold
// the new record's values before the call.
int RangeModule::InsertRow() {
    RequireGrid();
    // Row numbers are narrowed to 16 bits in SetRowCells and TrackIncludedRow, so the limit must
    // not go beyond what those casts can hold.
    if (RowsCount() >= kMaxRows) {
        throw PlatformError(platform::errors::kOverflow, "RangeModule",
                            Globals::FormatStringEscaped(ResApp(RangeTexts::kRowLimit), RowsCount(),
                                                         Description()));
    }
    ag->SetRowCount(RowsCount() + 1);
    const int row = LastRow();
    SetRowCells(row);
    // SetRowCells starts with Include off, but an OnFormatCell handler may have written Yes into
    // the cell. The cell is therefore read back, and a ticked row enters the count and the set.
    if (Included(row)) {
        RecordsIncluded(recordsIncluded_ + 1);
        TrackIncludedRow(kColumnInclude, row, true);
    }
    insertedRow_ = row;
    return row;
}

void RangeModule::SetRowCells(int iRow) {
    // Users count rows from 1, so row 0 shows 1. Both fields are set before the loop, which then
    // writes them like the other columns.
    DisplayField(kColumnRow)->dsField.SetValue(Variant(static_cast<std::int16_t>(iRow + 1)));
    DisplayField(kColumnInclude)->dsField.SetValue(Variant(false));
    for (int i = 1; i <= DisplayFields(); ++i)
        FormatCellData(i, iRow, DisplayField(i)->dsField.Value());
}

void RangeModule::FormatCellData(int iCol, int iRow, const Variant& value) {
    const auto& column = *DisplayField(iCol);
    // An empty value is replaced by a typed blank, so the field never receives an empty variant
    // unless its own current value is one.
    const Variant put =
        value.IsEmpty() ? BlankOf(column.dsField.Type(), column.dsField.Value()) : value;
    if (column.dsField.IsFree() || !(column.dsField.Value() == put)) column.dsField.SetValue(put);
    // The text comes from the field, not from the value passed in, so the field must be set first.
    // The handler runs last and can still replace the cell; it gets copies of the column and row,
    // so changing those has no effect here.
    SetCellData(iCol, iRow, CellText(column));
    auto col = static_cast<std::int16_t>(iCol);
    auto row = static_cast<std::int16_t>(iRow);
    if (OnFormatCell) OnFormatCell(*this, col, row);
}

// A cell as the user reads it: amounts with the column's decimals, the salespersons of the
// current record, list fields as their entry texts, everything else as the field shows it.
std::string RangeModule::CellText(const qz::DisplayField& column) const {
    const auto& def = column.dsField.Def();
    // A decimal column with this name is still formatted as an amount.
    if (def.type != FieldType::Decimal && EqualsNoCase(column.Name, SalespeopleFieldName()))
        return SalespeopleText();
    if (def.presentation == platform::store::kPresentList)
        return RangeValues::ListText(def, column.dsField.Value());
    platform::erp::FieldFormatter formatter(platform::erp::Locale::Default());
    formatter.Attach(def, column.dsField.Value());
    if (def.type == FieldType::Decimal) formatter.SetDecimals(column.NumberDecimalsAfter);
    if (def.type == FieldType::Int16 || def.type == FieldType::Int32) {
        formatter.SetOption(platform::erp::FieldFormatter::kPlainNumber, true);
    }
    return formatter.FormattedText();
}

std::string RangeModule::GetCellData(int iCol, int iRow) const {
    return ag != nullptr ? ag->CellText(iCol, iRow) : std::string();
}

void RangeModule::SetCellData(int iCol, int iRow, const std::string& sData) {
    if (ag != nullptr) ag->SetCellText(iCol, iRow, sData);
}

// The grid keeps a tick only as the resource text for Yes, so this word is data as well as
// display: cells written with one text must be read with the same one.
bool RangeModule::IsYes(const std::string& text) const {
    return EqualsNoCase(text, ResApp(RangeTexts::kYes));
}

bool RangeModule::Included(int iRow) const { return IsYes(GetCellData(kColumnInclude, iRow)); }

// Whatever is not Yes becomes Yes, an empty cell included. In other columns only the text flips;
// the count and the ticked set belong to the Include column.
void RangeModule::ToggleYN(int iCol, int iRow) {
    if (ag == nullptr) return;
    const bool wasYes = IsYes(GetCellData(iCol, iRow));
    SetCellData(iCol, iRow, ResApp(wasYes ? RangeTexts::kNo : RangeTexts::kYes));
    if (iCol != kColumnInclude) return;
    RecordsIncluded(recordsIncluded_ + (wasYes ? -1 : 1));
    TrackIncludedRow(iCol, iRow, !wasYes);
}

// Unlike ToggleYN this sets a given state, so calling it twice does not count a row twice: the
// count moves only when the cell really changes.
void RangeModule::SetIncluded(int iCol, int iRow, bool bInclude) {
    if (ag == nullptr) return;
    const std::string cell = GetCellData(iCol, iRow);
    int change = 0;
    // Only a cell that reads No is turned to Yes; other text stays as it is.
    if (bInclude && EqualsNoCase(cell, ResApp(RangeTexts::kNo))) {
        SetCellData(iCol, iRow, ResApp(RangeTexts::kYes));
        change = 1;
    } else if (!bInclude && IsYes(cell)) {
        SetCellData(iCol, iRow, ResApp(RangeTexts::kNo));
        change = -1;
    }
    if (iCol != kColumnInclude) return;
    if (change != 0) RecordsIncluded(recordsIncluded_ + change);
    TrackIncludedRow(iCol, iRow, bInclude);
}

void RangeModule::SetIncludedAll(int iCol, bool bInclude) {
    platform::ui::Label* label = lblRecordsIncluded;
    if (iCol == kColumnInclude) {
        // With no label SetRecordsIncluded returns at once, so the loop does not rewrite the
        // caption or run DoEvents for row after row. The label must be put back before
        // DisplayRecordsIncluded. The ticked set starts empty and is filled again by SetIncluded.
        lblRecordsIncluded = nullptr;
        ResetRowsSelected();
    }
    for (int row = FirstRow(); row <= LastRow(); ++row) SetIncluded(iCol, row, bInclude);
    if (iCol != kColumnInclude) return;
    // The count is set outright and not through RecordsIncluded; the caption then follows once for
    // the whole change.
    recordsIncluded_ = bInclude ? RowsCount() : 0;
    lblRecordsIncluded = label;
    DisplayRecordsIncluded();
}

// Key and value are both the row index. Adding a row already there or removing one that is not
// changes nothing.
void RangeModule::TrackIncludedRow(int iCol, int iRow, bool bInclude) {
    if (iCol != kColumnInclude) return;
    if (!rowsSelected_) ResetRowsSelected();
    if (!bInclude && rowsSelected_->Count() == 0) return;
    const Variant key(static_cast<std::int16_t>(iRow));
    if (bInclude && !rowsSelected_->Exists(key)) rowsSelected_->Add(key, key);
    if (!bInclude && rowsSelected_->Exists(key)) rowsSelected_->Remove(key);
    // Rows can be ticked in any order, so two or more entries may be out of order until
    // RowsSelected sorts them.
    sortPending_ = rowsSelected_->Count() > 1;
}

// Returns the ticked rows in ascending order: ticking 7, 2 and 5 yields 2, 5, 7. Sorting puts a
// new dictionary in place of the old one, so a pointer copied earlier may miss later ticks; ask
// again after a change.
const DictionaryPtr& RangeModule::RowsSelected() {
    if (!rowsSelected_) ResetRowsSelected();
    if (sortPending_ && rowsSelected_->Count() > 1) {
        std::vector<std::int16_t> rows;
        for (int i = 0; i < rowsSelected_->Count(); ++i)
            rows.push_back(rowsSelected_->KeyAt(i).ToInt16());
        std::sort(rows.begin(), rows.end());
        auto sorted = std::make_shared<Dictionary>();
        for (auto row : rows) sorted->Add(Variant(row), Variant(row));
        rowsSelected_ = sorted;
    }
    sortPending_ = false;
    return rowsSelected_;
}

void RangeModule::ResetRowsSelected() {
    rowsSelected_ = std::make_shared<Dictionary>();
    sortPending_ = false;
}

// A deleted row leaves the ticked rows, and every later ticked row moves up by one, so that
// the set keeps naming the rows the user ticked.
void RangeModule::ForgetDeletedRow(int iRow) {
    // With rows 2, 4 and 6 ticked, deleting row 4 leaves 2 and 5. A negative index means there was
    // no active row, so nothing moves.
    if (!rowsSelected_ || iRow < 0) return;
    auto shifted = std::make_shared<Dictionary>();
    for (int i = 0; i < rowsSelected_->Count(); ++i) {
        const int row = rowsSelected_->KeyAt(i).ToInt32();
        if (row == iRow) continue;
        const Variant key(static_cast<std::int16_t>(row > iRow ? row - 1 : row));
        shifted->Add(key, key);
    }
    rowsSelected_ = shifted;
    // Shifting keeps the entries in their order, so a sorted set stays sorted and an unsorted one
    // still needs its sort.
    sortPending_ = sortPending_ && rowsSelected_->Count() > 1;
}

// An empty grid gets an empty caption instead of a count of zero.
std::string RangeModule::DisplayRecordsIncluded() {
    if (ag == nullptr) return {};
    const std::string text =
        RowsCount() > 0 ? Globals::FormatStringEscaped(ResApp(RangeTexts::kRecordsIncluded),
                                                       recordsIncluded_, Description())
                        : std::string();
    return SetRecordsIncluded(text);
}

// Returns the caption that stood before the call, not the new one. An unchanged text is not set
// again, which also spares the DoEvents call.
std::string RangeModule::SetRecordsIncluded(const std::string& sCaption) {
    if (lblRecordsIncluded == nullptr) return {};
    const std::string kept = lblRecordsIncluded->Caption();
    if (!EqualsNoCase(sCaption, kept)) {
        lblRecordsIncluded->SetCaption(sCaption);
        DoEvents();
    }
    return kept;
}

int RangeModule::RowsCount() const { return ag != nullptr ? ag->RowCount() : 0; }

void RangeModule::SetRowsCount(int count) {
    if (ag != nullptr) ag->SetRowCount(count);
}

int RangeModule::ActiveRow() const { return ag != nullptr ? ag->ActiveRow() : -1; }

// Asking for the row that is already active ends early, so DoEvents runs only after a real move.
void RangeModule::SetActiveRow(int iRow) {
    if (ag == nullptr || iRow > LastRow() || ag->ActiveRow() == iRow) return;
    ag->SetActiveRow(iRow);
    DoEvents();
}

void RangeModule::SetActiveCell(int iCol, int iRow, bool bEditable) {
    if (ag == nullptr || iRow > LastRow()) return;
    // A request to edit goes through even on the active cell, because the cell may not be open for
    // editing yet.
    if (ag->ActiveColumn() == iCol && ag->ActiveRow() == iRow && !bEditable) return;
    ag->MoveToCell(iCol, iRow, bEditable);
    DoEvents();
}

// Returns -1 for a cell that is not a plain number; 1,234 fails because of the comma. Nine digits
// at most keep std::stoi within a 32-bit int, where a longer number could make it throw.
std::int32_t RangeModule::RowNumber(int iRow) const {
    const std::string text(platform::os::TrimBlanks(GetCellData(kColumnRow, iRow)));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9)
        return -1;
    return std::stoi(text);
}

// A failing title request is caught and gives an empty title.
std::string RangeModule::ColumnTitle(int iCol) const {
    std::string title;
    if (ag != nullptr) platform::GuardedStep("RangeModule", [&] { title = ag->ColumnTitle(iCol); });
    return title;
}

void RangeModule::SetColumnTitle(int iCol, const std::string& sTitle) {
    // SetupGrid defines the columns from Description, so a title set only in the grid would be
    // lost at the next setup.
    if (auto column = DisplayField(iCol)) column->Description = sTitle;
    if (ag != nullptr) ag->SetColumnTitle(iCol, sTitle);
}

void RangeModule::ShowColumn(int iCol, bool bShow) {
    if (ag != nullptr) ag->ShowColumn(iCol, bShow);
}

void RangeModule::SetCustomButton(int iCol, std::int32_t iType,
                                  const platform::ui::PicturePtr& uPic) {
    if (ag != nullptr)
        platform::GuardedStep("RangeModule", [&] { ag->SetCustomCellButton(iCol, iType, uPic); });
}

void RangeModule::LockCurrentCell(bool bLocked) {
    RequireGrid();
    ag->LockCurrentCell(bLocked);
}

bool RangeModule::GetCurrentCellLocked() const {
    RequireGrid();
    return ag->CurrentCellLocked();
}

// Moving to the cell that is already active, with editing off, ends the edit without shifting the
// cursor.
void RangeModule::CancelEditMode() {
    if (ag == nullptr) return;
    if (ag->ActiveRow() >= 0) ag->MoveToCell(ag->ActiveColumn(), ag->ActiveRow(), false);
    ag->LockCurrentCell(false);
}

int RangeModule::DeleteCurrentRow() {
    RequireGrid();
    LockCurrentCell(false);
    const int row = ag->ActiveRow();
    // The tick must be read before the deletion; afterwards the same index names the following
    // row.
    const bool wasIncluded = row >= 0 && Included(row);
    const int result = ag->DeleteActiveRow();
    ForgetDeletedRow(row);
    return FinishRowDeletion(wasIncluded, result);
}

int RangeModule::DeleteRow(int iRow) {
    RequireGrid();
    LockCurrentCell(false);
    // Read before the deletion for the same reason as in DeleteCurrentRow.
    const bool wasIncluded = Included(iRow);
    const int result = ag->DeleteRow(iRow);
    ForgetDeletedRow(iRow);
    return FinishRowDeletion(wasIncluded, result);
}

// Last step of both deletions: takes a ticked row out of the count and disables the grid once its
// last row is gone.
int RangeModule::FinishRowDeletion(bool wasIncluded, int result) {
    if (wasIncluded) RecordsIncluded(recordsIncluded_ - 1);
    SetControlEnabled(*ag, RowsCount() > 0);
    return static_cast<std::int16_t>(result);
}

// Puts the lowest value into each segment of the key in the current order, which places the
// record's key at the start of that order. The values are written without verification, since a
// minimum need not be a valid entry for the field.
void RangeModule::PutMinKey() {
    if (ds == nullptr) return;
    const auto& key = ds->Keys().at(static_cast<size_t>(ds->Order()));
    for (const auto& segment : key.segments) {
        auto& field = ds->Field(segment);
        field.PutWithoutVerification(field.Def().Minimum());
    }
}

}  // namespace qz
