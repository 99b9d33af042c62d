#include <gtest/gtest.h>

#include <string>

#include "ShipOrdersFaultFixture.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacGrid.h"

// The links of the orders grid: drill-downs into the order and shipment screens, map and e-mail.
namespace shipordertest {
namespace {

class ShipOrdersDrillDownTest : public ShipOrdersOpenFixture {
  protected:
    void SetUp() override {
        ShipOrdersOpenFixture::SetUp();
        if (HasFatalFailure()) return;
        Load();
        ASSERT_GT(Harness().Rows(), 0);
    }
    // Sets a [MENU] switch of the settings file.
    void SetSwitch(const std::string& path, const std::string& key, const std::string& value) {
        std::ifstream in(path);
        std::stringstream text;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(key + "=", 0) == 0) line = key + "=" + value;
            text << line << "\n";
        }
        in.close();
        std::ofstream(path, std::ios::trunc) << text.str();
    }
    std::string LaunchedKey(size_t launch) {
        std::string key;
        platform::sdk::ACCPACSystemManager::GetPackedParameter(
            Harness().desktop->launched.at(launch).parameters, "KEY", key);
        return key;
    }
};

TEST_F(ShipOrdersDrillDownTest, TheOrderLinkOpensTheOrderScreenOnTheRowsOrder) {
    auto& screen = Harness().Screen();
    // The product family's own order screen is switched off, so the platform's opens.
    SetSwitch(screen.Connection().Paths().SettingsFilePath(), "QZ6203", "No");
    const std::string order = Harness().Cell(screen.OrderColumn(), 0);
    Harness().Grid().UserClickButton(screen.OrderColumn(), 0);
    ASSERT_EQ(Harness().desktop->launched.size(), 1u);
    const auto uniq =
        Harness().Demo().Query("SELECT ORDUNIQ FROM OEORDH WHERE ORDNUMBER = '" + order + "'");
    ASSERT_EQ(uniq.size(), 1u);
    EXPECT_EQ(LaunchedKey(0), uniq[0]);
    EXPECT_FALSE(Harness().desktop->launched[0].className.empty());
    EXPECT_EQ(Harness().desktop->launched[0].parentWindow, screen.hWnd());
}

TEST_F(ShipOrdersDrillDownTest, WithTheFamilysScreenSwitchedOnItIsLaunchedAndItsAbsenceShown) {
    auto& screen = Harness().Screen();
    SetSwitch(screen.Connection().Paths().SettingsFilePath(), "QZ6203", "Yes");
    Harness().Grid().UserClickButton(screen.OrderColumn(), 0);
    EXPECT_TRUE(Harness().desktop->launched.empty());
    EXPECT_TRUE(Harness().BoxShown("Cannot start \"QZ6203\""));
    EXPECT_TRUE(screen.UIAppIsOpen());
}

TEST_F(ShipOrdersDrillDownTest, AnEmptyShipmentCellOpensNothing) {
    auto& screen = Harness().Screen();
    ASSERT_EQ(Harness().Cell(screen.ShipmentColumn(), 0), "");
    Harness().Grid().UserClickCell(screen.ShipmentColumn(), 0);
    EXPECT_TRUE(Harness().desktop->launched.empty());
}

TEST_F(ShipOrdersDrillDownTest, TheAddressLinkOpensAMapSearchInTheBrowser) {
    const auto& grid = Harness().Grid();
    int address = -1;
    for (int column = 0; column < grid.ColumnCount() && address < 0; ++column) {
        if (grid.ColumnAt(column).buttonKind == 2) address = column;
    }
    ASSERT_GE(address, 0);
    Harness().Grid().UserClickButton(address, 0);
    ASSERT_EQ(Harness().shell->Requests().size(), 1u);
    EXPECT_EQ(Harness().shell->Requests()[0].target, platform::os::ShellTarget::kAddress);
    EXPECT_TRUE(Harness().desktop->launched.empty());
}

}  // namespace
}  // namespace shipordertest
