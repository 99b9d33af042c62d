/*
 * Builds and keeps two lists counted from 1: the fields a user can select by and the columns of
 * the results grid. Reset gives both their fixed first entries, CreateRangeFields adds view fields
 * and made-up fields from JSON records, and ReadOptionalFields adds the optional fields last. Two
 * maps lead from a field's name and description to its index, so a field has to be indexed again
 * when either text changes. A view field that cannot be made is left out, and the remaining
 * records still follow.
 */
#include "range/RangeFieldSet.h"

#include <set>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/RangeContext.h"
#include "range/RangeRecord.h"
#include "range/RangeTexts.h"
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

// setup_ is bound to the context's setup, so the context must outlive this object. Both lists
// start empty: entry 1 and the standard columns exist after Reset.
RangeFieldSet::RangeFieldSet(RangeContext& context) : cx_(context), setup_(context.setup) {}

// The maps are cleared with the lists, since an old index would lead to an unrelated field. Entry
// 1 gets its name and description before it is indexed, because both are keys.
void RangeFieldSet::Reset() {
    fields_.clear();
    displayFields_.clear();
    nameIndex_.clear();
    descriptionIndex_.clear();
    SetFields(1);
    fields_[0]->SetName("NONE");
    fields_[0]->Description = cx_.ResApp(RangeTexts::kNone);
    IndexRangeField(fields_[0], 1);
    CreateStandardColumns();
}

void RangeFieldSet::CreateStandardColumns() {
    SetDisplayFields(2);
    auto& row = *displayFields_[0];
    row.Name = "ROW";
    row.Description = cx_.ResApp(RangeTexts::kRowColumn);
    row.Alignment = 1;
    row.width = 40;
    row.SaveToSpreadSheet = false;
    auto rowField = NewFreeField(FieldType::Int16, 2, row.Name, row.Description);
    rowField->SetValue(Variant(std::int16_t{1}));
    row.dsField = FieldRef::Free(rowField);

    auto& include = *displayFields_[1];
    include.Name = "INCLUDE";
    include.Description = cx_.ResApp(RangeTexts::kIncludeColumn);
    include.Alignment = 0;
    include.width = 50;
    auto includeField = NewFreeField(FieldType::Bool, 2, include.Name, include.Description);
    includeField->SetPresentation(platform::store::kPresentList);
    includeField->SetValue(Variant(true));
    includeField->ClearList();
    includeField->AppendListEntry(1, cx_.ResApp(RangeTexts::kYes));
    includeField->AppendListEntry(0, cx_.ResApp(RangeTexts::kNo));
    include.dsField = FieldRef::Free(includeField);
    include.DefaultValue = Variant(std::int16_t{1});
}

// Resizing alone would leave null pointers, so new places get an empty RangeField. Growing from 3
// to 5 creates fields 4 and 5; a negative count acts as 0.
void RangeFieldSet::SetFields(int count) {
    const auto old = fields_.size();
    fields_.resize(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = old; i < fields_.size(); ++i) fields_[i] = std::make_shared<RangeField>();
}

std::shared_ptr<RangeField> RangeFieldSet::field(int index) const {
    if (index < 1 || index > Fields()) return nullptr;
    return fields_[static_cast<size_t>(index - 1)];
}

// Replaces an existing entry and does not grow the list, so SetFields has to make room first. A
// null pointer is stored but not indexed.
void RangeFieldSet::Setfield(int index, std::shared_ptr<RangeField> rangeField) {
    if (index < 1 || index > Fields()) {
        throw PlatformError(platform::errors::kSubscript, "RangeModule",
                            "There is no range field " + std::to_string(index) + ".");
    }
    fields_[static_cast<size_t>(index - 1)] = rangeField;
    IndexRangeField(rangeField, index);
}

void RangeFieldSet::SetDisplayFields(int count) {
    const auto old = displayFields_.size();
    displayFields_.resize(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = old; i < displayFields_.size(); ++i)
        displayFields_[i] = std::make_shared<qz::DisplayField>();
}

std::shared_ptr<qz::DisplayField> RangeFieldSet::DisplayField(int index) const {
    if (index < 1 || index > DisplayFields()) return nullptr;
    return displayFields_[static_cast<size_t>(index - 1)];
}

// A null column is refused like a bad index, because Column() dereferences its entry without a
// test.
void RangeFieldSet::SetDisplayField(int index, std::shared_ptr<qz::DisplayField> column) {
    if (index < 1 || index > DisplayFields() || !column) {
        throw PlatformError(platform::errors::kSubscript, "RangeModule",
                            "There is no grid column " + std::to_string(index) + ".");
    }
    // Without a description the column takes its name, or the description of the field of that
    // name if the data source is open and has one. The caller's object itself is changed.
    if (column->Description.empty()) {
        column->Description = column->Name;
        if (setup_.ds != nullptr && setup_.ds->Active()) {
            if (auto* found = setup_.ds->Fields().FindName(column->Name))
                column->Description = found->Description();
        }
    }
    displayFields_[static_cast<size_t>(index - 1)] = std::move(column);
}

