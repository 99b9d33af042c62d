/*
 * Keeps the Select-By combos in step, so that a field chosen in one row is not offered in the
 * others, and prepares each row's From and To controls for its field. SetComboBoxes fills the
 * lists; from then on cboClick stores the chosen name, sets up the controls and refreshes or trims
 * the other lists. The combo's tag is the guard: while it is "True", cboClick returns at once, so
 * selections set by code are not taken for the user's. SelectedName and PreSelectedName hold each
 * row's current and former choice.
 */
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
#include "range/RangeFieldFinder.h"
#include "range/RangeModule.h"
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

// GetDefaults and ResetDefaults write the same two texts as literals, so a change here has to be
// made there too.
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
    // Fallback for OptionalValueFieldIndex. A type that matches no case leaves the switch and gets
    // 10, the same as text.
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
    return 10;
}

// The value the default text gives a control's new field.
Variant DefaultValueFor(const FreeField& field, const std::string& text) {
    // For a list the text is compared with the entries' numbers, not their captions: " 1 " picks
    // the entry with value 1. Without a match the field keeps the value it already has.
    if (field.Presentation() == platform::store::kPresentList) {
        for (const auto& entry : field.Def().list) {
            if (std::to_string(entry.value) == Trimmed(text)) return Variant(entry.value);
        }
        return field.Value();
    }
    if (field.Type() == FieldType::Date) return RangeValues::ParseDate(text);
    if (field.Type() == FieldType::Time) return RangeValues::ParseTime(text);
    return Variant(text);
}

}  // namespace

bool RangeModule::IsNoneEntry(const std::string& text) const {
    return EqualsNoCase(text, ResApp(RangeTexts::kNone));
}

// Gives null for a row out of range or without a combo; SetupFields and FieldFinder test for it
// before they use the field.
std::shared_ptr<RangeField> RangeModule::RowField(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= cbo.size() ||
        cbo[static_cast<size_t>(index)] == nullptr) {
        return nullptr;
    }
    return FieldByDescription(cbo[static_cast<size_t>(index)]->Text());
}

void RangeModule::SetComboBoxes() {
    ResetLists();
    for (auto* combo : cbo) {
        if (combo == nullptr) continue;
        combo->Clear();
        // Field 1 supplies item 0, which cboClick treats as no selection. The range list starts at
        // field 2, so it does not add this entry again.
        combo->AddItem(field(1)->Description);
        const auto& list = RangeList();
        for (int k = 0; k < list->Count(); ++k)
            combo->AddItem(list->ItemAt(k).As<RangeField>()->Description);
        // Set before the index, so that a click raised by the selection is ignored. It stays
        // "True" until cboGotFocus, or code that applies choices, sets it back.
        combo->SetTag(kTagTrue);
        combo->SetListIndex(0);
    }
    HideControlArray(afeFrom);
    HideControlArray(afeTo);
}

void RangeModule::HideControlArray(const EditArray& controls) {
    for (auto* control : controls) {
        if (control != nullptr) SetControlVisible(*control, false);
    }
}

void RangeModule::cboGotFocus(int index) {
    if (index >= 0 && static_cast<size_t>(index) < cbo.size())
        cbo[static_cast<size_t>(index)]->SetTag(kTagFalse);
}

// Handles a choice in one row. When row 0 goes from Customer to Territory, Customer becomes free
// and returns to the other lists through RefreshComboLists, and RemoveSelectionFromOthers then
// takes Territory out of them. A first choice frees nothing, so only the removal is needed.
void RangeModule::cboClick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= cbo.size()) return;
    auto& combo = *cbo[static_cast<size_t>(index)];
    if (combo.Tag() == kTagTrue) return;
    if (combo.ListIndex() > 0) {
        const std::string text = Trimmed(combo.Text());
        // Picking the same field again skips this block, which keeps the values entered in From
        // and To and the grid's rows.
        if (!EqualsNoCase(text, SelectedName(index))) {
            // The old name has to be kept before SetSelectedName overwrites it; the test below
            // needs it to see whether a field was freed.
            SetPreSelectedName(index, SelectedName(index));
            SetSelectedName(index, text);
            SetupFields(index);
            ClearGrid();
        }
        const std::string previous = PreSelectedName(index);
        if (!EqualsNoCase(SelectedName(index), previous) &&
            !EqualsNoCase(combo.List(0), previous) && !previous.empty()) {
            // This rebuild offers the new choice in the other rows as well, so the removal has to
            // come after it.
            RefreshComboLists(index);
        }
        RemoveSelectionFromOthers(index);
    } else if (combo.ListIndex() == 0) {
        // Back on item 0 the row has no field. Its controls are hidden, and the refresh stores
        // item 0's text as the row's name, which frees the former field for the other rows.
        if (static_cast<size_t>(index) < afeFrom.size())
            SetControlVisible(*afeFrom[static_cast<size_t>(index)], false);
        if (static_cast<size_t>(index) < afeTo.size())
            SetControlVisible(*afeTo[static_cast<size_t>(index)], false);
        RefreshComboLists(index);
        ClearGrid();
    }
    combo.SetTag(kTagFalse);
}

