/*
 * Fills and maintains the grid that lists a range's records, and keeps the count of included rows,
 * its label and the set of ticked rows in step with the Include cells. SetupGrid lays out the
 * columns from the field set; InsertRow then adds a row, putting each column's field value through
 * FormatCell, which updates the field, formats the text and raises an event. Ticking goes through
 * ToggleYN or SetIncluded, which change the cell, the count and the ticked set together. Deletion
 * reads the Include cell first, then renumbers the ticked rows. Many methods do nothing without a
 * grid, while inserting and deleting throw.
 */
#include "range/RangeResultsGrid.h"

#include <algorithm>
#include <vector>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/Locale.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/SessionGridLayoutStore.h"
#include "range/RangeContext.h"
#include "range/RangeFieldSet.h"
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

// The empty value a field of the given type takes. A type not listed here gets its current value
// back, so the field stays as it was.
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

RangeResultsGrid::RangeResultsGrid(RangeContext& context, RangeFieldSet& fields)
    : cx_(context), setup_(context.setup), fields_(fields) {
    ResetRowsSelected();
}

RangeResultsGrid::~RangeResultsGrid() = default;

// Only the two memories are cleared: the rows, their Include cells and the label stay until
// ClearGrid or a later count rewrites them.
void RangeResultsGrid::Reset() {
    recordsIncluded_ = 0;
    ResetRowsSelected();
}

void RangeResultsGrid::RequireGrid() const {
    if (setup_.ag == nullptr)
        throw PlatformError(platform::errors::kObjectMissing, "RangeModule",
                            "The range engine has no grid.");
}

void RangeResultsGrid::SetupGrid() {
    if (setup_.ag == nullptr) return;
    // Each step is guarded on its own, so one that fails does not keep the later columns from
    // being set up.
    const auto step = [](auto&& work) { platform::GuardedStep("RangeModule.SetupGrid", work); };
    step([&] { setup_.ag->Reset(0); });
    // Display fields are numbered from 1, so with 8 of them the grid gets 9 columns, 0 to 8, and
    // column 0 is hidden below.
    step([&] { setup_.ag->SetColumnCount(fields_.DisplayFields() + 1); });
    step([&] { setup_.ag->DefineColumn(1, {}, -1, {}, 0, 0, false, false); });
    step([&] { setup_.ag->ShowColumn(0, false); });
    step([&] {
        fields_.DisplayField(kColumnInclude)->Description = cx_.ResApp(RangeTexts::kIncludeTitle);
    });
    for (int i = 1; i <= fields_.DisplayFields(); ++i) {
        step([&] {
            const auto& column = *fields_.DisplayField(i);
            setup_.ag->DefineColumn(i, column.Name, -1, column.Description, column.Alignment,
                                    column.width, column.editable, false);
            setup_.ag->ShowColumn(i, column.Visible);
        });
    }
    // Hidden after the loop, which would otherwise leave it as the field's Visible says. The cells
    // still hold the row numbers that RowNumber reads.
    step([&] { setup_.ag->ShowColumn(kColumnRow, false); });
    step([&] { SetColumnTitle(kColumnInclude, cx_.ResApp(RangeTexts::kIncludeTitle)); });
    step([&] { SetColumnTitle(kColumnRow, cx_.ResApp(RangeTexts::kRowColumn)); });
    // Comes before the layout store is bound, so that an order that does not fit this grid is
    // cleared by then.
    step([&] { DiscardUnfitColumnOrder(); });
    step([&] {
        auto* session = cx_.connection != nullptr && cx_.connection->Session()
                            ? cx_.connection->Session()->Platform()
                            : nullptr;
        if (session != nullptr)
            setup_.ag->BindSession(
                std::make_shared<platform::ui::SessionGridLayoutStore>(*session));
    });
}

