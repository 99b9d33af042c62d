/*
 * Checks the caption and size helpers of the extended ship-to screen on plain values, then the
 * creation of its hosted control. The creator tests sign a connection on to a demo copy, ask for a
 * screen by its number and look at the returned object, the controls now found in the host and the
 * session's error list. A success leaves no error and no temporary class registration; a refusal
 * leaves one error and no ship-to list in the host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "desktop/erpscreens/ShipToLocationsScreen.h"
#include "frame/AccpacConnection.h"
#include "frame/ErpScreenServices.h"
#include "platform/erp/ScreenClasses.h"
#include "platform/os/ClassRegistry.h"
#include "platform/os/Registry.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/UserControl.h"
#include "screens/shiptolocations/ExtendedShipToScreen.h"
#include "screens/shiptolocations/WrappedControlCreator.h"
#include "testsupport/DemoConnection.h"
#include "testsupport/DemoTemplate.h"

namespace qz::testing {
namespace {

// The caption starts after the first spaced hyphen, so later ones stay in the name: "Ship - To -
// X" keeps both of its own, and the unspaced hyphen in "Ship-To" separates nothing.
TEST(ExtendedShipToScreen, TheExtendedMenuShowsTheWholeScreenName) {
    EXPECT_EQ(ExtendedShipToScreen::MenuCaption("AR1600 - Ship-To Locations"), "Ship-To Locations");
    EXPECT_EQ(ExtendedShipToScreen::MenuCaption("QZ6108 - Ship - To - X"), "Ship - To - X");
    EXPECT_EQ(ExtendedShipToScreen::MenuCaption("AR1600 - Locations"), "Locations");
}

TEST(ExtendedShipToScreen, SizesAreRoundedAndKeptWithin16Bits) {
    struct Case {
        double given;
        std::int16_t kept;
    };
    // Sizes beyond the 16-bit range stop at its ends, 40000 at 32767. NaN needs an answer of its
    // own, 0, because it compares false with both ends and its conversion to an integer is
    // undefined.
    for (const Case& c : {Case{9000.4, 9000}, Case{1.5, 2}, Case{40000, 32767},
                          Case{-40000, -32768}, Case{std::nan(""), 0}})
        EXPECT_EQ(ExtendedShipToScreen::ClampSize(c.given), c.kept) << c.given;
}

// The creation of the hosted control on a signed-on demo copy.
class WrappedControlCreatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop::ShipToLocationsScreen::Register();
        const std::string& root = demo_.Root();
        services = MakeErpScreenServices(root, nullptr);
        connection = testsupport::DemoConnection(services, root, "QZ6108", 20261217);
        ASSERT_NE(connection->Session(), nullptr);
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> texts;
        auto& errors = connection->Session()->Errors();
        for (int i = 0; i < errors.Count(); ++i) texts.push_back(errors.Text(i));
        return texts;
    }

    // Declared first because the registry below reads its root while the members are initialised;
    // services and connection are filled later, in SetUp.
    testsupport::DemoCopy demo_;
    ScreenServices services;
    std::unique_ptr<AccpacConnection> connection;
    platform::os::Registry registry{platform::os::Registry::InstallationFile(demo_.Root())};
    platform::ui::UserControl host{"AccpacQZ6108UICtrl"};
    platform::ui::Control& extender = host.Add<platform::ui::PictureBox>("AccpacWrappedControl");
};

TEST_F(WrappedControlCreatorTest, CreatesTheScreenAndRemovesItsProgIdAgain) {
    auto created =
        WrappedControlCreator(*connection, registry).Create("AR1600", 1234, host, extender);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(host.Find("vlARCSP"), nullptr);
    const std::string alias =
        WrappedControlCreator::TempProgId(platform::erp::kShipToLocationsProgId, 1234);
    EXPECT_EQ(alias, std::string(platform::erp::kShipToLocationsProgId) + ".1234");
    EXPECT_EQ(platform::os::ClassRegistry(registry).ClassIdOf(alias), "");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WrappedControlCreatorTest, AScreenNotInTheTableIsNotFound) {
    EXPECT_EQ(WrappedControlCreator(*connection, registry).Create("AR1300", 1, host, extender),
              nullptr);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(host.Find("vlARCSP"), nullptr);
}

}  // namespace
}  // namespace qz::testing
