/*
 * Keeps the rows of field combos consistent with each other: a field picked in one row leaves the
 * other lists and comes back when that row gives it up. A click runs through cboClick, which
 * records the new name, shapes the row's From and To controls, clears the grid and adjusts the
 * other combos. The names stored per row decide which fields are free, so SetSelections must size
 * them before clicks are handled. A combo tagged True ignores clicks while code fills it; focus
 * sets the tag back to False.
 */
#include "range/RangeSelectByRows.h"

#include <cstdint>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FreeFieldBinding.h"
#include "range/RangeContext.h"
#include "range/RangeFieldFinder.h"
#include "range/RangeFieldSet.h"
#include "range/RangeResultsGrid.h"
#include "range/RangeSelectByList.h"
#include "range/RangeTexts.h"
#include "range/RangeValues.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsControls.h"

// The Select-By rows: the combos, their lists and the From and To controls of each row.
namespace qz {

using platform::Variant;
using platform::erp::FreeField;
using platform::os::EqualsNoCase;
using platform::store::FieldType;
using platform::ui::AccpacFieldEditControl;

namespace {

// Tag values of a combo. While the tag is True, cboClick returns without acting.
constexpr const char* kTagTrue = "True";
constexpr const char* kTagFalse = "False";
constexpr int kFreeFieldOption = 6;
constexpr int kOptionalKeyType = 3;
constexpr int kPlainKeyType = 1;
constexpr int kCheckBoxControl = 1;

std::string Trimmed(const std::string& text) { return std::string(platform::os::TrimBlanks(text)); }

// The value field of the optional-field values view (CS0012) for each type, as its VALINDEX
// field names it.
std::int32_t ValueFieldOfType(FieldType type) {
    switch (type) {
        case FieldType::Text:
            return 10;
        case FieldType::Decimal:
            return 11;
        case FieldType::Real:
            return 12;
        case FieldType::Int32:
            return 13;
        case FieldType::Int16:
            return 14;
        case FieldType::Bool:
            return 15;
        case FieldType::Date:
            return 16;
        case FieldType::Time:
            return 17;
    }
    // A type outside the cases above is treated as text.
    return 10;
}

// The value the default text gives a control's new field.
Variant DefaultValueFor(const FreeField& field, const std::string& text) {
    if (field.Presentation() == platform::store::kPresentList) {
        // A list field's default is matched on the entry's stored number, not on its shown text:
        // "2" or " 2 " finds the entry with value 2, while "02" finds none. Without a match the
        // field keeps the value it has.
        for (const auto& entry : field.Def().list) {
            if (std::to_string(entry.value) == Trimmed(text)) return Variant(entry.value);
        }
        return field.Value();
    }
    // Text that is no date or time becomes an empty value here instead of being passed on as text.
    if (field.Type() == FieldType::Date) return RangeValues::ParseDate(text);
    if (field.Type() == FieldType::Time) return RangeValues::ParseTime(text);
    return Variant(text);
}

}  // namespace

RangeSelectByRows::RangeSelectByRows(RangeContext& context, RangeFieldSet& fields,
                                     RangeSelectByList& list, RangeResultsGrid& grid)
    : cx_(context), setup_(context.setup), fields_(fields), list_(list), grid_(grid) {}

void RangeSelectByRows::SetSelections(int count) {
    setup_.Selections = count;
    // At least one slot is kept, so row 0 has names even for a count of 0. For a row outside the
    // slots the getters return an empty name and the setters do nothing.
    const size_t slots = static_cast<size_t>(std::max(count, 1));
    preSelectedNames_.assign(slots, std::string());
    selectedNames_.assign(slots, std::string());
}

std::string RangeSelectByRows::PreSelectedName(int row) const {
    return row >= 0 && static_cast<size_t>(row) < preSelectedNames_.size()
               ? preSelectedNames_[static_cast<size_t>(row)]
               : std::string();
}

void RangeSelectByRows::SetPreSelectedName(int row, const std::string& name) {
    if (row >= 0 && static_cast<size_t>(row) < preSelectedNames_.size())
        preSelectedNames_[static_cast<size_t>(row)] = name;
}

std::string RangeSelectByRows::SelectedName(int row) const {
    return row >= 0 && static_cast<size_t>(row) < selectedNames_.size()
               ? selectedNames_[static_cast<size_t>(row)]
               : std::string();
}

void RangeSelectByRows::SetSelectedName(int row, const std::string& name) {
    if (row >= 0 && static_cast<size_t>(row) < selectedNames_.size())
        selectedNames_[static_cast<size_t>(row)] = name;
}

// Empties the names but keeps the number of slots, unlike SetSelections.
void RangeSelectByRows::ResetLists() {
    std::fill(preSelectedNames_.begin(), preSelectedNames_.end(), std::string());
    std::fill(selectedNames_.begin(), selectedNames_.end(), std::string());
}

std::shared_ptr<RangeField> RangeSelectByRows::RowField(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= setup_.cbo.size() ||
        setup_.cbo[static_cast<size_t>(index)] == nullptr) {
        return nullptr;
    }
    // The lookup uses the text the combo shows now, not SelectedName, which lags behind until
    // cboClick has recorded the pick.
    return fields_.FieldByDescription(setup_.cbo[static_cast<size_t>(index)]->Text());
}

