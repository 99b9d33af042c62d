#include "demo/SystemSeed.h"

#include <cstdlib>
#include <vector>

#include "platform/erp/Organizations.h"
#include "platform/erp/Session.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/erp/UserAccounts.h"

namespace demo {

namespace erp = platform::erp;

namespace {

constexpr const char* kVersion = "61A";

void SeedApplications(platform::store::Database& db, const std::string& companyId) {
    std::vector<erp::ActiveApplication> applications;
    for (const char* code : {"CS", "OE", "IC", "AR", "AP", "PO", "GL", "TX", "QZ"})
        applications.push_back({code, kVersion, code, true});
    erp::SetActiveApplications(db, companyId, applications);
}

void SeedScreens(platform::store::Database& db) {
    for (const char* uiId : {"OE1100", "OE1200", "OE1300", "OE1400", "OE2200", "OE3100"})
        erp::RegisterUI(db, {uiId, std::string("Accpac") + uiId + "UICtrl", ""});
    for (int screen = 6101; screen <= 6109; ++screen) {
        const std::string uiId = "QZ" + std::to_string(screen);
        erp::RegisterUI(db, {uiId, "Accpac" + uiId + "UICtrl", ""});
    }
}

void SeedUsers(platform::store::Database& db, const std::string& companyId,
               std::string_view password) {
    erp::AddUser(db, "ADMIN", "Administrator", password);
    erp::AssignProfile(db, "ADMIN", companyId, "CS", "ADMIN");
    erp::GrantResource(db, "CS", kVersion, "ADMIN", "**ADMIN**");
    // File > Import of Ship Orders asks for the import right of the product family.
    erp::AssignProfile(db, "ADMIN", companyId, "QZ", "ADMIN");
    erp::GrantResource(db, "QZ", kVersion, "ADMIN", "QZIMPORT");

    erp::AddUser(db, "CLERK", "Order Clerk", password);
    erp::AssignProfile(db, "CLERK", companyId, "QZ", "CLERK");
    for (const char* resource :
         {"QZSTOCKR", "QZCRPLIST", "QZARAPPLY", "QZDELITEMS", "QZARCCREDT", "QZDELOE", "QZEXTCSHP"})
        erp::GrantResource(db, "QZ", kVersion, "CLERK", resource);
    // Create O/E Credit Notes inserts credit notes, which Order Entry guards with this right.
    erp::AssignProfile(db, "CLERK", companyId, "OE", "CLERK");
    erp::GrantResource(db, "OE", kVersion, "CLERK", "OECRDNOTE");

    erp::AddUser(db, "APPR", "Credit Approver", password);
    erp::AssignProfile(db, "APPR", companyId, "OE", "APPROVE");
    erp::GrantResource(db, "OE", kVersion, "APPROVE", "OECREDIT");
}

}  // namespace

std::string DemoPassword() {
    const char* value = std::getenv("QZ_DEMO_PASSWORD");
    return value != nullptr && *value != '\0' ? std::string(value) : kDefaultDemoPassword;
}

void SeedSystemDatabase(platform::store::Database& systemDb, const std::string& companyId,
                        const std::string& companyName, std::string_view password) {
    erp::CreateSystemTables(systemDb);
    erp::SetSystemVersion(systemDb, {7, 1, 0, 1});
    erp::SaveOrganization(systemDb, {companyId, companyName, true, false, "USD"});
    SeedApplications(systemDb, companyId);
    SeedScreens(systemDb);
    SeedUsers(systemDb, companyId, password);
}

}  // namespace demo
