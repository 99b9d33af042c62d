#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "demo/DemoTables.h"
#include "demo/SplitMix64.h"

namespace demo {

struct DemoAddress {
    std::string name, line1, line2, city, state, zip, country, phone, fax, contact, email;
};

struct DemoShipTo {
    std::string code;
    DemoAddress address;
    std::string location;
};

struct DemoCustomer {
    std::string id;
    DemoAddress address;
    std::string group, terms, salesperson, taxGroup, shipVia, location, accountSet, priceList,
        territory;
    std::vector<DemoShipTo> shipTos;
    bool active = true;
    bool onHold = false;
};

struct DemoItem {
    std::string number, description, category, unit;
    std::int64_t priceCents = 0;
    bool active = true;
};

// The set-up records, customers with their ship-to locations, and items of the demo company.
class DemoMasterData {
  public:
    DemoMasterData(DemoTables& tables, SplitMix64& random) : tables_(tables), random_(random) {}

    // Options, codes, locations, optional-field set-up.
    void WriteSetup();
    void WriteCustomers(int count);
    void WriteItems(int count);

    const std::vector<DemoCustomer>& Customers() const { return customers_; }
    const std::vector<DemoItem>& Items() const { return items_; }
    // Location codes; the first is the main warehouse.
    static const std::vector<std::string>& Locations();

  private:
    void WriteOptions();
    void WriteReceivablesCodes();
    void WriteInventoryCodes();
    void WriteOrderEntryCodes();
    void WriteOptionalFieldSetup();
    void WriteOptionalFieldValues(const char* field, std::initializer_list<const char*> values,
                                  const std::string& suffix);
    DemoAddress NewAddress(const std::string& name);
    DemoCustomer NewCustomer(int index);
    static Row AddressColumns(const DemoAddress& address);
    void WriteCustomer(const DemoCustomer& customer);
    void WriteShipTo(const DemoCustomer& customer, const DemoShipTo& shipTo);

    DemoTables& tables_;
    SplitMix64& random_;
    std::vector<DemoCustomer> customers_;
    std::vector<DemoItem> items_;
};

// Puts the address into a row under prefix + NAME, ADDR1, ADDR2, CITY, STATE, ZIP, COUNTRY,
// PHONE, FAX, CONTACT (the order entry documents' bill-to and ship-to blocks).
void PutDocumentAddress(Row& row, const std::string& prefix, const DemoAddress& address);

}  // namespace demo
