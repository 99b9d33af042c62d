/*
 * Opens the record behind a number clicked in the credit-note grid. Each drill-down trims the
 * number; for invoices, shipments and orders it then looks up the record's unique key, and Launch
 * starts the screen with that key. Invoices are read on the grid's own data source, whose key
 * order has to be restored, whereas shipments and orders go through KeyByNumber, which opens a
 * view of its own. A lookup that finds nothing leaves the key empty, and no screen is opened.
 */
#include "screens/creditnotes/CreditNoteGridLinks.h"

#include <utility>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/base/Text.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/ScreenLinks.h"
#include "support/GlobalsApps.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kInvoiceNumberOrder = 6;
constexpr int kFieldInvoiceNumber = 191;
constexpr int kNumberOrder = 1;
constexpr int kFieldKey = 1;
constexpr int kFieldNumber = 2;

// Removes trailing blanks only: "IN01  " becomes "IN01", and a text of blanks becomes empty, which
// the callers' empty tests rely on.
std::string WithoutBlanks(const std::string& text) {
    return std::string(platform::TrimRight(text, platform::kSpaces));
}

}  // namespace

CreditNoteGridLinks::CreditNoteGridLinks(Setup setup) : setup_(std::move(setup)) {}

void CreditNoteGridLinks::DrillDownCustomer(const std::string& customer) {
    ScreenLinks::DrillDownCustomer(setup_.screen, WithoutBlanks(customer));
}

// Reads the invoice on the grid's own data source, then puts its key order back.
void CreditNoteGridLinks::DrillDownInvoice(const std::string& invoice) {
    const std::string number = WithoutBlanks(invoice);
    if (number.empty()) return;
    platform::ui::AccpacDataSource& invoices = setup_.invoices;
    // Remembered because the lookup needs another key order on a data source that the grid shares.
    const int order = invoices.Order();
    std::string key;
    try {
        invoices.SetOrder(kInvoiceNumberOrder);
        auto& field = invoices.Fields().ByNumber(kFieldInvoiceNumber);
        field.PutWithoutVerification(Variant(number));
        // If no invoice has this number the key stays empty and nothing is launched below.
        if (invoices.Read()) key = field.Value().ToText();
    } catch (...) {
        // The grid's order is put back on failure too, before the error goes on to the caller.
        invoices.SetOrder(order);
        throw;
    }
    // Restored before the launch, so the grid has its own order again while the modal screen is
    // open.
    invoices.SetOrder(order);
    // Keys and values are paired by position: INQUIRYMODE gets 1 and KEY gets the invoice key.
    if (!key.empty()) Launch("QZ6206", "OE1900", {"INQUIRYMODE", "KEY"}, {"1", key});
}

void CreditNoteGridLinks::DrillDownShipment(const std::string& shipment) {
    const std::string number = WithoutBlanks(shipment);
    if (number.empty()) return;
    const std::string key = KeyByNumber("OE0692", number);
    if (!key.empty()) Launch("QZ6204", "OE2200", {"KEY"}, {key});
}

void CreditNoteGridLinks::DrillDownOrder(const std::string& order) {
    const std::string number = WithoutBlanks(order);
    if (number.empty()) return;
    auto link = setup_.screen.Connection().CompanyDBLinkRW();
    // Without a link or an active OE the order views are not touched and the click does nothing.
    if (!link || link->Platform() == nullptr || !Globals::IsAppActive(*link->Platform(), "OE"))
        return;
    const std::string key = KeyByNumber("OE0520", number);
    if (!key.empty()) Launch("QZ6203", "OE1100", {"KEY"}, {key});
}

std::string CreditNoteGridLinks::KeyByNumber(const std::string& viewId, const std::string& number) {
    auto link = setup_.screen.Connection().CompanyDBLinkRO();
    if (!link) return {};
    // A fresh view for each lookup, so its order and position do not affect the grid; it is
    // released on return.
    const std::unique_ptr<platform::store::View> view = link->ViewOpener()(viewId);
    // The order is chosen before the number is put in, so that Read searches by number and not by
    // the unique key.
    view->SetOrder(kNumberOrder);
    view->GetFields().ByNumber(kFieldNumber).PutWithoutVerification(Variant(number));
    if (!view->Read()) return {};
    return view->GetFields().ByNumber(kFieldKey).Value().ToText();
}

void CreditNoteGridLinks::Launch(const std::string& ownScreen, const std::string& platformScreen,
                                 const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
    ScreenControl& screen = setup_.screen;
    // Both screens receive the same keys and values, so the two must understand the same key
    // names.
    const std::string target =
        screen.Connection().MenuEnabled(ownScreen) ? ownScreen : platformScreen;
    ScreenLinks::LaunchModal(screen, target, keys, values);
}

}  // namespace qz
