/*
 * Moves values between the user, a finder and the bound field, or the control's own value while no
 * field is bound. Typed text comes in by UserEnter and PutEntry, a finder's answer by
 * ChooseFromFinder; both end in SetValue, where the field may refuse by throwing, and both raise
 * Validate only once the value is in. A refused entry becomes a message box, while a refusal of a
 * value set by code or by the finder goes on to the caller.
 */
#include "platform/ui/AccpacFieldEditControl.h"

#include <algorithm>

#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Locale.h"
#include "platform/store/FieldValue.h"
#include "platform/ui/Container.h"
#include "platform/ui/FinderService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/TextValue.h"
#include "platform/ui/UiServices.h"

namespace platform::ui {

void AccpacFieldEditControl::SetField(std::shared_ptr<AccpacField> field) {
    field_ = std::move(field);
    Notify("Field");
}

Variant AccpacFieldEditControl::Value() const { return field_ ? field_->Value() : ownValue_; }

// A list field takes only its entries' values (the field refuses others); an entry's text
// stands for its value.
void AccpacFieldEditControl::SetValue(const Variant& value) {
    // Only a value that holds text is looked up among the entries; a number goes to the field as
    // it is. For an entry with text Yes and value 1, the text yes puts 1.
    const std::string* text = value.HeldText();
    const store::ListEntry* entry = text != nullptr ? ListEntryOf(*text) : nullptr;
    // An entry is found only when a field is bound, so the field needs no test of its own here.
    if (entry != nullptr)
        field_->Put(Variant(entry->value));
    else if (field_)
        field_->Put(value);
    else
        ownValue_ = value;
    // Not reached when Put throws, so a refused value is not announced as a change.
    Notify("Value");
}

std::string AccpacFieldEditControl::DisplayValue() const {
    const Variant value = Value();
    if (field_ && field_->Def().presentation == store::kPresentList) {
        // A value that gives no entry text falls through and is shown as a plain value.
        const std::string text = erp::ListEntryText(field_->Def(), value);
        if (!text.empty()) return text;
    }
    if (field_ && field_->Def().type == store::FieldType::Date)
        return erp::Locale::Default().FormatDate(value.ToDate());
    return value.ToText();
}

// A list field without a blank entry takes its first entry.
void AccpacFieldEditControl::Clear() {
    Variant blank = field_ ? field_->Def().Blank() : Variant();
    if (const std::vector<store::ListEntry>* entries = ListEntries()) {
        // The field's own blank stands when some entry has the value 0. With entries 1 and 2 there
        // is none, so the blank becomes 1, the first entry's value.
        const bool listed = std::any_of(entries->begin(), entries->end(),
                                        [](const store::ListEntry& e) { return e.value == 0; });
        if (!listed) blank = Variant(entries->front().value);
    }
    // Comes before the returned values are dropped: if the field refuses the blank, they stay as
    // they were.
    SetValue(blank);
    returned_.clear();
}

const std::vector<store::ListEntry>* AccpacFieldEditControl::ListEntries() const {
    if (!field_ || !store::IsListField(field_->Def())) return nullptr;
    return &field_->Def().list;
}

void AccpacFieldEditControl::SetViewFinderButton(bool on) {
    finderButton_ = on;
    Notify("ViewFinderButton");
}

bool AccpacFieldEditControl::PressFinder() {
    CheckUsable();
    if (!finderButton_) Refuse("has no finder button");
    // Without the focus the press ends here, before the button event.
    if (!TakeUserFocus()) return false;
    // Raised before the finder's view id is read, so a handler can still set up the finder for
    // this press.
    if (OnButton) OnButton(Index(), kFinderButtonEvent);
    if (finder_.ViewID.empty()) return false;  // a zoom button: its event is all it does
    return ChooseFromFinder(Owner() != nullptr ? Owner()->Services() : nullptr);
}

bool AccpacFieldEditControl::ChooseFromFinder(UiServices* services) {
    if (services == nullptr || services->finders == nullptr) {
        throw PlatformError(errors::kObjectMissing, Key(), "No finder service for " + Key() + ".");
    }
    const auto rows = finder_.List(opener_);
    const auto chosen = services->finders->Choose(finder_, rows);
    // The answer is an index into the rows just listed: of 3 rows, 0 to 2 count, and no answer or
    // another number changes nothing.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(rows.size())) return false;
    const auto& values = rows[static_cast<size_t>(*chosen)].returned;
    // With the return values A and B, B goes into the control and both are kept. A refusal throws
    // here and leaves the earlier returned values in place.
    if (!values.empty()) SetValue(values.back());
    // Stored before Validate is raised, so its handler can read the other fields of the chosen
    // record.
    returned_ = values;
    RaiseValidate();
    return true;
}

void AccpacFieldEditControl::SetReadOnly(bool value) {
    readOnly_ = value;
    Notify("ReadOnly");
}

void AccpacFieldEditControl::SetNewButton(bool value) {
    newButton_ = value;
    Notify("NewButton");
}

void AccpacFieldEditControl::UserEnter(const std::string& value) {
    // Stops only what the user types; SetValue called by code does not look at this flag.
    if (readOnly_) Refuse("is read-only");
    if (PutEntry(value)) RaiseValidate();
}

// A value the field refuses is told in a message box naming this control; the field keeps its
// value. False when it was refused.
bool AccpacFieldEditControl::PutEntry(const std::string& value) {
    try {
        // Order matters: a blank is settled first, then a text the locale reads as a date, and
        // what is left is put as typed.
        if (value.empty() && blankMeansEmpty_)
            Clear();
        else if (const auto date = DateOf(value))
            SetValue(Variant::FromDate(*date));
        else
            SetValue(Variant(value));
        return true;
    } catch (const PlatformError& refusal) {
        // Only these two errors count as the field's refusal. Others, and those raised while no
        // field is bound, go on to the caller.
        const bool refused =
            refusal.Number() == errors::kTypeMismatch || refusal.Number() == errors::kViewError;
        if (!field_ || !refused) throw;
        ShowRefusal(refusal);
        return false;
    }
}

void AccpacFieldEditControl::ShowRefusal(const PlatformError& refusal) const {
    // Needs a bound field, which PutEntry has checked. Where no message box can be shown, the same
    // text is thrown under the refusal's own error number, so the refusal is not lost.
    MessageBoxRequest box;
    box.text = FieldCaption() + ": " + store::RefusalReason(field_->Def(), refusal.Description());
    box.title = "Error";
    box.icon = MsgIcon::Critical;
    UiServices* services = Owner() != nullptr ? Owner()->Services() : nullptr;
    if (services == nullptr || services->messageBoxes == nullptr)
        throw PlatformError(refusal.Number(), Key(), box.text);
    services->messageBoxes->Show(box);
}

std::string AccpacFieldEditControl::FieldCaption() const {
    if (!Caption().empty()) return Caption();
    const store::FieldDef& def = field_->Def();
    return def.description.empty() ? def.name : def.description;
}

// The date a date field's user typed as the locale shows dates; none otherwise (the value is
// then put as typed).
std::optional<Date> AccpacFieldEditControl::DateOf(const std::string& text) const {
    // Other types skip the parse, so a text that merely looks like a date stays text.
    if (!field_ || field_->Def().type != store::FieldType::Date) return std::nullopt;
    return erp::Locale::Default().ParseDate(text);
}

// The entry of a list field whose text was given (letter case ignored); none otherwise.
const store::ListEntry* AccpacFieldEditControl::ListEntryOf(const std::string& text) const {
    return field_ ? store::ListEntryNamed(field_->Def(), text) : nullptr;
}

ui::Description AccpacFieldEditControl::Describe() const {
    ui::Description d = Control::Describe();
    d.emplace_back("DisplayValue", DisplayValue());
    d.emplace_back("ViewFinderButton", BoolText(finderButton_));
    if (finderButton_) d.emplace_back("FinderViewID", finder_.ViewID);
    return d;
}

}  // namespace platform::ui
