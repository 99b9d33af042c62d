#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/Picture.h"
#include "range/DisplayField.h"
#include "range/RangeContext.h"
#include "range/RangeEvents.h"
#include "range/RangeField.h"
#include "range/RangeFieldSet.h"
#include "range/RangeFilterBuilder.h"
#include "range/RangeModuleSetup.h"
#include "range/RangeResultsGrid.h"
#include "range/RangeRunLog.h"
#include "range/RangeSavedChoices.h"
#include "range/RangeSelectByList.h"
#include "range/RangeSelectByRows.h"
#include "range/RangeServices.h"
#include "support/Dictionary.h"

namespace platform::erp {
class FreeField;
}
namespace platform::sdk {
class ACCPACControls;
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
// A facade over its parts (RangeFieldSet, RangeSelectByList, RangeSelectByRows,
// RangeFilterBuilder, RangeResultsGrid, RangeSavedChoices, RangeRunLog), which share one
// RangeContext and know nothing of the facade. A screen opens it with Initialize and one
// RangeModuleSetup (Setup() reads it back), sets its Events(), then builds it:
// CreateRangeFields, CreateDisplayField per screen column, SetComboBoxes, SetupGrid,
// GetDefaults. The screen forwards its combo clicks and focus to cboClick and cboGotFocus.
// Controls given in the set-up must outlive the engine. Runs on the UI thread only.
class RangeModule {
  public:
    using ComboArray = RangeModuleSetup::ComboArray;
    using EditArray = RangeModuleSetup::EditArray;

    static constexpr int kColumnRow = RangeResultsGrid::kColumnRow;
    static constexpr int kColumnInclude = RangeResultsGrid::kColumnInclude;
    static constexpr int kMaxRows = RangeResultsGrid::kMaxRows;

    explicit RangeModule(RangeServices services = {});
    ~RangeModule();
    RangeModule(const RangeModule&) = delete;
    RangeModule& operator=(const RangeModule&) = delete;

    // The screen's events; set them before the engine is built.
    RangeEvents& Events() { return context_.events; }

    // ---- Core ----
    // Forgets fields, columns, counts and the set-up's controls (ds, dsOpt, dsCSOPTFD, dsApplOpt,
    // cbo, afeFrom, afeTo, lblRecordsIncluded, cmdCriteria, bUserDefinedRangeFields).
    void Initialize(AccpacConnection* connection, platform::sdk::ACCPACControls* appControls,
                    const std::string& sLogFilePrefix, const std::string& sLogFileSuffix);
    // Initialize, then Configure.
    void Initialize(AccpacConnection* connection, platform::sdk::ACCPACControls* appControls,
                    const std::string& sLogFilePrefix, const std::string& sLogFileSuffix,
                    const RangeModuleSetup& setup);
    // Takes the whole set-up at once (Selections included).
    void Configure(const RangeModuleSetup& setup);
    const RangeModuleSetup& Setup() const { return context_.setup; }
    void SetStaticFilter(const std::string& filter) { context_.setup.StaticFilter = filter; }
    AccpacConnection* conAccpac() const { return context_.connection; }
    const std::string& LogFile() const { return context_.logFile; }
    const RangeServices& Services() const { return context_.services; }

    int Fields() const { return fields_.Fields(); }
    std::shared_ptr<RangeField> field(int index) const;
    int DisplayFields() const { return fields_.DisplayFields(); }
    std::shared_ptr<qz::DisplayField> DisplayField(int index) const;

    int Selections() const { return context_.setup.Selections; }
    void SetSelections(int count);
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

    std::int32_t RecordsIncluded() const { return grid_.RecordsIncluded(); }
    void RecordsIncluded(std::int32_t count);
    std::string Description() const { return context_.Description(); }
    void SetDescription(const std::string& description) { context_.description = description; }
    static std::string SalespeopleFieldName() { return RangeFieldSet::kSalespeopleField; }
    static std::string OrderEntryLineComplete() { return RangeFieldSet::kLineCompleteField; }
    std::string SalespersonFieldPrefix() const { return context_.SalespersonFieldPrefix(); }
    std::string PrimaryKey() const;
    void SetPrimaryKey(const std::string& sKey);

    // ---- Select-By rows ----
    void SetComboBoxes();
    void cboGotFocus(int index);
    void cboClick(int index);
    void SetDateFieldRange(const std::string& sName, int monthsPrior);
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
    std::string CriteriaKeyWord() const;
    std::string OptionalCriteriaKeyWord() const;
    // The tooltip the Additional Criteria button shows (the criteria), also set on the button.
    const std::string& CriteriaToolTip() const { return filter_.CriteriaToolTip(); }
    bool RangesValid();

    // ---- Saved choices and the Select-By list ----
    std::string SettingKeyWord(const std::string& setting) const {
        return context_.SettingKeyWord(setting);
    }
    std::string PropertyKeyWord(const std::string& setting, int index) const {
        return context_.PropertyKeyWord(setting, index);
    }
    void GetDefaults();
    void SaveDefaults();
    void ResetDefaults();
    const DictionaryPtr& RangeList();
    void BuildRangeList();
    void ClearRangeList();
    void RangeFieldSettingsClick();

    // ---- Results grid ----
    void SetupGrid();
    void ClearGrid();
    int InsertRow();
    void FormatCellData(int iCol, int iRow, const platform::Variant& value);
    std::string GetCellData(int iCol, int iRow) const;
    void SetCellData(int iCol, int iRow, std::string_view sData);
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
    int DeleteCurrentRow();
    int DeleteRow(int iRow);
    int InsertedRow() const { return grid_.InsertedRow(); }
    void SetInsertedRow(int row) { grid_.SetInsertedRow(row); }
    bool SuppressClear() const { return grid_.SuppressClear(); }
    void SetSuppressClear(bool value) { grid_.SetSuppressClear(value); }
    void PutMinKey();
    // A value kept by the screen while the user edits a cell.
    const platform::Variant& LastCellValue() const { return grid_.LastCellValue(); }
    void SetLastCellValue(const platform::Variant& value) { grid_.SetLastCellValue(value); }

    // ---- Run log ----
    void LogAppend(std::int16_t iLogLevel, const std::string& sMessage);
    void LogHeader(std::int16_t iLogLevel);
    void LogRanges(std::int16_t iLogLevel, const std::string& sTitle);
    void LogErrors(std::int16_t iLevel);
    void LogErrors(std::int16_t iLevel, const std::vector<platform::ErrorStack::Entry>& entries);
    std::string LogFooter(std::int16_t iLogLevel, bool bCanceled);
    void HoldLog() { log_.HoldLog(); }
    void ReleaseLog() { log_.ReleaseLog(); }
    void DropHeldLog() { log_.DropHeldLog(); }
    void SetLogJournal(platform::store::Database* db) { log_.SetLogJournal(db); }
    void JournalHeldLog() { log_.JournalHeldLog(); }
    void LogDocument(const std::function<void()>& write) { log_.LogDocument(write); }
    void TidyLog() { log_.TidyLog(); }

    // An application text; empty without resources.
    std::string ResApp(long number) const { return context_.ResApp(number); }

  private:
    // First: every part shares it.
    RangeContext context_;
    // In the order they are built: each part knows only those before it.
    RangeFieldSet fields_;
    RangeResultsGrid grid_;
    RangeSelectByList list_;
    RangeSelectByRows rows_;
    RangeFilterBuilder filter_;
    RangeSavedChoices saved_;
    RangeRunLog log_;
};

}  // namespace qz
