/*
 * Binds view IDs to the rule objects that govern them, filling the caller's registry in one pass.
 * The rule objects are created here and handed over as shared pointers. Where one rule class
 * serves several views, a constructor argument tells the registrations apart.
 */
#include "platform/business/BusinessRules.h"

#include <memory>

#include "platform/business/CreditNoteRules.h"
#include "platform/business/CrmContactRules.h"
#include "platform/business/InvoiceRules.h"
#include "platform/business/ItemRules.h"
#include "platform/business/OrderLineRules.h"
#include "platform/business/OrderRules.h"
#include "platform/business/PurchaseDocumentRules.h"
#include "platform/business/ReceiptRules.h"
#include "platform/business/ScratchOrder.h"
#include "platform/business/ShipmentDetailRules.h"
#include "platform/business/ShipmentRules.h"
#include "platform/business/StockingRules.h"

namespace platform::business {

void RegisterBusinessRules(store::RuleRegistry& registry, const BusinessServices& services) {
    registry.Register("OE0520", std::make_shared<OrderRules>());
    registry.Register("OE0500", std::make_shared<OrderLineRules>());
    // One guard object serves every view in the list below, so any state added to it would be
    // shared between those views.
    const auto scratchGuard = std::make_shared<ScratchOrderGuard>();
    for (const char* view : {"OE0180", "OE0522", "OE0526", "OE0740", "OE0501", "OE0502", "OE0503",
                             "OE0504", "OE0506", "OE0507", "OE0508"})
        registry.Register(view, scratchGuard);
    // Shipments and invoices are given the same approver check. With the default services it is an
    // empty function, and it is passed on as it is.
    registry.Register("OE0692", std::make_shared<ShipmentRules>(services.approverCheck));
    registry.Register("OE0691", std::make_shared<ShipmentDetailRules>());
    registry.Register("OE0420", std::make_shared<InvoiceRules>(services.approverCheck));
    registry.Register("OE0240", std::make_shared<CreditNoteRules>());
    registry.Register("OE0220", std::make_shared<CreditNoteLineRules>());
    registry.Register("IC0374", std::make_shared<LocationQuantityRules>());
    registry.Register("IC0600", std::make_shared<SeasonRules>());
    // Requisitions and purchase orders share the header rule class; the constant passed selects
    // the kind of document.
    registry.Register("PO0760",
                      std::make_shared<PurchaseHeaderRules>(PurchaseHeaderRules::kRequisition));
    registry.Register("PO0770", std::make_shared<PurchaseLineRules>(""));
    registry.Register("PO0620",
                      std::make_shared<PurchaseHeaderRules>(PurchaseHeaderRules::kPurchaseOrder));
    // The argument is the ID under which the purchase order header rules are registered above, so
    // the two must stay in step.
    registry.Register("PO0630", std::make_shared<PurchaseLineRules>("PO0620"));
    registry.Register("AR0041", std::make_shared<ReceiptBatchRules>());
    registry.Register("AR0042", std::make_shared<ReceiptEntryRules>());
    registry.Register("AR0044", std::make_shared<ReceiptLineRules>());
    registry.Register("AR0450", std::make_shared<PendingAmountRules>());
    registry.Register("IC0310", std::make_shared<ItemRules>());
    registry.Register("MT0100", std::make_shared<CrmContactRules>());
    // Both link views use one class and differ in the view ID passed. AR0024 is also the view
    // CreditCheck reads customers from.
    registry.Register("AR0222", std::make_shared<CrmContactLinkRules>("AR0024"));
    registry.Register("AP0222", std::make_shared<CrmContactLinkRules>("AP0015"));
}

}  // namespace platform::business
