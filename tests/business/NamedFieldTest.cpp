#include "OrderEntryFixture.h"
#include "platform/business/ViewAccess.h"

namespace businesstest {
namespace {

using NamedFieldTest = OrderEntryTest;

// A named field is a field of its own catalogue view at its position only; a field of another
// view is compared by name, without case.
TEST_F(NamedFieldTest, IsTheFieldOfItsPositionOrOfItsName) {
    const business::NamedField orderNumber("OE0692", "ORDNUMBER");
    const business::NamedField lowerCase("OE0692", "ordnumber");
    const std::unique_ptr<View> order = desk->Open("OE0520");
    struct Case {
        const business::NamedField& named;
        View& view;
        std::string field;
        bool expected;
    };
    const Case cases[] = {
        {orderNumber, *desk->shipment, "ORDNUMBER", true},
        {orderNumber, *desk->shipment, "CUSTOMER", false},
        {orderNumber, *desk->shipment, "SHINUMBER", false},
        {lowerCase, *desk->shipment, "ORDNUMBER", true},
        {orderNumber, *order, "ORDNUMBER", true},
        {orderNumber, *order, "CUSTOMER", false},
        {orderNumber, *desk->invoice, "ORDNUMBER", true},
        {orderNumber, *desk->shipmentLines, "ITEM", false},
    };
    for (const Case& c : cases) {
        const store::Field& field = c.view.GetFields().ByName(c.field);
        EXPECT_EQ(c.named.Is(field), c.expected) << c.view.ViewId() << " " << c.field;
    }
}

}  // namespace
}  // namespace businesstest
