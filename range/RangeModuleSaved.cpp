/*
 * Keeps the rows' choices and the user's Select-By list in the settings service under built
 * keywords, and brings them back. GetDefaults passes each saved row through cboClick, so lists and
 * controls follow as they do for a user's choice, and then restores the values. rangeList_ is
 * built on first use by RangeList. ClearRangeList drops it together with its saved form, so a new
 * list has to be saved between that call and BuildRangeList.
 */
#include <algorithm>
#include <cctype>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeModule.h"
#include "range/frmRangeFieldSettings.h"
#include "support/GlobalsFormat.h"

// Saved choices of the Select-By rows, the Select-By list and the Field Settings dialog.
namespace qz {

using platform::Variant;

namespace {

// These words are part of the stored keywords; changing one means that choices saved earlier are
// no longer found.
constexpr const char* kSelected = "SEL";
constexpr const char* kOption = "OPO";
constexpr const char* kMinimum = "MIN";
constexpr const char* kMaximum = "MAX";
constexpr const char* kListCount = "RLDS";
constexpr const char* kListField = "RFLD";

// A whole number of decimal digits; 0 for anything else.
int WholeNumber(const std::string& raw) {
    const std::string text(platform::os::TrimBlanks(raw));
    // Nine digits always fit a 32-bit int, so stoi cannot overflow: "999999999" is taken,
    // "1234567890" gives 0. A sign fails the digit test below, so "-3" gives 0 too.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return 0;
    }
    return std::stoi(text);
}

}  // namespace

std::string RangeModule::SettingKeyWord(const std::string& setting) const {
    return ag != nullptr ? ag->Name() + "." + setting : setting;
}

// Row 1's lower value is kept under "Results.MIN.1" with a grid named Results, and under "MIN.1"
// without a grid. Indexes count from 0.
std::string RangeModule::PropertyKeyWord(const std::string& setting, int index) const {
    return SettingKeyWord(setting) + "." + std::to_string(index);
}

int RangeModule::CBOIndex(const platform::ui::ComboBox& combo, const std::string& sValue) {
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (platform::os::EqualsNoCase(combo.List(i), sValue)) return i;
    }
    return -1;
}

int RangeModule::SavedNumber(const std::string& keyword) {
    return services_.settings != nullptr ? WholeNumber(services_.settings->GetProperty(keyword, {}))
                                         : 0;
}

// The saved list never holds more entries than there are fields, whatever the count says.
int RangeModule::SavedListCount() {
    return std::min(SavedNumber(SettingKeyWord(kListCount)), std::max(Fields(), 0));
}

void RangeModule::GetDefaults() {
    if (services_.settings != nullptr) {
        // Restored rows close up: if rows 0 and 2 were saved, they fill rows 0 and 1. That is why
        // RestoreRow takes both numbers, the saved one for the keywords and the new one for the
        // controls.
        int next = 0;
        int unknown = 0;
        for (size_t saved = 0; saved < cbo.size(); ++saved) {
            const std::string text = services_.settings->GetProperty(
                PropertyKeyWord(kSelected, static_cast<int>(saved)), {});
            if (text.empty()) continue;
            const int entry = CBOIndex(*cbo[saved], text);
            if (entry >= 0 && static_cast<size_t>(next) < cbo.size()) {
                platform::GuardedStep("RangeModule", [&] {
                    auto& combo = *cbo[static_cast<size_t>(next)];
                    // The tag mutes a click raised by the new index, so the choice is handled
                    // once, by the direct cboClick call below.
                    combo.SetTag("True");
                    combo.SetListIndex(entry);
                    combo.SetTag("False");
                    cboClick(next);
                    // This has to follow cboClick, whose field set-up clears the controls and
                    // gives them default values.
                    RestoreRow(static_cast<int>(saved), next);
                });
                ++next;
            } else if (!FieldByDescription(text) && conAccpac_ != nullptr &&
                       conAccpac_->Session()) {
                // Only a text that names no field at all gets a warning; a known field that is
                // merely not in this list is passed over. The row number in the message counts
                // from 1.
                conAccpac_->PutWarning(Globals::FormatStringEscaped(
                    "The saved selection \"%s\" of row %s names no field of "
                    "this screen any more; the row was left out.",
                    text, static_cast<std::int32_t>(saved + 1)));
                ++unknown;
            }
        }
        // One display after the loop covers all the warnings. The count rises only where a
        // connection was present, so the pointer is valid here.
        if (unknown > 0) conAccpac_->ShowErrors();
    }
    if (cmdCriteria != nullptr) ShowCriteriaToolTip();
}

void RangeModule::RestoreRow(int savedRow, int targetRow) {
    const auto row = static_cast<size_t>(targetRow);
    if (row < afeFrom.size()) SetFieldValue(*afeFrom[row], PropertyKeyWord(kMinimum, savedRow));
    if (row < afeTo.size()) SetFieldValue(*afeTo[row], PropertyKeyWord(kMaximum, savedRow));
}

void RangeModule::SaveDefaults() {
    if (services_.settings == nullptr) return;
    for (size_t i = 0; i < cbo.size(); ++i) {
        const int row = static_cast<int>(i);
        // Old entries go first, so that a row now on the none entry leaves nothing for GetDefaults
        // to bring back.
        for (const char* setting : {kSelected, kOption, kMinimum, kMaximum}) {
            services_.settings->ClearProperty(PropertyKeyWord(setting, row));
        }
        const std::string text = cbo[i]->Text();
        if (IsNoneEntry(text)) continue;
        services_.settings->SetProperty(PropertyKeyWord(kSelected, row), text);
        if (i < afeFrom.size()) GetFieldValue(*afeFrom[i], PropertyKeyWord(kMinimum, row));
        if (i < afeTo.size()) GetFieldValue(*afeTo[i], PropertyKeyWord(kMaximum, row));
    }
}

