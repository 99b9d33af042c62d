#include "range/RangeModule.h"

#include <set>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiServices.h"
#include "range/RangeRecord.h"
#include "range/RangeTexts.h"
#include "support/GlobalsControls.h"
#include "support/GlobalsText.h"
#include "support/JSON.h"

namespace qz {

using platform::PlatformError;
using platform::Variant;
using platform::erp::FreeField;
using platform::store::FieldType;

namespace {

constexpr int kFreeFieldOption = 6;

std::shared_ptr<FreeField> NewFreeField(FieldType type, int size, const std::string& name,
                                        const std::string& description) {
    auto field = std::make_shared<FreeField>();
    field->Create(type, kFreeFieldOption);
    field->SetSize(size);
    field->SetName(name);
    field->SetDescription(description);
    return field;
}

}  // namespace

RangeModule::RangeModule(RangeServices services) : services_(services) {}

RangeModule::~RangeModule() {
    rangeList_.reset();
    rowsSelected_.reset();
}

void RangeModule::Initialize(AccpacConnection* connection,
                             platform::sdk::ACCPACControls* appControls,
                             const std::string& sLogFilePrefix, const std::string& sLogFileSuffix) {
    conAccpac_ = connection;
    mAppControls_ = appControls;
    logFile_ = services_.log != nullptr
                   ? services_.log->getLogFileName(sLogFilePrefix, sLogFileSuffix)
                   : std::string();
    fields_.clear();
    displayFields_.clear();
    nameIndex_.clear();
    descriptionIndex_.clear();
    recordsIncluded_ = 0;
    ResetRowsSelected();
    SetFields(1);
    fields_[0]->SetName("NONE");
    fields_[0]->Description = ResApp(RangeTexts::kNone);
    IndexRangeField(fields_[0], 1);
    CreateStandardColumns();
    ds = dsOpt = dsCSOPTFD = dsApplOpt = nullptr;
    cbo.clear();
    afeFrom.clear();
    afeTo.clear();
    lblRecordsIncluded = nullptr;
    cmdCriteria = nullptr;
    bUserDefinedRangeFields = false;
    rangeList_.reset();
    ResetRowsSelected();
    suppressClear_ = false;
}

void RangeModule::CreateStandardColumns() {
    SetDisplayFields(2);
    auto& row = *displayFields_[0];
    row.Name = "ROW";
    row.Description = ResApp(RangeTexts::kRowColumn);
    row.Alignment = 1;
    row.width = 40;
    row.SaveToSpreadSheet = false;
    auto rowField = NewFreeField(FieldType::Int16, 2, row.Name, row.Description);
    rowField->SetValue(Variant(std::int16_t{1}));
    row.dsField = FieldRef::Free(rowField);

    auto& include = *displayFields_[1];
    include.Name = "INCLUDE";
    include.Description = ResApp(RangeTexts::kIncludeColumn);
    include.Alignment = 0;
    include.width = 50;
    auto includeField = NewFreeField(FieldType::Bool, 2, include.Name, include.Description);
    includeField->SetPresentation(platform::store::kPresentList);
    includeField->SetValue(Variant(true));
    includeField->ClearList();
    includeField->AppendListEntry(1, ResApp(RangeTexts::kYes));
    includeField->AppendListEntry(0, ResApp(RangeTexts::kNo));
    include.dsField = FieldRef::Free(includeField);
    include.DefaultValue = Variant(std::int16_t{1});
}

void RangeModule::SetFields(int count) {
    const auto old = fields_.size();
    fields_.resize(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = old; i < fields_.size(); ++i) fields_[i] = std::make_shared<RangeField>();
}

std::shared_ptr<RangeField> RangeModule::field(int index) const {
    if (index < 1 || index > Fields()) return nullptr;
    return fields_[static_cast<size_t>(index - 1)];
}

void RangeModule::Setfield(int index, std::shared_ptr<RangeField> rangeField) {
    if (index < 1 || index > Fields()) {
        throw PlatformError(platform::errors::kSubscript, "RangeModule",
                            "There is no range field " + std::to_string(index) + ".");
    }
    fields_[static_cast<size_t>(index - 1)] = rangeField;
    IndexRangeField(rangeField, index);
}

void RangeModule::SetDisplayFields(int count) {
    const auto old = displayFields_.size();
    displayFields_.resize(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = old; i < displayFields_.size(); ++i)
        displayFields_[i] = std::make_shared<qz::DisplayField>();
}

std::shared_ptr<qz::DisplayField> RangeModule::DisplayField(int index) const {
    if (index < 1 || index > DisplayFields()) return nullptr;
    return displayFields_[static_cast<size_t>(index - 1)];
}

void RangeModule::SetDisplayField(int index, std::shared_ptr<qz::DisplayField> column) {
    if (index < 1 || index > DisplayFields() || !column) {
        throw PlatformError(platform::errors::kSubscript, "RangeModule",
                            "There is no grid column " + std::to_string(index) + ".");
    }
    if (column->Description.empty()) {
        column->Description = column->Name;
        if (ds != nullptr && ds->Active()) {
            if (auto* found = ds->Fields().FindName(column->Name))
                column->Description = found->Description();
        }
    }
    displayFields_[static_cast<size_t>(index - 1)] = std::move(column);
}

void RangeModule::SetSelections(int count) {
    selections_ = count;
    const size_t slots = static_cast<size_t>(std::max(count, 1));
    preSelectedNames_.assign(slots, std::string());
    selectedNames_.assign(slots, std::string());
}

std::string RangeModule::PreSelectedName(int row) const {
    return row >= 0 && static_cast<size_t>(row) < preSelectedNames_.size()
               ? preSelectedNames_[static_cast<size_t>(row)]
               : std::string();
}

void RangeModule::SetPreSelectedName(int row, const std::string& name) {
    if (row >= 0 && static_cast<size_t>(row) < preSelectedNames_.size())
        preSelectedNames_[static_cast<size_t>(row)] = name;
}

std::string RangeModule::SelectedName(int row) const {
    return row >= 0 && static_cast<size_t>(row) < selectedNames_.size()
               ? selectedNames_[static_cast<size_t>(row)]
               : std::string();
}

void RangeModule::SetSelectedName(int row, const std::string& name) {
    if (row >= 0 && static_cast<size_t>(row) < selectedNames_.size())
        selectedNames_[static_cast<size_t>(row)] = name;
}

void RangeModule::ResetLists() {
    std::fill(preSelectedNames_.begin(), preSelectedNames_.end(), std::string());
    std::fill(selectedNames_.begin(), selectedNames_.end(), std::string());
}

void RangeModule::IndexRangeField(const std::shared_ptr<RangeField>& rangeField, int index) {
    if (!rangeField) return;
    nameIndex_[rangeField->Name()] = index;
    descriptionIndex_[rangeField->Description] = index;
}

std::shared_ptr<RangeField> RangeModule::FieldByName(const std::string& name) const {
    const auto found = nameIndex_.find(name);
    return found == nameIndex_.end() ? nullptr : field(found->second);
}

std::shared_ptr<RangeField> RangeModule::FieldByDescription(const std::string& description) const {
    return field(FieldIndexByDescription(description));
}

int RangeModule::FieldIndexByDescription(const std::string& description) const {
    const auto found = descriptionIndex_.find(description);
    return found == descriptionIndex_.end() ? 0 : found->second;
}

std::shared_ptr<RangeField> RangeModule::CreateRangeField(FieldRef dsField,
                                                          const std::string& viewId,
                                                          std::int16_t order,
                                                          const std::string& description) {
    SetFields(Fields() + 1);
    const int index = Fields();
    auto created = field(index);
    created->Initialize(std::move(dsField));
    if (!description.empty()) created->Description = description;
    if (!viewId.empty()) created->ViewID = viewId;
    created->order = order;
    IndexRangeField(created, index);
    return created;
}

void RangeModule::CreateRangeFields(const Dictionary& d,
                                    const std::vector<std::string>& aExcluded) {
    std::set<std::string> excluded;
    for (const auto& name : aExcluded) excluded.insert(platform::os::AsciiUpper(name));
    for (int i = 0; i < d.Count(); ++i) {
        auto record = JSON::Parse(d.ItemAt(i).ToText()).As<Dictionary>();
        if (!record) continue;
        if (excluded.count(platform::os::AsciiUpper(RangeRecord::Text(*record, "Name"))) != 0)
            continue;
        bool handled = false;
        if (OnFieldRange) OnFieldRange(*this, *record, handled);
        if (RangeRecord::Number(*record, "IDX") >= 0 && !handled) {
            CreateViewRangeField(*record);
        } else {
            CreatePseudoRangeField(*record);
        }
    }
    ReadOptionalFields("(LOCATION=" + std::to_string(OptionalFieldLocation) + ")");
    BuildRangeList();
}

void RangeModule::CreateViewRangeField(const Dictionary& record) {
    const int idx = RangeRecord::Number(record, "IDX");
    const std::string description =
        record.Exists("IDS") ? ResApp(RangeRecord::Number(record, "IDS")) : std::string();
    std::shared_ptr<RangeField> created;
    platform::GuardedStep("RangeModule", [&] {
        if (ds == nullptr || ds->Field(idx).Def().filler) return;
        created = CreateRangeField(FieldRef::OfDataSource(*ds, idx), {}, 0, description);
    });
    if (!created) {
        ClearSessionErrors();
        return;
    }
    created->order = static_cast<std::int16_t>(RangeRecord::Number(record, "order"));
    created->bFinder = RangeRecord::Flag(record, "bFinder");
    created->Setsellist(RangeRecord::Flag(record, "sellist"));
    created->Setallowall(RangeRecord::Flag(record, "allowall"));
    created->showto = RangeRecord::Flag(record, "showto");
    created->defaultrange = RangeRecord::Flag(record, "defaultrange");
    const std::string viewId = RangeRecord::Text(record, "viewid");
    if (!viewId.empty() && created->bFinder) created->ViewID = viewId;
}

void RangeModule::CreatePseudoRangeField(const Dictionary& record) {
    const std::string name = RangeRecord::Text(record, "Name");
    std::shared_ptr<RangeField> created;
    if (platform::os::EqualsNoCase(name, SalespeopleFieldName())) {
        if (SalespersonFieldPrefix().empty()) return;
        created = CreateSalespeopleField();
    } else if (platform::os::EqualsNoCase(name, OrderEntryLineComplete())) {
        created = CreateLineCompleteField();
    }
    if (!created) return;
    created->showto = RangeRecord::Flag(record, "showto");
    created->bFinder = RangeRecord::Flag(record, "bFinder");
    created->ViewID = RangeRecord::Text(record, "viewid");
    created->order = static_cast<std::int16_t>(RangeRecord::Number(record, "order"));
}

std::shared_ptr<RangeField> RangeModule::CreateSalespeopleField() {
    std::shared_ptr<RangeField> created;
    platform::GuardedStep("RangeModule", [&] {
        if (ds == nullptr) return;
        auto field = std::make_shared<FreeField>();
        field->CopyDefinition(ds->Field(SalespersonFieldPrefix() + "1").Def());
        field->SetName(SalespeopleFieldName());
        field->SetDescription(ResApp(RangeTexts::kSalespeople));
        created = CreateRangeField(FieldRef::Free(field), {}, 0, {});
    });
    if (!created) ClearSessionErrors();
    return created;
}

std::shared_ptr<RangeField> RangeModule::CreateLineCompleteField() {
    auto field = NewFreeField(FieldType::Int16, 2, OrderEntryLineComplete(),
                              ResApp(RangeTexts::kLineComplete));
    field->SetValue(Variant(std::int16_t{0}));
    auto created = CreateRangeField(FieldRef::Free(field), {}, 0, {});
    field->SetPresentation(platform::store::kPresentList);
    field->InsertListEntry(0, 0, ResApp(RangeTexts::kNo));
    field->InsertListEntry(1, 1, ResApp(RangeTexts::kYes));
    return created;
}

void RangeModule::ReadOptionalFields(const std::string& filter) {
    if (dsOpt == nullptr || dsApplOpt == nullptr || dsCSOPTFD == nullptr) return;
    if (conAccpac_ == nullptr || !conAccpac_->OptionalFieldsLicensed()) return;
    PlatformError failure;
    const bool done = platform::GuardedStep(
        "RangeModule",
        [&] {
            std::map<std::string, int> counts = CountOptionalDescriptions(filter);
            std::map<std::string, int> used;
            dsApplOpt->RecordClear();
            dsApplOpt->Browse(filter, true);
            while (dsApplOpt->Fetch()) {
                std::string description = RangeRecord::OptionalFieldDescription(*dsApplOpt);
                if (counts[description] > 1)
                    description += " " + std::to_string(++used[description]);
                CreateOptionalRangeField(description);
            }
        },
        &failure);
    if (!done) {
        ShowErrorBox(failure.Description());
        ClearSessionErrors();
    }
}

std::map<std::string, int> RangeModule::CountOptionalDescriptions(const std::string& filter) {
    std::map<std::string, int> counts;
    dsApplOpt->RecordClear();
    dsApplOpt->Browse(filter, true);
    while (dsApplOpt->Fetch()) {
        const std::string description = RangeRecord::OptionalFieldDescription(*dsApplOpt);
        if (counts.count(description) == 0)
            counts[description] = FieldByDescription(description) ? 1 : 0;
        ++counts[description];
    }
    return counts;
}

void RangeModule::CreateOptionalRangeField(const std::string& description) {
    SetFields(Fields() + 1);
    const int index = Fields();
    auto created = field(index);
    const std::string optionalField = dsApplOpt->Field("OPTFIELD").Value().ToText();
    created->SetName(optionalField);
    created->dsField =
        FieldRef::OfDataSource(*dsApplOpt, dsApplOpt->Field("DVINDEX").Value().ToInt32());
    created->Description = description;
    created->defvalue =
        std::string(platform::os::TrimBlanks(dsApplOpt->Field("DEFVAL").Value().ToText()));
    created->Setoptfield(true);
    created->order = 1;
    created->ViewID = "CS0012";
    created->Filter = "(OPTFIELD=\"" + Globals::QuoteFilterValue(optionalField) + "\")";
    created->Length = dsApplOpt->Field("LENGTH").Value().ToInt16();
    if (created->dsField.Type() == FieldType::Text) {
        created->minvalue = Variant(std::string());
        created->maxvalue =
            Variant(std::string(static_cast<size_t>(std::max<int>(created->Length, 0)), 'Z'));
    } else {
        created->minvalue = created->dsField.MinValue();
        created->maxvalue = created->dsField.MaxValue();
        created->showto =
            dsApplOpt->Field("TYPE").Value().ToInt32() != static_cast<int>(FieldType::Bool);
    }
    IndexRangeField(created, index);
}

int RangeModule::CreateDisplayField(FieldRef dsField, const std::string& description, int width,
                                    int alignment, bool editable, const std::string& name,
                                    int numberDecimalsAfter, bool visible) {
    SetDisplayFields(DisplayFields() + 1);
    auto& column = *displayFields_.back();
    column.Name = name.empty() ? dsField.Name() : name;
    column.Description = description.empty() ? dsField.Description() : description;
    column.width = static_cast<std::int16_t>(width);
    column.Alignment = alignment;
    column.editable = editable;
    column.DefaultValue = dsField.Value();
    column.NumberDecimalsAfter = static_cast<std::int16_t>(
        numberDecimalsAfter < 0 ? dsField.Precision() : numberDecimalsAfter);
    column.Visible = visible;
    column.dsField = std::move(dsField);
    return DisplayFields();
}

void RangeModule::RecordsIncluded(std::int32_t count) {
    recordsIncluded_ = count;
    DisplayRecordsIncluded();
}

std::string RangeModule::Description() const {
    if (description_.empty() && ds != nullptr) return ds->Description();
    return description_;
}

std::string RangeModule::SalespersonFieldPrefix() const {
    if (ds == nullptr || ds->ViewID().size() < 2) return {};
    const std::string application = platform::os::AsciiUpper(ds->ViewID().substr(0, 2));
    if (application == "OE") return "SALESPER";
    if (application == "AR") return "CODESLSP";
    return {};
}

std::string RangeModule::PrimaryKey() const {
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const auto& segment : ds->Keys().at(0).segments) {
        names.push_back(segment);
        values.push_back(ds->Field(segment).Value().ToText());
    }
    return platform::sdk::ACCPACSystemManager::PackParameters(names, values);
}