// A saved column order must number every column of the grid once.
void RangeResultsGrid::DiscardUnfitColumnOrder() {
    platform::Bytes saved;
    if (cx_.services.settings == nullptr ||
        !cx_.services.settings->GetPropertyArray(setup_.ag->Name() + "_O", saved))
        return;
    const auto order = Globals::BytesToLongs(saved).ToArray();
    const int count = order ? static_cast<int>(order->items.size()) : 0;
    // One zero is a real column number; a second one marks where the used entries end. For a grid
    // of 3 columns, 2 0 1 0 0 has its second zero at index 3 and is kept, while 1 0 0 has it at
    // index 2 and the saved properties are cleared. With fewer than two zeros the whole length
    // counts.
    int zeros = 0;
    int position = count;
    for (int i = 0; i < count; ++i) {
        if (order->items[static_cast<size_t>(i)].ToInt32() == 0 && ++zeros == 2) {
            position = i;
            break;
        }
    }
    if (position < setup_.ag->ColumnCount())
        cx_.services.settings->ClearGridProperties(setup_.ag->Name());
}

void RangeResultsGrid::ClearGrid() {
    if (setup_.ag == nullptr || suppressClear_) return;
    // The rows go first: with none left, RecordsIncluded(0) blanks the label instead of showing a
    // count of zero.
    setup_.ag->SetRowCount(0);
    RecordsIncluded(0);
    ResetRowsSelected();
    cx_.SetControlEnabled(*setup_.ag, false);
}

// Adds a row at the end from the values the display fields hold, and returns its zero-based index.
// Throws without a grid or once kMaxRows rows are there.
int RangeResultsGrid::InsertRow() {
    RequireGrid();
    if (RowsCount() >= kMaxRows) {
        throw PlatformError(platform::errors::kOverflow, "RangeModule",
                            Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kRowLimit),
                                                         RowsCount(), cx_.Description()));
    }
    setup_.ag->SetRowCount(RowsCount() + 1);
    const int row = LastRow();
    SetRowCells(row);
    // SetRowCells puts false into the Include field, so this counts a row only if its cell reads
    // yes once the cells have been formatted, which an OnFormatCell handler can bring about.
    if (Included(row)) {
        RecordsIncluded(recordsIncluded_ + 1);
        TrackIncludedRow(kColumnInclude, row, true);
    }
    insertedRow_ = row;
    return row;
}

void RangeResultsGrid::SetRowCells(int iRow) {
    // The row number counts from 1; at the limit of 32767 rows the last index is 32766 and the
    // number 32767 still fits 16 bits. Both fields are set before the loop, which copies field
    // values into the cells.
    fields_.DisplayField(kColumnRow)
        ->dsField.SetValue(Variant(static_cast<std::int16_t>(iRow + 1)));
    fields_.DisplayField(kColumnInclude)->dsField.SetValue(Variant(false));
    for (int i = 1; i <= fields_.DisplayFields(); ++i) {
        const auto& column = fields_.Column(i);
        const Variant& current = column.dsField.HeldValue();
        FormatCell(i, iRow, column, current, current);
    }
}

void RangeResultsGrid::FormatCellData(int iCol, int iRow, const Variant& value) {
    const auto& column = *fields_.DisplayField(iCol);
    FormatCell(iCol, iRow, column, value, column.dsField.Value());
}

// The column's field takes the value (a blank of its type for an empty one) and the cell shows
// it; `current` is the field's value before (it may be the field's own value, which the put
// then changes).
void RangeResultsGrid::FormatCell(int iCol, int iRow, const qz::DisplayField& column,
                                  const Variant& value, const Variant& current) {
    const FieldRef& field = column.dsField;
    const Variant blank = value.IsEmpty() ? BlankOf(field.Type(), current) : Variant();
    const Variant& put = value.IsEmpty() ? blank : value;
    // A row's own value (SetRowCells passes it as both) is unchanged without comparing.
    const bool unchanged = !field.IsFree() && (&put == &current || current == put);
    // After a put the text comes from the field itself; without one, current is still the field's
    // value and is used directly.
    if (!unchanged) field.SetValue(put);
    SetCellData(iCol, iRow, CellText(iCol, column, unchanged ? current : field.HeldValue()));
    // Row and column are narrowed for the event; kMaxRows keeps an inserted row's index within 16
    // bits. The event comes after the cell is written, so a handler can read the new text.
    auto col = static_cast<std::int16_t>(iCol);
    auto row = static_cast<std::int16_t>(iRow);
    if (cx_.events.OnFormatCell) cx_.events.OnFormatCell(col, row);
}