void RangeSelectByRows::SetComboBoxes() {
    ResetLists();
    for (auto* combo : setup_.cbo) {
        if (combo == nullptr) continue;
        combo->Clear();
        // Field 1 supplies entry 0, the entry that means no choice. The click handling and the
        // refilling of lists rely on it staying at index 0.
        combo->AddItem(fields_.field(1)->Description);
        const auto& list = list_.RangeList();
        for (int k = 0; k < list->Count(); ++k)
            combo->AddItem(list->ItemAt(k).As<RangeField>()->Description);
        // Tagged before the index is set, so that a click raised by that change returns at once
        // and does not clear the grid.
        combo->SetTag(kTagTrue);
        combo->SetListIndex(0);
    }
    // With each combo back at entry 0, no row has a field for its From and To controls to show.
    HideControlArray(setup_.afeFrom);
    HideControlArray(setup_.afeTo);
}

void RangeSelectByRows::HideControlArray(const EditArray& controls) {
    for (auto* control : controls) {
        if (control != nullptr) cx_.SetControlVisible(*control, false);
    }
}

// Filling a list leaves its combo tagged True, so focus is what lets the user's next click
// through.
void RangeSelectByRows::cboGotFocus(int index) {
    if (index >= 0 && static_cast<size_t>(index) < setup_.cbo.size())
        setup_.cbo[static_cast<size_t>(index)]->SetTag(kTagFalse);
}

void RangeSelectByRows::cboClick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= setup_.cbo.size()) return;
    auto& combo = *setup_.cbo[static_cast<size_t>(index)];
    if (combo.Tag() == kTagTrue) return;
    if (combo.ListIndex() > 0) {
        const std::string text = Trimmed(combo.Text());
        // Picking the same entry again skips this block, so the row's From and To controls and the
        // grid are not reset.
        if (!EqualsNoCase(text, SelectedName(index))) {
            // The old name must be saved before it is overwritten, because the test below needs it
            // to tell which field was given up.
            SetPreSelectedName(index, SelectedName(index));
            SetSelectedName(index, text);
            SetupFields(index);
            grid_.ClearGrid();
        }
        const std::string previous = PreSelectedName(index);
        // The other lists are refilled only when this row gave up a real field. Going from "Item"
        // to "Vendor", the previous name is "Item", so the others are offered it again. On a first
        // pick the previous name is empty, and after entry 0 it is that entry's text, so there is
        // nothing to give back.
        if (!EqualsNoCase(SelectedName(index), previous) &&
            !EqualsNoCase(combo.List(0), previous) && !previous.empty()) {
            RefreshComboLists(index);
        }
        // Has to follow the refresh, since FillComboList puts this row's new field into the other
        // lists.
        RemoveSelectionFromOthers(index);
    } else if (combo.ListIndex() == 0) {
        if (static_cast<size_t>(index) < setup_.afeFrom.size())
            cx_.SetControlVisible(*setup_.afeFrom[static_cast<size_t>(index)], false);
        if (static_cast<size_t>(index) < setup_.afeTo.size())
            cx_.SetControlVisible(*setup_.afeTo[static_cast<size_t>(index)], false);
        // Releases the row's field to the other combos and records entry 0's text as the row's
        // selected name.
        RefreshComboLists(index);
        grid_.ClearGrid();
    }
    // The clicked combo stays open to further clicks, while the refilled ones keep the tag True
    // until they get focus.
    combo.SetTag(kTagFalse);
}

