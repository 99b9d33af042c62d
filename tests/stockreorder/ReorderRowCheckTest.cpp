// A workbook row and the same cells typed into the grid go through the same cell checks: both
// refuse a row for the same reason, except a vendor on hold, which a workbook row keeps.

#include <optional>
#include <ostream>
#include <string>

#include "ReorderFixture.h"
#include "screens/stockreorder/ReorderCellChecks.h"
#include "screens/stockreorder/ReorderRowCheck.h"

namespace qz {
// A refusal as a failed expectation prints it.
void PrintTo(const ReorderMessage& message, std::ostream* out) {
    *out << message.textId;
    for (const std::string& value : message.values) *out << " \"" << value << "\"";
}
}  // namespace qz

namespace reordertest {
namespace {

// Item A (vendor V1, type 1) stocked at WH1 and at the inactive WH9, with vendors of other
// types: V2 (2), HOLD (3, on hold) and OFF (4, inactive); Z is an inactive item; NONE a vendor
// of no item.
class ReorderRowPathsTest : public ReorderTest {
  protected:
    void SetUp() override {
        ReorderTest::SetUp();
        Insert("AP0015", {{"VENDORID", "OFF"}, {"SWACTV", 0}});
        Insert("AP0015", {{"VENDORID", "NONE"}, {"SWACTV", 1}});
        Insert("IC0370", {{"LOCATION", "WH9"}, {"INACTIVE", 1}});
        AddItem("A");
        AddItemVendor("A", 2, "V2");
        AddItemVendor("A", 3, "HOLD");
        AddItemVendor("A", 4, "OFF");
        for (const char* location : {"WH1", "WH9"}) {
            Stock("A", location, "37");
            Levels("A", location, "40", "100", "12");
        }
        AddItem("Z");
        db_.Exec("UPDATE ICITEM SET INACTIVE = 1 WHERE ITEMNO = 'Z'");
    }

    // The screen's views as both paths read them: the item vendors and locations the
    // calculation reads too, the item and item-location views of its own.
    CellCheckViews Views() {
        CellCheckViews views;
        views.items = Opened("IC0310");
        views.itemVendors = Opened("IC0340#ro");
        views.units = Opened("IC0750");
        views.locations = Opened("IC0370");
        views.vendors = Opened("AP0015");
        views.itemView = Opened("IC0310#own");
        views.itemLocations = Opened("IC0290#own");
        return views;
    }
    static CellCheckNames Names() {
        return {"Item", "Location", "Vendor", "Vendor Item", "Unit", "Minimum", "Quantity"};
    }

    // The cells typed in the grid in order, each checked as the grid checks it.
    std::optional<ReorderMessage> TypedInGrid(const TypedReorderRow& typed) {
        ReorderCellChecks checks(Views(), Names(), true, VendorOnHold::Refused, {});
        ReorderRow row;
        if (!checks.ValidateItem(typed.item, typed.item)) return checks.Refusal();
        TakeItem(*Views().items, row);
        if (!checks.ValidateLocation(typed.location)) return checks.Refusal();
        row.location = typed.location;
        if (!checks.ValidateVendor(typed.vendor, row) || !checks.ChangeVendor(typed.vendor, row))
            return checks.Refusal();
        if (!typed.vendorItem.empty() && !checks.ChangeVendorItem(typed.vendorItem, row))
            return checks.Refusal();
        return std::nullopt;
    }
    // The row as a workbook gives it.
    std::optional<ReorderMessage> FromWorkbook(const TypedReorderRow& typed) {
        ReorderCalculation calculation(CalculationViews(), Options());
        ReorderRowCheck check(Views(), Names(), calculation,
                              [](const std::string& item) { return item; });
        ReorderRow row;
        return check.Check(typed, row);
    }
};

TypedReorderRow Typed(const char* item, const char* location, const char* vendor,
                      const char* vendorItem = "") {
    TypedReorderRow row;
    row.item = item;
    row.location = location;
    row.vendor = vendor;
    row.vendorItem = vendorItem;
    return row;
}

std::optional<ReorderMessage> Refused(int text, std::vector<std::string> values) {
    return ReorderMessage::Of(Severity::Error, ReorderTextSource::Application, text,
                              std::move(values));
}

TEST_F(ReorderRowPathsTest, AWorkbookRowIsRefusedAsItsTypedCellsAre) {
    struct Case {
        const char* name;
        TypedReorderRow row;
        std::optional<ReorderMessage> refused;
    };
    const Case cases[] = {
        {"Accepted", Typed("A", "WH1", "V1"), std::nullopt},
        {"AnotherTypesVendor", Typed("A", "WH1", "V2", "N-A"), std::nullopt},
        {"NoItem", Typed("", "WH1", "V1"), Refused(26222, {"Item"})},
        {"UnknownItem", Typed("X", "WH1", "V1"), Refused(26223, {"Item", "X"})},
        {"InactiveItem", Typed("Z", "WH1", "V1"), Refused(26227, {"Item", "Z"})},
        {"NoLocation", Typed("A", "", "V1"), Refused(26222, {"Location"})},
        {"UnknownLocation", Typed("A", "WH7", "V1"), Refused(26223, {"Location", "WH7"})},
        {"InactiveLocation", Typed("A", "WH9", "V1"), Refused(26227, {"Location", "WH9"})},
        {"NotTheItemsVendor", Typed("A", "WH1", "NONE"), Refused(26224, {"Vendor", "NONE", "A"})},
        {"InactiveVendor", Typed("A", "WH1", "OFF"), Refused(26227, {"Vendor", "OFF"})},
        {"AnotherVendorsItem", Typed("A", "WH1", "V1", "X-1"),
         Refused(26225, {"Vendor Item", "V1", "A"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedInGrid(c.row), c.refused);
        EXPECT_EQ(FromWorkbook(c.row), c.refused);
    }
}

TEST_F(ReorderRowPathsTest, AVendorOnHoldIsRefusedInACellAndKeptInAWorkbookRow) {
    const TypedReorderRow row = Typed("A", "WH1", "HOLD");
    EXPECT_EQ(TypedInGrid(row), Refused(26228, {"Vendor", "HOLD"}));
    EXPECT_EQ(FromWorkbook(row), std::nullopt);
}

}  // namespace
}  // namespace reordertest