// A cell as the user reads it: amounts with the column's decimals, the salespersons of the
// current record, list fields as their entry texts, everything else as the field shows it.
// The text is made in one buffer reused for every cell, valid until the next cell's.
const std::string& RangeResultsGrid::CellText(int iCol, const qz::DisplayField& column,
                                              const Variant& value) {
    const auto& def = column.dsField.Def();
    // A salespeople column shows the codes from the current record, not the value passed in; a
    // decimal field of that name is still formatted as an amount.
    if (def.type != FieldType::Decimal &&
        EqualsNoCase(column.Name, RangeFieldSet::kSalespeopleField))
        return cellText_ = SalespeopleText();
    if (def.presentation == platform::store::kPresentList)
        return cellText_ = RangeValues::ListText(def, value);
    // Both settings are made on each call because formatters are kept by column number, and a
    // column may show a field of another type after the fields change.
    auto& formatter = ColumnFormatter(iCol);
    formatter.SetDecimals(def.type == FieldType::Decimal ? column.NumberDecimalsAfter : -1);
    formatter.SetOption(platform::erp::FieldFormatter::kPlainNumber,
                        def.type == FieldType::Int16 || def.type == FieldType::Int32);
    formatter.FormatInto(def, value, cellText_);
    if (column.Unpadded) cellText_.resize(platform::TrimRight(cellText_, platform::kSpaces).size());
    return cellText_;
}

// Grows the list up to the asked column and makes its formatter on first use; asking for column 5
// first leaves slots 0 to 4 empty until they are needed.
platform::erp::FieldFormatter& RangeResultsGrid::ColumnFormatter(int iCol) {
    const auto slot = static_cast<size_t>(iCol);
    if (formatters_.size() <= slot) formatters_.resize(slot + 1);
    if (!formatters_[slot]) {
        formatters_[slot] =
            std::make_unique<platform::erp::FieldFormatter>(platform::erp::Locale::Default());
    }
    return *formatters_[slot];
}

std::string RangeResultsGrid::GetCellData(int iCol, int iRow) const {
    return setup_.ag != nullptr ? setup_.ag->CellText(iCol, iRow) : std::string();
}

void RangeResultsGrid::SetCellData(int iCol, int iRow, std::string_view sData) {
    if (setup_.ag != nullptr) setup_.ag->SetCellText(iCol, iRow, sData);
}

// The cell holds a displayed word, so the yes state is read by comparing it, ignoring case, with
// the resource text that ToggleYN and SetIncluded write.
bool RangeResultsGrid::IsYes(const std::string& text) const {
    return EqualsNoCase(text, cx_.ResApp(RangeTexts::kYes));
}

bool RangeResultsGrid::Included(int iRow) const { return IsYes(GetCellData(kColumnInclude, iRow)); }

// Any text other than yes, a blank included, turns to yes. The count and the ticked set follow
// only for the Include column; another column just changes its text.
void RangeResultsGrid::ToggleYN(int iCol, int iRow) {
    if (setup_.ag == nullptr) return;
    const bool wasYes = IsYes(GetCellData(iCol, iRow));
    SetCellData(iCol, iRow, cx_.ResApp(wasYes ? RangeTexts::kNo : RangeTexts::kYes));
    if (iCol != kColumnInclude) return;
    RecordsIncluded(recordsIncluded_ + (wasYes ? -1 : 1));
    TrackIncludedRow(iCol, iRow, !wasYes);
}

