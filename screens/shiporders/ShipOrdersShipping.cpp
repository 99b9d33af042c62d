#include "platform/os/TextCase.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Transaction.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;
using platform::store::View;

namespace {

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

// Puts a value with verification and, when the view reports the line changed, updates it.
void PutAndUpdate(View& line, int field, const Variant& value) {
    line.GetFields()[field].Put(value);
    if (line.Dirty()) line.Update();
}

}  // namespace

bool ShipOrdersScreen::ShipOrder(std::int16_t level, std::int16_t row, bool* shipmentInserted) {
    if (shipmentInserted != nullptr) *shipmentInserted = false;
    const std::string order(platform::os::TrimBlanks(applOE_->GetCellData(colOrder_, row)));
    const bool wantInvoice =
        platform::os::EqualsNoCase(applOE_->GetCellData(colInvoice_, row), YesText());
    const std::string kept = applOE_->SetRecordsIncluded(
        Globals::FormatStringEscaped(App(26253), OrderColumnDescription(), order));
    applOE_->LogAppend(level, lblRecordsSelected_->Caption());
    const auto level1 = static_cast<std::int16_t>(level + 1);
    platform::PlatformError failure;
    const bool done = platform::GuardedStep(
        Constants().className,
        [&] {
            View& header = *shipmentViews_.at(0);
            auto& fields = header.GetFields();
            header.RecordClear();
            header.RecordGenerate(false);
            fields[kShiOrder].Put(Variant(order));
            fields[kShiGetOrder].Put(Variant(std::int16_t{1}));
            fields[kShiShipAll].Put(Variant(std::int16_t{0}));
            header.Process();
            bool ship = false;
            if (cboQuantities_->ListIndex() == kShipFilledByView) {
                ship = ApplyShipCommand();
            } else {
                SetShipQuantities();
                ship = Positive(fields[kShiQuantityTotal].Value()) ||
                       Positive(fields[kShiOtherLines].Value());
            }
            if (!ship) return;
            fields[kShiDate].Put(afecShipmentDate_->Value());
            platform::GuardedStep(Constants().className, [&] {
                fields[kShiCheckDate].Put(Variant(false));
                header.Errors().Clear();
            });
            const std::string approver = afecApprovedBy_->Value().ToText();
            if (!approver.empty()) {
                fields[kShiApprover].Put(Variant(approver));
                fields[kShiApproverPassword].Put(Variant(ApproverPassword()));
                fields[kShiApproveCommand].Put(Variant(std::int16_t{kApproveCommand}));
                header.Process();
            }
            InsertShipment(level1, row, order, wantInvoice);
            if (shipmentInserted != nullptr) *shipmentInserted = true;
        },
        &failure);
    applOE_->SetRecordsIncluded(kept);
    if (!done && failure.Number() == platform::errors::kDatabaseBusy) {
        Connection().ClearErrors();
        Connection().PutError(
            Globals::FormatStringEscaped(UI(1016), OrderColumnDescription(), order));
    }
    applOE_->LogErrors(level1);
    return done;
}

// The shipment and its invoice commit together: a run stopped between the two leaves neither,
// and the order is offered again by the next Load. An invoice that fails leaves the shipment.
// The order's log line is written as soon as the documents are committed.
void ShipOrdersScreen::InsertShipment(std::int16_t level, int row, const std::string& order,
                                      bool wantInvoice) {
    View& header = *shipmentViews_.at(0);
    platform::store::Transaction together(header.Company().Db());
    header.Insert();
    const std::string result = InvoiceAndDescribe(level, row, order, wantInvoice);
    together.Commit();
    applOE_->LogAppend(level, result);
}

std::string ShipOrdersScreen::InvoiceAndDescribe(std::int16_t level, int row,
                                                 const std::string& order, bool wantInvoice) {
    auto& fields = shipmentViews_.at(0)->GetFields();
    const std::string shipment = fields[kShiNumber].Value().ToText();
    const std::string madeByShipment = fields[kShiInvoiceNumber].Value().ToText();
    const std::string description = OrderColumnDescription();
    std::string result;
    if (madeByShipment.empty()) {
        result = Globals::FormatStringEscaped(UI(1012), description, order, shipment);
        if (wantInvoice && InvoiceShipment(level, shipment)) {
            const std::string invoice =
                invoiceViews_.at(0)->GetFields()[kInvNumber].Value().ToText();
            applOE_->SetCellData(colInvoiceNumber_, row, invoice);
            result = Globals::FormatStringEscaped(UI(1013), description, order, shipment, invoice);
        }
    } else {
        // The shipment view invoiced by itself: that invoice is the row's invoice as well.
        result =
            Globals::FormatStringEscaped(UI(1013), description, order, shipment, madeByShipment);
        TakeInvoiceNumber(madeByShipment);
        applOE_->SetCellData(colInvoiceNumber_, row, madeByShipment);
    }
    return result;
}

