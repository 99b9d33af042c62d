/*
 * Turns the user's Select-By rows into filter text and checks them before use. BrowseFilter joins
 * StaticFilter, one clause per used row and the additional criteria with AND; FilterClause decides
 * per row which builder makes the clause. Optional fields can also be tested against their own
 * view, one browse per row, in FilterByOptionalField. The criteria text lives in the settings
 * under a key from CriteriaKeyWord, so reading, editing and clearing must agree on that key.
 * BrowseFilter does not look for inverted ranges; RangesValid does that separately and reports
 * them.
 */
#include <cstdint>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/CriteriaObject.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/store/Filter.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeModule.h"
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

// Stands in the settings keys in place of the range view whenever IsViewCriteria is false, so all
// range views then share one criteria text.
constexpr const char* kSharedCriteriaView = "CS0100";

// A text value between double quotes, its quotes escaped.
std::string Quoted(const Variant& value) {
    return "\"" + Globals::QuoteFilterValue(value.ToText()) + "\"";
}

// Both ends belong to the range: QTY, 1 and 5 give (QTY>=1) AND (QTY<=5). The ends go in as they
// come, so callers quote or format them first. There is no outer parenthesis, so the result can be
// joined with AND but not with OR.
std::string Between(const std::string& name, const std::string& from, const std::string& to) {
    return "(" + name + ">=" + from + ") AND (" + name + "<=" + to + ")";
}

std::string Equals(const std::string& name, const std::string& value) {
    return "(" + name + "=" + value + ")";
}

std::string DateText(const AccpacFieldEditControl& control) {
    return Globals::DateControlToYYYYMMDD(control);
}
std::string TimeText(const AccpacFieldEditControl& control) {
    return Globals::TimeControlToHHMMSS(control);
}

// An empty clause means no restriction and leaves no dangling AND behind. No parentheses are
// added, so a clause containing OR must bring its own, as SalespeopleClause does.
void Append(std::string& filter, const std::string& clause) {
    if (clause.empty()) return;
    if (!filter.empty()) filter += " AND ";
    filter += clause;
}

}  // namespace

// Numbers go into filters with "." as decimal point, whatever the user's locale; yes/no
// values as 1 and 0.
std::string RangeModule::FilterNumber(const Variant& value) {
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
        // Without a zero here the clause would end in a bare operator.
        case VariantType::kEmpty:
            return "0";
        // Other types go out as plain text without quotes, which is why the clause builders send
        // text fields through Quoted instead.
        default:
            return value.ToText();
    }
}

// An empty result means the row does not restrict the selection. The salesperson test comes first
// because that one row stands for five fields and no single field name would do; showto then
// decides between a range and a single value.
std::string RangeModule::FilterClause(int index) {
    const auto rangeField = RowField(index);
    if (!rangeField) return {};
    if (EqualsNoCase(rangeField->Name(), SalespeopleFieldName()))
        return SalespeopleClause(index, *rangeField);
    if (rangeField->allowall()) {
        if (static_cast<size_t>(index) >= afeFrom.size()) return {};
        const auto& from = *afeFrom[static_cast<size_t>(index)];
        // The All entry is recognised by the text shown in the control, not by a stored value, so
        // both sides must come from the same resource text.
        if (from.DisplayValue() == ResApp(RangeTexts::kAll)) return {};
        return Equals(rangeField->Name(), FilterNumber(from.Value()));
    }
    return rangeField->showto ? RangeClause(index, *rangeField)
                              : SingleValueClause(index, *rangeField);
}

