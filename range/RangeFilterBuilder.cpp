/*
 * Turns the user's choices in the Select-By rows into filter text. The text of a row's combo box
 * leads through RangeFieldSet to a range field, whose type and flags decide the form of the clause
 * built from the From and To controls. BrowseFilter joins the static filter, the row clauses and
 * the stored criteria with AND; optional fields are tested apart, by browsing dsOpt in
 * FilterByOptionalField. Criteria are kept in the settings and read anew at each use. BrowseFilter
 * does not check that From lies before To; that is left to RangesValid.
 */
#include "range/RangeFilterBuilder.h"

#include <cstdint>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/erp/CriteriaObject.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Filter.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeContext.h"
#include "range/RangeFieldSet.h"
#include "range/RangeResultsGrid.h"
#include "range/RangeSelectByRows.h"
#include "range/RangeTexts.h"
#include "range/RangeValues.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsControls.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

// The browse filter of the Select-By rows, the optional-field test, the additional criteria
// and the range check.
namespace qz {

using platform::PlatformError;
using platform::Variant;
using platform::VariantType;
using platform::os::EqualsNoCase;
using platform::store::FieldType;
using platform::ui::AccpacFieldEditControl;

namespace {

// Names the one settings entry that holds the criteria for whatever view is in use when
// IsViewCriteria is false.
constexpr const char* kSharedCriteriaView = "CS0100";

// A text value between double quotes, its quotes escaped.
std::string Quoted(const Variant& value) {
    return "\"" + Globals::QuoteFilterValue(value.ToText()) + "\"";
}

// Both ends belong to the range. The values are inserted as they are, so text must come in already
// quoted.
std::string Between(const std::string& name, const std::string& from, const std::string& to) {
    return "(" + name + ">=" + from + ") AND (" + name + "<=" + to + ")";
}

std::string Equals(const std::string& name, const std::string& value) {
    return "(" + name + "=" + value + ")";
}

// Year, month and day in fixed places make the text sort by date, which IsInvertedRange relies on:
// 20240105 is greater than 20231231.
std::string DateText(const AccpacFieldEditControl& control) {
    return Globals::DateControlToYYYYMMDD(control);
}
std::string TimeText(const AccpacFieldEditControl& control) {
    return Globals::TimeControlToHHMMSS(control);
}

// Skipping an empty clause lets a row without a restriction pass without leaving a dangling AND.
void Append(std::string& filter, const std::string& clause) {
    if (clause.empty()) return;
    if (!filter.empty()) filter += " AND ";
    filter += clause;
}

}  // namespace

RangeFilterBuilder::RangeFilterBuilder(RangeContext& context, RangeFieldSet& fields,
                                       RangeSelectByRows& rows, RangeResultsGrid& grid)
    : cx_(context), setup_(context.setup), fields_(fields), rows_(rows), grid_(grid) {}

// Numbers go into filters with "." as decimal point, whatever the user's locale; yes/no
// values as 1 and 0.
std::string RangeFilterBuilder::FilterNumber(const Variant& value) {
    switch (value.Type()) {
        case VariantType::kBool:
            return value.ToBool() ? "1" : "0";
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
            return std::to_string(value.ToInt64());
        case VariantType::kDouble:
        case VariantType::kDecimal:
        case VariantType::kCurrency:
            return value.ToDecimal().ToString();
        case VariantType::kEmpty:
            return "0";
        default:
            return value.ToText();
    }
}

// An empty result means that the row restricts nothing. The salespeople field is tested first
// because its name is no column of the view and must not reach the general clauses; allowall
// fields come next, as they compare with From alone.
std::string RangeFilterBuilder::FilterClause(int index) {
    const auto rangeField = rows_.RowField(index);
    if (!rangeField) return {};
    if (EqualsNoCase(rangeField->Name(), RangeFieldSet::kSalespeopleField))
        return SalespeopleClause(index, *rangeField);
    if (rangeField->allowall()) {
        if (static_cast<size_t>(index) >= setup_.afeFrom.size()) return {};
        const auto& from = *setup_.afeFrom[static_cast<size_t>(index)];
        // The choice of all entries is recognised by the displayed text, so it must be the same
        // resource text the control shows.
        if (from.DisplayValue() == cx_.ResApp(RangeTexts::kAll)) return {};
        return Equals(rangeField->Name(), FilterNumber(from.Value()));
    }
    return rangeField->showto ? RangeClause(index, *rangeField)
                              : SingleValueClause(index, *rangeField);
}

// A record matches when one of the five numbered columns does. With prefix P and the range A to C
// the parts are ((P1>="A") AND (P1<="C")) OR the same for P2 to P5. The outer parentheses keep
// these ORs together when Append adds further clauses with AND.
std::string RangeFilterBuilder::SalespeopleClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= setup_.afeFrom.size() || row >= setup_.afeTo.size()) return {};
    const auto& from = *setup_.afeFrom[row];
    const auto& to = *setup_.afeTo[row];
    const std::string fromText = from.Value().ToText();
    const std::string toText = to.Value().ToText();
    const int size = from.Field() ? from.Field()->Def().size : 0;
    // From empty and To filled with Z over the whole field size is the full range and needs no
    // clause. For size 4 that is ZZZZ; without a field the size is 0, so two empty values count as
    // full.
    if (fromText.empty() && toText == std::string(static_cast<size_t>(std::max(size, 0)), 'Z'))
        return {};
    const std::string prefix = cx_.SalespersonFieldPrefix();
    std::string parts;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = prefix + std::to_string(i);
        if (!parts.empty()) parts += " OR ";
        if (!rangeField.showto || toText == fromText) {
            parts += Globals::FormatStringEscaped("(%s=%s)", name, Quoted(from.Value()));
        } else {
            parts += Globals::FormatStringEscaped("((%s>=%s) AND (%s<=%s))", name,
                                                  Quoted(from.Value()), name, Quoted(to.Value()));
        }
    }
    return "(" + parts + ")";
}

