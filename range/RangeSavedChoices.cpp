/*
 * Stores each Select-By row's field, From and To as text properties of the settings service, keyed
 * by setting and row number, and later writes them back into the controls. Saving clears a row's
 * keys before writing them; restoring looks the saved text up in the combo boxes, closes gaps
 * between rows and converts each value by its field's type. The combo boxes must be filled before
 * a restore, since a saved field is found by its list text. Resetting also returns the rows to
 * their first entry and empties the results grid.
 */
#include "range/RangeSavedChoices.h"

#include <cstdint>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeContext.h"
#include "range/RangeFieldSet.h"
#include "range/RangeFilterBuilder.h"
#include "range/RangeResultsGrid.h"
#include "range/RangeSelectByList.h"
#include "range/RangeSelectByRows.h"
#include "range/RangeValues.h"
#include "range/frmRangeFieldSettings.h"
#include "support/GlobalsControls.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;
using platform::store::FieldType;
using platform::ui::AccpacFieldEditControl;

namespace {

// Each word goes into the property key together with the row number, so changing one leaves values
// saved under the old key unread.
constexpr const char* kSelected = "SEL";
constexpr const char* kOption = "OPO";
constexpr const char* kMinimum = "MIN";
constexpr const char* kMaximum = "MAX";

// SetControlValue turns away controls without a field, so the direct SetValue branch serves only
// callers that use SetDate or SetTime themselves.
void PutControlValue(AccpacFieldEditControl& afe, const Variant& value) {
    if (afe.Field()) {
        afe.Field()->Put(value);
    } else {
        afe.SetValue(value);
    }
}

}  // namespace

RangeSavedChoices::RangeSavedChoices(RangeContext& context, RangeFieldSet& fields,
                                     RangeSelectByList& list, RangeSelectByRows& rows,
                                     RangeResultsGrid& grid, RangeFilterBuilder& filter)
    : cx_(context),
      setup_(context.setup),
      fields_(fields),
      list_(list),
      rows_(rows),
      grid_(grid),
      filter_(filter) {}

// Ignores case and returns the first match, so of two entries with equal text the later one is
// never chosen; -1 means no match or an empty list.
int RangeSavedChoices::CBOIndex(const platform::ui::ComboBox& combo, const std::string& sValue) {
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (platform::os::EqualsNoCase(combo.List(i), sValue)) return i;
    }
    return -1;
}

// Packs the restored rows upwards. If saved rows 0, 1 and 2 hold a listed field, an unlisted one
// and a listed one, they fill rows 0 and 1: row 1 then takes its From and To from the keys of
// saved row 2.
void RangeSavedChoices::GetDefaults() {
    if (cx_.services.settings != nullptr) {
        int next = 0;
        int unknown = 0;
        for (size_t saved = 0; saved < setup_.cbo.size(); ++saved) {
            const std::string text = cx_.services.settings->GetProperty(
                cx_.PropertyKeyWord(kSelected, static_cast<int>(saved)), {});
            if (text.empty()) continue;
            const int entry = CBOIndex(*setup_.cbo[saved], text);
            if (entry >= 0 && static_cast<size_t>(next) < setup_.cbo.size()) {
                platform::GuardedStep("RangeModule", [&] {
                    auto& combo = *setup_.cbo[static_cast<size_t>(next)];
                    // The tag is "True" only while the index changes. cboClick comes before
                    // RestoreRow because SetControlValue goes by the field that the From and To
                    // controls hold at that moment.
                    combo.SetTag("True");
                    combo.SetListIndex(entry);
                    combo.SetTag("False");
                    rows_.cboClick(next);
                    RestoreRow(static_cast<int>(saved), next);
                });
                // Counted outside the guarded step, so a row whose restore failed partway keeps
                // its place and the next saved row goes below it.
                ++next;
            } else if (!fields_.FieldByDescription(text) && cx_.connection != nullptr &&
                       cx_.connection->Session()) {
                // Reached only when no field has this description; a field that exists but is not
                // in the combo box is skipped without a warning. Rows are shown from 1, so saved
                // index 0 reads as row 1.
                cx_.connection->PutWarning(Globals::FormatStringEscaped(
                    "The saved selection \"%s\" of row %s names no field of "
                    "this screen any more; the row was left out.",
                    text, static_cast<std::int32_t>(saved + 1)));
                ++unknown;
            }
        }
        if (unknown > 0) cx_.connection->ShowErrors();
    }
    if (setup_.cmdCriteria != nullptr) filter_.ShowCriteriaToolTip();
}

// The keys use savedRow and the controls targetRow, which differ once an earlier row was skipped.
// From and To are bounds-checked separately because their lists may differ in length.
void RangeSavedChoices::RestoreRow(int savedRow, int targetRow) {
    const auto row = static_cast<size_t>(targetRow);
    if (row < setup_.afeFrom.size())
        SetFieldValue(*setup_.afeFrom[row], cx_.PropertyKeyWord(kMinimum, savedRow));
    if (row < setup_.afeTo.size())
        SetFieldValue(*setup_.afeTo[row], cx_.PropertyKeyWord(kMaximum, savedRow));
}

