/*
 * Keeps the screen's choices between sessions: LoadOptions puts the saved texts into the controls,
 * SaveSettings writes them back, and ResetScreenOptions returns the controls to their defaults.
 * Flags are stored as "1" or "0" and the item list as a count plus one numbered keyword per item,
 * so saving and loading must agree on the numbering. ProcessOrders saves at the start of a run.
 * The settings dialog is also opened here, and a changed number of months is carried into two date
 * ranges.
 */
#include <string>

#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "range/MonthsPrior.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "screens/shiporders/frmSettings.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;

namespace {

using ACCPACUIGlobals::SavedWholeNumber;

// A saved Boolean: a number other than 0 or "True" is true, 0 or "False" false.
std::optional<bool> SavedBoolean(const std::string& text) {
    // Numbers are tried before words: "2" gives true, "FALSE" gives false, and a text of neither
    // kind gives no value, so the caller's default applies.
    if (auto number = SavedWholeNumber(text)) return *number != 0;
    if (platform::os::EqualsNoCase(text, "True")) return true;
    if (platform::os::EqualsNoCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace

void ShipOrdersScreen::LoadOptions() {
    const std::string& cls = Constants().className;
    platform::GuardedStep(cls, [&] { Range()->GetDefaults(); });
    platform::GuardedStep(cls, [&] {
        itemList_ = std::make_shared<Dictionary>();
        shipAllItems_ = SavedBoolean(Settings()->GetProperty("SHIPALLI", "")).value_or(true);
        const bool allItems = SavedBoolean(Settings()->GetProperty("ALITM", "")).value_or(true);
        (allItems ? optAllItems_ : optSepecificItems_)->SetValue(Variant(true));
        (allItems ? optSepecificItems_ : optAllItems_)->SetValue(Variant(false));
        // The argument asks for specific items, the opposite of allItems: a saved "0" makes
        // allItems false and passes true.
        ItemOption_Click(!allItems);
        const auto count = SavedWholeNumber(Settings()->GetProperty("ITEMS", ""));
        // Without a readable count the loop does not start; a count of 3 reads the keywords for 0,
        // 1 and 2.
        for (int i = 0; count && i < *count; ++i) {
            const std::string item =
                Settings()->GetProperty(Range()->PropertyKeyWord("ITEM", i), "");
            if (item.empty()) continue;
            // A repeated item is removed before it is added again, so the list holds it once.
            if (itemList_->Exists(Variant(item))) itemList_->Remove(Variant(item));
            itemList_->Add(Variant(item), Variant(std::string()));
        }
    });
    platform::GuardedStep(cls, [&] {
        cboLocation_->SetListIndex(
            SavedWholeNumber(Settings()->GetProperty("LOCATIONS", "0")).value_or(0));
    });
    platform::GuardedStep(cls, [&] {
        const std::string location = Settings()->GetProperty("LOCATION", "");
        afecLocation_->SetValue(Variant(location));
        afecLocation_->SetTag(location);
    });
    platform::GuardedStep(cls, [&] {
        chkPrepaid_->SetState(SavedWholeNumber(Settings()->GetProperty("PPAYM", "0")).value_or(0));
    });
    platform::GuardedStep(cls, [&] {
        const int index = SavedWholeNumber(Settings()->GetProperty("QTYDTL", "0")).value_or(0);
        // With three entries, positions 0 to 2 are accepted; a saved 3 leaves the combo box as it
        // is.
        if (index >= 0 && index < cboQuantities_->ListCount()) cboQuantities_->SetListIndex(index);
    });
}

// A failure ends in a message here and is not passed on, so ProcessOrders continues with the run.
void ShipOrdersScreen::SaveSettings() {
    try {
        Range()->SaveDefaults();
        Settings()->SetProperty("PPAYM", chkPrepaid_->State() == 1 ? "1" : "0");
        Settings()->SetProperty("QTYDTL", std::to_string(cboQuantities_->ListIndex()));
        platform::GuardedStep(Constants().className, [&] {
            Settings()->SetProperty("SHIPALLI", shipAllItems_ ? "1" : "0");
            Settings()->SetProperty("ALITM", optAllItems_->Value().ToBool() ? "1" : "0");
            const int count = itemList_ ? itemList_->Count() : 0;
            Settings()->SetProperty("ITEMS", std::to_string(count));
            // When the list shrinks from five items to two, this loop leaves the keywords for 2 to
            // 4 alone; LoadOptions stops at the saved count and does not read them.
            for (int i = 0; i < count; ++i) {
                Settings()->SetProperty(Range()->PropertyKeyWord("ITEM", i),
                                        itemList_->KeyAt(i).ToText());
            }
        });
        Settings()->SetProperty("LOCATIONS", std::to_string(cboLocation_->ListIndex()));
        Settings()->SetProperty("LOCATION", afecLocation_->Value().ToText());
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Number()));
    }
}

int ShipOrdersScreen::GetMonthsPrior() {
    if (!HasConnection()) return ACCPACUIGlobals::kDefaultMonthsPrior;
    return ACCPACUIGlobals::GetMonthsPrior(Connection());
}

void ShipOrdersScreen::mnuFile_Settings_Click() {
    if (!BeforeClick("mnuFile_Settings_Click")) return;
    const std::string& cls = Constants().className;
    // Read before the dialog opens, so that a changed setting can be told from a plain save.
    const int monthsBefore = ACCPACUIGlobals::GetMonthsPrior(Connection());
    platform::GuardedStep(cls, [&] {
        frmSettings dialog;
        dialog.SetServices(Services().ui);
        dialog.SetconAccpac(&Connection());
        dialog.Show(true);
        if (dialog.ReturnCode() == frmSettings::kSaved && GetMonthsPrior() != monthsBefore &&
            Range()) {
            auto& fields = adsOEORDHro_->Fields();
            Range()->SetDateFieldRange(fields[40].Name(), GetMonthsPrior());
            Range()->SetDateFieldRange(fields[41].Name(), GetMonthsPrior());
        }
        dialog.Unload();
    });
    FireAfterCtlClick(cls, "mnuFile_Settings_Click");
}

void ShipOrdersScreen::ResetScreenOptions() {
    itemList_ = std::make_shared<Dictionary>();
    platform::GuardedStep(Constants().className, [&] {
        for (const char* keyword : {"PPAYM", "QTYDTL", "ALITM"}) Settings()->ClearProperty(keyword);
        // These are the values LoadOptions also falls back to when nothing is saved: all items,
        // box clear, first quantity entry.
        optAllItems_->SetValue(Variant(true));
        optSepecificItems_->SetValue(Variant(false));
        ItemOption_Click(false);
        chkPrepaid_->SetState(0);
        cboQuantities_->SetListIndex(0);
    });
}

}  // namespace qz
