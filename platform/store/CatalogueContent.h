#pragma once

namespace platform::store {

class Catalogue;

// The catalogue's content, one function per group of applications.
void AddOrderEntryViews(Catalogue& catalogue);
void AddReceivablesViews(Catalogue& catalogue);
// Documents, scheduled payments, pending amounts, receipt batches, entries and apply lines.
void AddReceiptViews(Catalogue& catalogue);
void AddInventoryViews(Catalogue& catalogue);
// Item vendors, units, the item's other details, item locations, location quantities, reorder
// levels and seasons.
void AddStockingViews(Catalogue& catalogue);
// Requisitions and purchase orders with their lines.
// Price list codes, item prices per unit, contract prices, kit headers.
void AddPricingViews(Catalogue& catalogue);
void AddPurchaseOrderViews(Catalogue& catalogue);
void AddOtherViews(Catalogue& catalogue);
// CRM contacts with their optional-field set-up, the product family's customer and vendor
// contacts, and the records that link CRM contacts to customers and vendors.
void AddCrmViews(Catalogue& catalogue);

}  // namespace platform::store