// Stores the changed row's name and refills the other combos. The index must be valid; a combo
// without a selection stores an empty name.
void RangeModule::RefreshComboLists(int index) {
    const auto& changed = *cbo[static_cast<size_t>(index)];
    const int li = changed.ListIndex();
    for (size_t j = 0; j < cbo.size(); ++j) {
        if (static_cast<int>(j) == index) {
            SetSelectedName(index, li >= 0 ? changed.List(li) : std::string());
        } else {
            FillComboList(*cbo[j], static_cast<int>(j), index);
        }
    }
}

void RangeModule::FillComboList(platform::ui::ComboBox& combo, int row, int changedRow) {
    // Removing from the end keeps the remaining indexes valid. Item 0 stays, as it is the entry
    // for no selection.
    for (int k = combo.ListCount() - 1; k >= 1; --k) combo.RemoveItem(k);
    int pos = 0;
    const auto& list = RangeList();
    for (int n = 0; n < list->Count(); ++n) {
        const int k = list->KeyAt(n).ToInt32();
        const auto rangeField = list->ItemAt(n).As<RangeField>();
        if (rangeField->Name().empty()) continue;
        const bool shownHere = EqualsNoCase(rangeField->Description, SelectedName(row));
        // A field is offered when no row holds it, when this row holds it, or when the changed row
        // does. The last case matters for rows before the changed one: RefreshComboLists fills
        // them while the changed row's old name is still stored, and without it a field just given
        // up would be missing there.
        if (IsFieldUnselected(k) || shownHere ||
            EqualsNoCase(rangeField->Description, SelectedName(changedRow))) {
            combo.AddItem(rangeField->Description);
        }
        // The item just added is the last one. With none, A and B in the list and B as this row's
        // field, pos becomes 2.
        if (shownHere) pos = combo.ListCount() - 1;
    }
    combo.SetTag(kTagTrue);
    // The refill removed the selected item, so the row's own field is selected again, or item 0 if
    // it is no longer in the list. A combo already on item 0 is left alone.
    if (combo.ListIndex() != 0) combo.SetListIndex(pos);
}

void RangeModule::RemoveSelectionFromOthers(int index) {
    const auto& chosen = *cbo[static_cast<size_t>(index)];
    // Without this test, going back to item 0 would strike the none entry from the other rows.
    if (chosen.ListIndex() <= 0) return;
    const std::string text = Trimmed(chosen.Text());
    for (size_t j = 0; j < cbo.size(); ++j) {
        if (static_cast<int>(j) == index) continue;
        auto& other = *cbo[j];
        for (int k = 0; k < other.ListCount(); ++k) {
            if (EqualsNoCase(Trimmed(other.List(k)), text)) {
                other.RemoveItem(k);
                break;
            }
        }
    }
}

// Compares descriptions, so fields that share one count as chosen together. A number without a
// field counts as unselected.
bool RangeModule::IsFieldUnselected(int fieldIndex) const {
    const auto candidate = field(fieldIndex);
    if (!candidate) return true;
    for (int s = 0; s < selections_; ++s) {
        if (EqualsNoCase(candidate->Description, SelectedName(s))) return false;
    }
    return true;
}

void RangeModule::SetupFields(int index) {
    const auto rangeField = RowField(index);
    if (afeFrom.empty() || !rangeField) return;
    const auto row = static_cast<size_t>(index);
    if (row < afeFrom.size()) {
        SetupRangeControl(*afeFrom[row], *rangeField, RangeValues::Text(rangeField->minvalue),
                          rangeField->allowall());
        SetControlVisible(*afeFrom[row], true);
    }
    if (row < afeTo.size()) {
        SetupRangeControl(*afeTo[row], *rangeField, RangeValues::Text(rangeField->maxvalue),
                          rangeField->allowall());
        // The To control is set up before this, even when the field does not show it, so it holds
        // the field's maxvalue while hidden.
        SetControlVisible(*afeTo[row], rangeField->showto);
    }
}

