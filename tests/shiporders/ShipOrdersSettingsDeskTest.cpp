// File > Settings of Ship Orders through qzdesk as a user changes them, with what the screen
// saved read back by the stock sqlite3 program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/os/SystemClock.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "testsupport/ScreenDeskRun.h"

namespace shipsettings {
namespace {

using platform::sdk::ACCPACSystemManager;
using testsupport::ScreenDeskRun;

// Shows the default end of the order date range, as the Select-By row's To box.
constexpr const char* kShowOrderDateEnd = "set cboItem(0) Order Date\ndump afeItemTo(0)\n";

class ShipOrdersSettingsDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    // Opens File > Settings with what the user does in the dialog.
    static std::string Settings(const std::string& dialog) {
        return "form frmSettings\n" + dialog + "end\nmenu mnuFile_Settings\n";
    }
    // A saved property of the user ("" when there is none).
    std::string Saved(const std::string& keyword) {
        std::string value = desk.SystemSql(
            "SELECT VALUE FROM SYPROP WHERE USERID = 'ADMIN' AND KEYWORD = '" + keyword + "';");
        if (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
    std::string Packed(const std::string& key) {
        std::string value;
        ACCPACSystemManager::GetPackedParameter(Saved("OEIN"), key, value);
        return value;
    }
    // Saves a property as an earlier session would have (after a Load that saves the others).
    void SaveEarlier(const std::string& keyword, const std::string& value) {
        ASSERT_EQ(desk.Run("click cmdLoad\n"), 0) << desk.Out();
        desk.SaveProperty(keyword, value);
    }
    // The order date range's end of the last dump, as yyyymmdd.
    std::string OrderDateEnd() { return desk.Dumped("afeItemTo(0)", "Value"); }
    static std::string MonthsBack(int months) {
        return platform::Variant::FromDate(
                   platform::AddMonths(platform::os::SystemClock().Today(), -months))
            .ToText();
    }

    ScreenDeskRun desk{"QZ6101"};
};

TEST_F(ShipOrdersSettingsDeskTest, SaveStoresTheMonthsAndMovesBothDateRangesAtOnce) {
    ASSERT_EQ(desk.Run(kShowOrderDateEnd), 0) << desk.Out();
    ASSERT_EQ(OrderDateEnd(), MonthsBack(6)) << desk.Out();
    ASSERT_EQ(desk.Run(Settings("  dump afecMonthsPrior\n"
                                "  set afecMonthsPrior 3\n"
                                "  click cmdSave\n"
                                "end\n"
                                "menu mnuFile_Settings\n"
                                "form frmSettings\n"
                                "  dump afecMonthsPrior\n") +
                       kShowOrderDateEnd),
              0)
        << desk.Out();
    const auto shown = desk.Lines(R"j("control":"afecMonthsPrior")j");
    ASSERT_EQ(shown.size(), 2u) << desk.Out();
    EXPECT_NE(shown[0].find(R"j("DisplayValue":"6")j"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find(R"j("DisplayValue":"3")j"), std::string::npos) << shown[1];
    EXPECT_EQ(Saved("MNP"), "3");
    EXPECT_EQ(OrderDateEnd(), MonthsBack(3)) << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("control":"mnuFile_Settings_Click")j").size(), 4u) << desk.Out();
    // A later session starts from the saved months.
    ASSERT_EQ(desk.Run(kShowOrderDateEnd), 0) << desk.Out();
    EXPECT_EQ(OrderDateEnd(), MonthsBack(3)) << desk.Out();
}

TEST_F(ShipOrdersSettingsDeskTest, FirstSaveWritesTheInvoiceSettingsAtTheirDefaults) {
    ASSERT_EQ(desk.Run(Settings("  dump frmPrintInvoices\n"
                                "  dump chkPrintInvoices\n"
                                "  click cmdSave\n")),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Dumped("frmPrintInvoices", "Visible"), "False") << desk.Out();
    EXPECT_EQ(desk.Dumped("chkPrintInvoices", "Visible"), "False") << desk.Out();
    EXPECT_EQ(Packed("REPORT"), "OEINV01.RPT");
    EXPECT_EQ(Packed("MSGID"), "DEFAULT");
    for (const char* key : {"PRINT", "DELMETHOD", "SERIALLOTNUMBERS", "BOITEM", "CUSTOM",
                            "PRINTKIT", "PRINTBOM", "RETAINAGE"}) {
        EXPECT_EQ(Packed(key), "0") << key;
    }
}

TEST_F(ShipOrdersSettingsDeskTest,
       StoredInvoiceSettingsComeBackAndAnUnreadableMethodGivesTheFirst) {
    SaveEarlier("OEIN", ACCPACSystemManager::PackParameters(
                            std::vector<std::string>{"REPORT", "DELMETHOD", "BOITEM", "PRINT"},
                            std::vector<std::string>{"MYINV.RPT", "7", "1", "1"}));
    ASSERT_EQ(desk.Run(Settings("  dump cboDeliveryMethod\n"
                                "  click cmdSave\n")),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Dumped("cboDeliveryMethod", "ListIndex"), "0") << desk.Out();
    EXPECT_EQ(Packed("REPORT"), "MYINV.RPT");
    EXPECT_EQ(Packed("DELMETHOD"), "0");
    EXPECT_EQ(Packed("BOITEM"), "1");
    EXPECT_EQ(Packed("PRINT"), "0");
}

TEST_F(ShipOrdersSettingsDeskTest, CancelOrTheCloseBoxChangesNothing) {
    SaveEarlier("MNP", "4");
    ASSERT_EQ(desk.Run(kShowOrderDateEnd), 0) << desk.Out();
    ASSERT_EQ(OrderDateEnd(), MonthsBack(4)) << desk.Out();
    ASSERT_EQ(desk.Run(Settings("  set afecMonthsPrior 2\n"
                                "  click cmdCancel\n") +
                       Settings("  set afecMonthsPrior 2\n") + kShowOrderDateEnd),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("event":"FormClosed","form":"frmSettings")j").size(), 2u)
        << desk.Out();
    EXPECT_EQ(Saved("MNP"), "4");
    EXPECT_EQ(Saved("OEIN"), "");
    EXPECT_EQ(OrderDateEnd(), MonthsBack(4)) << desk.Out();
}

// Reset Defaults forgets the saved prepaid, quantities and item options and empties the items
// list; the location option, the months and the rest stay.
TEST_F(ShipOrdersSettingsDeskTest, ResetDefaultsClearsTheScreenOptionsAndKeepsTheRest) {
    std::string item = desk.Sql("SELECT FMTITEMNO FROM ICITEM WHERE INACTIVE = 0 LIMIT 1;");
    if (!item.empty() && item.back() == '\n') item.pop_back();
    ASSERT_FALSE(item.empty());
    // Options a user sets, saved by a Load.
    const std::string options =
        "click optSepecificItems\n"
        "form frmItems\n"
        "  grid-set agItems 0 0 " +
        item +
        "\n"
        "  click cmdClose\n"
        "end\n"
        "finder afecItemZoom\n"
        "click chkOnlyShipOrdersThatHaveBeenPrepaid\n"
        "set cboOrderDetailQuantities Committed quantities\n"
        "set cboLocation Specific location\n"
        "set afecLocation WH2\n"
        "click cmdLoad\n";
    ASSERT_EQ(desk.Run(options), 0) << desk.Out();
    desk.SaveProperty("MNP", "3");
    ASSERT_EQ(Saved("PPAYM"), "1");
    ASSERT_EQ(Saved("ALITM"), "0");
    ASSERT_EQ(Saved("ITEMS"), "1");

    ASSERT_EQ(desk.Run("menu popmnuFile_ResetDefaults\n"
                       "dump optAllItems\n"
                       "dump chkOnlyShipOrdersThatHaveBeenPrepaid\n"
                       "dump cboOrderDetailQuantities\n"),
              0)
        << desk.Out();
    EXPECT_EQ(Saved("PPAYM"), "");
    EXPECT_EQ(Saved("QTYDTL"), "");
    EXPECT_EQ(Saved("ALITM"), "");
    EXPECT_EQ(Saved("LOCATIONS"), "1");
    EXPECT_EQ(Saved("MNP"), "3");
    EXPECT_EQ(Saved("ITEMS"), "1");
    EXPECT_EQ(desk.Dumped("optAllItems", "Value"), "True") << desk.Out();
    EXPECT_EQ(desk.Dumped("chkOnlyShipOrdersThatHaveBeenPrepaid", "Value"), "0") << desk.Out();
    EXPECT_EQ(desk.Dumped("cboOrderDetailQuantities", "ListIndex"), "0") << desk.Out();
    const auto clicks = desk.Lines(R"j("control":"mnuFile_ResetDefaults_Click")j");
    ASSERT_EQ(clicks.size(), 2u) << desk.Out();
    EXPECT_NE(clicks[0].find("BeforeCtlClick"), std::string::npos) << clicks[0];
    EXPECT_NE(clicks[1].find("AfterCtlClick"), std::string::npos) << clicks[1];

    // A later session restores the saved list; once reset, the next save stores it empty.
    ASSERT_EQ(desk.Run("menu popmnuFile_ResetDefaults\nclick cmdLoad\n"), 0) << desk.Out();
    EXPECT_EQ(Saved("ITEMS"), "0");
}

// The months an earlier session saved, as the dialog shows them: unreadable ones give six, zero
// stays zero.
TEST_F(ShipOrdersSettingsDeskTest, UnreadableMonthsGiveSixAndZeroStaysZero) {
    const struct {
        const char* saved;
        const char* months;
    } cases[] = {{"", "6"}, {"abc", "6"}, {"2.5", "6"}, {"0", "0"}, {"12", "12"}};
    ASSERT_EQ(desk.Run("click cmdLoad\n"), 0) << desk.Out();
    for (const auto& c : cases) {
        desk.SaveProperty("MNP", c.saved);
        ASSERT_EQ(desk.Run(Settings("  dump afecMonthsPrior\n")), 0) << desk.Out();
        EXPECT_EQ(desk.Dumped("afecMonthsPrior", "DisplayValue"), c.months) << c.saved;
    }
}

}  // namespace
}  // namespace shipsettings
