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
    for (const char* code : {"CS", "OE", "IC", "AR", "AP", "PO", "GL", "TX", "OB", "QZ", "MT"})
        applications.push_back({code, kVersion, code, true});
    erp::SetActiveApplications(db, companyId, applications);
}

void SeedScreens(platform::store::Database& db) {
    for (const char* uiId : {"OE1100", "OE1200", "OE1300", "OE1400", "OE2200", "OE3100", "PO1110",
                             "PO1210", "IC1110", "AR1600", "QZ6201", "QZ6202", "QZ6207"})
        erp::RegisterUI(db, {uiId, std::string("Accpac") + uiId + "UICtrl", ""});
    for (int screen = 6101; screen <= 6109; ++screen) {
        const std::string uiId = "QZ" + std::to_string(screen);
        erp::RegisterUI(db, {uiId, "Accpac" + uiId + "UICtrl", ""});
    }
}

// The screens' own resources, which the access test of each asks for.
const char* const kScreenResources[] = {"QZSTOCKR",   "QZCRPLIST", "QZARAPPLY", "QZDELITEMS",
                                        "QZARCCREDT", "QZDELOE",   "QZEXTCSHP"};

// The document views the screens change, by application: orders, shipments, invoices and
// credit notes; items; receipt batches, entries and applications; requisitions and purchase
// orders (headers and lines).
struct ApplicationViews {
    const char* application;
    std::vector<const char*> views;
};
const ApplicationViews kDocumentViews[] = {
    {"OE", {"OE0520", "OE0500", "OE0692", "OE0691", "OE0420", "OE0400", "OE0240", "OE0220"}},
    {"IC", {"IC0310"}},
    {"AR", {"AR0041", "AR0042", "AR0044", "AR0222"}},
    {"PO", {"PO0760", "PO0770", "PO0620", "PO0630"}},
    {"AP", {"AP0222"}},
    {"MT", {"MT0100"}},
};
// The product family's own views that Convert Contacts writes, in the group that holds the
// screens' resources.
const char* const kFamilyViews[] = {"QZ0440", "QZ0450"};

// A security group of that name in each application of kDocumentViews, for the user, with
// that access to the application's document views.
void GrantDocumentViews(platform::store::Database& db, const std::string& userId,
                        const std::string& companyId, const std::string& profileId,
                        erp::ViewAccess access) {
    for (const ApplicationViews& application : kDocumentViews) {
        erp::AssignProfile(db, userId, companyId, application.application, profileId);
        for (const char* view : application.views)
            erp::GrantViewAccess(db, application.application, kVersion, profileId, view, access);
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
    // Extended Ship-To Locations asks for the customer right of Receivables.
    erp::AssignProfile(db, "ADMIN", companyId, "AR", "ADMIN");
    erp::GrantResource(db, "AR", kVersion, "ADMIN", "ARCUST");
    // Create Price List prices through an order, which Order Entry guards with its order rights.
    erp::AssignProfile(db, "ADMIN", companyId, "OE", "ADMIN");
    erp::GrantResource(db, "OE", kVersion, "ADMIN", "OEORDER");

    erp::AddUser(db, "CLERK", "Order Clerk", password);
    erp::AssignProfile(db, "CLERK", companyId, "QZ", "CLERK");
    for (const char* resource : kScreenResources)
        erp::GrantResource(db, "QZ", kVersion, "CLERK", resource);
    GrantDocumentViews(db, "CLERK", companyId, "CLERK", erp::ViewAccess::Change);
    for (const char* view : kFamilyViews)
        erp::GrantViewAccess(db, "QZ", kVersion, "CLERK", view, erp::ViewAccess::Change);
    // Create O/E Credit Notes inserts credit notes, which Order Entry guards with this right.
    erp::GrantResource(db, "OE", kVersion, "CLERK", "OECRDNOTE");
    // Create Price List asks for one of the order rights (it prices on an order never saved).
    erp::GrantResource(db, "OE", kVersion, "CLERK", "OEORDER");
    erp::GrantResource(db, "AR", kVersion, "CLERK", "ARCUST");

    erp::AddUser(db, "APPR", "Credit Approver", password);
    erp::AssignProfile(db, "APPR", companyId, "OE", "APPROVE");
    erp::GrantResource(db, "OE", kVersion, "APPROVE", "OECREDIT");

    // Opens every screen, looks at the documents, changes none of them.
    erp::AddUser(db, "VIEWER", "Inquiry Only", password);
    erp::AssignProfile(db, "VIEWER", companyId, "QZ", "VIEWER");
    for (const char* resource : kScreenResources)
        erp::GrantResource(db, "QZ", kVersion, "VIEWER", resource);
    erp::GrantResource(db, "QZ", kVersion, "VIEWER", "QZSHIPOE");
    GrantDocumentViews(db, "VIEWER", companyId, "VIEWER", erp::ViewAccess::Inquire);
    erp::GrantResource(db, "OE", kVersion, "VIEWER", "OETRANSI");
    for (const char* view : kFamilyViews)
        erp::GrantViewAccess(db, "QZ", kVersion, "VIEWER", view, erp::ViewAccess::Inquire);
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
