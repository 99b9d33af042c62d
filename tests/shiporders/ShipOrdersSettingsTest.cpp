#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShipOrdersFixture.h"
#include "frame/ScreenEvents.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/OptionButton.h"
#include "screens/shiporders/frmSettings.h"

// File > Settings, File > Reset Defaults and File > Log Files of the Ship Orders screen.
namespace shipordertest {
namespace {

constexpr const char* kNone = "<none>";

// Records the container's click events; refuses the command named in `refuse`.
class ClickRecorder : public qz::ScreenEvents {
  public:
    void BeforeCtlClick(const std::string&, const std::string& control,
                        std::int32_t& status) override {
        clicks.push_back("before " + control);
        if (control == refuse) status = 1;
    }
    void AfterCtlClick(const std::string&, const std::string& control) override {
        clicks.push_back("after " + control);
    }
    std::vector<std::string> clicks;
    std::string refuse;
};

class ShipOrdersSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ProjectResources())) << "no resources folder";
        harness_ = std::make_unique<ShipOrdersHarness>();
        ASSERT_TRUE(Harness().Screen().UIAppIsOpen())
            << ::testing::PrintToString(Harness().BoxTexts());
        Harness().Screen().SetEventSink(&events_);
    }
    ShipOrdersHarness& Harness() { return *harness_; }
    std::string Saved(const std::string& keyword) {
        return Harness().Screen().Connection().GetProperty(keyword, kNone);
    }
    void Save(const std::string& keyword, const std::string& value) {
        Harness().Screen().Connection().SetProperty(keyword, value);
    }
    // Runs File > Settings with what the user does in the dialog.
    void RunSettings(std::function<void(qz::frmSettings&)> user) {
        Harness().ui.modalForms.Queue("frmSettings", [user](platform::ui::Form& form) {
            user(dynamic_cast<qz::frmSettings&>(form));
        });
        Harness().Click("mnuFile_Settings");
    }
    // The default end of the order date range, as yyyymmdd.
    std::string OrderDateEnd() {
        auto& fields = Harness()
                           .Screen()
                           .Surface()
                           .GetAs<platform::ui::AccpacDataSource>("adsOEORDHro")
                           .Fields();
        return Harness().Engine().FieldByName(fields[40].Name())->maxvalue.ToText();
    }
    std::string MonthsBack(int months) {
        return platform::Variant::FromDate(platform::AddMonths(kSessionDate, -months)).ToText();
    }
    std::string Packed(const std::string& key) {
        std::string value;
        platform::sdk::ACCPACSystemManager::GetPackedParameter(Saved("OEIN"), key, value);
        return value;
    }

    ClickRecorder events_;
    std::unique_ptr<ShipOrdersHarness> harness_;
};

TEST_F(ShipOrdersSettingsTest, SaveStoresTheMonthsAndMovesBothDateRangesAtOnce) {
    ASSERT_EQ(OrderDateEnd(), MonthsBack(6));
    std::string shown;
    RunSettings([&](qz::frmSettings& dialog) {
        shown = dialog.afecMonthsPrior.Value().ToText();
        dialog.afecMonthsPrior.Enter("3");
        dialog.cmdSave.Click();
    });
    EXPECT_EQ(shown, "6");
    EXPECT_EQ(Saved("MNP"), "3");
    EXPECT_EQ(Harness().Screen().GetMonthsPrior(), 3);
    EXPECT_EQ(OrderDateEnd(), MonthsBack(3));
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_Settings_Click",
                                                        "after mnuFile_Settings_Click"}));
}

TEST_F(ShipOrdersSettingsTest, FirstSaveWritesTheInvoiceSettingsAtTheirDefaults) {
    RunSettings([](qz::frmSettings& dialog) {
        EXPECT_FALSE(dialog.frmPrintInvoices.Visible());
        EXPECT_FALSE(dialog.chkPrintInvoices.Visible());
        dialog.cmdSave.Click();
    });
    EXPECT_EQ(Packed("REPORT"), "OEINV01.RPT");
    EXPECT_EQ(Packed("MSGID"), "DEFAULT");
    for (const char* key : {"PRINT", "DELMETHOD", "SERIALLOTNUMBERS", "BOITEM", "CUSTOM",
                            "PRINTKIT", "PRINTBOM", "RETAINAGE"}) {
        EXPECT_EQ(Packed(key), "0") << key;
    }
}

TEST_F(ShipOrdersSettingsTest, StoredInvoiceSettingsComeBackAndAnUnreadableMethodGivesTheFirst) {
    Save("OEIN", platform::sdk::ACCPACSystemManager::PackParameters(
                     std::vector<std::string>{"REPORT", "DELMETHOD", "BOITEM", "PRINT"},
                     std::vector<std::string>{"MYINV.RPT", "7", "1", "1"}));
    RunSettings([](qz::frmSettings& dialog) {
        EXPECT_EQ(dialog.cboDeliveryMethod.ListIndex(), 0);
        dialog.cmdSave.Click();
    });
    EXPECT_EQ(Packed("REPORT"), "MYINV.RPT");
    EXPECT_EQ(Packed("DELMETHOD"), "0");
    EXPECT_EQ(Packed("BOITEM"), "1");
    EXPECT_EQ(Packed("PRINT"), "0");
}

