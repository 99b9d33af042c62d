#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/business/ContractPrices.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// What Order Entry pricing reads from the company's master files: customers, price lists,
// items, units, prices per unit, contract prices and kits. Every value is bound, never pasted
// into a statement; texts compare without regard to case or trailing blanks.
class PriceBook {
  public:
    struct Customer {
        std::string number;
        std::string name;
        std::string priceList;
        std::string currency;
        bool active = false;
    };
    struct PriceList {
        std::string code;
        std::string description;
        int decimals = 0;
    };
    struct Item {
        std::string number;  // as stored
        std::string description;
        std::string category;
        std::string stockingUnit;
        std::string defaultPriceList;
        std::string defaultKit;
        bool active = false;
        bool sellable = false;
        bool stockItem = false;
        bool kit = false;
    };

    explicit PriceBook(store::CompanyDatabase& company) : company_(company) {}

    std::optional<Customer> FindCustomer(const std::string& number);
    std::optional<PriceList> FindPriceList(const std::string& code);
    // By the stored number, else by the formatted number.
    std::optional<Item> FindItem(const std::string& number);
    // Stocking units per `unit`: 1 for the stocking unit, else the item's own unit record;
    // nothing when the item has no such unit.
    std::optional<Decimal> Conversion(const Item& item, const std::string& unit);
    // The price list's price of the item in that unit, if it holds one.
    std::optional<Decimal> UnitPrice(const std::string& item, const std::string& priceList,
                                     const std::string& unit);
    // The customer's contracts for the item in the price list, and for the category in any
    // price list; every row, latest start first (then latest expiry, item, category and price
    // list), so that the first one that covers a date is always the same one.
    std::vector<ContractPrice> ItemContracts(const std::string& customer, const std::string& item,
                                             const std::string& priceList);
    std::vector<ContractPrice> CategoryContracts(const std::string& customer,
                                                 const std::string& category);
    bool KitExists(const std::string& item, const std::string& kit);

  private:
    std::vector<ContractPrice> Contracts(const std::string& where,
                                         const std::vector<Variant>& values);

    store::CompanyDatabase& company_;
};

// The order the contract reads return their rows in (after ORDER BY).
extern const char* const kContractOrder;

}  // namespace platform::business
