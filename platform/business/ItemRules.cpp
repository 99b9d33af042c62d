#include "platform/business/ItemRules.h"

#include <string>

#include "platform/business/ViewAccess.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

constexpr const char* kItemLocations = "IC0290";
// Contract prices name the item but are the customer's records, not the item's details.
constexpr const char* kContractPrices = "IC0274";

// The first location where the item has a quantity; empty when there is none.
std::string LocationWithQuantity(store::CompanyDatabase& company, const std::string& item) {
    store::Statement query = company.Db().Prepare(
        "SELECT LOCATION FROM " + TableOf(company, kItemLocations) +
        " WHERE ITEMNO = ? AND (QTYONHAND <> 0 OR QTYONORDER <> 0 OR QTYSALORDR <> 0 OR "
        "QTYCOMMIT <> 0) ORDER BY LOCATION LIMIT 1");
    query.Bind(1, item);
    return query.Step() ? query.Column(0).ToText() : std::string();
}

}  // namespace

void ItemRules::OnBeforeDelete(store::View& view) {
    store::CompanyDatabase& company = view.Company();
    const std::string item = TextOf(view, "ITEMNO");
    const std::string location = LocationWithQuantity(company, item);
    if (!location.empty()) {
        store::Refuse("Item " + TextOf(view, "FMTITEMNO") +
                      " cannot be deleted: it still has quantities at location " + location + ".");
    }
    for (const char* records : {kItemLocations, kContractPrices}) {
        store::Statement remove =
            company.Db().Prepare("DELETE FROM " + TableOf(company, records) + " WHERE ITEMNO = ?");
        remove.Bind(1, item);
        remove.Run();
    }
}

}  // namespace platform::business