// Only a change from no to yes or back moves the count; a repeated call leaves it alone, and a
// cell with any other text stays as it is.
void RangeResultsGrid::SetIncluded(int iCol, int iRow, bool bInclude) {
    if (setup_.ag == nullptr) return;
    const std::string cell = GetCellData(iCol, iRow);
    int change = 0;
    if (bInclude && EqualsNoCase(cell, cx_.ResApp(RangeTexts::kNo))) {
        SetCellData(iCol, iRow, cx_.ResApp(RangeTexts::kYes));
        change = 1;
    } else if (!bInclude && IsYes(cell)) {
        SetCellData(iCol, iRow, cx_.ResApp(RangeTexts::kNo));
        change = -1;
    }
    if (iCol != kColumnInclude) return;
    if (change != 0) RecordsIncluded(recordsIncluded_ + change);
    // Runs even when the cell did not change, which is how SetIncludedAll refills the set it has
    // just emptied with rows that already read yes.
    TrackIncludedRow(iCol, iRow, bInclude);
}

void RangeResultsGrid::SetIncludedAll(int iCol, bool bInclude) {
    platform::ui::Label* label = setup_.lblRecordsIncluded;
    if (iCol == kColumnInclude) {
        // With the label taken away, SetRecordsIncluded returns at once, so the loop neither
        // rewrites the caption nor runs DoEvents for each row. The label is put back afterwards
        // and refreshed once.
        setup_.lblRecordsIncluded = nullptr;
        ResetRowsSelected();
    }
    for (int row = 0; row <= LastRow(); ++row) SetIncluded(iCol, row, bInclude);
    if (iCol != kColumnInclude) return;
    recordsIncluded_ = bInclude ? RowsCount() : 0;
    setup_.lblRecordsIncluded = label;
    DisplayRecordsIncluded();
}

// Keeps row indexes as keys, each once however often the row is ticked. It does not sort at each
// tick but marks a set of two or more, which RowsSelected puts in order when it is asked for.
void RangeResultsGrid::TrackIncludedRow(int iCol, int iRow, bool bInclude) {
    if (iCol != kColumnInclude) return;
    if (!rowsSelected_) ResetRowsSelected();
    if (!bInclude && rowsSelected_->Count() == 0) return;
    const Variant key(static_cast<std::int16_t>(iRow));
    if (bInclude && !rowsSelected_->Exists(key)) rowsSelected_->Add(key, key);
    if (!bInclude && rowsSelected_->Exists(key)) rowsSelected_->Remove(key);
    sortPending_ = rowsSelected_->Count() > 1;
}

// Hands out the ticked row indexes in ascending order: rows ticked as 7, 2, 5 come back as 2, 5,
// 7. Sorting builds a new dictionary, so a pointer copied earlier keeps the old one.
const DictionaryPtr& RangeResultsGrid::RowsSelected() {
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

void RangeResultsGrid::ResetRowsSelected() {
    rowsSelected_ = std::make_shared<Dictionary>();
    sortPending_ = false;
}

// A deleted row leaves the ticked rows, and every later ticked row moves up by one, so that
// the set keeps naming the rows the user ticked.
void RangeResultsGrid::ForgetDeletedRow(int iRow) {
    if (!rowsSelected_ || iRow < 0) return;
    auto shifted = std::make_shared<Dictionary>();
    for (int i = 0; i < rowsSelected_->Count(); ++i) {
        const int row = rowsSelected_->KeyAt(i).ToInt32();
        if (row == iRow) continue;
        // With rows 2, 5 and 7 ticked and row 5 deleted, 2 stays, 5 is left out and 7 becomes 6.
        const Variant key(static_cast<std::int16_t>(row > iRow ? row - 1 : row));
        shifted->Add(key, key);
    }
    rowsSelected_ = shifted;
    sortPending_ = sortPending_ && rowsSelected_->Count() > 1;
}

std::string RangeResultsGrid::DisplayRecordsIncluded() {
    if (setup_.ag == nullptr) return {};
    const std::string text =
        RowsCount() > 0 ? Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kRecordsIncluded),
                                                       recordsIncluded_, cx_.Description())
                        : std::string();
    return SetRecordsIncluded(text);
}

