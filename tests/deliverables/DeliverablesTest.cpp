/*
 * Pins the constants that identify each of the nine screens, so that a changed title, key or flag
 * fails a test. Every table row becomes one test, which creates the screen through the registry on
 * fake platform services and compares its constants and properties with the row. A separate test
 * covers the lookup itself.
 */
#include <gtest/gtest.h>

#include "deliverables/DeliverableRegistry.h"
#include "frame/FrameFakes.h"
#include "frame/ScreenProperties.h"

namespace qz::testing {
namespace {

struct Deliverable {
    const char* uiId;
    const char* className;
    const char* title;
    const char* description;
    // Empty for a screen without a security resource, as with QZ6109; that is compared as
    // different from an empty string.
    std::optional<std::string> securityResource;
    // Compared exactly, including case. The same holds for the security resource above, where
    // trailing blanks are part of the value.
    const char* customizationKey;
    const char* logPrefix;
    bool resizable;
    // Independent of resizable: QZ6108 can be resized but does not save its size, and QZ6109 is
    // the other way round.
    bool savesWindowSize;
};

const Deliverable kDeliverables[] = {
    {"QZ6101", "AccpacQZ6101UICtrl", "Q/Z Ship Orders",
     "Q/Z Ship Orders (AccpacQZ6101) ACCPAC UI Control", "QZSHIPOE  ", "QZShipOrders", "ShipOrders",
     true, true},
    {"QZ6102", "AccpacQZ6102UICtrl", "Q/Z Stock Reorder",
     "Q/Z Stock Reorder (AccpacQZ6102) ACCPAC UI Control", "QZSTOCKR  ", "QZStockReorder",
     "StockReorder", true, true},
    {"QZ6103", "AccpacQZ6103UICtrl", "Q/Z Create Price List",
     "Q/Z Create Price List (AccpacQZ6103) ACCPAC UI Control", "QZCRPLIST", "QZCreatePriceList",
     "CreatePriceList", true, true},
    {"QZ6104", "AccpacQZ6104UICtrl", "Q/Z Apply Documents",
     "Q/Z A/R Apply Documents (AccpacQZ6104) ACCPAC UI Control", "QZARAPPLY ", "QZApplyARDocuments",
     "ApplyDocuments", true, true},
    {"QZ6105", "AccpacQZ6105UICtrl", "Q/Z Delete Items",
     "Q/Z Delete Items (AccpacQZ6105) ACCPAC UI Control", "QZDELITEMS", "QZDeleteOrders",
     "DeleteItems", true, true},
    {"QZ6106", "AccpacQZ6106UICtrl", "Q/Z Create O/E Credit Notes",
     "Q/Z Create O/E Credit Notes (AccpacQZ6106) ACCPAC UI Control", "QZARCCREDT",
     "QZCreateOECreditNotes", "CreateOECreditNotes", true, true},
    {"QZ6107", "AccpacQZ6107UICtrl", "Q/Z Delete Orders",
     "Q/Z Delete Orders (AccpacQZ6107) ACCPAC UI Control", "QZDELOE   ", "QZDeleteOrders",
     "DeleteOrders", true, true},
    {"QZ6108", "AccpacQZ6108UICtrl", "Q/Z Extended Ship-To Locations",
     "Q/Z Extended Ship-To Locations (AccpacQZ6108) ACCPAC UI Control", "QZEXTCSHP",
     "QZExtendedShipToLocations", "", true, false},
    {"QZ6109", "AccpacQZ6109UICtrl", "Q/Z Convert Contacts",
     "Q/Z Convert Contacts (AccpacQZ6109) ACCPAC UI Control", std::nullopt, "QZConvertContacts", "",
     false, true},
};

class DeliverableTest : public ::testing::TestWithParam<Deliverable> {
  protected:
    std::unique_ptr<ScreenControl> Create() {
        // Skips the two letters of the id: "QZ6101" gives "6101" and so the library
        // "AccpacQZ6101". The modules are made available under that name before the control is
        // created.
        const std::string library = std::string("AccpacQZ") + (GetParam().uiId + 2);
        fakes.managers->available = AllModules(library);
        auto control = CreateControlByUiId(GetParam().uiId, fakes.Services());
        return control;
    }

    // As a fixture member it outlives the control, which is a local of the test body.
    FakePlatform fakes;
};

TEST_P(DeliverableTest, CarriesItsConstants) {
    const Deliverable& row = GetParam();
    const auto control = Create();
    // Ends the test here on a null control, since the lines below dereference it.
    ASSERT_NE(control, nullptr);
    const ScreenConstants& constants = control->Constants();
    EXPECT_EQ(constants.className, row.className);
    EXPECT_EQ(constants.title, row.title);
    EXPECT_EQ(constants.typeLibraryDescription, row.description);
    EXPECT_EQ(constants.securityResource, row.securityResource);
    EXPECT_EQ(constants.customizationKey, row.customizationKey);
    EXPECT_EQ(constants.logPrefix, row.logPrefix);
    // The help id is the number in the screen's id: 6107 for "QZ6107".
    EXPECT_EQ(constants.helpId, std::stol(std::string(row.uiId + 2)));
    EXPECT_EQ(control->ProgramID(), row.uiId);
    EXPECT_EQ(control->Properties().Resizable(), row.resizable);
    EXPECT_EQ(constants.savesWindowSize, row.savesWindowSize);
    EXPECT_EQ(control->UIName(), row.title);
}

// Names each test by its id, so a failure shows the screen. The ids must stay unique, as
// GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Nine, DeliverableTest, ::testing::ValuesIn(kDeliverables),
                         [](const auto& row) { return std::string(row.param.uiId); });

// An unknown id gives a null pointer, not an exception. The count of 9 has to change along with
// the table above when a screen is added.
TEST(DeliverableRegistryTest, CreatesByUiIdIgnoringCase) {
    FakePlatform fakes;
    EXPECT_EQ(DeliverableUiIds().size(), 9U);
    EXPECT_NE(CreateControlByUiId("qz6105", fakes.Services()), nullptr);
    EXPECT_EQ(CreateControlByUiId("QZ9999", fakes.Services()), nullptr);
}

}  // namespace
}  // namespace qz::testing
