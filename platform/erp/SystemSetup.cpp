/*
 * Writes set-up rows into a system database that the caller has already opened. Single statements
 * go through RunOne and inserts into catalogue views through InsertOne, each wrapping its one
 * write in a transaction. SetActiveApplications and SetHiddenControls hold their own transaction
 * instead, because they delete an old list and insert a new one as a unit. Input checks, where a
 * function has them, throw before anything is committed.
 */
#include "platform/erp/SystemSetup.h"

#include "platform/base/PlatformError.h"
#include "platform/erp/Installation.h"
#include "platform/os/TextCase.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Statement.h"
#include "platform/store/TableWriter.h"
#include "platform/store/Transaction.h"
#include "platform/store/ViewRights.h"

namespace platform::erp {

namespace {

constexpr const char* kSource = "SystemSetup";

// The values bind by position, so their order must follow ?1, ?2 and so on in the SQL. A throw
// from the statement skips Commit.
void RunOne(store::Database& db, const std::string& sql, const std::vector<Variant>& values) {
    store::Transaction transaction(db);
    store::Statement statement = db.Prepare(sql);
    statement.BindAll(values);
    statement.Run();
    transaction.Commit();
}

// Gives a reference to the catalogue's own definition, not a copy, and turns an unknown id into an
// exception so that callers need no null check.
const store::ViewDef& SystemView(const std::string& viewId) {
    const store::ViewDef* view = store::Catalogue::Instance().Find(viewId);
    if (view == nullptr)
        throw PlatformError(errors::kInvalidCall, kSource, "The view " + viewId + " is not known.");
    return *view;
}

// Values are keyed by field name, so their order does not matter here. This is a plain insert,
// unlike the INSERT OR REPLACE statements used with RunOne.
void InsertOne(store::Database& db, const std::string& viewId,
               const std::map<std::string, Variant>& values) {
    store::Transaction transaction(db);
    store::InsertRow(db, SystemView(viewId), values);
    transaction.Commit();
}

}  // namespace

// The fixed ID of 1 keeps the table to a single row: a second call replaces the first version
// instead of adding another.
void SetSystemVersion(store::Database& systemDb, const SystemVersion& version) {
    RunOne(systemDb,
           "INSERT OR REPLACE INTO SYVERSION (ID, MAJOR, MINOR, THIRD, LEVELCODE) "
           "VALUES (1, ?1, ?2, ?3, ?4)",
           {version.major, version.minor, version.third, version.levelCode});
}

void SaveOrganization(store::Database& systemDb, const Organization& company) {
    if (!Installation::IsValidCompanyId(company.CompanyID))
        throw PlatformError(errors::kInvalidCall, kSource,
                            "The company ID \"" + company.CompanyID + "\" is not valid.");
    // REPLACE removes the old row and inserts a new one, so a column left out of this list would
    // fall back to its default. A column added to the table has to be added here too.
    RunOne(systemDb,
           "INSERT OR REPLACE INTO SYORG (COMPANYID, NAME, SECURITY, MULTICUR, HOMECUR) "
           "VALUES (?1, ?2, ?3, ?4, ?5)",
           {company.CompanyID, company.Name, company.SecurityEnabled ? 1 : 0,
            company.MultiCurrency ? 1 : 0, company.HomeCurrency});
}

// An empty list is valid and leaves the company with no applications, since the delete still runs
// and is committed.
void SetActiveApplications(store::Database& systemDb, const std::string& companyId,
                           const std::vector<ActiveApplication>& applications) {
    store::Transaction transaction(systemDb);
    store::Statement remove = systemDb.Prepare("DELETE FROM SYAPP WHERE COMPANYID = ?1");
    remove.Bind(1, companyId);
    remove.Run();
    store::Statement insert = systemDb.Prepare(
        "INSERT INTO SYAPP (COMPANYID, SEQ, PGMID, PGMVER, SELECTOR, ACTIVE) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (size_t i = 0; i < applications.size(); ++i) {
        const ActiveApplication& application = applications[i];
        insert.Reset();
        // SEQ is the position in the vector, counted from 0, so three applications get 0, 1 and 2
        // and the caller's order can be restored by sorting on it.
        insert.BindAll({companyId, static_cast<std::int32_t>(i), application.code,
                        application.version, application.secondCode, application.active ? 1 : 0});
        insert.Run();
    }
    transaction.Commit();
}

void RegisterUI(store::Database& systemDb, const UIRegistration& registration) {
    RunOne(systemDb, "INSERT OR REPLACE INTO SYUIREG (UIID, CLASS, CODEBASE) VALUES (?1, ?2, ?3)",
           {registration.uiId, registration.className, registration.codeBase});
}

void AssignProfile(store::Database& systemDb, const std::string& userId,
                   const std::string& companyId, const std::string& pgmId,
                   const std::string& profileId) {
    InsertOne(
        systemDb, "CSAUTH",
        {{"USERID", userId}, {"COMPANYID", companyId}, {"PGMID", pgmId}, {"PROFILEID", profileId}});
}

void GrantResource(store::Database& systemDb, const std::string& pgmId, const std::string& pgmVer,
                   const std::string& profileId, const std::string& resourceId) {
    InsertOne(systemDb, "CSSEC",
              {{"PGMID", pgmId},
               {"PGMVER", pgmVer},
               {"PROFILEID", profileId},
               {"RESOURCEID", resourceId}});
}

void GrantViewAccess(store::Database& systemDb, const std::string& pgmId, const std::string& pgmVer,
                     const std::string& profileId, const std::string& viewId, ViewAccess access) {
    // Called only for its exception on an unknown view; the definition it returns is not used.
    SystemView(viewId);
    // The first two characters of the view id must equal the application code, ignoring case: for
    // application "QZ", a view id starting with "qz" passes and one starting with "AR" throws.
    if (pgmId.size() != 2 || !os::EqualsNoCase(viewId.substr(0, 2), pgmId))
        throw PlatformError(errors::kInvalidCall, kSource,
                            "The view " + viewId + " is not a view of application " + pgmId + ".");
    // The mask is stored as given and not merged with an earlier grant, so Inquire does not keep
    // rights from a former Change.
    const long rights =
        access == ViewAccess::Change ? store::ViewRights::kChange : store::ViewRights::kInquire;
    RunOne(systemDb,
           "INSERT OR REPLACE INTO SYVIEWSEC (PGMID, PGMVER, PROFILEID, VIEWID, RIGHTS) "
           "VALUES (?1, ?2, ?3, ?4, ?5)",
           {pgmId, pgmVer, profileId, viewId, static_cast<std::int32_t>(rights)});
}

// The list passed is the complete new set for this profile and key, not an addition; an empty one
// unhides everything. Other keys of the same profile are untouched.
void SetHiddenControls(store::Database& systemDb, const std::string& profileId,
                       const std::string& key, const std::vector<std::string>& controls) {
    store::Transaction transaction(systemDb);
    store::Statement remove =
        systemDb.Prepare("DELETE FROM SYUIPROF WHERE PROFILEID = ?1 AND UIKEY = ?2");
    remove.BindAll({profileId, key});
    remove.Run();
    store::Statement insert =
        systemDb.Prepare("INSERT INTO SYUIPROF (PROFILEID, UIKEY, CONTROL) VALUES (?1, ?2, ?3)");
    for (const std::string& control : controls) {
        // The prepared insert is reused, so it has to be reset before new values can be bound for
        // the next control.
        insert.Reset();
        insert.BindAll({profileId, key, control});
        insert.Run();
    }
    transaction.Commit();
}

// Only the link is written: the ids are stored as given, and the profile's hidden controls are
// kept separately by SetHiddenControls.
void SetUserProfile(store::Database& systemDb, const std::string& userId, const std::string& key,
                    const std::string& profileId) {
    RunOne(systemDb,
           "INSERT OR REPLACE INTO SYUIUSER (USERID, UIKEY, PROFILEID) VALUES (?1, ?2, ?3)",
           {userId, key, profileId});
}

}  // namespace platform::erp
