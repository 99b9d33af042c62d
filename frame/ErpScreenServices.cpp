/*
 * Builds the set of services through which the frame's screens reach the platform, each a thin
 * adapter around a platform object. Control starts at the session manager factory: it makes a
 * manager, the manager makes sessions and resources, and a session opens database links, each
 * result wrapped in a frame interface. Platform() on the wrappers gives back the object inside,
 * which the error display and the desktop services rely on. The registry and installation readers
 * work from the same root folder and need no session. MakeErpScreenServices puts the parts
 * together.
 */
#include "frame/ErpScreenServices.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "frame/ErpDesktopServices.h"
#include "frame/ScreenConstants.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/ErrorDisplay.h"
#include "platform/erp/Installation.h"
#include "platform/erp/ResourceModule.h"
#include "platform/erp/Session.h"
#include "platform/erp/SessionManager.h"
#include "platform/os/FileVersion.h"
#include "platform/os/ProfileStrings.h"
#include "platform/os/Registry.h"
#include "platform/os/SpawnShell.h"
#include "platform/ui/MessageBoxSink.h"

namespace qz {

namespace erp = platform::erp;

namespace {

// Owns its resource module, so the pointer from Platform() is good only while this object lives.
// Numbers are narrowed from long to int for the module and must fit an int.
class ErpResource : public StringResource {
  public:
    explicit ErpResource(erp::ResourceModule module) : module_(std::move(module)) {}
    std::string LoadString(long number) const override {
        return module_.Text(static_cast<int>(number));
    }
    platform::ui::PicturePtr LoadPicture(long number) const override {
        const auto picture = module_.Picture(static_cast<int>(number));
        // A number without a picture answers null; otherwise path and data are copied into the
        // user interface's own picture type, so the result does not depend on the module.
        if (!picture) return nullptr;
        return std::make_shared<platform::ui::Picture>(
            platform::ui::Picture{picture->path, picture->data});
    }
    const erp::ResourceModule* Platform() const override { return &module_; }

  private:
    erp::ResourceModule module_;
};

// Shares the platform link, which lives until the last owner lets go. Close() closes the link but
// does not release it, so the object itself is still there afterwards.
class ErpLink : public DatabaseLinkService {
  public:
    explicit ErpLink(std::shared_ptr<erp::DatabaseLink> link) : link_(std::move(link)) {}
    void Close() override { link_->Close(); }
    bool AccessRight(const std::string& resourceId) override {
        return link_->HasAccessRight(resourceId);
    }
    std::optional<erp::CurrencyInfo> GetCurrency(const std::string& currencyCode) override {
        return link_->GetCurrency(currencyCode);
    }
    platform::ui::ViewOpener ViewOpener() override {
        // The opener holds the link weakly, so a control that keeps an opener does not keep the
        // link alive. Once the last owner has gone the opener throws kObjectMissing, with the
        // view's id as the source, instead of using a dead link.
        std::weak_ptr<erp::DatabaseLink> link = link_;
        return [link](const std::string& viewId) {
            const auto held = link.lock();
            if (!held)
                throw platform::PlatformError(platform::errors::kObjectMissing, viewId,
                                              "The link is closed.");
            return held->OpenView(viewId);
        };
    }
    erp::DatabaseLink* Platform() override { return link_.get(); }

  private:
    std::shared_ptr<erp::DatabaseLink> link_;
};

// Passes calls straight to the shared platform session and converts results where the frame has
// its own type, as for links and the system version. session_ is used without a test, so it must
// not be null; CreateSession sees to that.
class ErpSession : public Session {
  public:
    explicit ErpSession(std::shared_ptr<erp::Session> session) : session_(std::move(session)) {}
    bool IsOpened() const override { return session_->IsOpened(); }
    void Close() override { session_->Close(); }
    std::string CompanyID() const override { return session_->CompanyID(); }
    std::string Language() const override { return session_->Language(); }
    std::string AppID() const override { return session_->AppID(); }
    std::string AppVersion() const override { return session_->AppVersion(); }
    std::string ProgramName() const override { return session_->ProgramName(); }
    std::string ServerName() const override { return session_->ServerName(); }
    platform::ErrorStack& Errors() override { return session_->Errors(); }
    std::shared_ptr<DatabaseLinkService> OpenDBLink(int database, int flags) override {
        return std::make_shared<ErpLink>(
            std::shared_ptr<erp::DatabaseLink>(session_->OpenDBLink(database, flags)));
    }
    long ModuleTest(const std::string& code, const std::string& second) override {
        return session_->ModuleTest(code, second);
    }
    SystemVersion GetSystemVersion() override {
        const auto version = session_->GetSystemVersion();
        return SystemVersion{version.major, version.minor, version.third};
    }
    int LevelCode() override { return session_->LevelCode(); }
    std::string SharedDataFolder() const override { return session_->SharedDataFolder(); }
    erp::Session* Platform() override { return session_.get(); }