// A record passes when one of its five salesperson fields matches. With a prefix P and the range A
// to B the parts read ((P1>="A") AND (P1<="B")) OR ((P2>="A") AND (P2<="B")) and so on up to P5.
std::string RangeModule::SalespeopleClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= afeFrom.size() || row >= afeTo.size()) return {};
    const auto& from = *afeFrom[row];
    const auto& to = *afeTo[row];
    const std::string fromText = from.Value().ToText();
    const std::string toText = to.Value().ToText();
    const int size = from.Field() ? from.Field()->Def().size : 0;
    // An empty start and an end of Z over the whole field width is the full range and needs no
    // clause: for a size of 8 the end must be ZZZZZZZZ. A missing field counts as size 0, and then
    // two empty ends mean the same. The max keeps a negative size from becoming a huge length in
    // the cast.
    if (fromText.empty() && toText == std::string(static_cast<size_t>(std::max(size, 0)), 'Z'))
        return {};
    const std::string prefix = SalespersonFieldPrefix();
    std::string parts;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = prefix + std::to_string(i);
        if (!parts.empty()) parts += " OR ";
        // One equality per field is enough when the row has no end value or both ends are the
        // same.
        if (!rangeField.showto || toText == fromText) {
            parts += Globals::FormatStringEscaped("(%s=%s)", name, Quoted(from.Value()));
        } else {
            parts += Globals::FormatStringEscaped("((%s>=%s) AND (%s<=%s))", name,
                                                  Quoted(from.Value()), name, Quoted(to.Value()));
        }
    }
    // The outer parentheses hold the OR group together; without them the AND added by Append would
    // bind only to the first or last part.
    return "(" + parts + ")";
}

std::string RangeModule::RangeClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= afeFrom.size() || row >= afeTo.size()) return {};
    const auto& from = *afeFrom[row];
    const auto& to = *afeTo[row];
    const std::string& name = rangeField.Name();
    // The field type, not the type of the value in the control, decides how the ends are written.
    // Date and time texts go in without quotes here, unlike in OptionalValueClause.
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

std::string RangeModule::SingleValueClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= afeFrom.size()) return {};
    const auto& from = *afeFrom[row];
    const std::string& name = rangeField.Name();
    switch (rangeField.dsField.Type()) {
        case FieldType::Text:
            return Equals(name, Quoted(from.Value()));
        case FieldType::Date:
            return Equals(name, DateText(from));
        case FieldType::Time:
            return Equals(name, TimeText(from));
        case FieldType::Bool:
            // ToBool is applied whatever type the control's value has, so a free field ends as 1
            // or 0; FilterNumber would do so only for a value that is already a Bool.
            if (rangeField.dsField.IsFree()) return Equals(name, from.Value().ToBool() ? "1" : "0");
            return Equals(name, FilterNumber(from.Value()));
        default:
            return Equals(name, FilterNumber(from.Value()));
    }
}

// Builds the filter for the view sRotoID, or for the range view when it is empty. A StaticFilter
// of A=1 and a row from 2 to 5 on B give A=1 AND (B>=2) AND (B<=5). Throws when the criteria apply
// and cannot be used.
std::string RangeModule::BrowseFilter(const std::string& sRotoID) {
    const std::string rangeView = ds != nullptr ? ds->ViewID() : std::string();
    const std::string target = sRotoID.empty() ? rangeView : sRotoID;
    std::string filter = StaticFilter;
    for (size_t row = 0; row < cbo.size(); ++row) {
        const std::string text = cbo[row]->Text();
        if (IsNoneEntry(text)) continue;
        std::string clause;
        bool handled = false;
        const auto rangeField = FieldByDescription(text);
        auto index = static_cast<std::int16_t>(row);
        // The handler is called for each used row, even when no field has that description. If it
        // sets handled, its clause stands, and an empty one drops the row. If it does not, a known
        // field's clause is built anew over whatever the handler wrote.
        if (OnFieldFilter) OnFieldFilter(*this, index, clause, handled);
        if (rangeField && !handled) {
            const auto* source = rangeField->dsField.DataSource();
            if (source != nullptr) {
                // A field of another view, or a sellist field, must not put its name into this
                // filter, so its row is left out. A field without a data source has no view to
                // compare and is always filtered.
                const bool ownView =
                    EqualsNoCase(source->ViewID(), target) && !rangeField->sellist();
                clause = ownView ? FilterClause(static_cast<int>(row)) : std::string();
            } else {
                clause = FilterClause(static_cast<int>(row));
            }
        }
        Append(filter, clause);
    }
    // The criteria are expressions over the range view, so a filter for another view leaves them
    // out.
    if (ds != nullptr && EqualsNoCase(target, rangeView)) {
        const std::string criteria = Criteria();
        if (!criteria.empty()) Append(filter, CriteriaForFilter(criteria));
    }
    return filter;
}