void RangeSelectByRows::RefreshComboLists(int index) {
    const auto& changed = *setup_.cbo[static_cast<size_t>(index)];
    const int li = changed.ListIndex();
    // The changed row's name is updated only when the loop reaches that row. After a return to
    // entry 0, the rows before it are therefore filled while the released field still counts as
    // selected; the changed-row test in FillComboList offers it to them anyway.
    for (size_t j = 0; j < setup_.cbo.size(); ++j) {
        if (static_cast<int>(j) == index) {
            SetSelectedName(index, li >= 0 ? changed.List(li) : std::string());
        } else {
            FillComboList(*setup_.cbo[j], static_cast<int>(j), index);
        }
    }
}

void RangeSelectByRows::FillComboList(platform::ui::ComboBox& combo, int row, int changedRow) {
    // Runs from the end so that a removal does not shift the indexes still to be visited. Entry 0
    // is kept.
    for (int k = combo.ListCount() - 1; k >= 1; --k) combo.RemoveItem(k);
    int pos = 0;
    const auto& list = list_.RangeList();
    for (int n = 0; n < list->Count(); ++n) {
        // The list's key is the field's number in the field set, which IsFieldUnselected expects;
        // n is only the position in the list.
        const int k = list->KeyAt(n).ToInt32();
        const auto rangeField = list->ItemAt(n).As<RangeField>();
        if (rangeField->Name().empty()) continue;
        const bool shownHere = EqualsNoCase(rangeField->Description, SelectedName(row));
        // A row's own field counts as selected too, so it needs its own test to stay in its list.
        // With Item in row 0, Vendor in row 1 and Date in row 2, refilling row 1 after a change in
        // row 0 offers Vendor and Item but not Date, along with the fields no row has selected.
        if (IsFieldUnselected(k) || shownHere ||
            EqualsNoCase(rangeField->Description, SelectedName(changedRow))) {
            combo.AddItem(rangeField->Description);
        }
        // The entry was just added at the end, so this is its index. It stays 0 when the row's
        // field is not in the list.
        if (shownHere) pos = combo.ListCount() - 1;
    }
    combo.SetTag(kTagTrue);
    // A combo resting on entry 0 is left there. Any other is pointed at the new position of its
    // field, with the tag already set so that cboClick ignores the change.
    if (combo.ListIndex() != 0) combo.SetListIndex(pos);
}

void RangeSelectByRows::RemoveSelectionFromOthers(int index) {
    const auto& chosen = *setup_.cbo[static_cast<size_t>(index)];
    // Entry 0 is never taken from the other rows, as several rows may have no choice at once.
    if (chosen.ListIndex() <= 0) return;
    const std::string text = Trimmed(chosen.Text());
    for (size_t j = 0; j < setup_.cbo.size(); ++j) {
        if (static_cast<int>(j) == index) continue;
        auto& other = *setup_.cbo[j];
        for (int k = 0; k < other.ListCount(); ++k) {
            if (EqualsNoCase(Trimmed(other.List(k)), text)) {
                // Removing an entry moves the later ones up, so the scan of this combo ends with
                // the first match.
                other.RemoveItem(k);
                break;
            }
        }
    }
}

