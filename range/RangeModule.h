#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/Picture.h"
#include "range/DisplayField.h"
#include "range/RangeField.h"
#include "range/RangeServices.h"
#include "support/Dictionary.h"

namespace platform::erp {
class DatabaseLink;
class FreeField;
}  // namespace platform::erp
namespace platform::sdk {
class ACCPACControls;
}
namespace platform::store {
struct ViewDef;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
class AccpacGrid;
class ComboBox;
class Control;
class Label;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;

// The selection engine of a range-based screen: up to seven Select-By rows (a combo with a From
// and a To field edit control each) over the fields of one view, the browse filter they make
// with the user's additional criteria, the results grid with its Include column and the rows
// the user ticked, the user's saved choices and the range part of the run log.
//
// Calling order: Initialize; set ds, dsOpt, dsCSOPTFD, dsApplOpt, OptionalFieldLocation, ag,
// cbo, afeFrom, afeTo, lblRecordsIncluded, cmdCriteria, StaticFilter, bUserDefinedRangeFields
// and Selections; CreateRangeFields; CreateDisplayField per screen column; SetComboBoxes;
// SetupGrid; GetDefaults. The screen forwards its combo clicks and focus to cboClick and
// cboGotFocus. Controls lent to the engine must outlive it. Runs on the UI thread only.
class RangeModule {
  public:
    using ComboArray = std::vector<platform::ui::ComboBox*>;
    using EditArray = std::vector<platform::ui::AccpacFieldEditControl*>;

    static constexpr int kColumnRow = 1;
    static constexpr int kColumnInclude = 2;
    static constexpr int kMaxRows = 32767;

    explicit RangeModule(RangeServices services = {});
    ~RangeModule();
    RangeModule(const RangeModule&) = delete;
    RangeModule& operator=(const RangeModule&) = delete;

    // Configuration the screen sets after Initialize.
    platform::ui::AccpacDataSource* ds = nullptr;
    platform::ui::AccpacDataSource* dsOpt = nullptr;
    platform::ui::AccpacDataSource* dsCSOPTFD = nullptr;
    platform::ui::AccpacDataSource* dsApplOpt = nullptr;
    std::int16_t OptionalFieldLocation = 0;
    ComboArray cbo;
    EditArray afeFrom;
    EditArray afeTo;
    platform::ui::AccpacGrid* ag = nullptr;
    platform::ui::Label* lblRecordsIncluded = nullptr;
    platform::ui::Control* cmdCriteria = nullptr;
    std::string StaticFilter;
    bool bUserDefinedRangeFields = false;
    std::string AppID;
    std::string AppName;

    // Events raised to the screen.
    std::function<void(RangeModule&, Dictionary& record, bool& bHandled)> OnFieldRange;
    std::function<void(RangeModule&, std::int16_t& index, std::string& sClause, bool& bHandled)>
        OnFieldFilter;
    std::function<void(RangeModule&, std::int16_t& index,
                       platform::ui::AccpacFieldEditControl& afec, bool& bHandled)>
        OnFieldFinder;
    std::function<void(RangeModule&, std::int16_t& iCol, std::int16_t& iRow)> OnFormatCell;

    // ---- Core ----
    void Initialize(AccpacConnection* connection, platform::sdk::ACCPACControls* appControls,
                    const std::string& sLogFilePrefix, const std::string& sLogFileSuffix);
    AccpacConnection* conAccpac() const { return conAccpac_; }
    const std::string& LogFile() const { return logFile_; }
    const RangeServices& Services() const { return services_; }

    int Fields() const { return static_cast<int>(fields_.size()); }
    void SetFields(int count);
    std::shared_ptr<RangeField> field(int index) const;
    void Setfield(int index, std::shared_ptr<RangeField> rangeField);
    int DisplayFields() const { return static_cast<int>(displayFields_.size()); }
    void SetDisplayFields(int count);
    std::shared_ptr<qz::DisplayField> DisplayField(int index) const;
    void SetDisplayField(int index, std::shared_ptr<qz::DisplayField> column);

    int Selections() const { return selections_; }
    void SetSelections(int count);
    std::string PreSelectedName(int row) const;
    void SetPreSelectedName(int row, const std::string& name);
    std::string SelectedName(int row) const;
    void SetSelectedName(int row, const std::string& name);
    void ResetLists();

    // Nothing when there is no such field.
    std::shared_ptr<RangeField> FieldByName(const std::string& name) const;
    std::shared_ptr<RangeField> FieldByDescription(const std::string& description) const;
    // The index of the field registered under the description; 0 when none.
    int FieldIndexByDescription(const std::string& description) const;