// Gives back the replaced caption, so that a caller can restore it. A caption that is equal apart
// from case is not written again and skips DoEvents; without a label the result is empty.
std::string RangeResultsGrid::SetRecordsIncluded(const std::string& sCaption) {
    if (setup_.lblRecordsIncluded == nullptr) return {};
    const std::string kept = setup_.lblRecordsIncluded->Caption();
    if (!EqualsNoCase(sCaption, kept)) {
        setup_.lblRecordsIncluded->SetCaption(sCaption);
        cx_.DoEvents();
    }
    return kept;
}

int RangeResultsGrid::RowsCount() const { return setup_.ag != nullptr ? setup_.ag->RowCount() : 0; }

void RangeResultsGrid::SetRowsCount(int count) {
    if (setup_.ag != nullptr) setup_.ag->SetRowCount(count);
}

int RangeResultsGrid::ActiveRow() const {
    return setup_.ag != nullptr ? setup_.ag->ActiveRow() : -1;
}

void RangeResultsGrid::SetActiveRow(int iRow) {
    if (setup_.ag == nullptr || iRow > LastRow() || setup_.ag->ActiveRow() == iRow) return;
    setup_.ag->SetActiveRow(iRow);
    cx_.DoEvents();
}

void RangeResultsGrid::SetActiveCell(int iCol, int iRow, bool bEditable) {
    if (setup_.ag == nullptr || iRow > LastRow()) return;
    // A request to edit goes through even on the active cell, since MoveToCell carries the edit
    // flag.
    if (setup_.ag->ActiveColumn() == iCol && setup_.ag->ActiveRow() == iRow && !bEditable) return;
    setup_.ag->MoveToCell(iCol, iRow, bEditable);
    cx_.DoEvents();
}

// Gives -1 for text that is not a plain number. At most nine digits are accepted, since 999999999
// fits an int while ten digits may not, and std::stoi would throw.
std::int32_t RangeResultsGrid::RowNumber(int iRow) const {
    const std::string text(platform::os::TrimBlanks(GetCellData(kColumnRow, iRow)));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9)
        return -1;
    return std::stoi(text);
}

std::string RangeResultsGrid::ColumnTitle(int iCol) const {
    std::string title;
    if (setup_.ag != nullptr)
        platform::GuardedStep("RangeModule", [&] { title = setup_.ag->ColumnTitle(iCol); });
    return title;
}

// The title is kept in the field as well, so a later SetupGrid defines the column with it.
void RangeResultsGrid::SetColumnTitle(int iCol, const std::string& sTitle) {
    if (auto column = fields_.DisplayField(iCol)) column->Description = sTitle;
    if (setup_.ag != nullptr) setup_.ag->SetColumnTitle(iCol, sTitle);
}

void RangeResultsGrid::ShowColumn(int iCol, bool bShow) {
    if (setup_.ag != nullptr) setup_.ag->ShowColumn(iCol, bShow);
}

void RangeResultsGrid::SetCustomButton(int iCol, std::int32_t iType,
                                       const platform::ui::PicturePtr& uPic) {
    if (setup_.ag != nullptr)
        platform::GuardedStep("RangeModule",
                              [&] { setup_.ag->SetCustomCellButton(iCol, iType, uPic); });
}

void RangeResultsGrid::LockCurrentCell(bool bLocked) {
    RequireGrid();
    setup_.ag->LockCurrentCell(bLocked);
}

bool RangeResultsGrid::GetCurrentCellLocked() const {
    RequireGrid();
    return setup_.ag->CurrentCellLocked();
}

