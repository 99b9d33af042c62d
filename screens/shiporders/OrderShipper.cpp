/*
 * Drives the shipment and invoice views to turn one order number into documents. Ship loads the
 * order and sets its line quantities, then the date and approval, then inserts the shipment and
 * perhaps its invoice in one transaction. The views' current records are shared state: the line
 * helpers judge whatever line the running Fetch loop stands on and mean nothing outside one. A
 * failure while shipping becomes a Failed outcome in Ship, whereas a failed invoice is absorbed in
 * InvoiceShipment and the shipment stands.
 */
#include "screens/shiporders/OrderShipper.h"

#include <utility>

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Transaction.h"
#include "platform/store/View.h"
#include "range/RangeModule.h"

namespace qz {

using platform::Variant;
using platform::store::View;

namespace {

// With this option the view sets the quantities and QuantityValue is not consulted by Ship.
constexpr int kShipFilledByView = 3;
constexpr int kApproveCommand = 6;

// Shipment header OE0692.
constexpr int kShiNumber = 2;
constexpr int kShiOrder = 3;
constexpr int kShiDate = 46;
constexpr int kShiInvoiceNumber = 52;
constexpr int kShiApprover = 61;
constexpr int kShiQuantityTotal = 137;
constexpr int kShiOtherLines = 138;
constexpr int kShiShipAll = 433;
constexpr int kShiApproverPassword = 453;
constexpr int kShiGetOrder = 455;
constexpr int kShiCheckDate = 457;
constexpr int kShiApproveCommand = 477;
// Shipment lines OE0691.
constexpr int kLineType = 3;
constexpr int kLineItem = 4;
constexpr int kLineLocation = 11;
constexpr int kLineOutstanding = 15;
constexpr int kLineToShip = 23;
constexpr int kLineBackordered = 24;
constexpr int kLineCommitted = 25;
// Invoice header OE0420.
constexpr int kInvDate = 47;
constexpr int kInvShipment = 188;
constexpr int kInvNumber = 191;
constexpr int kInvGetShipment = 230;
constexpr int kInvApprover = 238;
constexpr int kInvApproverPassword = 239;
constexpr int kInvApproveCommand = 246;

bool Positive(const Variant& value) { return value.ToDouble() > 0; }

// Type 1 marks an item line; lines of other types get no quantity from this class.
bool IsItemLine(View& line) { return line.GetFields()[kLineType].Value().ToInt32() == 1; }

// Puts a value with verification and, when the view reports the line changed, updates it.
void PutAndUpdate(View& line, int field, const Variant& value) {
    // The Dirty test spares an Update when the put changed nothing.
    line.GetFields()[field].Put(value);
    if (line.Dirty()) line.Update();
}

}  // namespace

OrderShipper::OrderShipper(const ViewSet& shipmentViews, const ViewSet& invoiceViews,
                           Options options, RangeModule& log, std::string source)
    : shipmentViews_(shipmentViews),
      invoiceViews_(invoiceViews),
      options_(std::move(options)),
      log_(log),
      source_(std::move(source)) {}

// The set's order is fixed: header first, lines second. at() throws when the set is shorter.
View& OrderShipper::Header() const { return *shipmentViews_.at(0); }

View& OrderShipper::Lines() const { return *shipmentViews_.at(1); }

platform::store::Database& OrderShipper::Db() const { return Header().Company().Db(); }

ShipOrderOutcome OrderShipper::Ship(const std::string& order, bool wantInvoice,
                                    std::int16_t level) {
    // The result when PrepareShipment finds nothing to ship and the step returns early.
    ShipOrderOutcome outcome =
        ShipOrderOutcome::Skipped(order, ShipOrderOutcome::SkipReason::NothingToShip);
    platform::PlatformError failure;
    const bool ran = platform::GuardedStep(
        source_,
        [&] {
            if (!PrepareShipment(order)) return;
            ApplyDateAndApprover();
            outcome = InsertAndInvoice(order, wantInvoice, level);
        },
        &failure);
    if (!ran) return ShipOrderOutcome::Failed(order, failure.Description(), failure.Number());
    return outcome;
}

bool OrderShipper::PrepareShipment(const std::string& order) {
    View& header = Header();
    auto& fields = header.GetFields();
    header.RecordGenerate(false);  // from a cleared record
    // The order number and both flags have to be in place before Process, which acts on them.
    fields[kShiOrder].Put(Variant(order));
    fields[kShiGetOrder].Put(Variant(std::int16_t{1}));
    fields[kShiShipAll].Put(Variant(std::int16_t{0}));
    header.Process();
    if (options_.quantities == kShipFilledByView) return ApplyShipCommand();
    SetShipQuantities();
    // Read only after the lines are updated. Either total is enough, so an order can ship with no
    // item quantity at all.
    return Positive(fields[kShiQuantityTotal].Value()) || Positive(fields[kShiOtherLines].Value());
}

void OrderShipper::ApplyDateAndApprover() {
    View& header = Header();
    auto& fields = header.GetFields();
    fields[kShiDate].Put(options_.shipmentDate);
    // Guarded on its own: a failure in this step does not stop the shipment.
    platform::GuardedStep(source_, [&] {
        fields[kShiCheckDate].Put(Variant(false));
        header.Errors().Clear();
    });
    // Name, password and command go in first, as the Process after them carries out the approval.
    if (options_.approver.empty()) return;
    fields[kShiApprover].Put(Variant(options_.approver));
    fields[kShiApproverPassword].Put(Variant(options_.approverPassword));
    fields[kShiApproveCommand].Put(Variant(std::int16_t{kApproveCommand}));
    header.Process();
}

// The shipment and its invoice commit together: a run stopped between the two leaves neither,
// and the order is offered again by the next Load. An invoice that fails leaves the shipment.
ShipOrderOutcome OrderShipper::InsertAndInvoice(const std::string& order, bool wantInvoice,
                                                std::int16_t level) {
    View& header = Header();
    platform::store::Transaction together(header.Company().Db());
    header.Insert();
    auto& fields = header.GetFields();
    // Taken after Insert, when the record has been written under its number.
    const std::string shipment = fields[kShiNumber].Value().ToText();
    // The shipment view may invoice by itself: that invoice is the order's, and no other is made.
    const std::string madeByShipment = fields[kShiInvoiceNumber].Value().ToText();
    ShipOrderOutcome outcome = ShipOrderOutcome::Shipped(order, shipment);
    if (!madeByShipment.empty()) {
        outcome = ShipOrderOutcome::Invoiced(order, shipment, madeByShipment);
    } else if (wantInvoice) {
        // The level grows by one here and by one more inside InvoiceShipment: called with 1,
        // messages are logged at 3. An empty result leaves the outcome at Shipped.
        if (auto invoice = InvoiceShipment(static_cast<std::int16_t>(level + 1), shipment))
            outcome = ShipOrderOutcome::Invoiced(order, shipment, *invoice);
    }
    // Also reached when the invoice failed, as InvoiceShipment does not pass that failure on.
    together.Commit();
    return outcome;
}

// Lets the view fill all lines, then sets the item lines the options exclude back to 0. One listed
// line with a quantity is enough to ship. Lines of other types ship alone only if no listed item
// line came out at 0: a listed item at 0 plus a charge line gives false, the charge line with only
// unlisted items gives true.
bool OrderShipper::ApplyShipCommand() {
    View& header = Header();
    header.GetFields()[kShiShipAll].Put(Variant(std::int16_t{1}));
    header.Process();
    View& line = Lines();
    line.RecordClear();
    line.Browse("", true);
    bool positive = false, zero = false, other = false;
    while (line.Fetch()) {
        if (!IsItemLine(line)) {
            other = true;
        } else if (LineListed()) {
            (Positive(line.GetFields()[kLineToShip].Value()) ? positive : zero) = true;
        } else {
            // Not recorded as zero, so an excluded item does not hold back the other lines.
            PutAndUpdate(line, kLineToShip, Variant(std::int32_t{0}));
        }
    }
    return positive || (other && !zero);
}

// Listed items need one pass, since LineListed tests the location as well. Otherwise every item
// line gets its quantity first and a second pass zeroes those elsewhere: three lines of 10 at
// locations 1, 2 and 1, with location 1 chosen, go from 10, 10, 10 to 10, 0, 10.
void OrderShipper::SetShipQuantities() {
    View& line = Lines();
    // Each pass walks the lines anew, and the work sees the line just fetched.
    const auto pass = [&](auto&& work) {
        line.RecordClear();
        line.Browse("", true);
        while (line.Fetch()) {
            if (IsItemLine(line)) work();
        }
    };
    if (options_.specificItems) {
        pass([&] { PutAndUpdate(line, kLineToShip, LineListed() ? QuantityValue() : Variant(0)); });
        return;
    }
    pass([&] { PutAndUpdate(line, kLineToShip, QuantityValue()); });
    if (options_.specificLocation) {
        pass([&] {
            if (!LineLocationMatches()) PutAndUpdate(line, kLineToShip, Variant(std::int32_t{0}));
        });
    }
}

bool OrderShipper::LineListed() {
    auto& fields = Lines().GetFields();
    if (fields[kLineType].Value().ToInt32() != 1) return false;
    // With specific items chosen but no list given, no line is listed.
    if (options_.specificItems && !(options_.itemList && options_.itemList->Exists(Variant(
                                                             fields[kLineItem].Value().ToText()))))
        return false;
    return LineLocationMatches();
}

std::string OrderShipper::QuantityToShip() { return QuantityValue().ToText(); }

// The line's own quantity, put as the field holds it (no text to parse again).
Variant OrderShipper::QuantityValue() {
    auto& fields = Lines().GetFields();
    // For a line with 10 outstanding, 4 backordered and 6 committed, option 0 gives 4, option 1
    // gives 4 and option 2 gives 6. With nothing backordered, option 0 falls back to 10 while
    // option 1 gives 0.
    switch (options_.quantities) {
        case 0:
            return (Positive(fields[kLineBackordered].Value()) ? fields[kLineBackordered]
                                                               : fields[kLineOutstanding])
                .Value();
        case 1:
            return fields[kLineBackordered].Value();
        case 2:
            return fields[kLineCommitted].Value();
        // Any other option ships nothing by this route.
        default:
            return Variant(std::string("0"));
    }
}

bool OrderShipper::LineLocationMatches() {
    if (!options_.specificLocation) return true;
    return platform::os::EqualsNoCase(Lines().GetFields()[kLineLocation].Value().ToText(),
                                      options_.location);
}

std::optional<std::string> OrderShipper::InvoiceShipment(std::int16_t level,
                                                         const std::string& shipmentNumber) {
    // Leaves before the log call below, so no messages are logged when no invoice is attempted.
    if (!options_.mayInvoice || invoiceViews_.empty()) return std::nullopt;
    std::optional<std::string> made;
    platform::GuardedStep(source_, [&] {
        View& invoice = *invoiceViews_.at(0);
        auto& fields = invoice.GetFields();
        invoice.RecordClear();
        // The number a cleared record shows, kept to tell below whether Insert gave the invoice
        // one of its own.
        const std::string before = fields[kInvNumber].Value().ToText();
        invoice.RecordGenerate(false);
        // The Process that follows takes the shipment (checks it and copies it over), so the
        // number goes in unverified: the shipment is read once.
        fields[kInvShipment].PutWithoutVerification(Variant(shipmentNumber));
        fields[kInvGetShipment].Put(Variant(std::int16_t{1}));
        invoice.Process();
        // Follows the Process that copies the shipment over, so the run's date is the one that
        // stands.
        fields[kInvDate].Put(options_.invoiceDate);
        if (!options_.approver.empty()) {
            fields[kInvApprover].Put(Variant(options_.approver));
            fields[kInvApproverPassword].Put(Variant(options_.approverPassword));
            fields[kInvApproveCommand].Put(Variant(std::int16_t{kApproveCommand}));
            invoice.Process();
        }
        invoice.Insert();
        const std::string after = fields[kInvNumber].Value().ToText();
        // An unchanged number counts as no invoice made.
        if (!platform::os::EqualsNoCase(after, before)) made = after;
    });
    // Outside the guard, so messages are logged after a failure as well as after a success.
    log_.LogErrors(static_cast<std::int16_t>(level + 1));
    return made;
}

}  // namespace qz