  private:
    std::shared_ptr<erp::Session> session_;
};

class ErpSessionManager : public SessionManager {
  public:
    ErpSessionManager(erp::Installation installation, const platform::store::RuleRegistry* rules,
                      erp::SessionServices services)
        : manager_(std::move(installation), rules, services) {}
    void SetAppID(const std::string& appId) override { manager_.SetAppID(appId); }
    void SetAppVersion(const std::string& version) override { manager_.SetAppVersion(version); }
    void SetProgramName(const std::string& programName) override {
        manager_.SetProgramName(programName);
    }
    void SetServerName(const std::string& serverName) override {
        manager_.SetServerName(serverName);
    }
    void SetLanguage(const std::string& languageCode) override {
        manager_.SetLanguage(languageCode);
    }
    std::shared_ptr<Session> CreateSession(const std::string& objectHandle,
                                           std::int32_t& sessionId) override {
        auto session = manager_.CreateSession(objectHandle, sessionId);
        // A manager that creates no session is answered with null here, because ErpSession would
        // go on to use the pointer unchecked.
        if (!session) return nullptr;
        return std::make_shared<ErpSession>(std::move(session));
    }
    std::shared_ptr<StringResource> OpenResource(ResourceKind kind,
                                                 const std::string& libraryName) override {
        // Only kInvalidCall is turned into a null resource, which callers must test for; other
        // platform errors go on to the caller. The library name matters for Screen alone, as the
        // other two kinds are opened without it.
        try {
            switch (kind) {
                case ResourceKind::Screen:
                    return std::make_shared<ErpResource>(manager_.OpenScreenResources(libraryName));
                case ResourceKind::ProductFamily:
                    return std::make_shared<ErpResource>(manager_.OpenProductResources());
                case ResourceKind::Template:
                    return std::make_shared<ErpResource>(manager_.OpenTemplateResources());
            }
        } catch (const platform::PlatformError& e) {
            if (e.Number() != platform::errors::kInvalidCall) throw;
        }
        return nullptr;
    }

  private:
    erp::SessionManager manager_;
};

// Keeps what is needed to make session managers: the root, the rules and the services. The rules
// are held by bare pointer and must outlive the managers made here.
class ErpManagers : public SessionManagerFactory {
  public:
    // Without a message sink of their own, sessions show their messages through the desktop's
    // message boxes.
    ErpManagers(std::string root, const platform::store::RuleRegistry* rules,
                erp::SessionServices services, platform::ui::UiServices* ui)
        : root_(std::move(root)), rules_(rules), services_(services) {
        // A message sink supplied by the caller wins. If there is none and the user interface has
        // no message boxes either, messages stays null. services_ holds the new sink by bare
        // pointer and is copied into each manager, while sink_ here is the owner, so this factory
        // must outlive the sessions that show messages.
        if (services_.messages == nullptr && ui != nullptr && ui->messageBoxes != nullptr) {
            sink_ = std::make_shared<platform::ui::MessageBoxSink>(*ui->messageBoxes);
            services_.messages = sink_.get();
        }
    }
    std::shared_ptr<SessionManager> Create(const std::string& programIdentifier) override {
        // Answers for one program identifier and fails for others with error 429, the number and
        // wording Visual Basic uses when an object cannot be created.
        if (programIdentifier != kSessionMgrProgId) {
            throw platform::PlatformError(429, programIdentifier,
                                          "ActiveX component can't create object");
        }
        return std::make_shared<ErpSessionManager>(erp::Installation(root_), rules_, services_);
    }