// Text is quoted, dates and times go in as bare digits, and other types pass through FilterNumber.
// OptionalValueClause differs by quoting dates and times too.
std::string RangeFilterBuilder::RangeClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= setup_.afeFrom.size() || row >= setup_.afeTo.size()) return {};
    const auto& from = *setup_.afeFrom[row];
    const auto& to = *setup_.afeTo[row];
    const std::string& name = rangeField.Name();
    switch (rangeField.dsField.Type()) {
        case FieldType::Text:
            return Between(name, Quoted(from.Value()), Quoted(to.Value()));
        case FieldType::Date:
            return Between(name, DateText(from), DateText(to));
        case FieldType::Time:
            return Between(name, TimeText(from), TimeText(to));
        default:
            return Between(name, FilterNumber(from.Value()), FilterNumber(to.Value()));
    }
}

std::string RangeFilterBuilder::SingleValueClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= setup_.afeFrom.size()) return {};
    const auto& from = *setup_.afeFrom[row];
    const std::string& name = rangeField.Name();
    switch (rangeField.dsField.Type()) {
        case FieldType::Text:
            return Equals(name, Quoted(from.Value()));
        case FieldType::Date:
            return Equals(name, DateText(from));
        case FieldType::Time:
            return Equals(name, TimeText(from));
        case FieldType::Bool:
            // A free field is reduced to exactly 1 or 0, whatever type of value the control
            // returns.
            if (rangeField.dsField.IsFree()) return Equals(name, from.Value().ToBool() ? "1" : "0");
            return Equals(name, FilterNumber(from.Value()));
        default:
            return Equals(name, FilterNumber(from.Value()));
    }
}

// Builds the filter for the view sRotoID, or for the range view when that is empty. It throws when
// the stored criteria cannot be parsed, so callers get either a whole filter or an error.
std::string RangeFilterBuilder::BrowseFilter(const std::string& sRotoID) {
    const std::string rangeView = setup_.ds != nullptr ? setup_.ds->ViewID() : std::string();
    const std::string target = sRotoID.empty() ? rangeView : sRotoID;
    std::string filter = setup_.StaticFilter;
    for (size_t row = 0; row < setup_.cbo.size(); ++row) {
        const std::string text = setup_.cbo[row]->Text();
        if (cx_.IsNoneEntry(text)) continue;
        std::string clause;
        bool handled = false;
        const auto rangeField = fields_.FieldByDescription(text);
        auto index = static_cast<std::int16_t>(row);
        // The event is asked first. Its clause stands if it sets handled or if the row's text
        // matches no field; otherwise the clause built below replaces it.
        if (cx_.events.OnFieldFilter) cx_.events.OnFieldFilter(index, clause, handled);
        if (rangeField && !handled) {
            const auto* source = rangeField->dsField.DataSource();
            if (source != nullptr) {
                // A column of another view would be unknown in the target view, so its row adds
                // nothing here; sellist fields are left out as well. Free fields have no data
                // source and are applied whatever the target is.
                const bool ownView =
                    EqualsNoCase(source->ViewID(), target) && !rangeField->sellist();
                clause = ownView ? FilterClause(static_cast<int>(row)) : std::string();
            } else {
                clause = FilterClause(static_cast<int>(row));
            }
        }
        Append(filter, clause);
    }
    // Criteria are written over the columns of the range view, so they are added just when that
    // view is the target.
    if (setup_.ds != nullptr && EqualsNoCase(target, rangeView)) {
        const std::string criteria = Criteria();
        if (!criteria.empty()) Append(filter, CriteriaForFilter(criteria));
    }
    return filter;
}

