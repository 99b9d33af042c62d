/*
 * Manages the options of a credit-note run: date, return type and discount. CreateOptionFields
 * gives the edit controls free-standing copies of view fields, so typing in them does not touch a
 * credit note; LoadOptions then fills in the saved choices, SaveOptions stores them at each load
 * and ResetOptions returns to the defaults. After options are loaded or reset, the visibility of
 * the dependent controls is worked out again. The select buttons at the end tick or untick the
 * whole grid.
 */
#include "frame/AccpacConnection.h"
#include "platform/erp/FreeField.h"
#include "platform/store/FieldValue.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FreeFieldBinding.h"
#include "range/CheckBoxOptions.h"
#include "range/RangeScreenCommands.h"
#include "range/SelectionLoad.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

constexpr int kFieldCreditNoteDate = 46;
constexpr int kFieldReturnType = 45;
constexpr int kFieldDiscount = 116;
constexpr int kPriceAdjustment = 3;

// Saved option keywords.
constexpr const char* kSetDate = "SETDATE";
constexpr const char* kReturnType = "RTYPE";
constexpr const char* kDiscountMisc = "DISCMISC";

void Bind(ui::AccpacFieldEditControl& control, const std::shared_ptr<FreeField>& field,
          const std::string& caption) {
    // The control works on the shared field through this binding, and optionFields_ holds the same
    // field for later use.
    control.SetField(std::make_shared<ui::FreeFieldBinding>(field));
    control.SetCaption(caption);
}

// True when the value is one of the entries of the field's list.
bool InList(const platform::store::FieldDef& def, const Variant& value) {
    return !platform::erp::ListEntryText(def, value).empty();
}

}  // namespace

// A free-standing field that shows and checks values as the view field does.
std::shared_ptr<FreeField> CreditNotesScreen::CloneField(const platform::store::Field& field) {
    auto clone = std::make_shared<FreeField>();
    // Copies the definition only; the value is set by the caller.
    clone->CopyDefinition(field.Def());
    return clone;
}

void CreditNotesScreen::CreateOptionFields() {
    // Emptied first, so that a second call does not leave old fields in the list.
    optionFields_.clear();
    auto date = CloneField(CreditNoteHeader()->GetFields().ByNumber(kFieldCreditNoteDate));
    Bind(*afecCreditNoteDate_, date, App(22790));
    afecCreditNoteDate_->SetBlankMeansEmpty(false);
    afecCreditNoteDate_->SetValue(Variant::FromDate(SessionDate()));

    auto& discountField = CreditNoteDetail()->GetFields().ByNumber(kFieldDiscount);
    auto discount = CloneField(discountField);
    Bind(*afecDiscountPercentage_, discount, discountField.Description());
    // The discount starts at zero and is not among the saved options, so a percentage has to be
    // entered anew after each opening.
    afecDiscountPercentage_->SetValue(Variant(platform::Decimal()));
    optionFields_ = {date, discount};
    // Has to come after the assignment above: it appends the return type, and LoadOptions relies
    // on that field being the last one.
    SetupReturnTypeField();
}

// The return types 1 to 3 of the detail view's list, with its names, in its order.
void CreditNotesScreen::SetupReturnTypeField() {
    auto& field = CreditNoteDetail()->GetFields().ByNumber(kFieldReturnType);
    auto returnType = CloneField(field);
    // The copied list is emptied and refilled with entries 1 to 3, so the control offers no other
    // type and LoadOptions can use the same list to check a saved value.
    returnType->ClearList();
    for (const auto& entry : field.Def().list)
        if (entry.value >= 1 && entry.value <= kPriceAdjustment)
            returnType->AppendListEntry(entry.value, entry.text);
    returnType->SetValue(Variant(std::int16_t{1}));
    Bind(*afecReturnType_, returnType, field.Description());
    // The tag remembers the starting type as text, and ResetOptions puts it back from there.
    afecReturnType_->SetTag(afecReturnType_->Value().ToText());
    optionFields_.push_back(returnType);
}

bool CreditNotesScreen::ReturnTypeIsPriceAdjustment() const {
    // Compared as text, so the result does not depend on which number type the control's value
    // has.
    return afecReturnType_->Value().ToText() == std::to_string(kPriceAdjustment);
}

void CreditNotesScreen::SetDateOptionClicked() {
    // The date field is shown unless the box is ticked, because a ticked box takes the date from
    // each invoice.
    SetVisibleFlag("afecCreditNoteDate", chkSetCreditNoteDate_->State() != 1);
}

// Both discount options have an effect only with return type 3, so they are hidden for the others.
void CreditNotesScreen::ReturnTypeChanged() {
    const bool discount = ReturnTypeIsPriceAdjustment();
    SetVisibleFlag("chkDiscountMiscellaneousCharges", discount);
    SetVisibleFlag("afecDiscountPercentage", discount);
}