// A view that is not open yet is looked up by its ID, so criteria can be checked before it is
// opened. The result can be null, and the caller has to test for that.
const platform::store::ViewDef* RangeModule::RangeViewDef() const {
    if (ds == nullptr) return nullptr;
    if (ds->Active()) return &ds->View().Def();
    return platform::store::Catalogue::Instance().Find(ds->ViewID());
}

// The user's criteria must be one whole expression over the range view on their own, so that
// they cannot close the parenthesis they are put in and widen the selection.
std::string RangeModule::CriteriaForFilter(const std::string& criteria) {
    const auto* view = RangeViewDef();
    // This text is used when there is no view definition; a refusal by CriteriaClause replaces it.
    std::string failure =
        "the view " + (ds != nullptr ? ds->ViewID() : std::string()) + " is not known";
    if (view != nullptr) {
        try {
            return platform::store::CriteriaClause(criteria, *view);
        } catch (const PlatformError& error) {
            failure = error.Description();
            // The message goes on with its own full stop, so the one from the error is dropped.
            if (!failure.empty() && failure.back() == '.') failure.pop_back();
        }
    }
    const std::string message = "The additional criteria \"" + criteria +
                                "\" cannot be used: " + failure +
                                ". Change or clear them under Additional Criteria.";
    // The message is queued only where there is a session, but the exception is thrown either way,
    // so no caller gets a filter that silently lacks the user's criteria.
    if (conAccpac_ != nullptr && conAccpac_->Session()) conAccpac_->PutError(message);
    throw PlatformError(platform::errors::kFilterSyntax, "RangeModule", message);
}

// Returns true when every used optional-field row finds a matching record in dsOpt; the first row
// without one ends the test. Without a licence or dsOpt there is nothing to test and the record
// passes.
bool RangeModule::FilterByOptionalField(const std::string& sOptionalFilter) {
    if (conAccpac_ == nullptr || !conAccpac_->OptionalFieldsLicensed() || dsOpt == nullptr)
        return true;
    for (size_t row = 0; row < cbo.size(); ++row) {
        const std::string text = cbo[row]->Text();
        if (IsNoneEntry(text)) continue;
        const auto rangeField = FieldByDescription(text);
        if (!rangeField || !rangeField->optfield()) continue;
        const std::string valueClause = OptionalValueClause(static_cast<int>(row), *rangeField);
        // The caller's filter, when given, goes in front of the field's own Filter; the value
        // clause then narrows the two further.
        const std::string recordFilter = sOptionalFilter.empty()
                                             ? rangeField->Filter
                                             : sOptionalFilter + " AND " + rangeField->Filter;
        dsOpt->RecordClear();
        dsOpt->Browse(recordFilter + " AND " + valueClause, true);
        if (!dsOpt->Fetch()) return false;
    }
    return true;
}

std::string RangeModule::OptionalValueClause(int index, const RangeField& rangeField) {
    const auto row = static_cast<size_t>(index);
    if (row >= afeFrom.size() || row >= afeTo.size()) return {};
    const auto& from = *afeFrom[row];
    const auto& to = *afeTo[row];
    const FieldType type = rangeField.dsField.Type();
    // Text, date and time values are compared in the VALUE field, so dates and times are quoted
    // like text. Other types go on to a typed value field, chosen by type, length and precision.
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
    const int valueField =
        OptionalValueFieldIndex(type, rangeField.Length, rangeField.dsField.Precision());
    const std::string name = dsCSOPTFD->Field(valueField).Name();
    if (rangeField.showto)
        return Between(name, FilterNumber(from.Value()), FilterNumber(to.Value()));
    return Equals(name, FilterNumber(from.Value()));
}

