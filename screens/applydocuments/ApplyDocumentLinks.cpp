/*
 * Opens the screen that belongs to a customer, document or order number in the grids. An order
 * takes the longest path: Order Entry must be active, the number is looked up in OE0520 for its
 * key, and the target screen is then chosen by the menu. Whether Order Entry is active is
 * remembered until Forget, which has to be called when the company's answer may have changed.
 */
#include "screens/applydocuments/ApplyDocumentLinks.h"

#include <memory>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "range/ScreenLinks.h"
#include "support/GlobalsApps.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kOrderNumberOrder = 1;
constexpr int kFieldOrderNumber = 2;
constexpr int kFieldOrderKey = 1;

}  // namespace

void ApplyDocumentLinks::Customer(const std::string& customer) {
    ScreenLinks::DrillDownCustomer(screen_, customer);
}

void ApplyDocumentLinks::Document(const std::string& customer, const std::string& document) {
    // A document is identified together with its customer, so both are needed.
    if (customer.empty() || document.empty()) return;
    ScreenLinks::LaunchModal(screen_, "AR4500", {"CUSTOMER", "DOCUMENT"}, {customer, document});
}

void ApplyDocumentLinks::Order(const std::string& order) {
    if (order.empty() || !OrderEntryActive()) return;
    std::string key;
    {
        // The inner block closes the view before the modal screen opens, so it is not held open
        // while the user works there.
        const std::unique_ptr<platform::store::View> orders =
            screen_.Connection().CompanyDBLinkRO()->ViewOpener()("OE0520");
        // The order number is the key in this view order, so the order is set before the field is
        // filled and read.
        orders->SetOrder(kOrderNumberOrder);
        orders->GetFields().ByNumber(kFieldOrderNumber).PutWithoutVerification(Variant(order));
        if (!orders->Read()) return;
        key = orders->GetFields().ByNumber(kFieldOrderKey).Value().ToText();
    }
    // QZ6203 goes first when the menu has it enabled; OE1100 is the fallback. Both take the same
    // KEY parameter.
    const std::string target = screen_.Connection().MenuEnabled("QZ6203") ? "QZ6203" : "OE1100";
    ScreenLinks::LaunchModal(screen_, target, {"KEY"}, {key});
}

bool ApplyDocumentLinks::OrderEntryActive() {
    // An empty optional means not asked yet. Without a usable link the answer is false, and that
    // is kept as well.
    if (!orderEntryActive_) {
        auto link = screen_.Connection().CompanyDBLinkRW();
        orderEntryActive_ =
            link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "OE");
    }
    return *orderEntryActive_;
}

}  // namespace qz
