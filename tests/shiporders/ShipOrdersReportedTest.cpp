// What users reported of Ship Orders, tried the way they met it, through qzdesk on a copy of the
// demo installation.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/DemoCounts.h"
#include "testsupport/ScreenDeskRun.h"

namespace shipreported {
namespace {

namespace counts = testsupport::democounts;

class ShipOrdersReportedTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
    testsupport::ScreenDeskRun run{"QZ6101"};
};

// A property's value in one printed dump line ("" when it is not there).
std::string Property(const std::string& line, const std::string& property) {
    const std::string key = "\"" + property + "\":\"";
    const auto at = line.find(key);
    if (at == std::string::npos) return {};
    const auto from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
}

// Reset Defaults forgets the prepaid, quantities and item options but keeps the location
// option and the location chosen.
TEST_F(ShipOrdersReportedTest, ResetDefaultsKeepsTheLocationOption) {
    EXPECT_EQ(run.Run("click chkOnlyShipOrdersThatHaveBeenPrepaid\n"
                      "set cboOrderDetailQuantities Committed quantities\n"
                      "set cboLocation Specific location\n"
                      "set afecLocation WH2\n"
                      "focus cmdLoad\n"
                      "menu mnuFile_ResetDefaults\n"
                      "dump cboLocation\ndump afecLocation\n"
                      "dump chkOnlyShipOrdersThatHaveBeenPrepaid\ndump cboOrderDetailQuantities\n"),
              0)
        << run.Out();
    EXPECT_EQ(run.Dumped("cboLocation", "ListIndex"), "1") << run.Out();
    EXPECT_EQ(run.Dumped("afecLocation", "DisplayValue"), "WH2") << run.Out();
    EXPECT_EQ(run.Dumped("chkOnlyShipOrdersThatHaveBeenPrepaid", "Value"), "0") << run.Out();
    EXPECT_EQ(run.Dumped("cboOrderDetailQuantities", "ListIndex"), "0") << run.Out();
}

// The invoice-print block of the Settings dialog, with its Browse button, is never shown: the
// user meets only the months prior and the two buttons.
TEST_F(ShipOrdersReportedTest, SettingsShowsNoInvoicePrintBlock) {
    EXPECT_EQ(run.Run("form frmSettings\n"
                      "  dump chkPrintInvoices\n"
                      "  dump frmPrintInvoices\n"
                      "  click cmdBrowse\n"
                      "  click cmdCancel\n"
                      "end\n"
                      "menu mnuFile_Settings\n"),
              3)
        << run.Out();
    EXPECT_EQ(run.Dumped("chkPrintInvoices", "Visible"), "False") << run.Out();
    EXPECT_EQ(run.Dumped("frmPrintInvoices", "Visible"), "False") << run.Out();
    const auto refused = run.Lines("\"type\":\"error\"");
    ASSERT_EQ(refused.size(), 1u) << run.Out();
    EXPECT_NE(refused[0].find("cmdBrowse"), std::string::npos) << refused[0];
}

// Ticking the prepaid option changes nothing at once; the next Load keeps only prepaid orders.
TEST_F(ShipOrdersReportedTest, PrepaidOptionTakesEffectAtTheNextLoad) {
    EXPECT_EQ(run.Run("click cmdLoad\ndump agOrders\n"
                      "click chkOnlyShipOrdersThatHaveBeenPrepaid\ndump agOrders\n"
                      "click cmdLoad\ndump agOrders\n"),
              0)
        << run.Out();
    const auto dumps = run.Lines("\"control\":\"agOrders\"");
    ASSERT_EQ(dumps.size(), 3u) << run.Out();
    EXPECT_EQ(Property(dumps[0], "Rows"), std::to_string(counts::kLoadedOrders));
    EXPECT_EQ(Property(dumps[1], "Rows"), std::to_string(counts::kLoadedOrders));
    EXPECT_EQ(Property(dumps[2], "Rows"), std::to_string(counts::kLoadedPrepaidOrders));
}

}  // namespace
}  // namespace shipreported
