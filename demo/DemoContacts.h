#pragma once

#include <string>

#include "demo/DemoMasterData.h"
#include "demo/DemoTables.h"

namespace demo {

// The product family's customer and vendor contacts for Convert Contacts, and the CRM contacts
// some of them were converted to before: active and inactive contacts of the first demo
// customers and of the vendors, one whose customer no longer exists, two names that give the
// same key as a CRM contact that already exists (Smith, Anna), and two contacts converted
// before, with their CRM contacts and links. Written after the other demo data, without the
// random sequence.
class DemoContacts {
  public:
    DemoContacts(DemoTables& tables, const DemoMasterData& master)
        : tables_(tables), master_(master) {}

    void Write();

    static constexpr const char* kMissingCustomer = "GONE01";
    static constexpr const char* kConvertedId = "SMITHANNA";
    static constexpr int kCustomerContactsToConvert = 7;
    static constexpr int kVendorContactsToConvert = 4;

  private:
    struct Contact {
        const char* last;
        const char* first;
        const char* title;
        const char* position;
        const char* phone;
        const char* email;
        bool inactive;
        const char* crmId;  // converted before: the CRM contact's id
    };

    void WriteContact(const char* viewId, const std::string& parent, int number,
                      const Contact& contact);
    void WriteConverted(const char* linkView, const std::string& parent, const Contact& contact);

    DemoTables& tables_;
    const DemoMasterData& master_;
};

}  // namespace demo
