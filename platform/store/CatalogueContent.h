#pragma once

namespace platform::store {

class Catalogue;

// The catalogue's content, one function per group of applications.
void AddOrderEntryViews(Catalogue& catalogue);
void AddReceivablesViews(Catalogue& catalogue);
void AddInventoryViews(Catalogue& catalogue);
void AddOtherViews(Catalogue& catalogue);

}  // namespace platform::store
