/*
 * Takes a shipment from its order number to the written record. Putting the number copies the
 * order's header data, Process runs an approval or fills and ships the lines, and the insert
 * passes through ShipmentPosting before its rows are written and ShipmentBook afterwards. The fill
 * leaves the order lines it saw in orderLines_, which the insert hands on, so both steps share
 * that state. The line count and quantity total are summed from the detail lines on request.
 */
#include "platform/business/ShipmentRules.h"

#include "platform/base/Text.h"
#include "platform/business/OrderBook.h"
#include "platform/business/ShipmentBook.h"
#include "platform/business/ShipmentLines.h"
#include "platform/business/ShipmentPosting.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

namespace {

// What comes over from the order header: every field it shares but these.
const SharedFields kFromOrder({"NUMINVOICE", "PRINTSTAT", "ENTEREDBY", "ORDNUMBER", "REFERENCE",
                               "DESC", "COMMENT"});

const NamedField kApproved("OE0692", "APPROVED");
const NamedField kApprover("OE0692", "APPROVEBY");
const NamedField kApproveCommand("OE0692", "APPROVECMD");
const NamedField kOtherLines("OE0692", "MISCLINES");
const NamedField kQuantityTotal("OE0692", "QTYSHIPTOT");
const NamedField kOrderNumber("OE0692", "ORDNUMBER");
const NamedField kCheckDate("OE0692", "CHECKDATE");
const NamedField kGetOrder("OE0692", "GETORDER");
const NamedField kShipAll("OE0692", "SHIPALL");

}  // namespace

const ApprovalFields ShipmentRules::kApprovalFields = {"APPROVEBY", "APPROVPWD", "APPROVECMD",
                                                       "APPROVED"};

void ShipmentRules::OnPut(store::View& view, store::Field& field) {
    if (kOrderNumber.Is(field)) {
        TakeOrder(view);
    } else if (kApprover.Is(field)) {
        // Putting an approver withdraws an approval already given, so it has to be obtained again
        // through Process.
        SetField(view, kApproved, 0);
    }
}

// A new order number: the order must exist and be shippable; its header data comes over and
// the lines of any order taken before are dropped.
void ShipmentRules::TakeOrder(store::View& view) {
    OrderBook order(view.Company());
    // Both checks precede the copy, so a refused order number changes neither the other header
    // fields nor the lines.
    order.Require(TextOf(view, kOrderNumber));
    order.RequireShippable();
    kFromOrder.Copy(order.Header(), view);
    // The detail view may not be composed here, in which case there are no lines to drop.
    if (store::View* lines = FindComposedView(view, "OE0691")) {
        BrowseAll(*lines);
        while (lines->Fetch()) lines->Delete();
    }
}

// A cleared record starts with the comparison of shipment date and order date switched on.
void ShipmentRules::OnRecordClear(store::View& view) { SetField(view, kCheckDate, 1); }

void ShipmentRules::OnProcess(store::View& view) {
    // An approval request ends the processing, so fill and ship commands set on the same record
    // stay set.
    if (approval_.Requested(view, kApproveCommand)) {
        approval_.Process(view, kApprovalFields);
        return;
    }
    if (IntOf(view, kGetOrder) == 1) {
        // Cleared before the fill runs, so a refusal in the fill does not leave the command set.
        SetField(view, kGetOrder, 0);
        FillFromOrder(view);
    }
    // Comes after the fill, so that with both commands set it works on the new lines.
    if (IntOf(view, kShipAll) == 1) {
        SetField(view, kShipAll, 0);
        ShipmentLines::ShipOutstanding(ComposedView(view, "OE0691"));
    }
}

void ShipmentRules::FillFromOrder(store::View& view) {
    store::View& lines = ComposedView(view, "OE0691");
    OrderBook order(view.Company());
    // The order is looked up and tested again, as it may have changed since its number was put.
    order.Require(TextOf(view, kOrderNumber));
    order.RequireShippable();
    ShipmentLines::FillFromOrder(lines, order, orderLines_);
}

void ShipmentRules::OnBeforeInsert(store::View& view) { ShipmentPosting::Post(view, orderLines_); }

// The invoice takes the shipment as written, while it stands.
void ShipmentRules::OnAfterInsert(store::View& view) { ShipmentBook::KeepInserted(view); }

// Returns an empty value for other fields. The two totals differ in type, an integer count and a
// decimal quantity, and both are zero without a detail view. Each request browses the lines and so
// moves their current record.
Variant ShipmentRules::ComputeField(store::View& view, const store::Field& field) {
    const bool miscLines = kOtherLines.Is(field);
    if (!miscLines && !kQuantityTotal.Is(field)) return {};
    store::View* lines = FindComposedView(view, "OE0691");
    if (lines == nullptr) return miscLines ? Variant(std::int32_t{0}) : Variant(Decimal());
    const ShipmentLines::Totals totals = ShipmentLines::Sum(*lines);
    return miscLines ? Variant(std::int32_t{totals.otherLines}) : Variant(totals.quantity);
}

}  // namespace platform::business