// An open data source supplies its own definition; a closed one is looked up in the catalogue by
// view id. CriteriaForFilter expects null for an unknown view.
const platform::store::ViewDef* RangeFilterBuilder::RangeViewDef() const {
    if (setup_.ds == nullptr) return nullptr;
    if (setup_.ds->Active()) return &setup_.ds->View().Def();
    return platform::store::Catalogue::Instance().Find(setup_.ds->ViewID());
}

// The user's criteria must be one whole expression over the range view on their own, so that
// they cannot close the parenthesis they are put in and widen the selection.
std::string RangeFilterBuilder::CriteriaForFilter(const std::string& criteria) {
    const auto* view = RangeViewDef();
    std::string failure = "the view " +
                          (setup_.ds != nullptr ? setup_.ds->ViewID() : std::string()) +
                          " is not known";
    if (view != nullptr) {
        try {
            return ParsedClause(criteria, *view);
        } catch (const PlatformError& error) {
            failure = error.Description();
            // The message goes on with its own full stop after the reason, so one at the end of
            // the reason is removed.
            if (!failure.empty() && failure.back() == '.') failure.pop_back();
        }
    }
    const std::string message = "The additional criteria \"" + criteria +
                                "\" cannot be used: " + failure +
                                ". Change or clear them under Additional Criteria.";
    if (cx_.connection != nullptr && cx_.connection->Session()) cx_.connection->PutError(message);
    throw PlatformError(platform::errors::kFilterSyntax, "RangeModule", message);
}

// Criteria that parsed once over a view are not parsed again while they and the view stay.
const std::string& RangeFilterBuilder::ParsedClause(const std::string& criteria,
                                                    const platform::store::ViewDef& view) {
    // The view id is compared besides the pointer, because an equal address alone does not prove
    // that it is still the same view.
    const bool known = parsedCriteria_ && parsedCriteria_->view == &view &&
                       parsedCriteria_->viewId == view.viewId &&
                       parsedCriteria_->criteria == criteria;
    if (!known) {
        std::string clause = platform::store::CriteriaClause(criteria, view);
        // Stored after the parse has succeeded: criteria that throw leave the previous entry as it
        // was and are parsed again next time. The returned reference holds until other criteria or
        // another view replace the entry.
        parsedCriteria_ = ParsedCriteria{criteria, &view, view.viewId, std::move(clause)};
    }
    return parsedCriteria_->clause;
}

// Every optional-field row must find a record in dsOpt, and the first miss answers false.
// sOptionalFilter narrows the browse further when given. Without a licence or without dsOpt
// nothing is tested and the answer is true.
bool RangeFilterBuilder::FilterByOptionalField(const std::string& sOptionalFilter) {
    if (cx_.connection == nullptr || !cx_.connection->OptionalFieldsLicensed() ||
        setup_.dsOpt == nullptr)
        return true;
    for (size_t row = 0; row < setup_.cbo.size(); ++row) {
        const std::string text = setup_.cbo[row]->Text();
        if (cx_.IsNoneEntry(text)) continue;
        const auto rangeField = fields_.FieldByDescription(text);
        if (!rangeField || !rangeField->optfield()) continue;
        const std::string valueClause = OptionalValueClause(static_cast<int>(row), *rangeField);
        const std::string recordFilter = sOptionalFilter.empty()
                                             ? rangeField->Filter
                                             : sOptionalFilter + " AND " + rangeField->Filter;
        setup_.dsOpt->RecordClear();
        setup_.dsOpt->Browse(recordFilter + " AND " + valueClause, true);
        if (!setup_.dsOpt->Fetch()) return false;
    }
    return true;
}

