/*
 * Ties an installation, a signed-on user and the open system database together, and answers
 * lookups about applications, screens and stored properties from them. Init records which program
 * is calling, and Open supplies the database and sign-on that most other calls need. Calls that
 * need an open session go through RequireOpen, which records the error and throws, but
 * GetPropertyStore returns null instead and GetSystemVersion works either way. Objects handed out
 * can refer to the session or its database, so they depend on it staying open.
 */
#include "platform/erp/Session.h"

#include <filesystem>

#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/PrintSetup.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/RotoFile.h"
#include "platform/erp/SystemTables.h"
#include "platform/store/Statement.h"

namespace platform::erp {

namespace {
constexpr const char* kSource = "Session";
}

Session::Session(Installation installation, const store::RuleRegistry* rules)
    : installation_(std::move(installation)), rules_(rules) {}

Session::~Session() = default;

void Session::Init(const std::string& objectHandle, const std::string& appId,
                   const std::string& programName, const std::string& appVersion) {
    objectHandle_ = objectHandle;
    appId_ = appId;
    programName_ = programName;
    appVersion_ = appVersion;
}

void Session::Open(const SignOnRecord& signOn, const std::string& serverName) {
    // The database is opened before anything else is stored, so if that throws, the sign-on,
    // server name and open flag keep their earlier values.
    systemDb_ = std::make_unique<store::Database>(OpenSystemDatabase(installation_));
    signOn_ = signOn;
    serverName_ = serverName;
    open_ = true;
}

void Session::Close() {
    // Destroys the database, so references from SystemDb() and property stores made earlier must
    // not be used after this. The sign-on record and server name are left in place.
    systemDb_.reset();
    open_ = false;
}

// Puts the text in the session's error list before throwing, so it can be read there even when a
// caller swallows the exception. It does not return, which callers rely on when they use a value
// right after a check.
void Session::Fail(long number, const std::string& text) {
    errors_.Put(text, Severity::Error);
    throw PlatformError(number, kSource, text);
}

void Session::RequireOpen(const char* operation) {
    if (!open_)
        Fail(errors::kObjectMissing, std::string("The session is not open (") + operation + ").");
}

store::Database& Session::SystemDb() {
    RequireOpen("system database");
    return *systemDb_;
}

std::string Session::HelpFolder() const {
    // Joining an empty component makes the path end in a separator, so a file name can be appended
    // directly.
    return (std::filesystem::path(installation_.HelpFolder()) / "").string();
}

SystemVersion Session::GetSystemVersion() {
    if (open_) return ReadSystemVersion(*systemDb_);
    // A closed session opens its own read-only connection for this one query and drops it on
    // return.
    store::Database db = OpenSystemDatabase(installation_, store::OpenMode::ReadOnly);
    return ReadSystemVersion(db);
}

int Session::ModuleTest(const std::string& code, const std::string& /*reserved*/) {
    RequireOpen("module test");
    // Answers 0 when the company has an active version of the application and 1 when it has none.
    return ActiveVersion(ReadActiveApplications(*systemDb_, CompanyID()), code).empty() ? 1 : 0;
}

std::vector<std::string> Session::HiddenControlNames(const std::string& key,
                                                     const std::string& profile) {
    RequireOpen("customisation");
    // An empty profile means the one assigned to the signed-on user for this key. If none is
    // assigned, the inner SELECT yields NULL, the comparison matches no row and the list is empty.
    store::Statement query = systemDb_->Prepare(
        "SELECT CONTROL FROM SYUIPROF WHERE UIKEY = ?1 AND PROFILEID = CASE WHEN ?2 = '' THEN "
        "(SELECT PROFILEID FROM SYUIUSER WHERE USERID = ?3 AND UIKEY = ?1) ELSE ?2 END "
        "ORDER BY CONTROL");
    query.BindAll({key, profile, UserID()});
    std::vector<std::string> names;
    while (query.Step()) names.push_back(query.Column(0).ToText());
    return names;
}

std::optional<UIRegistration> Session::LookupUI(const std::string& uiId) {
    RequireOpen("screen lookup");
    store::Statement query =
        systemDb_->Prepare("SELECT UIID, CLASS, CODEBASE FROM SYUIREG WHERE UIID = ?1");
    query.Bind(1, uiId);
    if (!query.Step()) return std::nullopt;
    return UIRegistration{query.Column(0).ToText(), query.Column(1).ToText(),
                          query.Column(2).ToText()};
}

std::string Session::ApplicationFolder(const std::string& code) {
    RequireOpen("application folder");
    const std::string version =
        ActiveVersion(ReadActiveApplications(*systemDb_, CompanyID()), code);
    if (version.empty()) return {};
    // The folder name is the code followed directly by the active version: code "AR" with version
    // "65A" gives "AR65A" under the programs folder.
    return JoinPath(installation_.ProgramsFolder(), code + version);
}

std::optional<RotoItem> Session::LookupUIClass(const std::string& uiId) {
    // The first two characters of a screen id are its application code, so "AR1600" is looked up
    // in the folder of "AR". A closed session fails inside ApplicationFolder.
    const std::string folder = ApplicationFolder(uiId.substr(0, 2));
    if (folder.empty()) return std::nullopt;
    std::optional<RotoItem> found;
    for (RotoItem& item : RotoFile::Read(JoinPath(folder, "roto.dat"), folder))
        if (item.id == uiId) found = std::move(item);
    if (!found || found->classId.empty()) return std::nullopt;
    return found;
}

LaunchTicket Session::PrepareLaunch(const std::string& uiId, const std::string& parameters) {
    // The registration is checked first, so no sign-on handle is issued for a screen that cannot
    // be launched.
    std::optional<UIRegistration> registration = LookupUI(uiId);
    if (!registration) Fail(errors::kInvalidCall, "The screen \"" + uiId + "\" is not registered.");
    std::string handle = SignOnRegistry(installation_).IssueHandle(SignonID());
    return LaunchTicket{handle, registration->className, registration->codeBase, parameters};
}

std::unique_ptr<PrintSetup> Session::GetPrintSetup(const std::string& programKey1,
                                                   const std::string& programKey2) {
    RequireOpen("print set-up");
    return std::make_unique<PrintSetup>(*this, programKey1, programKey2);
}

std::unique_ptr<PropertyStore> Session::GetPropertyStore() {
    if (!open_) return nullptr;
    // The store keeps a reference to the session's database. Its application, program keys and
    // keyword are still unset here; the overload below fills them in.
    return std::make_unique<PropertyStore>(*systemDb_, UserID(), CompanyID());
}

std::unique_ptr<PropertyStore> Session::GetPropertyStore(const std::string& programKey1,
                                                         const std::string& programKey2,
                                                         const std::string& keyword) {
    std::unique_ptr<PropertyStore> store = GetPropertyStore();
    if (!store) return nullptr;
    // These come from Init, so Init has to run first for the properties to be filed under the
    // right application and version.
    store->SetAppID(appId_);
    store->SetAppVersion(appVersion_);
    store->SetProgramKeys(programKey1, programKey2);
    store->SetKeyword(keyword);
    return store;
}

std::unique_ptr<DatabaseLink> Session::OpenDBLink(int database, int flags) {
    RequireOpen("database link");
    if (database != kSystemDatabase && database != kCompanyDatabase)
        Fail(errors::kInvalidCall, "There is no database " + std::to_string(database) + ".");
    if (flags != kReadWrite && flags != kReadOnly)
        Fail(errors::kInvalidCall, "The link flags " + std::to_string(flags) + " are not valid.");
    // shared_from_this works only when the session is already owned by a std::shared_ptr;
    // otherwise it throws std::bad_weak_ptr.
    return std::make_unique<DatabaseLink>(shared_from_this(), database, flags == kReadOnly);
}

std::optional<Organization> Session::FindOrganization(const std::string& companyId) {
    RequireOpen("organisations");
    // The erp:: prefix is needed because the bare name would find this member function and hide
    // the free one.
    return erp::FindOrganization(*systemDb_, companyId);
}

}  // namespace platform::erp