// Nothing saved keeps the box as it is; "0" unticks it, anything else ticks it.
void CreditNotesScreen::LoadCheckBoxOption(ui::CheckBox& box, const std::string& keyword) {
    const std::string saved = Connection().GetProperty(keyword, "");
    if (!saved.empty()) box.SetState(saved == "0" ? 0 : 1);
}

void CreditNotesScreen::LoadOptions() {
    // One guarded step for each option, so an unreadable saved value does not stop the rest from
    // loading.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->GetDefaults(); });
    step([&] { LoadCheckBoxOption(*chkSetCreditNoteDate_, kSetDate); });
    step([&] {
        const std::string saved = Connection().GetProperty(kReturnType, "");
        if (saved.empty()) return;
        const auto& def = optionFields_.back()->Def();
        // The saved text is converted to the field's own type before it is looked up. A saved 3 is
        // found in the list and used; a 7 is not, and the control keeps its starting type.
        const Variant value = platform::store::CoerceFieldValue(def, Variant(saved));
        if (InList(def, value)) afecReturnType_->SetValue(value);
    });
    step([&] { LoadCheckBoxOption(*chkDiscountMiscellaneousCharges_, kDiscountMisc); });
    // Called directly, because setting the values from code is not sure to raise the events that
    // adjust the visibility.
    SetDateOptionClicked();
    ReturnTypeChanged();
    // Drops messages left by the steps above, so that a missing or odd saved option does not greet
    // the user with an error.
    Connection().ClearErrors();
}

// LoadRows calls this first. A failure is shown but not thrown, so the load goes on; the options
// after the failing one are then not saved.
void CreditNotesScreen::SaveOptions() {
    try {
        range_->SaveDefaults();
        SaveCheckBoxOption(Connection(), *chkSetCreditNoteDate_, kSetDate);
        Connection().SetProperty(kReturnType, afecReturnType_->Value().ToText());
        SaveCheckBoxOption(Connection(), *chkDiscountMiscellaneousCharges_, kDiscountMisc);
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Number()));
    }
}

// The chosen credit-note date keeps its value.
void CreditNotesScreen::ResetOptions() {
    // Clearing the saved value and resetting the control are separate steps, so the control
    // returns to its default even when the property cannot be cleared.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { Connection().ClearProperty(kSetDate); });
    step([&] { chkSetCreditNoteDate_->SetState(0); });
    step([&] { Connection().ClearProperty(kReturnType); });
    step([&] { afecReturnType_->SetValue(Variant(afecReturnType_->Tag())); });
    step([&] { Connection().ClearProperty(kDiscountMisc); });
    step([&] { chkDiscountMiscellaneousCharges_->SetState(0); });
    step([&] { afecDiscountPercentage_->SetValue(Variant(platform::Decimal())); });
    SetDateOptionClicked();
    ReturnTypeChanged();
}

// The shared Reset Defaults with this screen's options reset before the grid is set up again.
void CreditNotesScreen::mnuFile_ResetDefaults_Click() {
    RangeScreenCommands::Screen screen;
    screen.control = this;
    // Looked up at each call rather than stored, so the command sees the range the screen holds at
    // that moment.
    screen.range = [this] { return range_.get(); };
    screen.setupGrid = [this] {
        // These dates are indexed by grid row, so they must go when the grid is set up again or
        // they would belong to the wrong invoices.
        invoiceDates_.clear();
        ResetOptions();
        SetupGrid();
    };
    screen.enableAfterProcessing = [this] { LeaveBusy(); };
    RangeScreenCommands(std::move(screen)).ResetDefaultsClick();
}

// Uses the range without a check, so callers must make sure there is one, as both click handlers
// do.
void CreditNotesScreen::SetAllIncluded(bool include) {
    SelectionLoad::SetAllIncluded(BindSelectionLoadScreen(
                                      *this, [this] { return range_.get(); },
                                      [this] { EnterBusy(); }, [this] { LeaveBusy(); }),
                                  *range_, include);
}

void CreditNotesScreen::cmdSelectAll_Click() {
    // When BeforeClick returns false, the click ends here and the after-click event is not fired.
    // Without a range nothing is ticked, but that event still fires.
    if (!BeforeClick("cmdSelectAll_Click")) return;
    if (range_) SetAllIncluded(true);
    FireAfterCtlClick(Constants().className, "cmdSelectAll_Click");
}

void CreditNotesScreen::cmdSelectNone_Click() {
    if (!BeforeClick("cmdSelectNone_Click")) return;
    if (range_) SetAllIncluded(false);
    FireAfterCtlClick(Constants().className, "cmdSelectNone_Click");
}

}  // namespace qz