void ShipOrdersScreen::TakeInvoiceNumber(const std::string& number) {
    if (firstInvoice_.empty()) firstInvoice_ = number;
    lastInvoice_ = number;
}

bool ShipOrdersScreen::ApplyShipCommand() {
    View& header = *shipmentViews_.at(0);
    header.GetFields()[kShiShipAll].Put(Variant(std::int16_t{1}));
    header.Process();
    View& line = *shipmentViews_.at(1);
    line.RecordClear();
    line.Browse("", true);
    bool positive = false, zero = false, other = false;
    while (line.Fetch()) {
        auto& fields = line.GetFields();
        if (fields[kLineType].Value().ToInt32() != 1) {
            other = true;
        } else if (LineListed(line)) {
            (Positive(fields[kLineToShip].Value()) ? positive : zero) = true;
        } else {
            PutAndUpdate(line, kLineToShip, Variant(std::int32_t{0}));
        }
    }
    return positive || (other && !zero);
}

void ShipOrdersScreen::SetShipQuantities() {
    View& line = *shipmentViews_.at(1);
    const bool specificItems = optSepecificItems_->Value().ToBool();
    const auto pass = [&](auto&& work) {
        line.RecordClear();
        line.Browse("", true);
        while (line.Fetch()) {
            if (line.GetFields()[kLineType].Value().ToInt32() == 1) work();
        }
    };
    if (specificItems) {
        pass([&] {
            PutAndUpdate(line, kLineToShip,
                         LineListed(line) ? Variant(QuantityToShip()) : Variant(0));
        });
        return;
    }
    pass([&] { PutAndUpdate(line, kLineToShip, Variant(QuantityToShip())); });
    if (cboLocation_->ListIndex() == 1) {
        pass([&] {
            if (!LineLocationMatches()) PutAndUpdate(line, kLineToShip, Variant(std::int32_t{0}));
        });
    }
}

bool ShipOrdersScreen::LineListed(View& line) {
    auto& fields = line.GetFields();
    if (fields[kLineType].Value().ToInt32() != 1) return false;
    if (optSepecificItems_->Value().ToBool() && !ItemListed(fields[kLineItem].Value().ToText()))
        return false;
    return LineLocationMatches();
}

std::string ShipOrdersScreen::QuantityToShip() {
    auto& fields = shipmentViews_.at(1)->GetFields();
    switch (cboQuantities_->ListIndex()) {
        case 0:
            return (Positive(fields[kLineBackordered].Value()) ? fields[kLineBackordered]
                                                               : fields[kLineOutstanding])
                .Value()
                .ToText();
        case 1:
            return fields[kLineBackordered].Value().ToText();
        case 2:
            return fields[kLineCommitted].Value().ToText();
        default:
            return "0";
    }
}

bool ShipOrdersScreen::LineLocationMatches() {
    if (cboLocation_->ListIndex() != 1) return true;
    return platform::os::EqualsNoCase(
        shipmentViews_.at(1)->GetFields()[kLineLocation].Value().ToText(),
        afecLocation_->Value().ToText());
}

bool ShipOrdersScreen::InvoiceShipment(std::int16_t level, const std::string& shipmentNumber) {
    if (!mayInvoice_ || invoiceViews_.empty()) return false;
    bool made = false;
    platform::GuardedStep(Constants().className, [&] {
        View& invoice = *invoiceViews_.at(0);
        auto& fields = invoice.GetFields();
        invoice.RecordClear();
        const std::string before = fields[kInvNumber].Value().ToText();
        invoice.RecordGenerate(false);
        fields[kInvShipment].Put(Variant(shipmentNumber));
        fields[kInvGetShipment].Put(Variant(std::int16_t{1}));
        invoice.Process();
        fields[kInvDate].Put(afecInvoiceDate_->Value());
        const std::string approver = afecApprovedBy_->Value().ToText();
        if (!approver.empty()) {
            fields[kInvApprover].Put(Variant(approver));
            fields[kInvApproverPassword].Put(Variant(ApproverPassword()));
            fields[kInvApproveCommand].Put(Variant(std::int16_t{kApproveCommand}));
            invoice.Process();
        }
        invoice.Insert();
        const std::string after = fields[kInvNumber].Value().ToText();
        if (platform::os::EqualsNoCase(after, before)) return;
        TakeInvoiceNumber(after);
        made = true;
    });
    applOE_->LogErrors(static_cast<std::int16_t>(level + 1));
    return made;
}

}  // namespace qz
