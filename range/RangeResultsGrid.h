/*
 * Declares the class that ties a grid control to the record fields and remembers which rows are
 * included. It holds references to the context, its setup and the field set, so these must outlive
 * it. The count of included rows and the set of ticked rows are separate members kept in step by
 * the methods, so Include cells are to be changed through ToggleYN or SetIncluded; SetCellData
 * writes only the text. Rows are numbered from 0, display columns from 1.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/Picture.h"
#include "support/Dictionary.h"

namespace platform::erp {
class FieldFormatter;
}
namespace platform::store {
struct ViewDef;
}

namespace qz {

class RangeContext;
class RangeFieldSet;
struct DisplayField;
struct RangeModuleSetup;

// The results grid: its columns, one row per record with the Include column, the count of
// included rows and its label, the rows the user ticked, the cursor and row deletion.
class RangeResultsGrid {
  public:
    static constexpr int kColumnRow = 1;
    static constexpr int kColumnInclude = 2;
    // Row indexes are kept as 16-bit numbers in the ticked set and passed so to the cell event;
    // this limit keeps them in range.
    static constexpr int kMaxRows = 32767;

    RangeResultsGrid(RangeContext& context, RangeFieldSet& fields);
    // Defined in the source file, where FieldFormatter is complete; the vector of unique_ptr
    // cannot be destroyed with the forward declaration alone.
    ~RangeResultsGrid();
    RangeResultsGrid(const RangeResultsGrid&) = delete;
    RangeResultsGrid& operator=(const RangeResultsGrid&) = delete;

    // Forgets the count and the ticked rows.
    void Reset();

    void SetupGrid();
    void ClearGrid();
    int InsertRow();
    void SetRowCells(int iRow);
    void FormatCellData(int iCol, int iRow, const platform::Variant& value);
    std::string GetCellData(int iCol, int iRow) const;
    void SetCellData(int iCol, int iRow, std::string_view sData);
    bool Included(int iRow) const;
    void ToggleYN(int iCol, int iRow);
    void SetIncluded(int iCol, int iRow, bool bInclude);
    void SetIncludedAll(int iCol, bool bInclude);
    // The reference follows the member, which is replaced by sorting, a deletion or a reset; a
    // copied pointer keeps the older set.
    const DictionaryPtr& RowsSelected();
    std::int32_t RecordsIncluded() const { return recordsIncluded_; }
    // Also refreshes the label, unlike Reset, which only zeroes the member.
    void RecordsIncluded(std::int32_t count);
    std::string DisplayRecordsIncluded();
    std::string SetRecordsIncluded(const std::string& sCaption);
    int RowsCount() const;
    void SetRowsCount(int count);
    // Gives -1 for an empty grid or none, so a loop from row 0 to LastRow does not run.
    int LastRow() const { return RowsCount() - 1; }
    int ActiveRow() const;
    void SetActiveRow(int iRow);
    void SetActiveCell(int iCol, int iRow, bool bEditable);
    std::int32_t RowNumber(int iRow) const;
    std::string ColumnTitle(int iCol) const;
    void SetColumnTitle(int iCol, const std::string& sTitle);
    void ShowColumn(int iCol, bool bShow);
    void SetCustomButton(int iCol, std::int32_t iType, const platform::ui::PicturePtr& uPic);
    void LockCurrentCell(bool bLocked);
    bool GetCurrentCellLocked() const;
    int DeleteCurrentRow();
    int DeleteRow(int iRow);
    void CancelEditMode();
    // The salesperson codes of the current record, comma separated.
    std::string SalespeopleText() const;

    int InsertedRow() const { return insertedRow_; }
    void SetInsertedRow(int row) { insertedRow_ = row; }
    bool SuppressClear() const { return suppressClear_; }
    void SetSuppressClear(bool value) { suppressClear_ = value; }
    const platform::Variant& LastCellValue() const { return lastCellValue_; }
    void SetLastCellValue(const platform::Variant& value) { lastCellValue_ = value; }

  private:
    void TrackIncludedRow(int iCol, int iRow, bool bInclude);
    void ResetRowsSelected();
    void ForgetDeletedRow(int iRow);
    int FinishRowDeletion(bool wasIncluded, int result);
    bool IsYes(const std::string& text) const;
    void DiscardUnfitColumnOrder();
    void RequireGrid() const;
    void FormatCell(int iCol, int iRow, const qz::DisplayField& column,
                    const platform::Variant& value, const platform::Variant& current);
    const std::string& CellText(int iCol, const qz::DisplayField& column,
                                const platform::Variant& value);
    platform::erp::FieldFormatter& ColumnFormatter(int iCol);
    const std::vector<int>& SalespersonPositions(const std::string& prefix) const;

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFieldSet& fields_;
    std::int32_t recordsIncluded_ = 0;
    DictionaryPtr rowsSelected_;
    // Set while two or more ticked rows may be out of order, and cleared once RowsSelected has
    // sorted them.
    bool sortPending_ = false;
    bool suppressClear_ = false;
    int insertedRow_ = -1;
    platform::Variant lastCellValue_;
    // One formatter per column, made when the column first shows a value.
    std::vector<std::unique_ptr<platform::erp::FieldFormatter>> formatters_;
    std::string cellText_;  // the text of the cell being formatted
    // Mutable because the const SalespeopleText fills these three as a cache; the pointer is only
    // compared, never followed.
    mutable const platform::store::ViewDef* salespersonView_ = nullptr;
    mutable std::string salespersonViewId_;
    mutable std::vector<int> salespersonPositions_;
};

}  // namespace qz