std::string RangeModule::Criteria() const {
    if (conAccpac_ == nullptr || services_.settings == nullptr) return {};
    return services_.settings->GetProperty(CriteriaKeyWord(), {});
}

void RangeModule::SetCriteria(const std::string& criteria) {
    if (conAccpac_ == nullptr || services_.settings == nullptr) return;
    // Criteria reads a missing property as empty, so removing it has the same effect as storing an
    // empty text and leaves no entry behind.
    if (criteria.empty()) {
        services_.settings->ClearProperty(CriteriaKeyWord());
    } else {
        services_.settings->SetProperty(CriteriaKeyWord(), criteria);
    }
}

// True when there is no company link or the AS application is not active in 63A. The first answer
// is kept in viewCriteria_, so the key words do not switch between two calls.
bool RangeModule::IsViewCriteria() const {
    if (!viewCriteria_) {
        auto* link = CompanyLink();
        viewCriteria_ = link == nullptr || !Globals::IsAppActive(*link, "AS", std::string("63A"));
    }
    return *viewCriteria_;
}

// For a view AB0100 this gives AB0100.0_FILTER with view criteria and CS0100_FILTER otherwise,
// where the range view plays no part.
std::string RangeModule::CriteriaKeyWord() const {
    const std::string view = ds != nullptr ? ds->ViewID() : std::string();
    return IsViewCriteria() ? Globals::FormatString("%s.0_FILTER", view)
                            : Globals::FormatString("%s_FILTER", kSharedCriteriaView);
}

std::string RangeModule::OptionalCriteriaKeyWord() const {
    const std::string view = ds != nullptr ? ds->ViewID() : std::string();
    return IsViewCriteria() ? Globals::FormatString("%s.0_OPT_FT", view)
                            : Globals::FormatString("%s_OPT_FT", kSharedCriteriaView);
}

void RangeModule::EditCriteria() {
    auto* session = conAccpac_ != nullptr && conAccpac_->Session()
                        ? conAccpac_->Session()->Platform()
                        : nullptr;
    if (session == nullptr || ds == nullptr) return;
    platform::erp::CriteriaObject criteria;
    criteria.SetSession(session->shared_from_this());
    criteria.SetViewID(ds->ViewID());
    // No text is handed in or copied back in this mode; CriteriaClick finds a change by reading
    // the stored property again.
    if (IsViewCriteria()) {
        criteria.SetCriteriaText({});
        criteria.EditViewCriteria();
        return;
    }
    criteria.SetCriteriaText(Criteria());
    criteria.EditCriteria();
    // The view is read back from the editor. If it is the shared one, Criteria already reads the
    // right key. Otherwise the text stored under that view's key is copied to the shared key, and
    // an empty text clears the shared one.
    if (EqualsNoCase(criteria.ViewID(), kSharedCriteriaView) || services_.settings == nullptr)
        return;
    SetCriteria(
        services_.settings->GetProperty(Globals::FormatString("%s_FILTER", criteria.ViewID()), {}));
}

// Returns whether the criteria changed; a difference in letter case alone does not count. The
// tooltip is refreshed in both cases.
bool RangeModule::CriteriaClick() {
    const std::string before = Criteria();
    EditCriteria();
    const std::string after = Criteria();
    const bool changed = !EqualsNoCase(before, after);
    // The rows in the grid were selected under the old criteria and no longer fit.
    if (changed) ClearGrid();
    ShowCriteriaToolTip();
    return changed;
}

void RangeModule::ClearCriteria() {
    if (conAccpac_ != nullptr && services_.settings != nullptr) {
        services_.settings->ClearProperty(CriteriaKeyWord());
        services_.settings->ClearProperty(OptionalCriteriaKeyWord());
        // EditCriteria can copy the text under the range view's own key to the shared key, so that
        // key is cleared too; a leftover there could bring the old criteria back.
        if (!IsViewCriteria() && ds != nullptr) {
            services_.settings->ClearProperty(Globals::FormatString("%s_FILTER", ds->ViewID()));
            services_.settings->ClearProperty(Globals::FormatString("%s_OPT_FT", ds->ViewID()));
        }
    }
    if (cmdCriteria != nullptr) ShowCriteriaToolTip();
}

