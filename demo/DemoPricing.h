#pragma once

#include <vector>

#include "demo/DemoMasterData.h"
#include "demo/DemoTables.h"

namespace demo {

// What pricing an order line of the demo company reads, derived from the items and customers
// alone (no random sequence), so the rest of the demo stays as it was:
//   prices      every item on STD (2 decimals) in its stocking unit; on WHL (3 decimals) 85% of
//               it; every sixth item a price of its own per Case (the other Case items are
//               priced at the stocking price times 12); FG-10001 also sells by the Pallet of 144
//   contracts   C00001: a fixed price for the third item on its price list (all of 2026) and
//               an expired one (2025) for the fourth; C00002: 10% off category ACC (no period)
//               and an expired 5% off category FIN (2025); the other customers have none
//   kits        the second item is a kit without a default kit number (kits A and B), the
//               sixth one with default kit K1
//   customer    C00001 has its own item numbers for the first three items
//   item numbers
//   items       the fifth item is not sellable (the nineteenth is inactive already)
class DemoPricing {
  public:
    DemoPricing(DemoTables& tables, const std::vector<DemoItem>& items,
                const std::vector<DemoCustomer>& customers)
        : tables_(tables), items_(items), customers_(customers) {}

    void Write();

    static constexpr const char* kPalletUnit = "Pallet";
    static constexpr int kPalletConversion = 144;
    static constexpr int kContracts = 4;
    static constexpr int kKitHeaders = 3;

  private:
    void WritePrices(size_t index, const DemoItem& item);
    void WriteContracts();
    void WriteKits();
    void WriteCustomerItems();
    void MarkItem(const char* assignments, const std::string& item);

    DemoTables& tables_;
    const std::vector<DemoItem>& items_;
    const std::vector<DemoCustomer>& customers_;
};

}  // namespace demo
