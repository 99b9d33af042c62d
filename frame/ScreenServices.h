#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/DesktopServices.h"
#include "platform/base/ErrorStack.h"
#include "platform/base/Variant.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/ui/Picture.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/ViewOpener.h"

namespace platform::erp {
class ResourceModule;
class Session;
}  // namespace platform::erp
namespace platform::os {
class Registry;
}

// The platform operations the screen frame and the session wrapper call, gathered in one place
// so that the frame is written once against them: the desktop binds them to the platform layers,
// tests bind them to scripted stand-ins.
namespace qz {

// A localized string resource module: one text or picture by number.
class StringResource {
  public:
    virtual ~StringResource() = default;
    virtual std::string LoadString(long number) const = 0;
    // None when the module holds no such picture.
    virtual platform::ui::PicturePtr LoadPicture(long number) const = 0;
    // The platform's module behind it; none for a stand-in.
    virtual const platform::erp::ResourceModule* Platform() const { return nullptr; }
};

// A database link of a session. Every call may throw platform::PlatformError.
class DatabaseLinkService {
  public:
    virtual ~DatabaseLinkService() = default;
    virtual void Close() = 0;
    // True when the signed-on user holds the access right (resource id passed as given).
    virtual bool AccessRight(const std::string& resourceId) = 0;
    // The currency with that code; nothing when there is no such currency.
    virtual std::optional<platform::erp::CurrencyInfo> GetCurrency(
        const std::string& currencyCode) = 0;
    // Opens views by view id on this link (what a data source is bound with).
    virtual platform::ui::ViewOpener ViewOpener() = 0;
    // The platform's link behind it; none for a stand-in.
    virtual platform::erp::DatabaseLink* Platform() { return nullptr; }
};

struct SystemVersion {
    int major = 0;
    int minor = 0;
    int third = 0;
};

// A signed-on session. Every call may throw platform::PlatformError.
class Session {
  public:
    virtual ~Session() = default;
    virtual bool IsOpened() const = 0;
    virtual void Close() = 0;
    virtual std::string CompanyID() const = 0;
    virtual std::string Language() const = 0;
    virtual std::string AppID() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string ProgramName() const = 0;
    virtual std::string ServerName() const = 0;
    virtual platform::ErrorStack& Errors() = 0;
    // database 0 system, 1 company; flags 0 read/write, 1 read-only.
    virtual std::shared_ptr<DatabaseLinkService> OpenDBLink(int database, int flags) = 0;
    // 0 when the platform module with that code is present.
    virtual long ModuleTest(const std::string& code, const std::string& second) = 0;
    virtual SystemVersion GetSystemVersion() = 0;
    virtual int LevelCode() = 0;
    // The platform's shared-data folder; empty when the session does not know it.
    virtual std::string SharedDataFolder() const { return {}; }
    // The platform's session behind it; none for a stand-in.
    virtual platform::erp::Session* Platform() { return nullptr; }
};

enum class ResourceKind { Screen, ProductFamily, Template };

// The platform's session manager ("Accpac.SessionMgr").
class SessionManager {
  public:
    virtual ~SessionManager() = default;
    virtual void SetAppID(const std::string& appId) = 0;
    virtual void SetAppVersion(const std::string& version) = 0;
    virtual void SetProgramName(const std::string& programName) = 0;
    virtual void SetServerName(const std::string& serverName) = 0;
    virtual void SetLanguage(const std::string& languageCode) = 0;
    // The session for the container's object handle and sign-on id; the id may be changed.
    // None when no session could be made.
    virtual std::shared_ptr<Session> CreateSession(const std::string& objectHandle,
                                                   std::int32_t& sessionId) = 0;
    // The module of that kind in the manager's language; none when it is missing. The screen
    // module is named by the screen's library name; the other two by their kind alone.
    virtual std::shared_ptr<StringResource> OpenResource(ResourceKind kind,
                                                         const std::string& libraryName) = 0;
};

class SessionManagerFactory {
  public:
    virtual ~SessionManagerFactory() = default;
    // Creates the session manager registered under the program identifier; throws on failure.
    virtual std::shared_ptr<SessionManager> Create(const std::string& programIdentifier) = 0;
};

// The platform's error display: shows the session's queued messages in one box, or drops them.
class ErrorDisplay {
  public:
    virtual ~ErrorDisplay() = default;
    virtual void Put(Session& session, platform::Severity severity, const std::string& text) = 0;
    virtual void Show(Session& session) = 0;
    virtual void Clear(Session& session) = 0;
};

// String values of the current user's registry; none when the key or value is missing or is
// not a string.
class UserRegistry {
  public:
    virtual ~UserRegistry() = default;
    virtual std::optional<std::string> CurrentUserString(const std::string& key,
                                                         const std::string& valueName) = 0;
    // The platform's registry behind it; none for a stand-in.
    virtual platform::os::Registry* Platform() { return nullptr; }
};

struct ProgramVersion {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
};

// Install facts the session wrapper reads: the product INI, the platform INI, the version of
// the platform program and the platform desktop's strings. Each answers empty when missing.
class InstallationReader {
  public:
    virtual ~InstallationReader() = default;
    virtual std::string ProductIniValue(const std::string& section, const std::string& key) = 0;
    virtual std::string PlatformIniValue(const std::string& section, const std::string& key) = 0;
    virtual std::optional<ProgramVersion> PlatformProgramVersion() = 0;
    virtual std::string DesktopString(const std::string& languageCode, long number) = 0;
};

// Everything a screen control is given by its container.
// The desktop's services (message boxes, message loop, dialogs) are not owned and must
// outlive the control.
struct ScreenServices {
    platform::ui::UiServices* ui = nullptr;
    std::shared_ptr<SessionManagerFactory> sessionManagers;
    std::shared_ptr<ErrorDisplay> errorDisplay;
    std::shared_ptr<UserRegistry> registry;
    std::shared_ptr<InstallationReader> installation;
    // Shell, window system, saved properties and the other desktop facilities; none when the
    // host offers none (the layout, menus and web commands then do nothing).
    std::shared_ptr<DesktopServices> desktop;
};

}  // namespace qz
