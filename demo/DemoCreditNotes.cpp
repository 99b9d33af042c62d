/*
 * Writes five demo invoices with their shipments, and one credit note against the third. Each
 * invoice line is built once and stored twice, as an invoice line and as a shipment line, while
 * its amount is added to the invoice total; the headers follow when the total is known. Credit
 * note lines come from the same row builder, so they agree with the invoice in number, item and
 * price. Customers and items are picked by index from the master data, which must hold at least
 * four customers and five items.
 */
#include "demo/DemoCreditNotes.h"

#include "platform/base/Variant.h"

namespace demo {

using platform::Variant;

namespace {

// Invoices take consecutive values from here, 700001 to 700005 in list order.
constexpr int kFirstUniquifier = 700001;
constexpr int kPostedStatus = 2;
constexpr int kUnpostedStatus = 1;
constexpr platform::Date kInvoiceDate = 20261120;
constexpr platform::Date kCreditDate = 20261125;

}  // namespace

void DemoCreditNotes::Write() {
    // The cases differ by design: two posted invoices with something to credit, one already
    // credited, one whose single charge is zero, and one not posted.
    const std::vector<Invoice> invoices = {
        {kCreditable[0], 0, true, {{1, 0, 3, 0, 5}, {1, 1, 2, 0, 0}, {2, 0, 0, 1250, 10}}},
        {kCreditable[1], 1, true, {{1, 2, 1, 0, 0}, {2, 0, 0, 800, 0}}},
        {kCredited, 2, true, {{1, 3, 4, 0, 0}}},
        {kNothingToCredit, 3, true, {{2, 0, 0, 0, 0}}},
        {kNotPosted, 0, false, {{1, 4, 1, 0, 0}}},
    };
    int uniquifier = kFirstUniquifier;
    for (const Invoice& invoice : invoices) WriteInvoice(uniquifier++, invoice);
    // Picks the credited invoice by position, so reordering the list would credit another one.
    WriteCreditNote(invoices[2]);
}

void DemoCreditNotes::WriteInvoice(int uniquifier, const Invoice& invoice) {
    const DemoCustomer& customer = master_.Customers().at(static_cast<size_t>(invoice.customer));
    std::int64_t totalCents = 0;
    int lineNumber = 0;
    for (const Line& line : invoice.lines) {
        // Lines are numbered from 1, in list order.
        Row row = LineRow(uniquifier, ++lineNumber, line);
        tables_.Insert("OE0400", row);
        // The row is turned into a shipment line only after the invoice line is inserted. The
        // invoice key and discount go, and SHIUNIQ takes the same number as the invoice.
        row.erase("INVUNIQ");
        row.erase("DISC");
        row["SHIUNIQ"] = Quantity(uniquifier);
        tables_.Insert("OE0691", row);
        // Sums amounts before discount; the percentage is stored separately, on the invoice line.
        totalCents += LineCents(line);
    }
    const std::string shipment = ShipmentNumber(invoice);
    tables_.Insert("OE0692", {{"SHIUNIQ", Quantity(uniquifier)},
                              {"SHINUMBER", shipment},
                              {"CUSTOMER", customer.id},
                              {"SHIDATE", Variant::FromDate(kInvoiceDate)},
                              {"INVNUMBER", invoice.number},
                              {"NUMINVOICE", 1}});
    tables_.Insert("OE0420", {{"INVUNIQ", Quantity(uniquifier)},
                              {"INVNUMBER", invoice.number},
                              {"SHINUMBER", shipment},
                              {"CUSTOMER", customer.id},
                              {"BILNAME", customer.address.name},
                              {"INVDATE", Variant::FromDate(kInvoiceDate)},
                              {"SHIPDATE", Variant::FromDate(kInvoiceDate)},
                              {"POSTSTAT", invoice.posted ? kPostedStatus : kUnpostedStatus},
                              {"CURRENCY", "USD"},
                              {"INSOURCURR", "USD"},
                              {"INVNETWTX", Cents(totalCents)}});
}

Row DemoCreditNotes::LineRow(int uniquifier, int lineNumber, const Line& line) const {
    Row row = {{"INVUNIQ", Quantity(uniquifier)},
               {"LINENUM", lineNumber},
               {"LINETYPE", line.type},
               {"DISC", Quantity(line.discountPercent)}};
    // Type 2 is a charge line. It returns before the item lookup, because its item index is just a
    // filler 0, and it carries no quantity or unit price.
    if (line.type == 2) {
        row.insert(
            {{"MISCCHARGE", "FRT"}, {"DESC", "Freight"}, {"EXTINVMISC", Cents(LineCents(line))}});
        return row;
    }
    const DemoItem& item = master_.Items().at(static_cast<size_t>(line.item));
    row.insert({{"ITEM", item.number},
                {"DESC", item.description},
                {"LOCATION", DemoMasterData::Locations().front()},
                {"ORDUNIT", item.unit},
                {"QTYSHIPPED", Quantity(line.quantity)},
                {"UNITPRICE", Cents(item.priceCents)},
                {"EXTINVMISC", Cents(LineCents(line))}});
    return row;
}

// The invoice's shipment: "SH" and the invoice number's digits.
std::string DemoCreditNotes::ShipmentNumber(const Invoice& invoice) {
    // Drops the first two characters whatever they are, so an invoice number needs at least two or
    // substr throws.
    return "SH" + std::string(invoice.number).substr(2);
}

// The line's amount before discount.
std::int64_t DemoCreditNotes::LineCents(const Line& line) const {
    if (line.type == 2) return line.chargeCents;
    // Unit price times quantity in whole cents: 3 units at 250 cents give 750.
    return master_.Items().at(static_cast<size_t>(line.item)).priceCents * line.quantity;
}

// A credit note that returns everything the invoice shipped.
void DemoCreditNotes::WriteCreditNote(const Invoice& invoice) {
    const DemoCustomer& customer = master_.Customers().at(static_cast<size_t>(invoice.customer));
    // The credit note reuses 700001 as its own CRDUNIQ, although it credits invoice 700003;
    // INVNUMBER is what ties it to the invoice.
    tables_.Insert("OE0240", {{"CRDUNIQ", Quantity(kFirstUniquifier)},
                              {"CRDNUMBER", kCreditNote},
                              {"INVNUMBER", invoice.number},
                              {"CUSTOMER", customer.id},
                              {"DOCTYPE", 1},
                              {"INVDATE", Variant::FromDate(kInvoiceDate)},
                              {"CRDDATE", Variant::FromDate(kCreditDate)}});
    int lineNumber = 0;
    for (const Line& line : invoice.lines) {
        Row row = LineRow(kFirstUniquifier, ++lineNumber, line);
        // Swaps the invoice key for the credit note's key; unlike the shipment line, this row
        // keeps its discount.
        row.erase("INVUNIQ");
        row["CRDUNIQ"] = Quantity(kFirstUniquifier);
        // Both documents number their lines in the same order, so the credit line's number is also
        // the invoice line's number.
        row["INVLINENUM"] = lineNumber;
        // The whole shipped quantity is returned: 4 units for the one line of the credited
        // invoice.
        row["QTYRETURN"] = Quantity(line.quantity);
        row["RETURNTYPE"] = 1;
        tables_.Insert("OE0220", row);
    }
}

}  // namespace demo