void RangeModule::ShowCriteriaToolTip() {
    // The text is kept even when there is no button to show it on.
    criteriaToolTip_ = Criteria();
    if (cmdCriteria != nullptr) cmdCriteria->SetToolTipText(criteriaToolTip_);
}

// Equal ends are not inverted. The index must be valid in both afeFrom and afeTo, which the loop
// in RangesValid ensures.
bool RangeModule::IsInvertedRange(int index, const RangeField& rangeField) const {
    const auto& from = *afeFrom[static_cast<size_t>(index)];
    const auto& to = *afeTo[static_cast<size_t>(index)];
    const FieldType type = rangeField.dsField.Type();
    // Year-first texts of equal length sort in date order: 20240201 is greater than 20240131.
    if (type == FieldType::Date) return DateText(from) > DateText(to);
    if (type == FieldType::Time) return TimeText(from) > TimeText(to);
    Variant low = from.Value();
    Variant high = to.Value();
    // The shown texts of a list do not sort like its values, so both ends are turned back into
    // list values first.
    if (rangeField.dsField.PresentationType() == platform::store::kPresentList && from.Field() &&
        to.Field()) {
        low = RangeValues::ListValue(from.Field()->Def(), from.DisplayValue());
        high = RangeValues::ListValue(to.Field()->Def(), to.DisplayValue());
    }
    // Numbers are compared as decimals because as text 10 would come before 9. Text is compared in
    // upper case, so b to C is a proper range although the code of b is above that of C.
    if (low.IsNumeric() && high.IsNumeric()) return low.ToDecimal() > high.ToDecimal();
    return platform::os::AsciiUpper(low.ToText()) > platform::os::AsciiUpper(high.ToText());
}

// Goes through all rows before showing anything, so the user sees every inverted range at once.
// Rows without an end value, with an All entry or with a hidden control are skipped.
bool RangeModule::RangesValid() {
    if (afeFrom.empty() || afeTo.empty()) return true;
    int failed = 0;
    for (size_t row = 0; row < cbo.size() && row < afeFrom.size() && row < afeTo.size(); ++row) {
        const std::string text = cbo[row]->Text();
        if (IsNoneEntry(text)) continue;
        const auto rangeField = FieldByDescription(text);
        if (!rangeField || rangeField->allowall() || !rangeField->showto) continue;
        if (!afeFrom[row]->Visible() || !afeTo[row]->Visible()) continue;
        if (!IsInvertedRange(static_cast<int>(row), *rangeField)) continue;
        if (conAccpac_ != nullptr)
            conAccpac_->PutError(
                Globals::FormatStringEscaped(ResApp(RangeTexts::kInvertedRange), text, text));
        ++failed;
    }
    if (failed > 0 && conAccpac_ != nullptr) conAccpac_->ShowErrors();
    return failed == 0;
}

// Joins the filled salesperson fields of the current record: SM1, a blank and JK give SM1, JK.
std::string RangeModule::SalespeopleText() const {
    const std::string prefix = SalespersonFieldPrefix();
    if (prefix.empty()) return {};
    std::string text;
    const bool read = platform::GuardedStep("RangeModule", [&] {
        for (int i = 1; i <= 5; ++i) {
            const std::string code(
                platform::os::TrimBlanks(ds->Field(prefix + std::to_string(i)).Value().ToText()));
            if (code.empty()) continue;
            if (!text.empty()) text += ", ";
            text += code;
        }
    });
    // A failed read must not leave errors in the session for a later display; the codes read
    // before the failure are still returned.
    if (!read) ClearSessionErrors();
    return text;
}

}  // namespace qz