TEST_F(ShipOrdersSettingsTest, CancelOrTheCloseBoxChangesNothing) {
    Save("MNP", "4");
    const std::string rangeEnd = OrderDateEnd();
    RunSettings([](qz::frmSettings& dialog) {
        dialog.afecMonthsPrior.Enter("2");
        dialog.cmdCancel.Click();
        EXPECT_EQ(dialog.ReturnCode(), qz::frmSettings::kCancelled);
    });
    RunSettings([](qz::frmSettings& dialog) { dialog.afecMonthsPrior.Enter("2"); });
    EXPECT_EQ(Saved("MNP"), "4");
    EXPECT_EQ(Saved("OEIN"), kNone);
    EXPECT_EQ(OrderDateEnd(), rangeEnd);
}

TEST_F(ShipOrdersSettingsTest, UnreadableMonthsGiveSixAndZeroStaysZero) {
    const struct {
        const char* saved;
        int months;
    } cases[] = {{"", 6}, {"abc", 6}, {"2.5", 6}, {"0", 0}, {"12", 12}};
    for (const auto& c : cases) {
        Save("MNP", c.saved);
        EXPECT_EQ(Harness().Screen().GetMonthsPrior(), c.months) << c.saved;
    }
}

TEST_F(ShipOrdersSettingsTest, AContainerThatRefusesStopsSettings) {
    events_.refuse = "mnuFile_Settings_Click";
    Harness().Click("mnuFile_Settings");
    EXPECT_TRUE(Harness().ui.modalForms.Shown().empty());
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_Settings_Click"}));
}

TEST_F(ShipOrdersSettingsTest, ResetDefaultsClearsTheScreenOptionsAndKeepsTheRest) {
    auto& screen = Harness().Screen();
    screen.Surface()
        .GetAs<platform::ui::CheckBox>("chkOnlyShipOrdersThatHaveBeenPrepaid")
        .SetState(1);
    screen.Surface().GetAs<platform::ui::ComboBox>("cboOrderDetailQuantities").SetListIndex(2);
    screen.Surface().GetAs<platform::ui::ComboBox>("cboLocation").SetListIndex(1);
    Harness().Click("optSepecificItems");
    screen.ItemList()->Add(platform::Variant(std::string("A1")), platform::Variant(std::string()));
    Save("MNP", "3");
    screen.SaveSettings();
    ASSERT_EQ(Saved("PPAYM"), "1");
    ASSERT_EQ(Saved("ALITM"), "0");

    Harness().Click("popmnuFile_ResetDefaults");

    EXPECT_EQ(Saved("PPAYM"), kNone);
    EXPECT_EQ(Saved("QTYDTL"), kNone);
    EXPECT_EQ(Saved("ALITM"), kNone);
    EXPECT_EQ(Saved("LOCATIONS"), "1");
    EXPECT_EQ(Saved("MNP"), "3");
    EXPECT_EQ(Saved("ITEMS"), "1");
    EXPECT_EQ(screen.ItemList()->Count(), 0);
    EXPECT_TRUE(screen.Surface().GetAs<platform::ui::OptionButton>("optAllItems").Value().ToBool());
    EXPECT_EQ(screen.Surface()
                  .GetAs<platform::ui::CheckBox>("chkOnlyShipOrdersThatHaveBeenPrepaid")
                  .State(),
              0);
    EXPECT_EQ(
        screen.Surface().GetAs<platform::ui::ComboBox>("cboOrderDetailQuantities").ListIndex(), 0);
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_ResetDefaults_Click",
                                                        "after mnuFile_ResetDefaults_Click"}));
    screen.SaveSettings();
    EXPECT_EQ(Saved("ITEMS"), "0");
}

TEST_F(ShipOrdersSettingsTest, LogFilesOpensAnExistingLogFolderOnly) {
    const std::string folder = Harness().Screen().Connection().getLogPath();
    fs::remove_all(folder);
    Harness().Click("mnuFile_LogFiles");
    EXPECT_TRUE(Harness().shell->Requests().empty());
    EXPECT_EQ(Harness().ui.messageBoxes.Boxes().size(), 1u);
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_LogFiles_Click"}));

    fs::create_directories(folder);
    events_.clicks.clear();
    Harness().Click("popmnuFile_LogFiles");
    ASSERT_EQ(Harness().shell->Requests().size(), 1u);
    EXPECT_EQ(Harness().shell->Requests()[0].target, platform::os::ShellTarget::kFolder);
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_LogFiles_Click",
                                                        "after mnuFile_LogFiles_Click"}));

    events_.refuse = "mnuFile_LogFiles_Click";
    Harness().Click("mnuFile_LogFiles");
    EXPECT_EQ(Harness().shell->Requests().size(), 1u);
}

}  // namespace
}  // namespace shipordertest