// Moves to the cell that is already active with editing off, then lifts the lock, which happens
// even when no row is active.
void RangeResultsGrid::CancelEditMode() {
    if (setup_.ag == nullptr) return;
    if (setup_.ag->ActiveRow() >= 0)
        setup_.ag->MoveToCell(setup_.ag->ActiveColumn(), setup_.ag->ActiveRow(), false);
    setup_.ag->LockCurrentCell(false);
}

int RangeResultsGrid::DeleteCurrentRow() {
    RequireGrid();
    LockCurrentCell(false);
    // Row and Include state are read before the deletion, because afterwards the index names
    // another row or none.
    const int row = setup_.ag->ActiveRow();
    const bool wasIncluded = row >= 0 && Included(row);
    const int result = setup_.ag->DeleteActiveRow();
    ForgetDeletedRow(row);
    return FinishRowDeletion(wasIncluded, result);
}

int RangeResultsGrid::DeleteRow(int iRow) {
    RequireGrid();
    LockCurrentCell(false);
    const bool wasIncluded = Included(iRow);
    const int result = setup_.ag->DeleteRow(iRow);
    ForgetDeletedRow(iRow);
    return FinishRowDeletion(wasIncluded, result);
}

// Last step of both deletions: lowers the count if the row was included, and disables the grid
// once no rows are left.
int RangeResultsGrid::FinishRowDeletion(bool wasIncluded, int result) {
    if (wasIncluded) RecordsIncluded(recordsIncluded_ - 1);
    cx_.SetControlEnabled(*setup_.ag, RowsCount() > 0);
    return static_cast<std::int16_t>(result);
}

void RangeResultsGrid::RecordsIncluded(std::int32_t count) {
    recordsIncluded_ = count;
    DisplayRecordsIncluded();
}

// Joins the non-blank codes: fields holding A1, blanks and B2 give "A1, B2". No prefix gives an
// empty text; if a read fails, the codes gathered so far are returned and the session errors are
// cleared.
std::string RangeResultsGrid::SalespeopleText() const {
    const std::string prefix = cx_.SalespersonFieldPrefix();
    if (prefix.empty()) return {};
    std::string text;
    const bool read = platform::GuardedStep("RangeModule", [&] {
        const auto& positions = SalespersonPositions(prefix);
        for (int i = 1; i <= 5; ++i) {
            const auto& field = positions.empty()
                                    ? setup_.ds->Field(prefix + std::to_string(i))
                                    : setup_.ds->Field(positions[static_cast<size_t>(i - 1)]);
            const std::string code(platform::os::TrimBlanks(field.Value().ToText()));
            if (code.empty()) continue;
            if (!text.empty()) text += ", ";
            text += code;
        }
    });
    if (!read) cx_.ClearSessionErrors();
    return text;
}

// The positions of the range view's five salesperson fields, looked up once per view; empty
// when the view lacks one of them.
const std::vector<int>& RangeResultsGrid::SalespersonPositions(const std::string& prefix) const {
    const auto& view = setup_.ds->View().Def();
    // Address and view id must both match, as a new definition could be given the address of an
    // old one.
    if (salespersonView_ == &view && salespersonViewId_ == view.viewId) {
        return salespersonPositions_;
    }
    salespersonPositions_.clear();
    for (int i = 1; i <= 5; ++i) {
        const int position = view.PositionOf(prefix + std::to_string(i));
        if (position < 0) {
            // SalespeopleText indexes a non-empty list for all five fields, so a partial list must
            // not be left behind.
            salespersonPositions_.clear();
            break;
        }
        salespersonPositions_.push_back(position);
    }
    // Remembered even when the list is empty, so a view without the fields is not searched again
    // for each row.
    salespersonView_ = &view;
    salespersonViewId_ = view.viewId;
    return salespersonPositions_;
}

}  // namespace qz