void RangeSavedChoices::SaveDefaults() {
    if (cx_.services.settings == nullptr) return;
    for (size_t i = 0; i < setup_.cbo.size(); ++i) {
        const int row = static_cast<int>(i);
        // The keys are cleared before the row is looked at, so a row now set to the none entry
        // leaves no older choice behind to be restored.
        for (const char* setting : {kSelected, kOption, kMinimum, kMaximum}) {
            cx_.services.settings->ClearProperty(cx_.PropertyKeyWord(setting, row));
        }
        const std::string text = setup_.cbo[i]->Text();
        if (cx_.IsNoneEntry(text)) continue;
        cx_.services.settings->SetProperty(cx_.PropertyKeyWord(kSelected, row), text);
        if (i < setup_.afeFrom.size())
            GetFieldValue(*setup_.afeFrom[i], cx_.PropertyKeyWord(kMinimum, row));
        if (i < setup_.afeTo.size())
            GetFieldValue(*setup_.afeTo[i], cx_.PropertyKeyWord(kMaximum, row));
    }
}

// Without settings the criteria are still cleared; without Select-By rows nothing is, not even the
// criteria.
void RangeSavedChoices::ClearDefaults() {
    if (setup_.cbo.empty()) return;
    if (cx_.services.settings != nullptr) {
        for (size_t i = 0; i < setup_.cbo.size(); ++i) {
            for (const char* setting : {kSelected, kOption, kMinimum, kMaximum}) {
                cx_.services.settings->ClearProperty(
                    cx_.PropertyKeyWord(setting, static_cast<int>(i)));
            }
        }
    }
    filter_.ClearCriteria();
}

void RangeSavedChoices::ResetDefaults() {
    if (setup_.ag != nullptr && cx_.services.settings != nullptr)
        cx_.services.settings->ClearGridProperties(setup_.ag->Name());
    ClearDefaults();
    for (size_t j = 0; j < setup_.cbo.size(); ++j) {
        setup_.cbo[j]->SetTag("True");
        setup_.cbo[j]->SetListIndex(0);
        setup_.cbo[j]->SetTag("False");
        rows_.cboClick(static_cast<int>(j));
    }
    // The user's list is rebuilt before SetComboBoxes runs, so the rows are set up after the list
    // has its default content again.
    if (setup_.bUserDefinedRangeFields) {
        list_.ClearRangeList();
        list_.BuildRangeList();
        rows_.SetComboBoxes();
    }
    for (auto* combo : setup_.cbo) combo->SetTag("False");
    grid_.ClearGrid();
}

void RangeSavedChoices::RangeFieldSettingsClick() {
    frmRangeFieldSettings dialog;
    if (cx_.services.ui != nullptr) dialog.SetServices(cx_.services.ui);
    dialog.SetContext(&cx_);
    auto fields = std::make_shared<Dictionary>();
    // Starts at field 2, so field 1 is not offered. The dictionary is keyed by description: where
    // two fields share one, the lower-numbered field is kept.
    for (int i = 2; i <= fields_.Fields(); ++i) {
        const Variant key(fields_.field(i)->Description);
        if (!fields->Exists(key)) fields->Add(key, Variant(fields_.field(i)));
    }
    dialog.SetdApplRangeFields(fields);
    dialog.dUserDefinedRangeFields = list_.RangeList();
    dialog.Show(true);
    if (dialog.ReturnCode() != frmRangeFieldSettings::kSaved) return;
    list_.Replace(*dialog.dUserDefinedRangeFields);
    grid_.ClearGrid();
    rows_.SetComboBoxes();
}

void RangeSavedChoices::SetDate(AccpacFieldEditControl& afe, const std::string& sValue) {
    platform::GuardedStep("RangeModule",
                          [&] { PutControlValue(afe, RangeValues::ParseDate(sValue)); });
}

void RangeSavedChoices::SetTime(AccpacFieldEditControl& afe, const std::string& sValue) {
    platform::GuardedStep("RangeModule",
                          [&] { PutControlValue(afe, RangeValues::ParseTime(sValue)); });
}

// The type is tested before the presentation, so a date or time is parsed whatever its
// presentation. A field matching none of the branches keeps its value.
void RangeSavedChoices::SetControlValue(AccpacFieldEditControl& afe, const std::string& value) {
    if (!afe.Field()) return;
    const auto& def = afe.Field()->Def();
    if (def.type == FieldType::Date) {
        SetDate(afe, value);
    } else if (def.type == FieldType::Time) {
        SetTime(afe, value);
    } else if (def.presentation == platform::store::kPresentPlain ||
               def.presentation == platform::store::kPresentMask) {
        platform::GuardedStep("RangeModule", [&] { afe.SetValue(Variant(value)); });
    } else if (def.presentation == platform::store::kPresentList) {
        platform::GuardedStep("RangeModule",
                              [&] { afe.Field()->Put(RangeValues::ListValue(def, value)); });
    }
}

// A key that was never saved gives an empty text, which still goes through SetControlValue. The
// guard covers the reading of the setting as well as the conversion.
void RangeSavedChoices::SetFieldValue(AccpacFieldEditControl& afe, const std::string& keyword) {
    if (cx_.services.settings == nullptr) return;
    platform::GuardedStep("RangeModule", [&] {
        SetControlValue(afe, cx_.services.settings->GetProperty(keyword, {}));
    });
}

// Reads the control and writes the setting, the reverse of SetFieldValue. A control without a
// field is treated as text, and an empty text is stored too.
void RangeSavedChoices::GetFieldValue(AccpacFieldEditControl& afe, const std::string& keyword) {
    if (cx_.services.settings == nullptr) return;
    const FieldType type = afe.Field() ? afe.Field()->Def().type : FieldType::Text;
    std::string text;
    if (type == FieldType::Date) {
        text = Globals::DateControlValueText(afe);
    } else if (type == FieldType::Time) {
        text = Globals::ControlValueText(afe);
    } else {
        text = afe.Text();
    }
    cx_.services.settings->SetProperty(keyword, text);
}

}  // namespace qz