// The last field indexed under a text owns it: if fields 4 and 7 share a description, the lookup
// answers 7. Select-By rows find their field by description, so equal ones must be told apart
// beforehand.
void RangeFieldSet::IndexRangeField(const std::shared_ptr<RangeField>& rangeField, int index) {
    if (!rangeField) return;
    nameIndex_[rangeField->Name()] = index;
    descriptionIndex_[rangeField->Description] = index;
}

std::shared_ptr<RangeField> RangeFieldSet::FieldByName(const std::string& name) const {
    const auto found = nameIndex_.find(name);
    return found == nameIndex_.end() ? nullptr : field(found->second);
}

std::shared_ptr<RangeField> RangeFieldSet::FieldByDescription(
    const std::string& description) const {
    return field(FieldIndexByDescription(description));
}

int RangeFieldSet::FieldIndexByDescription(const std::string& description) const {
    const auto found = descriptionIndex_.find(description);
    return found == descriptionIndex_.end() ? 0 : found->second;
}

// Initialize comes first so that a non-empty description or view id overrides what it set; order
// is assigned in every case. Indexing comes last, when the name and description are settled.
std::shared_ptr<RangeField> RangeFieldSet::CreateRangeField(FieldRef dsField,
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

// The items of d are JSON texts. Those that do not parse to a dictionary are skipped, as are names
// found in aExcluded, compared without case.
void RangeFieldSet::CreateRangeFields(const Dictionary& d,
                                      const std::vector<std::string>& aExcluded) {
    std::set<std::string> excluded;
    for (const auto& name : aExcluded) excluded.insert(platform::os::AsciiUpper(name));
    for (int i = 0; i < d.Count(); ++i) {
        auto record = JSON::Parse(d.ItemAt(i).ToText()).As<Dictionary>();
        if (!record) continue;
        if (excluded.count(platform::os::AsciiUpper(RangeRecord::Text(*record, "Name"))) != 0)
            continue;
        bool handled = false;
        // The event may claim a record. A claimed one goes the way of a negative IDX, to
        // CreatePseudoRangeField, which makes a field for two names and nothing for others.
        if (cx_.events.OnFieldRange) cx_.events.OnFieldRange(*record, handled);
        if (RangeRecord::Number(*record, "IDX") >= 0 && !handled) {
            CreateViewRangeField(*record);
        } else {
            CreatePseudoRangeField(*record);
        }
    }
    // This comes last because CountOptionalDescriptions compares with the fields already made. A
    // location of 3 gives the filter (LOCATION=3).
    ReadOptionalFields("(LOCATION=" + std::to_string(setup_.OptionalFieldLocation) + ")");
}

// IDX picks the column of the range data source and IDS the caption text. A filler column, a
// missing data source or a failure leaves created null, and the record is dropped.
void RangeFieldSet::CreateViewRangeField(const Dictionary& record) {
    const int idx = RangeRecord::Number(record, "IDX");
    const std::string description =
        record.Exists("IDS") ? cx_.ResApp(RangeRecord::Number(record, "IDS")) : std::string();
    std::shared_ptr<RangeField> created;
    platform::GuardedStep("RangeModule", [&] {
        if (setup_.ds == nullptr || setup_.ds->Field(idx).Def().filler) return;
        created = CreateRangeField(FieldRef::OfDataSource(*setup_.ds, idx), {}, 0, description);
    });
    if (!created) {
        cx_.ClearSessionErrors();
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

// Here ViewID is assigned even when the record has none or the finder is off, unlike in
// CreateViewRangeField.
void RangeFieldSet::CreatePseudoRangeField(const Dictionary& record) {
    const std::string name = RangeRecord::Text(record, "Name");
    std::shared_ptr<RangeField> created;
    if (platform::os::EqualsNoCase(name, kSalespeopleField)) {
        if (cx_.SalespersonFieldPrefix().empty()) return;
        created = CreateSalespeopleField();
    } else if (platform::os::EqualsNoCase(name, kLineCompleteField)) {
        created = CreateLineCompleteField();
    }
    if (!created) return;
    created->showto = RangeRecord::Flag(record, "showto");
    created->bFinder = RangeRecord::Flag(record, "bFinder");
    created->ViewID = RangeRecord::Text(record, "viewid");
    created->order = static_cast<std::int16_t>(RangeRecord::Number(record, "order"));
}

// One field stands for several numbered salesperson columns. It copies the definition of the
// first, prefix plus 1, so that its type and size suit the values SalespeopleClause compares.
std::shared_ptr<RangeField> RangeFieldSet::CreateSalespeopleField() {
    std::shared_ptr<RangeField> created;
    platform::GuardedStep("RangeModule", [&] {
        if (setup_.ds == nullptr) return;
        auto field = std::make_shared<FreeField>();
        field->CopyDefinition(setup_.ds->Field(cx_.SalespersonFieldPrefix() + "1").Def());
        field->SetName(kSalespeopleField);
        field->SetDescription(cx_.ResApp(RangeTexts::kSalespeople));
        created = CreateRangeField(FieldRef::Free(field), {}, 0, {});
    });
    if (!created) cx_.ClearSessionErrors();
    return created;
}

std::shared_ptr<RangeField> RangeFieldSet::CreateLineCompleteField() {
    auto field = NewFreeField(FieldType::Int16, 2, kLineCompleteField,
                              cx_.ResApp(RangeTexts::kLineComplete));
    field->SetValue(Variant(std::int16_t{0}));
    auto created = CreateRangeField(FieldRef::Free(field), {}, 0, {});
    field->SetPresentation(platform::store::kPresentList);
    field->InsertListEntry(0, 0, cx_.ResApp(RangeTexts::kNo));
    field->InsertListEntry(1, 1, cx_.ResApp(RangeTexts::kYes));
    return created;
}

// Goes over the same records twice: first to count descriptions, then to create the fields.
// Knowing the totals beforehand lets the first of several equal descriptions get a number too.
void RangeFieldSet::ReadOptionalFields(const std::string& filter) {
    if (setup_.dsOpt == nullptr || setup_.dsApplOpt == nullptr || setup_.dsCSOPTFD == nullptr)
        return;
    if (cx_.connection == nullptr || !cx_.connection->OptionalFieldsLicensed()) return;
    PlatformError failure;
    const bool done = platform::GuardedStep(
        "RangeModule",
        [&] {
            std::map<std::string, int> counts = CountOptionalDescriptions(filter);
            std::map<std::string, int> used;
            setup_.dsApplOpt->RecordClear();
            setup_.dsApplOpt->Browse(filter, true);
            while (setup_.dsApplOpt->Fetch()) {
                std::string description = RangeRecord::OptionalFieldDescription(*setup_.dsApplOpt);
                // Two records Color become Color 1 and Color 2, while a single one stays Color.
                // used counts under the plain text, as the number is worked out before description
                // changes.
                if (counts[description] > 1)
                    description += " " + std::to_string(++used[description]);
                CreateOptionalRangeField(description);
            }
        },
        &failure);
    if (!done) {
        cx_.ShowErrorBox(failure.Description());
        cx_.ClearSessionErrors();
    }
}

// A description starts at 1 when an existing field carries it, otherwise at 0, and each record
// adds 1. With a view field Color and one optional Color the total is 2, so the optional one
// becomes Color 1 and leaves the view field's index entry alone.
std::map<std::string, int> RangeFieldSet::CountOptionalDescriptions(const std::string& filter) {
    std::map<std::string, int> counts;
    setup_.dsApplOpt->RecordClear();
    setup_.dsApplOpt->Browse(filter, true);
    while (setup_.dsApplOpt->Fetch()) {
        const std::string description = RangeRecord::OptionalFieldDescription(*setup_.dsApplOpt);
        if (counts.count(description) == 0)
            counts[description] = FieldByDescription(description) ? 1 : 0;
        ++counts[description];
    }
    return counts;
}

// Reads the record dsApplOpt stands on, so the caller must have fetched one. The description
// arrives already numbered.
void RangeFieldSet::CreateOptionalRangeField(const std::string& description) {
    SetFields(Fields() + 1);
    const int index = Fields();
    auto created = field(index);
    const std::string optionalField = setup_.dsApplOpt->Field("OPTFIELD").Value().ToText();
    created->SetName(optionalField);
    // DVINDEX says which field of dsApplOpt is referred to; the type of that field decides the
    // limits below.
    created->dsField = FieldRef::OfDataSource(*setup_.dsApplOpt,
                                              setup_.dsApplOpt->Field("DVINDEX").Value().ToInt32());
    created->Description = description;
    created->defvalue =
        std::string(platform::os::TrimBlanks(setup_.dsApplOpt->Field("DEFVAL").Value().ToText()));
    created->Setoptfield(true);
    created->order = 1;
    created->ViewID = "CS0012";
    // Narrows the values to this optional field, as in (OPTFIELD="COLOR"). FilterByOptionalField
    // puts the same text into its browse.
    created->Filter = "(OPTFIELD=\"" + Globals::QuoteFilterValue(optionalField) + "\")";
    created->Length = setup_.dsApplOpt->Field("LENGTH").Value().ToInt16();
    // Text runs from the empty string to Z repeated Length times: 3 gives ZZZ, a negative length
    // counts as 0. Other types use the field's own limits, and yes/no values get no To side.
    if (created->dsField.Type() == FieldType::Text) {
        created->minvalue = Variant(std::string());
        created->maxvalue =
            Variant(std::string(static_cast<size_t>(std::max<int>(created->Length, 0)), 'Z'));
    } else {
        created->minvalue = created->dsField.MinValue();
        created->maxvalue = created->dsField.MaxValue();
        created->showto =
            setup_.dsApplOpt->Field("TYPE").Value().ToInt32() != static_cast<int>(FieldType::Bool);
    }
    IndexRangeField(created, index);
}

// Appends a column and returns its index. Empty texts fall back to those of the field, and a
// negative numberDecimalsAfter means the field's precision. dsField is moved last, since the lines
// before still read it.
int RangeFieldSet::CreateDisplayField(FieldRef dsField, const std::string& description, int width,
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

}  // namespace qz
