#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/ErrorStack.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Organizations.h"
#include "platform/erp/RotoItem.h"
#include "platform/erp/SessionServices.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/store/Database.h"

namespace platform::store {
class RuleRegistry;
}

namespace platform::erp {

class DatabaseLink;
class PrintSetup;
class PropertyStore;

// A screen registered with the platform under a UI id.
struct UIRegistration {
    std::string uiId;
    std::string className;
    std::string codeBase;
};

// What a launch of a registered screen needs: a fresh object handle of the same sign-on.
struct LaunchTicket {
    std::string objectHandle;
    std::string className;
    std::string codeBase;
    std::string parameters;
};

// The platform session of one screen: who is signed on to which company, the session's error
// stack, saved properties and database links. Made open by SessionManager::CreateSession; a
// session made directly stays closed but still answers the system version.
// Operations that need an open session fail with PlatformError(errors::kObjectMissing) on a
// closed one; every failure also puts its message on the error stack.
class Session : public std::enable_shared_from_this<Session> {
  public:
    static constexpr int kSystemDatabase = 0;
    static constexpr int kCompanyDatabase = 1;
    static constexpr int kReadWrite = 0;
    static constexpr int kReadOnly = 1;

    explicit Session(Installation installation, const store::RuleRegistry* rules = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Prepares a session that is not signed on (object handle, application, program, version).
    void Init(const std::string& objectHandle, const std::string& appId,
              const std::string& programName, const std::string& appVersion);

    bool IsOpened() const { return open_; }
    const std::string& CompanyID() const { return signOn_.companyId; }
    const std::string& UserID() const { return signOn_.userId; }
    const std::string& Language() const { return signOn_.language; }
    Date SessionDate() const { return signOn_.sessionDate; }
    std::int32_t SignonID() const { return signOn_.signonId; }
    const std::string& AppID() const { return appId_; }
    const std::string& AppVersion() const { return appVersion_; }
    const std::string& ProgramName() const { return programName_; }
    const std::string& ServerName() const { return serverName_; }
    std::string SharedDataFolder() const { return installation_.SharedDataFolder(); }
    // Ends with the path separator: a help file name follows it directly.
    std::string HelpFolder() const;

    SystemVersion GetSystemVersion();
    int LevelCode() { return GetSystemVersion().levelCode; }
    // 0 when the module (an application code) is active in the company, 1 when not.
    int ModuleTest(const std::string& code, const std::string& reserved = {});
    // Controls hidden under a customisation key by a profile; an empty profile is the one the
    // user works with for that key.
    std::vector<std::string> HiddenControlNames(const std::string& key, const std::string& profile);
    std::optional<UIRegistration> LookupUI(const std::string& uiId);
    // The control class of a screen (look-up option 1): the last screen-control record of the
    // id in the screen table (roto.dat) of the application the id begins with, in that active
    // application's program folder. None without such a record or without its class id.
    std::optional<RotoItem> LookupUIClass(const std::string& uiId);
    // The program folder of the company's active application: <Programs>/<code><version>;
    // empty when the application is not active.
    std::string ApplicationFolder(const std::string& code);
    // Issues an object handle of this sign-on for the screen; an unknown id fails.
    LaunchTicket PrepareLaunch(const std::string& uiId, const std::string& parameters);

    bool PrintSetupSuppressed() const { return printSetupSuppressed_; }
    void SetPrintSetupSuppressed(bool suppressed) { printSetupSuppressed_ = suppressed; }
    std::unique_ptr<PrintSetup> GetPrintSetup(const std::string& programKey1,
                                              const std::string& programKey2);

    ErrorStack& Errors() { return errors_; }
    // A fresh store object for the signed-on user and company; none on a closed session.
    std::unique_ptr<PropertyStore> GetPropertyStore();
    // The same with the key set to the session's application and version, the two program
    // keys and the keyword.
    std::unique_ptr<PropertyStore> GetPropertyStore(const std::string& programKey1,
                                                    const std::string& programKey2,
                                                    const std::string& keyword);
    std::unique_ptr<DatabaseLink> OpenDBLink(int database, int flags);
    std::optional<Organization> FindOrganization(const std::string& companyId);

    const SessionServices& Services() const { return services_; }
    void SetServices(const SessionServices& services) { services_ = services; }

    void Close();

    // For the database links of this session.
    const Installation& GetInstallation() const { return installation_; }
    const store::RuleRegistry* Rules() const { return rules_; }
    store::Database& SystemDb();

  private:
    friend class SessionManager;
    void Open(const SignOnRecord& signOn, const std::string& serverName);
    void RequireOpen(const char* operation);
    [[noreturn]] void Fail(long number, const std::string& text);

    Installation installation_;
    const store::RuleRegistry* rules_;
    SessionServices services_;
    ErrorStack errors_;
    SignOnRecord signOn_;
    std::string objectHandle_;
    std::string appId_;
    std::string appVersion_;
    std::string programName_;
    std::string serverName_;
    std::unique_ptr<store::Database> systemDb_;
    bool open_ = false;
    bool printSetupSuppressed_ = false;
};

}  // namespace platform::erp
