#include "OrderEntryFixture.h"
#include "platform/business/ViewAccess.h"

namespace businesstest {
namespace {

using SharedFieldsTest = OrderEntryTest;

Variant Named(View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value();
}

// One list of shared fields serves several pairs of views, each with the fields of its own pair.
TEST_F(SharedFieldsTest, EachPairOfViewsGetsItsOwnFields) {
    desk->StartShipment("ORD1");
    const business::SharedFields shared({"SHINUMBER"});
    View& invoice = *desk->invoice;
    invoice.RecordGenerate(false);
    shared.Copy(*desk->shipment, invoice);
    EXPECT_EQ(Named(invoice, "CUSTOMER").ToText(), "C1");
    EXPECT_EQ(Named(invoice, "ORDNUMBER").ToText(), "ORD1");

    View& shipped = *desk->shipmentLines;
    shipped.RecordClear();
    shipped.Browse("ORDLINENUM = 2", true);
    ASSERT_TRUE(shipped.Fetch());
    View& line = *desk->invoiceLines;
    line.RecordClear();
    shared.Copy(shipped, line);
    EXPECT_EQ(Named(line, "ITEM").ToText(), "B");
    EXPECT_EQ(Named(line, "UNITPRICE").ToDecimal(), Dec("10"));
    EXPECT_EQ(Named(line, "QTYORDERED").ToDecimal(), Dec("4"));

    // The first pair again, after the second: still the header's fields.
    invoice.RecordGenerate(false);
    shared.Copy(*desk->shipment, invoice);
    EXPECT_EQ(Named(invoice, "CUSTOMER").ToText(), "C1");
}

}  // namespace
}  // namespace businesstest