// Text, dates and times are compared as quoted text in VALUE, where fixed-width digits keep their
// order.
std::string RangeFilterBuilder::OptionalValueClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= setup_.afeFrom.size() || row >= setup_.afeTo.size()) return {};
    const auto& from = *setup_.afeFrom[row];
    const auto& to = *setup_.afeTo[row];
    const FieldType type = rangeField.dsField.Type();
    switch (type) {
        case FieldType::Text:
            return Between("VALUE", Quoted(from.Value()), Quoted(to.Value()));
        case FieldType::Date:
            return Between("VALUE", "\"" + DateText(from) + "\"", "\"" + DateText(to) + "\"");
        case FieldType::Time:
            return Between("VALUE", "\"" + TimeText(from) + "\"", "\"" + TimeText(to) + "\"");
        default:
            break;
    }
    // Numbers would sort wrongly as text, so they are compared in a field chosen by type, length
    // and precision. dsCSOPTFD must be set here; ReadOptionalFields creates no optional fields
    // without it.
    const int valueField =
        rows_.OptionalValueFieldIndex(type, rangeField.Length, rangeField.dsField.Precision());
    const std::string name = setup_.dsCSOPTFD->Field(valueField).Name();
    if (rangeField.showto)
        return Between(name, FilterNumber(from.Value()), FilterNumber(to.Value()));
    return Equals(name, FilterNumber(from.Value()));
}

std::string RangeFilterBuilder::Criteria() const {
    if (cx_.connection == nullptr || cx_.services.settings == nullptr) return {};
    return cx_.services.settings->GetProperty(CriteriaKeyWord(), {});
}

// Empty criteria remove the property instead of storing an empty text.
void RangeFilterBuilder::SetCriteria(const std::string& criteria) {
    if (cx_.connection == nullptr || cx_.services.settings == nullptr) return;
    if (criteria.empty()) {
        cx_.services.settings->ClearProperty(CriteriaKeyWord());
    } else {
        cx_.services.settings->SetProperty(CriteriaKeyWord(), criteria);
    }
    if (setup_.cmdCriteria != nullptr) ShowCriteriaToolTip();
}

// The first answer is kept in viewCriteria_ for the life of this object, including the true given
// when there is no company link.
bool RangeFilterBuilder::IsViewCriteria() const {
    if (!viewCriteria_) {
        auto* link = cx_.CompanyLink();
        viewCriteria_ = link == nullptr || !Globals::IsAppActive(*link, "AS", std::string("63A"));
    }
    return *viewCriteria_;
}

// For a range view XX0001 the key is XX0001.0_FILTER with criteria per view, and CS0100_FILTER
// with shared ones.
std::string RangeFilterBuilder::CriteriaKeyWord() const {
    const std::string view = setup_.ds != nullptr ? setup_.ds->ViewID() : std::string();
    return IsViewCriteria() ? Globals::FormatString("%s.0_FILTER", view)
                            : Globals::FormatString("%s_FILTER", kSharedCriteriaView);
}

std::string RangeFilterBuilder::OptionalCriteriaKeyWord() const {
    const std::string view = setup_.ds != nullptr ? setup_.ds->ViewID() : std::string();
    return IsViewCriteria() ? Globals::FormatString("%s.0_OPT_FT", view)
                            : Globals::FormatString("%s_OPT_FT", kSharedCriteriaView);
}

void RangeFilterBuilder::EditCriteria() {
    auto* session = cx_.connection != nullptr && cx_.connection->Session()
                        ? cx_.connection->Session()->Platform()
                        : nullptr;
    if (session == nullptr || setup_.ds == nullptr) return;
    platform::erp::CriteriaObject criteria;
    criteria.SetSession(session->shared_from_this());
    criteria.SetViewID(setup_.ds->ViewID());
    // With criteria per view the editor starts from an empty text and nothing is written back
    // here; CriteriaClick finds out about a change by reading the settings again.
    if (IsViewCriteria()) {
        criteria.SetCriteriaText({});
        criteria.EditViewCriteria();
        return;
    }
    criteria.SetCriteriaText(Criteria());
    criteria.EditCriteria();
    // If the editor still stands on the shared view, its key is the one Criteria() reads.
    // Otherwise the text under the editor's view is copied to the shared key, or BrowseFilter
    // would not see it.
    if (EqualsNoCase(criteria.ViewID(), kSharedCriteriaView) || cx_.services.settings == nullptr)
        return;
    SetCriteria(cx_.services.settings->GetProperty(
        Globals::FormatString("%s_FILTER", criteria.ViewID()), {}));
}