bool RangeSelectByRows::IsFieldUnselected(int fieldIndex) const {
    const auto candidate = fields_.field(fieldIndex);
    // A number that has no field counts as unselected.
    if (!candidate) return true;
    for (int s = 0; s < setup_.Selections; ++s) {
        if (EqualsNoCase(candidate->Description, SelectedName(s))) return false;
    }
    return true;
}

void RangeSelectByRows::SetupFields(int index) {
    const auto rangeField = RowField(index);
    // A row without a matching field leaves its controls untouched; hiding them is done by
    // cboClick and SetComboBoxes.
    if (setup_.afeFrom.empty() || !rangeField) return;
    const auto row = static_cast<size_t>(index);
    if (row < setup_.afeFrom.size()) {
        SetupRangeControl(*setup_.afeFrom[row], *rangeField,
                          RangeValues::Text(rangeField->minvalue), rangeField->allowall());
        cx_.SetControlVisible(*setup_.afeFrom[row], true);
    }
    if (row < setup_.afeTo.size()) {
        SetupRangeControl(*setup_.afeTo[row], *rangeField, RangeValues::Text(rangeField->maxvalue),
                          rangeField->allowall());
        // The To control is set up even when the field does not show it, so only its visibility
        // depends on showto.
        cx_.SetControlVisible(*setup_.afeTo[row], rangeField->showto);
    }
}

// Builds a separate field from the chosen field's definition, gives it a starting value and binds
// it to the control. The finder is settled after the binding, and the control type last, because
// it depends on the type the new field ended up with.
void RangeSelectByRows::SetupRangeControl(AccpacFieldEditControl& afec, RangeField& rangeField,
                                          const std::string& text, bool allowall) {
    if (EqualsNoCase(rangeField.Name(), "NONE")) return;
    afec.Clear();
    afec.SetViewFinderButton(rangeField.bFinder);
    if (afec.ViewFinderButton()) afec.Finder().ViewID = rangeField.ViewID;
    auto controlField = std::make_shared<FreeField>();
    if (rangeField.optfield()) {
        if (afec.ViewFinderButton()) afec.Finder().InitKeyType = kOptionalKeyType;
        // An optional field's values are held in a field that depends on their type, so the
        // definition is taken from there. The number found is kept in optidx on the range field.
        rangeField.optidx = OptionalValueFieldIndex(rangeField.dsField.Type(), rangeField.Length,
                                                    rangeField.dsField.Precision());
        controlField->CopyDefinition(setup_.dsCSOPTFD->Field(rangeField.optidx).Def());
    } else {
        if (afec.ViewFinderButton()) afec.Finder().InitKeyType = kPlainKeyType;
        controlField->CopyDefinition(rangeField.dsField.Def());
        if (allowall) OfferAllEntry(*controlField);
    }
    controlField->SetOption(kFreeFieldOption);
    // When all is allowed, the control starts on -1, the value of the all entry, and text is not
    // used.
    const Variant initial =
        allowall ? Variant(std::int32_t{-1}) : DefaultValueFor(*controlField, text);
    platform::GuardedStep("RangeModule", [&] { controlField->SetValue(initial); });
    afec.SetField(std::make_shared<platform::ui::FreeFieldBinding>(controlField));
    if (afec.ViewFinderButton()) {
        bool handled = false;
        std::int16_t row = static_cast<std::int16_t>(afec.Index());
        // A handler that sets handled to true replaces the standard finder set-up. The control's
        // index doubles as the row number, so it has to match the index of the row's combo.
        if (cx_.events.OnFieldFinder) cx_.events.OnFieldFinder(row, afec, handled);
        if (!handled) FieldFinder(afec.Index(), afec);
    }
    afec.SetUseHomeCurrency(false);
    afec.SetCurrencyCode({});
    afec.SetNumberDecimalsAfter(-1);
    // A yes/no field that offers all has become Int16 by now and stays a list; one that still has
    // its type becomes a check box, which has no finder.
    if (controlField->Type() == FieldType::Bool) {
        afec.SetControlType(kCheckBoxControl);
        afec.SetViewFinderButton(false);
    } else if (controlField->Type() == FieldType::Decimal) {
        afec.RefreshCurrencyValue();
    }
}

