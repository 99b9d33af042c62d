/*
 * Wires the parts of a range screen together and keeps for itself only the work that spans them:
 * opening, taking a set-up, and moving key values in and out of the view. The parts hold
 * references to one context and to the parts built before them, so a change made here to the
 * connection or set-up reaches them through that context. Initialize comes first because it clears
 * what Configure then fills. The key methods work directly on the set-up's data source; the
 * remaining calls pass straight to one part, and whatever that part throws reaches the screen
 * uncaught.
 */
#include "range/RangeModule.h"

#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacDataSource.h"

// The facade: set-up and opening here, everything else handed to the part that does it.
namespace qz {

using platform::Variant;

// Members are built in the order the class declares them, whatever order this list has. Each part
// is given references to the ones before it, so moving a declaration in the class could hand a
// constructor a part that does not exist yet. Destruction runs backwards: the log goes first and
// the context last.
RangeModule::RangeModule(RangeServices services)
    : context_(services),
      fields_(context_),
      grid_(context_, fields_),
      list_(context_, fields_),
      rows_(context_, fields_, list_, grid_),
      filter_(context_, fields_, rows_, grid_),
      saved_(context_, fields_, list_, rows_, grid_, filter_),
      log_(context_, filter_) {}

RangeModule::~RangeModule() = default;

// Of the set-up, this method itself resets only the members assigned below; others, such as
// StaticFilter and Selections, are not touched here and keep their values until Configure replaces
// them.
void RangeModule::Initialize(AccpacConnection* connection,
                             platform::sdk::ACCPACControls* appControls,
                             const std::string& sLogFilePrefix, const std::string& sLogFileSuffix) {
    context_.connection = connection;
    context_.appControls = appControls;
    // The name is worked out once per opening and kept in the context. Without a log service it is
    // an empty string.
    context_.logFile = context_.services.log != nullptr
                           ? context_.services.log->getLogFileName(sLogFilePrefix, sLogFileSuffix)
                           : std::string();
    fields_.Reset();
    grid_.Reset();
    auto& setup = context_.setup;
    // These pointers are borrowed from the screen, so they are dropped here rather than deleted.
    // Until Configure supplies a new ds, PutMinKey does nothing.
    setup.ds = setup.dsOpt = setup.dsCSOPTFD = setup.dsApplOpt = nullptr;
    setup.cbo.clear();
    setup.afeFrom.clear();
    setup.afeTo.clear();
    setup.lblRecordsIncluded = nullptr;
    setup.cmdCriteria = nullptr;
    setup.bUserDefinedRangeFields = false;
    list_.Forget();
    grid_.SetSuppressClear(false);
}

// The order matters: Initialize nulls the data sources and empties the control arrays, so
// configuring first would lose the set-up just given.
void RangeModule::Initialize(AccpacConnection* connection,
                             platform::sdk::ACCPACControls* appControls,
                             const std::string& sLogFilePrefix, const std::string& sLogFileSuffix,
                             const RangeModuleSetup& setup) {
    Initialize(connection, appControls, sLogFilePrefix, sLogFileSuffix);
    Configure(setup);
}

// A Select-By list built under an earlier set-up is built again when next asked for.
void RangeModule::Configure(const RangeModuleSetup& setup) {
    // The whole structure is overwritten, including members the caller left at their defaults, so
    // a filter given earlier through SetStaticFilter is replaced too. Assigning in place keeps
    // references to the context's set-up valid.
    context_.setup = setup;
    // The count also goes through the rows, and only after the assignment, so that they take it
    // with the new controls already in the context.
    rows_.SetSelections(setup.Selections);
    list_.Forget();
}

void RangeModule::CreateRangeFields(const Dictionary& d,
                                    const std::vector<std::string>& aExcluded) {
    // The fields must exist first, because the Select-By list is made over this field set.
    fields_.CreateRangeFields(d, aExcluded);
    list_.BuildRangeList();
}

// Packs the current record's key as text, pairing each segment name with its value at the same
// position. It uses the view's first key whatever order is active, so the result does not depend
// on how the screen is browsing. The set-up must already hold a ds.
std::string RangeModule::PrimaryKey() const {
    std::vector<std::string> names;
    std::vector<std::string> values;
    platform::ui::AccpacDataSource* view = context_.setup.ds;
    for (const auto& segment : view->Keys().at(0).segments) {
        names.push_back(segment);
        values.push_back(view->Field(segment).Value().ToText());
    }
    return platform::sdk::ACCPACSystemManager::PackParameters(names, values);
}

// The counterpart of PrimaryKey, over the same first key. It only fills the key fields; reading
// the record is left to the caller.
void RangeModule::SetPrimaryKey(const std::string& sKey) {
    platform::ui::AccpacDataSource* view = context_.setup.ds;
    for (const auto& segment : view->Keys().at(0).segments) {
        std::string value;
        // A segment the packed text lacks keeps its present value: with segments A and B and a
        // text holding only A, B is left alone.
        if (platform::sdk::ACCPACSystemManager::GetPackedParameter(sKey, segment, value)) {
            view->Field(segment).PutWithoutVerification(Variant(value));
        }
    }
}

// Puts the lowest possible value in each segment of a key, giving a browse its starting point.
void RangeModule::PutMinKey() {
    platform::ui::AccpacDataSource* view = context_.setup.ds;
    if (view == nullptr) return;
    // Unlike PrimaryKey, this follows the active order: if Order() is 2, the third key's segments
    // are set and fields outside that key stay as they are.
    const auto& key = view->Keys().at(static_cast<size_t>(view->Order()));
    for (const auto& segment : key.segments) {
        auto& field = view->Field(segment);
        field.PutWithoutVerification(field.Def().Minimum());
    }
}

std::shared_ptr<RangeField> RangeModule::field(int index) const { return fields_.field(index); }

// The method shares its name with the type, which is why the type is written with its namespace.
std::shared_ptr<qz::DisplayField> RangeModule::DisplayField(int index) const {
    return fields_.DisplayField(index);
}

void RangeModule::SetSelections(int count) { rows_.SetSelections(count); }

void RangeModule::ResetLists() { rows_.ResetLists(); }

std::shared_ptr<RangeField> RangeModule::FieldByName(const std::string& name) const {
    return fields_.FieldByName(name);
}

std::shared_ptr<RangeField> RangeModule::FieldByDescription(const std::string& description) const {
    return fields_.FieldByDescription(description);
}

// Since 0 means no match, test the result before passing it to field().
int RangeModule::FieldIndexByDescription(const std::string& description) const {
    return fields_.FieldIndexByDescription(description);
}

// Adds a single field without rebuilding the Select-By list, which CreateRangeFields does. Call
// BuildRangeList afterwards if a list already built has to show the field.
std::shared_ptr<RangeField> RangeModule::CreateRangeField(FieldRef dsField,
                                                          const std::string& viewId,
                                                          std::int16_t order,
                                                          const std::string& description) {
    return fields_.CreateRangeField(dsField, viewId, order, description);
}

void RangeModule::ReadOptionalFields(const std::string& filter) {
    fields_.ReadOptionalFields(filter);
}

int RangeModule::CreateDisplayField(FieldRef dsField, const std::string& description, int width,
                                    int alignment, bool editable, const std::string& name,
                                    int numberDecimalsAfter, bool visible) {
    return fields_.CreateDisplayField(dsField, description, width, alignment, editable, name,
                                      numberDecimalsAfter, visible);
}

void RangeModule::RecordsIncluded(std::int32_t count) { grid_.RecordsIncluded(count); }

void RangeModule::SetComboBoxes() { rows_.SetComboBoxes(); }

void RangeModule::cboGotFocus(int index) { rows_.cboGotFocus(index); }

void RangeModule::cboClick(int index) { rows_.cboClick(index); }

void RangeModule::SetDateFieldRange(const std::string& sName, int monthsPrior) {
    rows_.SetDateFieldRange(sName, monthsPrior);
}

// Static, so it works before Initialize and touches no engine state.
void RangeModule::SetControlValue(platform::ui::AccpacFieldEditControl& afe,
                                  const std::string& value) {
    RangeSavedChoices::SetControlValue(afe, value);
}

void RangeModule::SetFieldValue(platform::ui::AccpacFieldEditControl& afe,
                                const std::string& keyword) {
    saved_.SetFieldValue(afe, keyword);
}

void RangeModule::GetFieldValue(platform::ui::AccpacFieldEditControl& afe,
                                const std::string& keyword) {
    saved_.GetFieldValue(afe, keyword);
}

void RangeModule::PrepareOptionalFieldFinder(platform::ui::AccpacFieldEditControl& control,
                                             const RangeField* rangeField, int eventCode) {
    RangeSelectByRows::PrepareOptionalFieldFinder(control, rangeField, eventCode);
}

std::string RangeModule::BrowseFilter(const std::string& sRotoID) {
    return filter_.BrowseFilter(sRotoID);
}

std::string RangeModule::FilterClause(int index) { return filter_.FilterClause(index); }

bool RangeModule::FilterByOptionalField(const std::string& sOptionalFilter) {
    return filter_.FilterByOptionalField(sOptionalFilter);
}

std::string RangeModule::Criteria() const { return filter_.Criteria(); }

void RangeModule::SetCriteria(const std::string& criteria) { filter_.SetCriteria(criteria); }

void RangeModule::EditCriteria() { filter_.EditCriteria(); }

bool RangeModule::CriteriaClick() { return filter_.CriteriaClick(); }

void RangeModule::ClearCriteria() { filter_.ClearCriteria(); }

std::string RangeModule::CriteriaKeyWord() const { return filter_.CriteriaKeyWord(); }

std::string RangeModule::OptionalCriteriaKeyWord() const {
    return filter_.OptionalCriteriaKeyWord();
}

bool RangeModule::RangesValid() { return filter_.RangesValid(); }

void RangeModule::GetDefaults() { saved_.GetDefaults(); }

void RangeModule::SaveDefaults() { saved_.SaveDefaults(); }

void RangeModule::ResetDefaults() { saved_.ResetDefaults(); }

// Returns a reference, not a copy. Configure and Initialize make the list forget its contents, so
// ask again after either instead of holding on to the result.
const DictionaryPtr& RangeModule::RangeList() { return list_.RangeList(); }

void RangeModule::BuildRangeList() { list_.BuildRangeList(); }

void RangeModule::ClearRangeList() { list_.ClearRangeList(); }

void RangeModule::RangeFieldSettingsClick() { saved_.RangeFieldSettingsClick(); }

void RangeModule::SetupGrid() { grid_.SetupGrid(); }

void RangeModule::ClearGrid() { grid_.ClearGrid(); }

int RangeModule::InsertRow() { return grid_.InsertRow(); }

void RangeModule::FormatCellData(int iCol, int iRow, const platform::Variant& value) {
    grid_.FormatCellData(iCol, iRow, value);
}

std::string RangeModule::GetCellData(int iCol, int iRow) const {
    return grid_.GetCellData(iCol, iRow);
}

void RangeModule::SetCellData(int iCol, int iRow, std::string_view sData) {
    grid_.SetCellData(iCol, iRow, sData);
}

bool RangeModule::Included(int iRow) const { return grid_.Included(iRow); }

void RangeModule::ToggleYN(int iCol, int iRow) { grid_.ToggleYN(iCol, iRow); }

void RangeModule::SetIncluded(int iCol, int iRow, bool bInclude) {
    grid_.SetIncluded(iCol, iRow, bInclude);
}

void RangeModule::SetIncludedAll(int iCol, bool bInclude) { grid_.SetIncludedAll(iCol, bInclude); }

const DictionaryPtr& RangeModule::RowsSelected() { return grid_.RowsSelected(); }

std::string RangeModule::DisplayRecordsIncluded() { return grid_.DisplayRecordsIncluded(); }

// Takes a caption, not a count; the count itself is set through RecordsIncluded(count).
std::string RangeModule::SetRecordsIncluded(const std::string& sCaption) {
    return grid_.SetRecordsIncluded(sCaption);
}

// LastRow() is derived from this: 5 rows give rows 0 to 4, and an empty grid gives -1, so a loop
// from FirstRow() to LastRow() then does not run.
int RangeModule::RowsCount() const { return grid_.RowsCount(); }

void RangeModule::SetRowsCount(int count) { grid_.SetRowsCount(count); }

int RangeModule::ActiveRow() const { return grid_.ActiveRow(); }

void RangeModule::SetActiveRow(int iRow) { grid_.SetActiveRow(iRow); }

void RangeModule::SetActiveCell(int iCol, int iRow, bool bEditable) {
    grid_.SetActiveCell(iCol, iRow, bEditable);
}

std::int32_t RangeModule::RowNumber(int iRow) const { return grid_.RowNumber(iRow); }

std::string RangeModule::ColumnTitle(int iCol) const { return grid_.ColumnTitle(iCol); }

void RangeModule::SetColumnTitle(int iCol, const std::string& sTitle) {
    grid_.SetColumnTitle(iCol, sTitle);
}

void RangeModule::ShowColumn(int iCol, bool bShow) { grid_.ShowColumn(iCol, bShow); }

void RangeModule::SetCustomButton(int iCol, std::int32_t iType,
                                  const platform::ui::PicturePtr& uPic) {
    grid_.SetCustomButton(iCol, iType, uPic);
}

void RangeModule::LockCurrentCell(bool bLocked) { grid_.LockCurrentCell(bLocked); }

int RangeModule::DeleteCurrentRow() { return grid_.DeleteCurrentRow(); }

int RangeModule::DeleteRow(int iRow) { return grid_.DeleteRow(iRow); }

// The log shares the context in which Initialize stores the file name, so open the engine before
// logging.
void RangeModule::LogAppend(std::int16_t iLogLevel, const std::string& sMessage) {
    log_.LogAppend(iLogLevel, sMessage);
}

void RangeModule::LogHeader(std::int16_t iLogLevel) { log_.LogHeader(iLogLevel); }

void RangeModule::LogRanges(std::int16_t iLogLevel, const std::string& sTitle) {
    log_.LogRanges(iLogLevel, sTitle);
}

void RangeModule::LogErrors(std::int16_t iLevel) { log_.LogErrors(iLevel); }
// For entries the caller already holds; the overload above takes only a level.
void RangeModule::LogErrors(std::int16_t iLevel,
                            const std::vector<platform::ErrorStack::Entry>& entries) {
    log_.LogErrors(iLevel, entries);
}

std::string RangeModule::LogFooter(std::int16_t iLogLevel, bool bCanceled) {
    return log_.LogFooter(iLogLevel, bCanceled);
}

}  // namespace qz