// Works in a fixed order: the finder's key type and the field definition, then the starting value,
// then the binding to the control, and last the finder and display settings, which need the bound
// field. The new FreeField belongs to this control alone, so the range field's own data field is
// not touched.
void RangeModule::SetupRangeControl(AccpacFieldEditControl& afec, RangeField& rangeField,
                                    const std::string& text, bool allowall) {
    if (EqualsNoCase(rangeField.Name(), "NONE")) return;
    afec.Clear();
    afec.SetViewFinderButton(rangeField.bFinder);
    if (afec.ViewFinderButton()) afec.Finder().ViewID = rangeField.ViewID;
    auto controlField = std::make_shared<FreeField>();
    if (rangeField.optfield()) {
        if (afec.ViewFinderButton()) afec.Finder().InitKeyType = kOptionalKeyType;
        // An optional field's values sit in a different field of the values view for each type.
        // The index is kept on the range field and also picks the definition the control copies.
        rangeField.optidx = OptionalValueFieldIndex(rangeField.dsField.Type(), rangeField.Length,
                                                    rangeField.dsField.Precision());
        controlField->CopyDefinition(dsCSOPTFD->Field(rangeField.optidx).Def());
    } else {
        if (afec.ViewFinderButton()) afec.Finder().InitKeyType = kPlainKeyType;
        controlField->CopyDefinition(rangeField.dsField.Def());
        if (allowall) OfferAllEntry(*controlField);
    }
    controlField->SetOption(kFreeFieldOption);
    // With allowall the control starts on -1, the value of the all entry, and the default text is
    // not used.
    const Variant initial =
        allowall ? Variant(std::int32_t{-1}) : DefaultValueFor(*controlField, text);
    platform::GuardedStep("RangeModule", [&] { controlField->SetValue(initial); });
    afec.SetField(std::make_shared<platform::ui::FreeFieldBinding>(controlField));
    if (afec.ViewFinderButton()) {
        bool handled = false;
        std::int16_t row = static_cast<std::int16_t>(afec.Index());
        // A screen's handler may set up the finder itself and report it in handled; otherwise
        // FieldFinder decides whether the button stays.
        if (OnFieldFinder) OnFieldFinder(*this, row, afec, handled);
        if (!handled) FieldFinder(afec.Index(), afec);
    }
    afec.SetUseHomeCurrency(false);
    afec.SetCurrencyCode({});
    afec.SetNumberDecimalsAfter(-1);
    // This follows the finder set-up because it overrules it: a check box has no finder button. A
    // yes/no field with an all entry is an Int16 list by now and keeps its list.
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
void RangeModule::OfferAllEntry(FreeField& field) const {
    if (field.Type() == FieldType::Bool) {
        field.SetType(FieldType::Int16);
        // A field that already brings list entries keeps them, and only the all entry is added.
        if (field.Def().list.empty()) {
            field.AppendListEntry(0, ResApp(RangeTexts::kNo));
            field.AppendListEntry(1, ResApp(RangeTexts::kYes));
        }
    }
    field.SetPresentation(platform::store::kPresentList);
    field.AppendListEntry(-1, ResApp(RangeTexts::kAll));
}

// The type, length and decimals written to fields 5 to 7 are the question, and field 21 holds the
// answer. The index starts at 0, so without a positive answer the type alone decides: a date gives
// 16.
std::int32_t RangeModule::OptionalValueFieldIndex(FieldType type, int length, int precision) {
    dsCSOPTFD->Field(5).PutWithoutVerification(Variant(static_cast<std::int16_t>(type)));
    dsCSOPTFD->Field(6).PutWithoutVerification(Variant(static_cast<std::int16_t>(length)));
    dsCSOPTFD->Field(7).PutWithoutVerification(Variant(static_cast<std::int16_t>(precision)));
    std::int32_t index = 0;
    platform::GuardedStep("RangeModule", [&] { index = dsCSOPTFD->Field(21).Value().ToInt32(); });
    return index > 0 ? index : ValueFieldOfType(type);
}

void RangeModule::FieldFinder(int index, AccpacFieldEditControl& afec) {
    const auto rangeField = RowField(index);
    bool offered = false;
    // The first two characters of the view ID name the application, so "CS0012" asks whether CS is
    // active. The button goes when the field's order is -1, the ID is shorter than that, there is
    // no company link or the application is not active.
    if (rangeField && rangeField->order != -1 && rangeField->ViewID.size() >= 2) {
        auto* link = CompanyLink();
        offered = link != nullptr && Globals::IsAppActive(*link, rangeField->ViewID.substr(0, 2));
    }
    if (offered) {
        RangeFieldFinder::SetupFinder(*this, afec, *rangeField);
    } else {
        afec.SetViewFinderButton(false);
    }
}

void RangeModule::PrepareOptionalFieldFinder(AccpacFieldEditControl& control,
                                             const RangeField* rangeField, int eventCode) {
    if (eventCode != AccpacFieldEditControl::kFinderButtonEvent || rangeField == nullptr ||
        !rangeField->optfield()) {
        return;
    }
    control.Finder().InitKeyType = kOptionalKeyType;
    // The key has two parts, the optional field's name and then its value, so the finder starts
    // within this field at the value now in the control.
    control.Finder().InitKeyValue = {Variant(rangeField->Name()), control.Value()};
}

void RangeModule::SetDateFieldRange(const std::string& sName, int monthsPrior) {
    const auto rangeField = FieldByName(sName);
    if (!rangeField || conAccpac_ == nullptr || !conAccpac_->Session()) return;
    const auto* session = conAccpac_->Session()->Platform();
    if (session == nullptr) return;
    // The months count backwards: with a session date of 15 March and monthsPrior 2 the value
    // becomes 15 January. Only the range field changes; a control shows the date once SetupFields
    // runs for its row.
    rangeField->maxvalue =
        Variant::FromDate(platform::AddMonths(session->SessionDate(), -monthsPrior));
    rangeField->bFinder = false;
}

}  // namespace qz
