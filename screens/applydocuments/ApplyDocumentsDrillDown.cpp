/*
 * Opens other programs from a customer, document or order number. Customer and document go
 * straight to the launcher with their keys, while an order number is first looked up in the order
 * view to get the key the target program needs. An empty document or order number ends the call
 * quietly.
 */
#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "range/ScreenLinks.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kOrderNumberOrder = 1;
constexpr int kFieldOrderNumber = 2;
constexpr int kFieldOrderKey = 1;

}  // namespace

void ApplyDocumentsScreen::DrillDownCustomer(const std::string& idcust) {
    ScreenLinks::DrillDownCustomer(*this, idcust);
}

void ApplyDocumentsScreen::DrillDownDocument(const std::string& idcust, const std::string& idinvc) {
    if (idcust.empty() || idinvc.empty()) return;
    ScreenLinks::LaunchModal(*this, "AR4500", {"CUSTOMER", "DOCUMENT"}, {idcust, idinvc});
}

// The order is opened by its unique key; an order the company does not hold opens nothing.
void ApplyDocumentsScreen::DrillDownOrder(const std::string& ordernumber) {
    if (ordernumber.empty() || !IsOEActive()) return;
    std::string key;
    {
        // The view lives only in this block, so it is released before the modal program starts and
        // is not held while the user works there.
        const std::unique_ptr<platform::store::View> orders =
            Connection().CompanyDBLinkRO()->ViewOpener()("OE0520");
        orders->SetOrder(kOrderNumberOrder);
        orders->GetFields()
            .ByNumber(kFieldOrderNumber)
            .PutWithoutVerification(Variant(ordernumber));
        if (!orders->Read()) return;
        key = orders->GetFields().ByNumber(kFieldOrderKey).Value().ToText();
    }
    // QZ6203 is preferred when the menu enables it, otherwise OE1100 opens; both get the same KEY
    // parameter.
    const std::string target = Connection().MenuEnabled("QZ6203") ? "QZ6203" : "OE1100";
    ScreenLinks::LaunchModal(*this, target, {"KEY"}, {key});
}

}  // namespace qz