void RangeModule::SetPrimaryKey(const std::string& sKey) {
    for (const auto& segment : ds->Keys().at(0).segments) {
        std::string value;
        if (platform::sdk::ACCPACSystemManager::GetPackedParameter(sKey, segment, value)) {
            ds->Field(segment).PutWithoutVerification(Variant(value));
        }
    }
}

std::string RangeModule::ResApp(long number) const {
    if (conAccpac_ == nullptr || !conAccpac_->ResApp()) return {};
    return conAccpac_->ResApp()->LoadString(number);
}

platform::erp::DatabaseLink* RangeModule::CompanyLink() const {
    if (conAccpac_ == nullptr) return nullptr;
    auto link = conAccpac_->CompanyDBLinkRW();
    return link ? link->Platform() : nullptr;
}

void RangeModule::ClearSessionErrors() const {
    if (conAccpac_ != nullptr && conAccpac_->Session()) conAccpac_->Session()->Errors().Clear();
}

void RangeModule::SetControlVisible(platform::ui::Control& control, bool visible) {
    const std::string key = Globals::IndexedControlName(control, control.Index());
    if (mAppControls_ != nullptr && mAppControls_->Exists(key)) {
        mAppControls_->Item(key)->SetUIVisibleFlag(visible);
    } else {
        control.SetVisible(visible);
    }
}

void RangeModule::SetControlEnabled(platform::ui::Control& control, bool enabled) {
    const std::string key = control.Name();
    if (mAppControls_ != nullptr && mAppControls_->Exists(key)) {
        mAppControls_->Item(key)->SetUIEnabledFlag(enabled);
    } else {
        control.SetEnabled(enabled);
    }
}

void RangeModule::ShowErrorBox(const std::string& text) const {
    if (services_.ui == nullptr || services_.ui->messageBoxes == nullptr) return;
    platform::ui::MessageBoxRequest box;
    box.text = text;
    box.title = "Error";
    box.icon = platform::ui::MsgIcon::Exclamation;
    services_.ui->messageBoxes->Show(box);
}

void RangeModule::DoEvents() const {
    if (services_.ui != nullptr && services_.ui->messageLoop != nullptr)
        services_.ui->messageLoop->DoEvents();
}

}  // namespace qz