// The optional-field values view names, for a type, length and number of decimals, the field
// that holds values of that type. Control set-up and filter both ask with the field's length.
// The "all" entry (-1) after the field's own entries. A yes/no field becomes a list of No, Yes
// and all, so that it can hold -1 (a yes/no field keeps only 0 and 1).
void RangeSelectByRows::OfferAllEntry(FreeField& field) const {
    if (field.Type() == FieldType::Bool) {
        field.SetType(FieldType::Int16);
        // A field with entries of its own keeps them. Otherwise No and Yes take 0 and 1, the
        // numbers of a yes/no value.
        if (field.Def().list.empty()) {
            field.AppendListEntry(0, cx_.ResApp(RangeTexts::kNo));
            field.AppendListEntry(1, cx_.ResApp(RangeTexts::kYes));
        }
    }
    field.SetPresentation(platform::store::kPresentList);
    field.AppendListEntry(-1, cx_.ResApp(RangeTexts::kAll));
}

std::int32_t RangeSelectByRows::OptionalValueFieldIndex(FieldType type, int length, int precision) {
    // Type, length and precision must all be in place before field 21 is read, since its answer
    // depends on them.
    setup_.dsCSOPTFD->Field(5).PutWithoutVerification(Variant(static_cast<std::int16_t>(type)));
    setup_.dsCSOPTFD->Field(6).PutWithoutVerification(Variant(static_cast<std::int16_t>(length)));
    setup_.dsCSOPTFD->Field(7).PutWithoutVerification(
        Variant(static_cast<std::int16_t>(precision)));
    std::int32_t index = 0;
    platform::GuardedStep("RangeModule",
                          [&] { index = setup_.dsCSOPTFD->Field(21).Value().ToInt32(); });
    // The index starts at 0, so when the view names no field the type alone decides: a Date then
    // gives 16.
    return index > 0 ? index : ValueFieldOfType(type);
}

void RangeSelectByRows::FieldFinder(int index, AccpacFieldEditControl& afec) {
    const auto rangeField = RowField(index);
    bool offered = false;
    // The first two characters of the view name are the application to check, "PO" for "PO0620",
    // which is why shorter names are refused. Without a company link, or with order -1, the button
    // is taken away.
    if (rangeField && rangeField->order != -1 && rangeField->ViewID.size() >= 2) {
        auto* link = cx_.CompanyLink();
        offered = link != nullptr && Globals::IsAppActive(*link, rangeField->ViewID.substr(0, 2));
    }
    if (offered) {
        RangeFieldFinder::SetupFinder(cx_, afec, *rangeField);
    } else {
        afec.SetViewFinderButton(false);
    }
}

void RangeSelectByRows::PrepareOptionalFieldFinder(AccpacFieldEditControl& control,
                                                   const RangeField* rangeField, int eventCode) {
    if (eventCode != AccpacFieldEditControl::kFinderButtonEvent || rangeField == nullptr ||
        !rangeField->optfield()) {
        return;
    }
    control.Finder().InitKeyType = kOptionalKeyType;
    // The finder opens at a two-part key: the optional field's name, then the value now in the
    // control.
    control.Finder().InitKeyValue = {Variant(rangeField->Name()), control.Value()};
}

void RangeSelectByRows::SetDateFieldRange(const std::string& sName, int monthsPrior) {
    const auto rangeField = fields_.FieldByName(sName);
    if (!rangeField || cx_.connection == nullptr || !cx_.connection->Session()) return;
    const auto* session = cx_.connection->Session()->Platform();
    if (session == nullptr) return;
    // Moves the upper end back from the session date: with monthsPrior 2, a session date of 15 May
    // gives 15 March. Rows already set up keep their value, as the maximum is read in SetupFields.
    rangeField->maxvalue =
        Variant::FromDate(platform::AddMonths(session->SessionDate(), -monthsPrior));
    rangeField->bFinder = false;
}

}  // namespace qz
