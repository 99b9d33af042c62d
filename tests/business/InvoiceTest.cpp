/*
 * Turns shipments into invoices and checks the stored rows, the marks left on the shipment and
 * order, and the numbers given out. A shipment is inserted first and its number then handed to the
 * invoice, which refuses one that is unknown or already invoiced. The refusal can come when the
 * number is put in or, if another desk got there first, at the insert.
 */
#include "OrderEntryFixture.h"

namespace businesstest {
namespace {

using InvoiceTest = OrderEntryTest;

TEST_F(InvoiceTest, InvoiceFromAShipmentWritesItsLinesAndMarksTheShipment) {
    desk->StartShipment("ORD1");
    desk->SetQuantity(1, "4");
    const std::string shipment = desk->InsertShipment();
    EXPECT_EQ(desk->InvoiceShipment(shipment), "IN000001");
    // Item B shipped nothing, so its line stays off the invoice; A and the charge are on it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEINVD WHERE INVUNIQ = 1").ToInt32(), 2);
    EXPECT_EQ(Scalar("SELECT INVNETWTX FROM OEINVH").ToDecimal(), Dec("25"));  // 4 x 2.50 + 15
    EXPECT_EQ(Scalar("SELECT INVDATE FROM OEINVH").ToInt32(), 20261211);
    EXPECT_EQ(Scalar("SELECT CUSTOMER FROM OEINVH").ToText(), "C1");
    EXPECT_EQ(Scalar("SELECT INVNUMBER FROM OESHIH").ToText(), "IN000001");
    // The order is marked along with the shipment, with the invoice's number and a count of its
    // invoices.
    EXPECT_EQ(Scalar("SELECT LASTINVNUM FROM OEORDH").ToText(), "IN000001");
    EXPECT_EQ(Scalar("SELECT NUMINVOICE FROM OEORDH").ToInt32(), 1);
}

TEST_F(InvoiceTest, ShipmentIsInvoicedOnlyOnce) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    const std::string shipment = desk->InsertShipment();
    desk->InvoiceShipment(shipment);
    desk->invoice->RecordGenerate(false);
    // The refusal comes as soon as the shipment number is put in, before Process or Insert is
    // called.
    EXPECT_THROW(Desk::Put(*desk->invoice, 188, shipment), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention("already been invoiced"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEINVH").ToInt32(), 1);
}

TEST_F(InvoiceTest, SecondDeskInvoicingTheSameShipmentMeanwhileIsRefused) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    const std::string shipment = desk->InsertShipment();
    Desk other(path_);
    other.invoice->RecordGenerate(false);
    Desk::Put(*other.invoice, 188, shipment);
    Desk::Put(*other.invoice, 230, 1);
    // The other desk has loaded the shipment while it was still free to invoice, so its insert
    // must check again against what is stored by then.
    other.invoice->Process();
    desk->InvoiceShipment(shipment);
    EXPECT_THROW(other.invoice->Insert(), PlatformError);
    EXPECT_TRUE(other.ErrorsMention("already been invoiced"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEINVH").ToInt32(), 1);
    // These are the three lines of the first invoice; the refused one must add neither a header
    // nor lines.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEINVD").ToInt32(), 3);
}

TEST_F(InvoiceTest, UnknownShipmentIsRefused) {
    desk->invoice->RecordGenerate(false);
    EXPECT_THROW(Desk::Put(*desk->invoice, 188, "SH999999"), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention("does not exist"));
}

// Each document table answers for its own numbers and uniquifiers: rows of the others, taken
// from in the same process, do not move them.
struct DocumentRowCase {
    const char* name;
    const char* setup;
    const char* shipment;
    const char* invoice;
    // The INVUNIQ expected on the invoice, which is numbered separately from its INVNUMBER.
    int invoiceUniquifier;
};

class InvoiceNumberTest : public OrderEntryTest,
                          public ::testing::WithParamInterface<DocumentRowCase> {};

TEST_P(InvoiceNumberTest, NumberAndUniquifierComeFromTheInvoicesOwnTable) {
    // The extra row must exist before the shipment and invoice take their numbers.
    Exec(GetParam().setup);
    desk->StartShipment("ORD1");
    desk->ShipAll();
    EXPECT_EQ(desk->InsertShipment(), GetParam().shipment);
    EXPECT_EQ(desk->InvoiceShipment(GetParam().shipment), GetParam().invoice);
    EXPECT_EQ(Scalar("SELECT INVUNIQ FROM OEINVH WHERE INVNUMBER = '" +
                     std::string(GetParam().invoice) + "'")
                  .ToInt32(),
              GetParam().invoiceUniquifier);
}

// In InvoiceRowsMoveTheInvoice the table already holds IN000001 with uniquifier 40, so the next
// invoice is IN000002 with 41. The same values in the shipment table leave the invoice at IN000001
// and 1. In the last case the uniquifier goes from 5 to 6, but the number stays IN000001 because
// SH000001 does not count as an invoice number, nor does it use up that number for the shipment.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceNumberTest,
    ::testing::Values(
        DocumentRowCase{"ShipmentRowsLeaveTheInvoiceAlone",
                        "INSERT INTO OESHIH (SHIUNIQ, SHINUMBER) VALUES (40, 'IN000001')",
                        "SH000001", "IN000001", 1},
        DocumentRowCase{"InvoiceRowsMoveTheInvoice",
                        "INSERT INTO OEINVH (INVUNIQ, INVNUMBER) VALUES (40, 'IN000001')",
                        "SH000001", "IN000002", 41},
        DocumentRowCase{"InvoiceRowsLeaveTheShipmentAlone",
                        "INSERT INTO OEINVH (INVUNIQ, INVNUMBER) VALUES (5, 'SH000001')",
                        "SH000001", "IN000001", 6}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace businesstest
