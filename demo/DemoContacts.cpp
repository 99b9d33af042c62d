/*
 * Writes a fixed set of customer and vendor contacts into the demo tables. Write spreads the
 * contacts over their parents by index and gives each a contact row; a contact that carries a CRM
 * id also gets the CRM contact and the link that an earlier conversion would have left. The
 * customers must already be in the master data, since their ids are read from it.
 */
#include "demo/DemoContacts.h"

#include <vector>

#include "platform/base/Variant.h"

namespace demo {

using platform::Variant;

namespace {

constexpr platform::Date kAdded = 20250314;
constexpr platform::Date kMaintained = 20261102;

}  // namespace

void DemoContacts::Write() {
    // An empty last field means not yet converted; it must not be null, because its first
    // character is read. Six of these seven are unconverted, and the contact of the missing
    // customer makes the seven of kCustomerContactsToConvert.
    const std::vector<Contact> customerContacts = {
        {"Smith", "Anna", "Ms.", "Purchasing Manager", "555-0101", "anna.smith@example.com", false,
         kConvertedId},
        {"Smith", "Anna", "Mrs.", "Accounts Payable", "555-0102", "a.smith@example.com", false, ""},
        {"Okafor", "Chidi", "Mr.", "Owner", "555-0103", "chidi@example.com", false, ""},
        {"Lindqvist", "Maja", "Ms.", "Buyer", "555-0104", "", true, ""},
        {"O'Neil", "Sean", "Mr.", "Warehouse Lead", "555-0105", "sean@example.com", false, ""},
        {"Smith", "Anna", "Dr.", "Quality", "555-0106", "", false, ""},
        {"Tanaka", "Yuki", "Ms.", "Controller", "555-0107", "yuki@example.com", false, ""},
    };
    const std::vector<DemoCustomer>& customers = master_.Customers();
    for (size_t i = 0; i < customerContacts.size(); ++i) {
        // Deals the contacts to the first three customers in turn: indexes 0, 3 and 6 go to the
        // first. The three Anna Smiths, at 0, 1 and 5, thus land on three different customers.
        // With fewer than three customers, at() throws.
        const std::string& customer = customers.at(i % 3).id;
        // Numbers run on across customers, so the first customer holds contacts 1, 4 and 7.
        WriteContact("QZ0440", customer, static_cast<int>(i) + 1, customerContacts[i]);
        if (*customerContacts[i].crmId != '\0')
            WriteConverted("AR0222", customer, customerContacts[i]);
    }
    WriteContact("QZ0440", kMissingCustomer, 1,
                 {"Gone", "Gary", "Mr.", "Former Buyer", "555-0199", "", false, ""});

    // One of the five is already converted, which leaves the four of kVendorContactsToConvert.
    const std::vector<Contact> vendorContacts = {
        {"Reyes", "Lucia", "Ms.", "Sales", "555-0201", "lucia@example.com", false, ""},
        {"Becker", "Jonas", "Mr.", "Dispatch", "555-0202", "", true, ""},
        {"Smith", "Anna", "Ms.", "Account Manager", "555-0203", "", false, ""},
        {"Novak", "Petra", "Ms.", "Sales", "555-0204", "petra@example.com", false, "NOVAKPETRA"},
        {"Adeyemi", "Tunde", "Mr.", "Owner", "555-0205", "", false, ""},
    };
    const char* const vendors[] = {"V1000", "V2000", "V3000", "V4000"};
    for (size_t i = 0; i < vendorContacts.size(); ++i) {
        // The fifth contact wraps round to V1000, which then holds contacts 1 and 5.
        const char* vendor = vendors[i % 4];
        WriteContact("QZ0450", vendor, static_cast<int>(i) + 1, vendorContacts[i]);
        if (*vendorContacts[i].crmId != '\0') WriteConverted("AP0222", vendor, vendorContacts[i]);
    }
}

void DemoContacts::WriteContact(const char* viewId, const std::string& parent, int number,
                                const Contact& contact) {
    // The view decides the parent key: QZ0440 is keyed by customer, and any other view is treated
    // as a vendor view.
    const char* parentField = std::string(viewId) == "QZ0440" ? "IDCUST" : "VENDORID";
    tables_.Insert(viewId, {{parentField, parent},
                            {"CONTACTNO", number},
                            {"LASTNAME", contact.last},
                            {"FIRSTNAME", contact.first},
                            {"TITLE", contact.title},
                            {"POSITION", contact.position},
                            {"PHOFFICE", contact.phone},
                            {"EMAIL", contact.email},
                            {"NOTES", std::string("Met at the ") + contact.position + " meeting."},
                            {"DATEADDED", Variant::FromDate(kAdded)},
                            {"DATELASTMN", Variant::FromDate(kMaintained)},
                            {"INACTIVE", contact.inactive},
                            {"IDCONTACT", contact.crmId}});
}

void DemoContacts::WriteConverted(const char* linkView, const std::string& parent,
                                  const Contact& contact) {
    // Field meanings shift here: the contact's title becomes SALUTATION and its position becomes
    // TITLE, while ACTIVE is the inverse of the contact's INACTIVE.
    tables_.Insert("MT0100", {{"CONTACTID", contact.crmId},
                              {"DATECRTD", Variant::FromDate(kAdded)},
                              {"ACTIVE", !contact.inactive},
                              {"DATELASTMN", Variant::FromDate(kMaintained)},
                              {"LASTNAME", contact.last},
                              {"FIRSTNAME", contact.first},
                              {"SALUTATION", contact.title},
                              {"TITLE", contact.position},
                              {"TEXTPHON1", contact.phone},
                              {"EMAIL", contact.email}});
    const char* parentField = std::string(linkView) == "AR0222" ? "IDCUST" : "VENDORID";
    // The link holds just the parent and the CRM id, so that id must equal the CONTACTID written
    // above.
    tables_.Insert(linkView, {{parentField, parent}, {"IDCONTACT", contact.crmId}});
}

}  // namespace demo
