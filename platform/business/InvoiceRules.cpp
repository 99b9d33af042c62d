/*
 * Makes an invoice out of a shipment. Putting the shipment number copies header data; Process,
 * when asked, copies the lines and sets the net total; the insert checks the shipment again,
 * numbers the invoice and marks the shipment and the order with that number. ShipmentBook and
 * OrderBook give access to the other documents, while the invoice's own lines are reached through
 * the composed view OE0400.
 */
#include "platform/business/InvoiceRules.h"

#include "platform/business/DocumentNumbers.h"
#include "platform/business/OrderBook.h"
#include "platform/business/ShipmentBook.h"
#include "platform/business/ShipmentLines.h"
#include "platform/business/ViewAccess.h"

namespace platform::business {

namespace {

// What comes over from the shipment header: every field it shares but these.
const SharedFields kFromShipment({"INVNUMBER", "NUMINVOICE", "PRINTSTAT", "ENTEREDBY", "REFERENCE",
                                  "DESC", "COMMENT", "APPROVEBY", "APPROVPWD", "APPROVECMD",
                                  "APPROVED", "SHINUMBER"});
// What comes over from the shipment's lines: every field they share but these.
const SharedFields kLineFromShipment({"INVUNIQ"});

const NamedField kShipmentNumber("OE0420", "SHINUMBER");
const NamedField kShipDate("OE0420", "SHIPDATE");
const NamedField kGetShipment("OE0420", "GETSHIPMNT");
const NamedField kNetTotal("OE0420", "INVNETWTX");
const NamedField kDate("OE0420", "INVDATE");
const NamedField kUniquifier("OE0420", "INVUNIQ");
const NamedField kNumber("OE0420", "INVNUMBER");
const NamedField kOrderNumber("OE0420", "ORDNUMBER");
const NamedField kApproved("OE0420", "APPROVED");
const NamedField kApprover("OE0420", "APPROVEBY");
const NamedField kApproveCommand("OE0420", "APPROVECMD");
const NamedField kShipmentDate("OE0692", "SHIDATE");
const NamedField kOrderLastInvoice("OE0520", "LASTINVNUM");
const NamedField kOrderInvoices("OE0520", "NUMINVOICE");

}  // namespace

const ApprovalFields InvoiceRules::kApprovalFields = {"APPROVEBY", "APPROVPWD", "APPROVECMD",
                                                      "APPROVED"};

void InvoiceRules::OnPut(store::View& view, store::Field& field) {
    if (kShipmentNumber.Is(field)) {
        ShipmentBook shipment(view.Company());
        TakeShipment(view, shipment);
    } else if (kApprover.Is(field)) {
        // An approval belongs to the approver it was given for, so putting another one withdraws
        // it.
        SetField(view, kApproved, 0);
    }
}

// The shipment must exist without an invoice; its header data comes over.
void InvoiceRules::TakeShipment(store::View& view, ShipmentBook& shipment) {
    shipment.Require(TextOf(view, kShipmentNumber));
    shipment.RequireNotInvoiced();
    kFromShipment.Copy(shipment.Header(), view);
    // The date is named SHIDATE on the shipment and SHIPDATE on the invoice, so the copy by shared
    // field names cannot bring it over.
    SetField(view, kShipDate, kShipmentDate.Of(shipment.Header()).Value());
}

void InvoiceRules::OnProcess(store::View& view) {
    // An approval request ends Process here, so a pending GETSHIPMNT stays set for a later call.
    if (approval_.Requested(view, kApproveCommand)) {
        approval_.Process(view, kApprovalFields);
        return;
    }
    if (IntOf(view, kGetShipment) == 1) {
        // Reset before the fill, so that a further Process does not rebuild the lines unless asked
        // again.
        SetField(view, kGetShipment, 0);
        FillFromShipment(view);
    }
}

// The invoice's lines are the shipment's lines that shipped something.
void InvoiceRules::FillFromShipment(store::View& view) {
    store::View& lines = ComposedView(view, "OE0400");
    ShipmentBook shipment(view.Company());
    TakeShipment(view, shipment);
    // Earlier lines go first; otherwise a second fill would add the shipment's lines twice.
    BrowseAll(lines);
    while (lines.Fetch()) lines.Delete();
    Decimal total;
    shipment.ForEachLine([&](store::View& shipped) {
        // Just item lines are tested for a shipped quantity; other lines, which carry an amount,
        // come over in any case.
        if (ShipmentLines::IsItem(shipped) &&
            DecimalOf(shipped, ShipmentLines::Fields::kToShip).IsZero())
            return;
        // Clearing first keeps values of the previous line out of the fields that the copy leaves
        // alone.
        lines.RecordClear();
        kLineFromShipment.Copy(shipped, lines);
        lines.Insert();
        // Skipped lines do not count: lines of 100 and 25 beside an unshipped item give a net
        // total of 125.
        total += DecimalOf(shipped, ShipmentLines::Fields::kAmount);
    });
    SetField(view, kNetTotal, total);
}

// The shipment and the order are marked before the invoice's rows are written: the insert's
// transaction keeps all of them, or none.
void InvoiceRules::OnBeforeInsert(store::View& view) {
    // Time may have passed since the fill, so the shipment is read again and refused if it has
    // been invoiced meanwhile.
    ShipmentBook shipment(view.Company());
    shipment.Require(TextOf(view, kShipmentNumber));
    shipment.RequireNotInvoiced();
    store::View& lines = ComposedView(view, "OE0400");
    BrowseAll(lines);
    if (!lines.Fetch())
        store::Refuse("There is nothing to invoice on shipment " + shipment.Number() + ".");
    // A blank invoice date falls back to the shipping date taken from the shipment.
    if (DateOf(view, kDate) == kBlankDate)
        SetField(view, kDate, Variant::FromDate(DateOf(view, kShipDate)));
    store::CompanyDatabase& company = view.Company();
    // Numbers are taken after the refusals above and before the marking below, which needs the
    // invoice number.
    SetField(view, kUniquifier, DocumentNumbers::NextUniquifier(company, "OE0420"));
    SetField(view, kNumber, DocumentNumbers::Take(company, DocumentNumbers::Kind::Invoice));
    const std::string number = TextOf(view, kNumber);
    shipment.MarkInvoiced(number);
    UpdateOrder(view, number);
}

void InvoiceRules::UpdateOrder(store::View& view, const std::string& invoiceNumber) {
    OrderBook order(view.Company());
    // An order that cannot be found does not stop the invoice; there is then nothing to mark.
    if (!order.Find(TextOf(view, kOrderNumber))) return;
    store::View& header = order.Header();
    SetField(header, kOrderLastInvoice, invoiceNumber);
    // Counts the order's invoices, so an order with 2 goes to 3, while the last invoice number is
    // overwritten each time.
    SetField(header, kOrderInvoices, IntOf(header, kOrderInvoices) + 1);
    header.Update();
}

}  // namespace platform::business