    std::shared_ptr<RangeField> CreateRangeField(FieldRef dsField, const std::string& viewId,
                                                 std::int16_t order,
                                                 const std::string& description);
    // aExcluded: names (any case) not to offer.
    void CreateRangeFields(const Dictionary& d, const std::vector<std::string>& aExcluded = {});
    void ReadOptionalFields(const std::string& filter);
    int CreateDisplayField(FieldRef dsField, const std::string& description, int width,
                           int alignment, bool editable, const std::string& name,
                           int numberDecimalsAfter, bool visible);

    std::int32_t RecordsIncluded() const { return recordsIncluded_; }
    void RecordsIncluded(std::int32_t count);
    std::string Description() const;
    void SetDescription(const std::string& description) { description_ = description; }
    static std::string SalespeopleFieldName() { return "SALESPEOPL"; }
    static std::string OrderEntryLineComplete() { return "OELINECOMP"; }
    std::string SalespersonFieldPrefix() const;
    std::string PrimaryKey() const;
    void SetPrimaryKey(const std::string& sKey);

    // ---- Select-By rows ----
    void SetComboBoxes();
    void HideControlArray(const EditArray& controls);
    void cboGotFocus(int index);
    void cboClick(int index);
    void RefreshComboLists(int index);
    void RemoveSelectionFromOthers(int index);
    bool IsFieldUnselected(int fieldIndex) const;
    void SetupFields(int index);
    void SetupRangeControl(platform::ui::AccpacFieldEditControl& afec, RangeField& rangeField,
                           const std::string& text, bool allowall);
    void FieldFinder(int index, platform::ui::AccpacFieldEditControl& afec);
    void SetDateFieldRange(const std::string& sName, int monthsPrior);
    static void SetDate(platform::ui::AccpacFieldEditControl& afe, const std::string& sValue);
    static void SetTime(platform::ui::AccpacFieldEditControl& afe, const std::string& sValue);
    static void SetControlValue(platform::ui::AccpacFieldEditControl& afe,
                                const std::string& value);
    void SetFieldValue(platform::ui::AccpacFieldEditControl& afe, const std::string& keyword);
    void GetFieldValue(platform::ui::AccpacFieldEditControl& afe, const std::string& keyword);
    // The screen's finder preparation for optional fields (button event code 4).
    static void PrepareOptionalFieldFinder(platform::ui::AccpacFieldEditControl& control,
                                           const RangeField* rangeField, int eventCode);

    // ---- Browse filter and additional criteria ----
    // Fails (PlatformError kFilterSyntax, message on the error stack) when the additional
    // criteria are not one whole expression over the range view.
    std::string BrowseFilter(const std::string& sRotoID = {});
    std::string FilterClause(int index);
    bool FilterByOptionalField(const std::string& sOptionalFilter);
    std::string Criteria() const;
    void SetCriteria(const std::string& criteria);
    void EditCriteria();
    bool CriteriaClick();
    void ClearCriteria();
    bool IsViewCriteria() const;
    std::string CriteriaKeyWord() const;
    std::string OptionalCriteriaKeyWord() const;
    // The tooltip the Additional Criteria button shows (the criteria), also set on the button.
    const std::string& CriteriaToolTip() const { return criteriaToolTip_; }
    bool RangesValid();
    std::string SalespeopleText() const;

    // ---- Saved choices and the Select-By list ----
    std::string SettingKeyWord(const std::string& setting) const;
    std::string PropertyKeyWord(const std::string& setting, int index) const;
    static int CBOIndex(const platform::ui::ComboBox& combo, const std::string& sValue);
    void GetDefaults();
    void SaveDefaults();
    void ClearDefaults();
    void ResetDefaults();
    const DictionaryPtr& RangeList();
    void BuildRangeList();
    int SaveDefaultRangeList();
    void ClearRangeList();
    void RangeFieldSettingsClick();

    // ---- Results grid ----
    void SetupGrid();
    void ClearGrid();
    int InsertRow();
    void SetRowCells(int iRow);
    void FormatCellData(int iCol, int iRow, const platform::Variant& value);
    std::string GetCellData(int iCol, int iRow) const;
    void SetCellData(int iCol, int iRow, const std::string& sData);
    bool Included(int iRow) const;
    void ToggleYN(int iCol, int iRow);
    void SetIncluded(int iCol, int iRow, bool bInclude);
    void SetIncludedAll(int iCol, bool bInclude);
    // The ticked rows, keys ascending.
    const DictionaryPtr& RowsSelected();
    std::string DisplayRecordsIncluded();
    std::string SetRecordsIncluded(const std::string& sCaption);
    int RowsCount() const;
    void SetRowsCount(int count);
    static int FirstRow() { return 0; }
    int LastRow() const { return RowsCount() - 1; }
    static int ColumnRow() { return kColumnRow; }
    static int ColumnInclude() { return kColumnInclude; }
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
    int InsertedRow() const { return insertedRow_; }
    void SetInsertedRow(int row) { insertedRow_ = row; }
    bool SuppressClear() const { return suppressClear_; }
    void SetSuppressClear(bool value) { suppressClear_ = value; }
    void PutMinKey();
    // Leaves edit mode and unlocks the current cell.
    void CancelEditMode();
    // A value kept by the screen while the user edits a cell.
    const platform::Variant& LastCellValue() const { return lastCellValue_; }
    void SetLastCellValue(const platform::Variant& value) { lastCellValue_ = value; }

