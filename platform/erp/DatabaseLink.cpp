/*
 * Opens a session's system or company database and answers questions about it: views, access
 * rights, option values, the company and its currencies. A company link attaches the system
 * database and lays temporary views over its tables, so that queries can use their plain names.
 * Rights come from joining the user's profiles with what those profiles grant, and count only at
 * the version of the application that is active in the company. Opened views are limited by these
 * rights, and view rights and currencies are remembered per link. Failures go through Fail, which
 * both records the message and throws.
 */
#include "platform/erp/DatabaseLink.h"

#include "platform/base/PlatformError.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/ViewRights.h"

namespace platform::erp {

namespace {

constexpr const char* kSource = "DatabaseLink";
constexpr const char* kCurrencyView = "CS0003";

// Profiles of the user in the company whose rights name the resource: (application, version).
std::string RightsSql(const std::string& schema) {
    // The schema is joined into the text because a name cannot be bound as a parameter. The
    // version is selected, not filtered, since each application has its own active version and the
    // caller compares row by row.
    return "SELECT s.PGMID, s.PGMVER FROM " + schema + ".CSAUTH a JOIN " + schema +
           ".CSSEC s ON s.PROFILEID = a.PROFILEID AND s.PGMID = a.PGMID "
           "WHERE a.USERID = ?1 AND a.COMPANYID = ?2 AND s.RESOURCEID = ?3";
}

// The user's view rights from the groups of the view's application in the company:
// (application version, rights).
std::string ViewRightsSql(const std::string& schema) {
    // The application is known from the view id here, so it is bound as ?3 and only the version is
    // left for the caller to compare.
    return "SELECT v.PGMVER, v.RIGHTS FROM " + schema + ".CSAUTH a JOIN " + schema +
           ".SYVIEWSEC v ON v.PROFILEID = a.PROFILEID AND v.PGMID = a.PGMID "
           "WHERE a.USERID = ?1 AND a.COMPANYID = ?2 AND a.PGMID = ?3 AND v.VIEWID = ?4";
}

}  // namespace

DatabaseLink::DatabaseLink(std::shared_ptr<Session> session, int database, bool readOnly)
    : session_(std::move(session)), database_(database), readOnly_(readOnly) {
    const Installation& installation = session_->GetInstallation();
    const bool system = database_ == Session::kSystemDatabase;
    const std::string path = system ? installation.SystemDatabasePath()
                                    : installation.CompanyDatabasePath(session_->CompanyID());
    try {
        db_ = std::make_unique<store::Database>(
            path, readOnly_ ? store::OpenMode::ReadOnly : store::OpenMode::ReadWrite);
    } catch (const PlatformError& e) {
        const std::string what =
            system ? "system database" : "database of company " + session_->CompanyID();
        Fail(errors::kDatabase, "The " + what + " cannot be opened: " + e.Description());
    }
    // A system link already has those tables in its main schema and needs no attaching.
    if (!system) AttachSystemDatabase();
}

void DatabaseLink::AttachSystemDatabase() {
    try {
        store::Statement attach =
            db_->Prepare(std::string("ATTACH DATABASE ?1 AS ") + kSystemSchema);
        // The path is bound as a value, so quotes in it need no escaping.
        attach.Bind(1, session_->GetInstallation().SystemDatabasePath());
        attach.Run();
        for (const store::ViewDef& view : store::Catalogue::Instance().Views())
            if (view.systemDatabase) ShowSystemTable(view.table);
    } catch (const PlatformError& e) {
        // Drops the company connection too, so a link is never left open without its system
        // tables.
        db_.reset();
        Fail(errors::kDatabase, "The system database cannot be opened: " + e.Description());
    }
}

void DatabaseLink::ShowSystemTable(const std::string& table) {
    // A table that the system database lacks is skipped, since a view over it would fail when
    // read.
    store::Statement exists = db_->Prepare(std::string("SELECT 1 FROM ") + kSystemSchema +
                                           ".sqlite_master WHERE type = 'table' AND name = ?1");
    exists.Bind(1, table);
    if (!exists.Step()) return;
    const std::string name = store::QuoteName(table);
    // SQLite looks in the temp schema before main, so CSAUTH now means SYS.CSAUTH even if the
    // company database has a table of that name. IF NOT EXISTS lets several catalogue views share
    // one table. SQLite views cannot be written, so these names serve for reading only.
    db_->Exec("CREATE TEMP VIEW IF NOT EXISTS " + name + " AS SELECT * FROM " + kSystemSchema +
              "." + name);
}

const char* DatabaseLink::SystemSchema() const {
    // On a company link main is the company's own file, so the system tables are found under the
    // attached name.
    return database_ == Session::kCompanyDatabase ? kSystemSchema : "main";
}

// Defined here because the header only declares CompanyDatabase, and unique_ptr needs the full
// type to delete it. views_ is declared after db_ and so is destroyed first, while the database it
// refers to still exists.
DatabaseLink::~DatabaseLink() = default;

void DatabaseLink::Fail(long number, const std::string& text) {
    session_->Errors().Put(text, Severity::Error);
    throw PlatformError(number, kSource, text);
}

void DatabaseLink::RequireOpen() {
    if (!db_) Fail(errors::kObjectMissing, "The database link is closed.");
}

store::Database& DatabaseLink::Db() {
    RequireOpen();
    return *db_;
}

store::CompanyDatabase& DatabaseLink::Views() {
    RequireOpen();
    if (!views_) {
        // Made at the first use. It keeps a reference to *db_, and the callbacks below hold this
        // link's address, so it must not outlive either.
        views_ =
            std::make_unique<store::CompanyDatabase>(*db_, session_->Errors(), session_->Rules());
        views_->SetRightCheck([this](const std::string& resourceId) {
            // The administrator resource stands in for any resource that is asked for.
            return HasAccessRight(resourceId) || HasAccessRight(kAdminResource);
        });
        views_->SetViewRightsCheck(
            [this](const std::string& viewId) { return UserViewRights(viewId); });
    }
    return *views_;
}

std::unique_ptr<store::View> DatabaseLink::OpenView(const std::string& viewId) {
    std::unique_ptr<store::View> view = Views().OpenView(viewId);
    // Uses the id the opened view reports, not the caller's spelling of it.
    view->LimitRights(UserViewRights(view->ViewId()));
    return view;
}

long DatabaseLink::UserViewRights(const std::string& viewId) {
    // Upper case without trailing blanks makes "cs0003 " and "CS0003" share one remembered entry.
    const std::string id = store::UpperCase(store::TrimRight(viewId));
    auto known = viewRights_.find(id);
    if (known != viewRights_.end()) return known->second;
    const long rights = ReadViewRights(id);
    viewRights_.emplace(id, rights);
    return rights;
}

long DatabaseLink::ReadViewRights(const std::string& viewId) {
    if (HasAccessRight(kAdminResource)) return store::ViewRights::kChange;
    // The first two characters of a view id name its application: "CS0003" gives "CS". If that
    // application has no active version in the company, there are no rights to look up.
    const std::string application = viewId.substr(0, 2);
    const std::string version = ActiveVersion(ActiveApplications(), application);
    if (version.empty()) return store::ViewRights::kNone;
    store::Statement query = db_->Prepare(ViewRightsSql(SystemSchema()));
    query.BindAll({session_->UserID(), session_->CompanyID(), application, viewId});
    long rights = store::ViewRights::kNone;
    // Rights are flags and a user can belong to several groups, so the rows are combined: 1 from
    // one group and 4 from another give 5. Rows for another version add nothing.
    while (query.Step())
        if (os::EqualsNoCase(version, query.Column(0).ToText()))
            rights |= query.Column(1).ToInt32();
    return rights;
}

std::vector<ActiveApplication> DatabaseLink::ActiveApplications() {
    RequireOpen();
    return ReadActiveApplications(session_->SystemDb(), session_->CompanyID());
}

bool DatabaseLink::HasAccessRight(const std::string& resourceId) {
    RequireOpen();
    // The length is checked before trimming, so trailing blanks count towards the limit.
    if (resourceId.size() > kMaxResourceIdLength)
        Fail(errors::kInvalidCall, "The resource ID \"" + resourceId + "\" is longer than " +
                                       std::to_string(kMaxResourceIdLength) + " characters.");
    const std::string resource = store::TrimRight(resourceId);
    if (resource.empty()) return false;
    const std::vector<ActiveApplication> applications = ActiveApplications();
    store::Statement query = db_->Prepare(RightsSql(SystemSchema()));
    query.BindAll({session_->UserID(), session_->CompanyID(), resource});
    while (query.Step()) {
        // A row counts only when its application is active and the versions agree; one such row is
        // enough. A profile written for another version grants nothing.
        const std::string version = ActiveVersion(applications, query.Column(0).ToText());
        if (!version.empty() && os::EqualsNoCase(version, query.Column(1).ToText())) return true;
    }
    return false;
}

std::vector<Variant> DatabaseLink::ParamGet(const std::string& viewId,
                                            const std::vector<int>& fieldNumbers) {
    std::unique_ptr<store::View> view = OpenView(viewId);
    // All numbers are checked before the record is read, so one unknown number fails the whole
    // call and no partial list is returned.
    for (int number : fieldNumbers)
        if (view->Def().FindFieldNumber(number) == nullptr)
            Fail(errors::kInvalidCall,
                 "The view " + viewId + " has no field " + std::to_string(number) + ".");
    // With no options record the fields are cleared, so the values below are blanks and not
    // leftovers.
    if (!view->GoTop()) view->RecordClear();
    std::vector<Variant> values;
    values.reserve(fieldNumbers.size());
    for (int number : fieldNumbers) values.push_back(view->GetFields().ByNumber(number).Value());
    return values;
}

Organization DatabaseLink::GetCompany() {
    RequireOpen();
    std::optional<Organization> company = session_->FindOrganization(session_->CompanyID());
    if (!company)
        Fail(errors::kInvalidCall, "The company " + session_->CompanyID() + " is not set up.");
    return *company;
}

std::optional<CurrencyInfo> DatabaseLink::GetCurrency(const std::string& code) {
    // A code that was not found is remembered as well, so asking again costs no read.
    auto known = currencies_.find(code);
    if (known != currencies_.end()) return known->second;
    std::optional<CurrencyInfo> currency = ReadCurrency(code);
    currencies_.emplace(code, currency);
    return currency;
}

std::optional<CurrencyInfo> DatabaseLink::ReadCurrency(const std::string& code) {
    std::unique_ptr<store::View> view = OpenView(kCurrencyView);
    const store::ViewDef& def = view->Def();
    if (def.keys.empty() || def.keys[0].segments.empty())
        Fail(errors::kViewError, std::string("The view ") + kCurrencyView + " has no key.");
    store::Fields& fields = view->GetFields();
    try {
        // The code goes into the first segment of the first key. A value the field cannot take is
        // reported as a bad call, unlike a well-formed code without a record, which gives nothing.
        fields.ByName(def.keys[0].segments[0]).PutWithoutVerification(code);
    } catch (const PlatformError& e) {
        Fail(errors::kInvalidCall,
             "The currency code \"" + code + "\" is not valid: " + e.Description());
    }
    if (!view->Read()) return std::nullopt;
    CurrencyInfo currency{store::TrimRight(code), {}, 0};
    // These two fields are optional in the view's definition; without them the description stays
    // empty and the decimals stay 0.
    if (store::Field* description = fields.FindName("CURNAME"))
        currency.description = description->Value().ToText();
    if (store::Field* decimals = fields.FindName("DECIMALS"))
        currency.decimals = decimals->Value().ToInt32();
    return currency;
}

void DatabaseLink::Close() {
    // Emptying the remembered currencies sends a later GetCurrency to the closed database, where
    // it fails, instead of answering from memory. views_ refers to *db_ and so has to go before
    // it.
    currencies_.clear();
    views_.reset();
    db_.reset();
}

}  // namespace platform::erp