// Rows in the grid were found with the old criteria, so a change empties it. A difference in
// letter case alone does not count as a change.
bool RangeFilterBuilder::CriteriaClick() {
    const std::string before = Criteria();
    EditCriteria();
    const std::string after = Criteria();
    const bool changed = !EqualsNoCase(before, after);
    if (changed) grid_.ClearGrid();
    ShowCriteriaToolTip();
    return changed;
}

void RangeFilterBuilder::ClearCriteria() {
    if (cx_.connection != nullptr && cx_.services.settings != nullptr) {
        cx_.services.settings->ClearProperty(CriteriaKeyWord());
        cx_.services.settings->ClearProperty(OptionalCriteriaKeyWord());
        // EditCriteria can copy the text under the view's own key back to the shared one, so that
        // key is cleared too.
        if (!IsViewCriteria() && setup_.ds != nullptr) {
            cx_.services.settings->ClearProperty(
                Globals::FormatString("%s_FILTER", setup_.ds->ViewID()));
            cx_.services.settings->ClearProperty(
                Globals::FormatString("%s_OPT_FT", setup_.ds->ViewID()));
        }
    }
    if (setup_.cmdCriteria != nullptr) ShowCriteriaToolTip();
}

void RangeFilterBuilder::ShowCriteriaToolTip() {
    criteriaToolTip_ = Criteria();
    if (setup_.cmdCriteria != nullptr) setup_.cmdCriteria->SetToolTipText(criteriaToolTip_);
}

// index must lie within both control arrays, which the loop in RangesValid ensures. Equal ends are
// not inverted.
bool RangeFilterBuilder::IsInvertedRange(int index, const RangeField& rangeField) const {
    const auto& from = *setup_.afeFrom[static_cast<size_t>(index)];
    const auto& to = *setup_.afeTo[static_cast<size_t>(index)];
    const FieldType type = rangeField.dsField.Type();
    if (type == FieldType::Date) return DateText(from) > DateText(to);
    if (type == FieldType::Time) return TimeText(from) > TimeText(to);
    Variant low = from.Value();
    Variant high = to.Value();
    // List fields are compared by the values behind the displayed texts, since the order of the
    // texts may differ from that of the values.
    if (rangeField.dsField.PresentationType() == platform::store::kPresentList && from.Field() &&
        to.Field()) {
        low = RangeValues::ListValue(from.Field()->Def(), from.DisplayValue());
        high = RangeValues::ListValue(to.Field()->Def(), to.DisplayValue());
    }
    // Compared as numbers, 10 lies after 9; as text it would come before.
    if (low.IsNumeric() && high.IsNumeric()) return low.ToDecimal() > high.ToDecimal();
    // As the company database compares text: without case and trailing blanks.
    return platform::CompareNoCase(platform::store::TrimRight(low.ToText()),
                                   platform::store::TrimRight(high.ToText())) > 0;
}

// Checks rows that have both ends visible and offer a range; rows set to none and allowall fields
// are passed over. It goes on after a failure, so that all inverted ranges are reported together
// at the end. Without a connection nothing is shown, but the answer is still false.
bool RangeFilterBuilder::RangesValid() {
    if (setup_.afeFrom.empty() || setup_.afeTo.empty()) return true;
    int failed = 0;
    for (size_t row = 0;
         row < setup_.cbo.size() && row < setup_.afeFrom.size() && row < setup_.afeTo.size();
         ++row) {
        const std::string text = setup_.cbo[row]->Text();
        if (cx_.IsNoneEntry(text)) continue;
        const auto rangeField = fields_.FieldByDescription(text);
        if (!rangeField || rangeField->allowall() || !rangeField->showto) continue;
        if (!setup_.afeFrom[row]->Visible() || !setup_.afeTo[row]->Visible()) continue;
        if (!IsInvertedRange(static_cast<int>(row), *rangeField)) continue;
        if (cx_.connection != nullptr)
            cx_.connection->PutError(
                Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kInvertedRange), text, text));
        ++failed;
    }
    if (failed > 0 && cx_.connection != nullptr) cx_.connection->ShowErrors();
    return failed == 0;
}

}  // namespace qz