    // ---- Run log ----
    void LogAppend(std::int16_t iLogLevel, const std::string& sMessage);
    void LogHeader(std::int16_t iLogLevel);
    void LogRanges(std::int16_t iLogLevel, const std::string& sTitle);
    void LogErrors(std::int16_t iLevel);
    std::string LogFooter(std::int16_t iLogLevel, bool bCanceled);

    // An application text; empty without resources.
    std::string ResApp(long number) const;

  private:
    // Core helpers.
    void IndexRangeField(const std::shared_ptr<RangeField>& rangeField, int index);
    void CreateViewRangeField(const Dictionary& record);
    void CreatePseudoRangeField(const Dictionary& record);
    std::shared_ptr<RangeField> CreateSalespeopleField();
    std::shared_ptr<RangeField> CreateLineCompleteField();
    void CreateOptionalRangeField(const std::string& description);
    std::map<std::string, int> CountOptionalDescriptions(const std::string& filter);
    void CreateStandardColumns();
    platform::erp::DatabaseLink* CompanyLink() const;
    platform::erp::DatabaseLink* RangeViewLink() const;
    void ClearSessionErrors() const;
    void SetControlVisible(platform::ui::Control& control, bool visible);
    void SetControlEnabled(platform::ui::Control& control, bool enabled);
    void ShowErrorBox(const std::string& text) const;
    // The criteria become the tooltip of the Additional Criteria button.
    void ShowCriteriaToolTip();
    void DoEvents() const;

    // Row helpers.
    bool IsNoneEntry(const std::string& text) const;
    std::shared_ptr<RangeField> RowField(int index) const;
    void FillComboList(platform::ui::ComboBox& combo, int index, int changedRow);
    void OfferAllEntry(platform::erp::FreeField& field) const;
    std::int32_t OptionalValueFieldIndex(platform::store::FieldType type, int length,
                                         int precision);

    // Filter helpers.
    std::string SalespeopleClause(int index, const RangeField& rangeField);
    std::string RangeClause(int index, const RangeField& rangeField);
    std::string SingleValueClause(int index, const RangeField& rangeField);
    std::string OptionalValueClause(int index, const RangeField& rangeField);
    std::string CriteriaForFilter(const std::string& criteria);
    const platform::store::ViewDef* RangeViewDef() const;
    bool IsInvertedRange(int index, const RangeField& rangeField) const;
    static std::string FilterNumber(const platform::Variant& value);

    // Saved-choice helpers.
    int SavedNumber(const std::string& keyword);
    int SavedListCount();
    void RestoreRow(int savedRow, int targetRow);

    // Grid helpers.
    void TrackIncludedRow(int iCol, int iRow, bool bInclude);
    void ResetRowsSelected();
    void ForgetDeletedRow(int iRow);
    int FinishRowDeletion(bool wasIncluded, int result);
    bool IsYes(const std::string& text) const;
    void DiscardUnfitColumnOrder();
    void RequireGrid() const;
    std::string CellText(const qz::DisplayField& column) const;

    // Log helpers.
    std::string LogValue(const platform::ui::AccpacFieldEditControl& control) const;
    std::string RangeLine(int index) const;

    RangeServices services_;
    AccpacConnection* conAccpac_ = nullptr;
    platform::sdk::ACCPACControls* mAppControls_ = nullptr;
    std::string logFile_;
    std::vector<std::shared_ptr<RangeField>> fields_;
    std::vector<std::shared_ptr<qz::DisplayField>> displayFields_;
    std::map<std::string, int> nameIndex_;
    std::map<std::string, int> descriptionIndex_;
    int selections_ = 0;
    std::vector<std::string> preSelectedNames_;
    std::vector<std::string> selectedNames_;
    DictionaryPtr rangeList_;
    mutable std::optional<bool> viewCriteria_;
    std::string criteriaToolTip_;
    std::string description_;
    std::int32_t recordsIncluded_ = 0;
    DictionaryPtr rowsSelected_;
    bool sortPending_ = false;
    bool suppressClear_ = false;
    int insertedRow_ = -1;
    std::int32_t errorsReported_ = 0;
    platform::Variant lastCellValue_;
};

}  // namespace qz