void RangeModule::ClearDefaults() {
    // Without rows this returns before ClearCriteria, so the criteria stay as well.
    if (cbo.empty()) return;
    if (services_.settings != nullptr) {
        for (size_t i = 0; i < cbo.size(); ++i) {
            for (const char* setting : {kSelected, kOption, kMinimum, kMaximum}) {
                services_.settings->ClearProperty(PropertyKeyWord(setting, static_cast<int>(i)));
            }
        }
    }
    ClearCriteria();
}

void RangeModule::ResetDefaults() {
    if (ag != nullptr && services_.settings != nullptr)
        services_.settings->ClearGridProperties(ag->Name());
    ClearDefaults();
    for (size_t j = 0; j < cbo.size(); ++j) {
        cbo[j]->SetTag("True");
        cbo[j]->SetListIndex(0);
        cbo[j]->SetTag("False");
        // On item 0 this call hides the row's controls and gives its field back to the other
        // lists.
        cboClick(static_cast<int>(j));
    }
    if (bUserDefinedRangeFields) {
        // With the saved list gone, BuildRangeList finds a count of 0 and saves the fields'
        // default ranges as the new list.
        ClearRangeList();
        BuildRangeList();
        SetComboBoxes();
    }
    // Filling the lists leaves tags at "True", under which cboClick would ignore the user's next
    // choice.
    for (auto* combo : cbo) combo->SetTag("False");
    ClearGrid();
}

// The reference is to the member itself, so after ClearRangeList it is null until the list is
// built again.
const DictionaryPtr& RangeModule::RangeList() {
    if (!rangeList_) BuildRangeList();
    return rangeList_;
}

// Does nothing while a list exists; a caller that wants a new one calls ClearRangeList first. Keys
// are field numbers from 2 up, since field 1 is the none entry.
void RangeModule::BuildRangeList() {
    if (rangeList_) return;
    rangeList_ = std::make_shared<Dictionary>();
    if (!bUserDefinedRangeFields) {
        for (int i = 2; i <= Fields(); ++i) {
            if (field(i)->defaultrange)
                rangeList_->Add(Variant(static_cast<std::int16_t>(i)), Variant(field(i)));
        }
        return;
    }
    int count = SavedListCount();
    // Without a settings service both counts are 0, so the loop below, which uses the service
    // unchecked, does not run.
    if (count == 0) count = SaveDefaultRangeList();
    for (int k = 0; k < count; ++k) {
        const std::string description =
            services_.settings->GetProperty(PropertyKeyWord(kListField, k), {});
        const int index = FieldIndexByDescription(description);
        const Variant key(static_cast<std::int16_t>(index));
        // Drops saved names that give no field number from 2 up, and repeats: Customer, Customer,
        // Item gives two entries.
        if (index >= 2 && !rangeList_->Exists(key)) rangeList_->Add(key, Variant(field(index)));
    }
}

int RangeModule::SaveDefaultRangeList() {
    if (services_.settings == nullptr) return 0;
    int count = 0;
    for (int i = 2; i <= Fields(); ++i) {
        if (!field(i)->defaultrange) continue;
        // The count is stored anew with each entry. If fields 2 and 5 are default ranges, entries
        // 0 and 1 are written and the count ends at 2; with no such field no count is stored.
        services_.settings->SetProperty(SettingKeyWord(kListCount), std::to_string(count + 1));
        services_.settings->SetProperty(PropertyKeyWord(kListField, count), field(i)->Description);
        ++count;
    }
    return count;
}

void RangeModule::ClearRangeList() {
    rangeList_.reset();
    if (services_.settings == nullptr) return;
    // The count has to be read before its keyword is cleared, or the entries to remove would be
    // unknown.
    const int count = SavedListCount();
    services_.settings->ClearProperty(SettingKeyWord(kListCount));
    for (int k = 0; k < count; ++k)
        services_.settings->ClearProperty(PropertyKeyWord(kListField, k));
}

void RangeModule::RangeFieldSettingsClick() {
    frmRangeFieldSettings dialog;
    if (services_.ui != nullptr) dialog.SetServices(services_.ui);
    dialog.Setrm(this);
    auto fields = std::make_shared<Dictionary>();
    for (int i = 2; i <= Fields(); ++i) {
        const Variant key(field(i)->Description);
        // Fields are offered by description, so of several with the same one only the first
        // appears.
        if (!fields->Exists(key)) fields->Add(key, Variant(field(i)));
    }
    dialog.SetdApplRangeFields(fields);
    dialog.dUserDefinedRangeFields = RangeList();
    dialog.Show(true);
    if (dialog.ReturnCode() != frmRangeFieldSettings::kSaved) return;
    // This pointer keeps the chosen entries alive when ClearRangeList drops the engine's own,
    // which may be the same dictionary.
    const DictionaryPtr chosen = dialog.dUserDefinedRangeFields;
    ClearRangeList();
    if (services_.settings != nullptr) {
        for (int k = 0; k < chosen->Count(); ++k) {
            services_.settings->SetProperty(SettingKeyWord(kListCount), std::to_string(k + 1));
            services_.settings->SetProperty(PropertyKeyWord(kListField, k),
                                            chosen->ItemAt(k).As<RangeField>()->Description);
        }
    }
    // The list is read back from the settings just written. An empty choice stores no count, so a
    // user-defined list then falls back to the default ranges.
    BuildRangeList();
    ClearGrid();
    SetComboBoxes();
}

}  // namespace qz