  private:
    std::string root_;
    const platform::store::RuleRegistry* rules_;
    erp::SessionServices services_;
    std::shared_ptr<platform::ui::MessageBoxSink> sink_;
};

// Gets the platform session the error display works on; a session of another kind, whose
// Platform() is null, throws kObjectMissing.
erp::Session& PlatformSession(Session& session) {
    erp::Session* platformSession = session.Platform();
    if (platformSession == nullptr) {
        throw platform::PlatformError(platform::errors::kObjectMissing, "ErrorDisplay",
                                      "The session is not the platform's.");
    }
    return *platformSession;
}

// A fresh platform display is made for each call, so nothing is kept here between Put, Show and
// Clear; the session passed in is what links them.
class ErpErrorDisplay : public ErrorDisplay {
  public:
    void Put(Session& session, platform::Severity severity, const std::string& text) override {
        erp::ErrorDisplay().Put(PlatformSession(session), "", static_cast<int>(severity), text);
    }
    void Show(Session& session) override { erp::ErrorDisplay().Show(PlatformSession(session)); }
    void Clear(Session& session) override { erp::ErrorDisplay().Clear(PlatformSession(session)); }
};

// Reads user settings from the registry file of the installation under root. The registry is owned
// here, so the pointer from Platform() ends with this object.
class InstallationRegistry : public UserRegistry {
  public:
    explicit InstallationRegistry(const std::string& root)
        : registry_(platform::os::Registry::InstallationFile(root)) {}
    std::optional<std::string> CurrentUserString(const std::string& key,
                                                 const std::string& valueName) override {
        platform::os::RegistryValue value;
        if (registry_.QueryValue(platform::os::HKEY_CURRENT_USER, key, valueName, &value) !=
            platform::os::ERROR_SUCCESS) {
            return std::nullopt;
        }
        // Text types alone count: a value of another type, such as a number, is answered as none,
        // just like a value that cannot be read.
        if (value.type != platform::os::REG_SZ && value.type != platform::os::REG_EXPAND_SZ)
            return std::nullopt;
        return value.Text();
    }
    platform::os::Registry* Platform() override { return &registry_; }

  private:
    platform::os::Registry registry_;
};

// Works out each answer when asked and caches none, so a changed INI file is seen at the next
// call. Paths start from the installation's programs folder: the platform's files lie in Runtime,
// the product's in a folder named by kAppID and kAppVersion joined without a separator.
class InstallationFacts : public InstallationReader {
  public:
    explicit InstallationFacts(const std::string& root) : installation_(root) {}
    std::string ProductIniValue(const std::string& section, const std::string& key) override {
        return Profile(section, key, ProductFolder() / "QZ.ini");
    }
    std::string PlatformIniValue(const std::string& section, const std::string& key) override {
        return Profile(section, key, RuntimeFolder() / "a4w.ini");
    }
    std::optional<ProgramVersion> PlatformProgramVersion() override {
        const auto record = platform::os::GetFileVersion(RuntimeFolder() / "accpac.exe");
        ProgramVersion version;
        if (std::sscanf(record.productVersion.c_str(), "%d.%d.%d.%d", &version.a, &version.b,
                        &version.c, &version.d) != 4 ||
            record.productVersion == "0.0.0.0") {
            return std::nullopt;
        }
        return version;
    }
    std::string DesktopString(const std::string& languageCode, long number) override {
        const auto load = [&](const std::string& language) {
            return erp::ResourceModule::Load(RuntimeFolder().string(), "Dsktp", language)
                .Text(static_cast<int>(number));
        };
        // English is the fallback when the language's module or text raises a platform error. The
        // second load is not caught, so a failure there reaches the caller.
        try {
            return load(languageCode);
        } catch (const platform::PlatformError&) {
            return load("ENG");
        }
    }

  private:
    static std::string Profile(const std::string& section, const std::string& key,
                               const std::filesystem::path& file) {
        // The default is empty text, so callers cannot tell a missing key from an empty value.
        return platform::os::GetPrivateProfileString(section, key, "", file);
    }
    std::filesystem::path RuntimeFolder() const {
        return std::filesystem::path(installation_.ProgramsFolder()) / "Runtime";
    }
    std::filesystem::path ProductFolder() const {
        return std::filesystem::path(installation_.ProgramsFolder()) /
               (std::string(kAppID) + kAppVersion);
    }

    erp::Installation installation_;
};

}  // namespace

// The ui pointer is stored as given and may be null; sessions then get no message box sink from
// it. The root is handed to three services, which each keep their own object built from it.
ScreenServices MakeErpScreenServices(const std::string& root, platform::ui::UiServices* ui,
                                     erp::SessionServices sessionServices,
                                     const platform::store::RuleRegistry* rules,
                                     std::shared_ptr<platform::os::Shell> shell) {
    ScreenServices services;
    services.ui = ui;
    services.sessionManagers = std::make_shared<ErpManagers>(root, rules, sessionServices, ui);
    services.errorDisplay = std::make_shared<ErpErrorDisplay>();
    services.registry = std::make_shared<InstallationRegistry>(root);
    services.installation = std::make_shared<InstallationFacts>(root);
    // The default shell must be set before the move below, which leaves the local pointer empty.
    // No Customize box, focus or modal screen host is passed, so the desktop services start
    // without them.
    if (!shell) shell = std::make_shared<platform::os::SpawnShell>();
    services.desktop =
        std::make_shared<ErpDesktopServices>(std::move(shell), platform::os::WindowSystem());
    return services;
}

}  // namespace qz
