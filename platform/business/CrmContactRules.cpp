/*
 * Keeps contact ids unique and the links between contacts and customers or vendors intact. The
 * checks query the tables directly through RowExists and refuse before a row is written or
 * deleted, so the contact rules and the link rules guard the two ends of the same relation.
 */
#include "platform/business/CrmContactRules.h"

#include <string>

#include "platform/business/ViewAccess.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

constexpr const char* kContacts = "MT0100";

// The view id and the column become part of the SQL text, so they must be names fixed by the
// program or a view definition; the value alone is bound.
bool RowExists(store::CompanyDatabase& company, const std::string& viewId,
               const std::string& column, const std::string& value) {
    store::Statement query = company.Db().Prepare("SELECT 1 FROM " + TableOf(company, viewId) +
                                                  " WHERE " + column + " = ? LIMIT 1");
    query.Bind(1, value);
    return query.Step();
}

void RequireNewContactId(store::View& view) {
    const std::string id = TextOf(view, "CONTACTID");
    // Catches an empty id as well as one of spaces only, since neither has a character other than
    // a space.
    if (id.find_first_not_of(' ') == std::string::npos)
        store::Refuse("The contact ID cannot be blank.");
    if (RowExists(view.Company(), kContacts, "CONTACTID", id))
        store::Refuse("Contact ID " + id + " already exists.");
}

}  // namespace

void CrmContactRules::OnRecordClear(store::View& view) { SetField(view, "ACTIVE", Variant(1)); }

void CrmContactRules::OnProcess(store::View& view) { RequireNewContactId(view); }

// Repeats the test made by Process, since the id may have been changed or stored by someone else
// in between.
void CrmContactRules::OnBeforeInsert(store::View& view) { RequireNewContactId(view); }

void CrmContactRules::OnBeforeDelete(store::View& view) {
    const std::string id = TextOf(view, "CONTACTID");
    for (const char* link : {"AR0222", "AP0222"}) {
        // The second letter of the view id picks the wording: R in AR0222 means a customer, P in
        // AP0222 a vendor.
        if (RowExists(view.Company(), link, "IDCONTACT", id))
            store::Refuse("Contact " + id + " cannot be deleted: it is linked to " +
                          (link[1] == 'R' ? "a customer." : "a vendor."));
    }
}

void CrmContactLinkRules::OnBeforeInsert(store::View& view) {
    const store::ViewDef& def = view.Def();
    // Relies on the parent's key being the second field of the link view and having the same name
    // in the parent's table.
    const std::string parentKey = def.fields[1].name;
    const std::string parent = TextOf(view, parentKey);
    const std::string contact = TextOf(view, "IDCONTACT");
    if (!RowExists(view.Company(), parentView_, parentKey, parent))
        store::Refuse(def.fields[1].description + " " + parent + " does not exist.");
    if (!RowExists(view.Company(), kContacts, "CONTACTID", contact))
        store::Refuse("Contact ID " + contact + " does not exist.");
}

}  // namespace platform::business
