/*
 * Implements the platform's service interfaces in memory, with public fields that a test sets to
 * choose answers or failures and reads to see what was called. FakePlatform owns one set and
 * passes it on through Services(); from there a control goes through FakeManagers to a session
 * manager, the shared FakeSession and the links that session opens. Most settings are copied when
 * the next object is made, so set them before the sign-on or link they should affect. Errors
 * gather on the session's stack until FakeErrorDisplay shows them, which moves their texts to its
 * own list and empties the stack.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/ScreenControl.h"
#include "frame/ScreenServices.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ScriptedMessageBoxes.h"

// Scripted stand-ins for the platform services the frame calls, each able to inject a failure.
namespace qz::testing {

// Answers "<module>:<number>" for every text, so a test can tell which text went where.
class FakeResource : public StringResource {
  public:
    explicit FakeResource(std::string module, std::map<long, std::string> texts = {})
        : module_(std::move(module)), texts_(std::move(texts)) {}
    std::string LoadString(long number) const override {
        // A known number gives its text; others name their origin, so module "UI" answers "UI:5"
        // for an unlisted 5.
        const auto it = texts_.find(number);
        return it != texts_.end() ? it->second : module_ + ":" + std::to_string(number);
    }
    // Gives an empty picture for each number, never null.
    platform::ui::PicturePtr LoadPicture(long) const override {
        return std::make_shared<platform::ui::Picture>();
    }

  private:
    std::string module_;
    std::map<long, std::string> texts_;
};

struct FakeLink : DatabaseLinkService {
    std::set<std::string> rights;
    bool accessFails = false;
    int closeCount = 0;
    std::vector<std::string> asked;

    void Close() override { ++closeCount; }
    bool AccessRight(const std::string& resourceId) override {
        // Noted before the failure is thrown, so a test sees the question even when it got no
        // answer.
        asked.push_back(resourceId);
        if (accessFails) throw platform::PlatformError(1000, "DBLink", "The access test failed.");
        // Compares the whole string, trailing blanks included.
        return rights.count(resourceId) != 0;
    }
    std::optional<platform::erp::CurrencyInfo> GetCurrency(const std::string& code) override {
        // CAD is the one currency it knows; other codes throw and do not come back as an empty
        // optional.
        if (code != "CAD") throw platform::PlatformError(1000, "DBLink", "No such currency.");
        return platform::erp::CurrencyInfo{"CAD", "Canadian Dollars", 2};
    }
    platform::ui::ViewOpener ViewOpener() override {
        // Asking for the opener succeeds; the failure comes when a view is opened, with the view's
        // id in the error. A link that needs real data overrides ViewOpener.
        return [](const std::string& viewId) -> std::unique_ptr<platform::store::View> {
            throw platform::PlatformError(1000, viewId, "The view cannot be opened.");
        };
    }
};

struct FakeSession : Session {
    bool opened = true;
    std::string language = "ENG";
    std::string companyId = "SAMLTD";
    std::string appVersion = "61A";
    platform::ErrorStack errors;
    bool linkFails = false;
    std::set<std::string> rights;
    bool accessFails = false;
    std::vector<std::shared_ptr<FakeLink>> links;
    std::vector<std::pair<int, int>> linkRequests;
    int closeCount = 0;
    std::set<std::string> modules;
    SystemVersion version{6, 1, 0};

    bool IsOpened() const override { return opened; }
    void Close() override {
        ++closeCount;
        opened = false;
    }
    std::string CompanyID() const override { return companyId; }
    std::string Language() const override { return language; }
    std::string AppID() const override { return "QZ"; }
    std::string AppVersion() const override { return appVersion; }
    std::string ProgramName() const override { return "QZ6101"; }
    std::string ServerName() const override { return "server"; }
    platform::ErrorStack& Errors() override { return errors; }
    std::shared_ptr<DatabaseLinkService> OpenDBLink(int database, int flags) override {
        // Noted first, so that refused requests are counted too.
        linkRequests.emplace_back(database, flags);
        if (linkFails) {
            // Fails in both ways a caller may look at: the text goes on the session's error stack
            // and the same text is thrown.
            errors.Put("The company database cannot be opened.");
            throw platform::PlatformError(1001, "Session",
                                          "The company database cannot be opened.");
        }
        // Each call makes a new link with the rights as they are now; later changes to the session
        // do not reach it. The session keeps a reference, so tests can inspect a link after its
        // user has let go of it.
        auto link = std::make_shared<FakeLink>();
        link->rights = rights;
        link->accessFails = accessFails;
        links.push_back(link);
        return link;
    }
    long ModuleTest(const std::string& code, const std::string&) override {
        // 0 means the module is there, 1 that it is not. The second argument plays no part.
        return modules.count(code) ? 0 : 1;
    }
    SystemVersion GetSystemVersion() override { return version; }
    int LevelCode() override { return 2; }
};

// What the control signed on with; a newId other than 0 is the sign-on id the manager gives back.
struct SignOnRecord {
    std::string objectHandle;
    std::string serverName;
    std::int32_t sessionId = 0;
    std::int32_t newId = 0;
};

// The modules it can load are named in `available`; removing one makes it missing.
struct FakeSessionManager : SessionManager {
    std::shared_ptr<FakeSession> session;
    // This pointer and available lead into the FakeManagers that made the manager, which must
    // therefore outlive it. Either may be null, and the code checks for that.
    SignOnRecord* signOn = nullptr;
    bool createFails = false;
    std::set<std::string>* available = nullptr;
    std::string language;
    std::string appId, appVersion, programName, serverName;

    void SetAppID(const std::string& v) override { appId = v; }
    void SetAppVersion(const std::string& v) override { appVersion = v; }
    void SetProgramName(const std::string& v) override { programName = v; }
    void SetServerName(const std::string& v) override {
        serverName = v;
        if (signOn) signOn->serverName = v;
    }
    void SetLanguage(const std::string& v) override { language = v; }
    std::shared_ptr<Session> CreateSession(const std::string& objectHandle,
                                           std::int32_t& sessionId) override {
        // Records the id that came in before replacing it: with 5 passed and newId 9, the record
        // keeps 5 and the caller gets 9. This happens even if the sign-on then fails.
        if (signOn) {
            signOn->objectHandle = objectHandle;
            signOn->sessionId = sessionId;
            if (signOn->newId != 0) sessionId = signOn->newId;
        }
        if (createFails) {
            // The session can be null when the test asks for none; the exception is thrown either
            // way.
            if (session) session->errors.Put("Sign-on is not valid.");
            throw platform::PlatformError(70, "SessionMgr", "Sign-on is not valid.");
        }
        // With noSession set this returns null without throwing, a second way for a sign-on to
        // give nothing.
        return session;
    }
    std::shared_ptr<StringResource> OpenResource(ResourceKind kind,
                                                 const std::string& libraryName) override {
        // Builds the name from the kind and the current language; libraryName counts only for
        // Screen. With ENG the other two are QZ61AENGClient and ACCPACTmplResENG. AllModules
        // spells the same names, so the two must change together.
        const std::string name = kind == ResourceKind::Screen ? libraryName + language
                                 : kind == ResourceKind::ProductFamily
                                     ? "QZ61A" + language + "Client"
                                     : "ACCPACTmplRes" + language;
        // A missing module gives null, not an exception. The set starts out empty, so nothing
        // loads until a test fills it.
        if (available == nullptr || available->count(name) == 0) return nullptr;
        return std::make_shared<FakeResource>(name);
    }
};

struct FakeManagers : SessionManagerFactory {
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    bool createFails = false;
    bool noSession = false;
    std::set<std::string> available;
    int created = 0;
    SignOnRecord signOn;

    std::shared_ptr<SessionManager> Create(const std::string&) override {
        ++created;
        // Each call makes a new manager, but all of them share one session and one sign-on record.
        // createFails and noSession are copied now, whereas available is passed by address, so a
        // module removed later is missing at once.
        auto manager = std::make_shared<FakeSessionManager>();
        manager->signOn = &signOn;
        manager->session = noSession ? nullptr : session;
        manager->createFails = createFails;
        manager->available = &available;
        return manager;
    }
};

struct FakeErrorDisplay : ErrorDisplay {
    std::vector<std::string> shown;
    void Put(Session& session, platform::Severity severity, const std::string& text) override {
        session.Errors().Put(text, severity);
    }
    void Show(Session& session) override {
        // Moves the texts in order to shown and clears the stack, so a second Show adds nothing.
        // Put alone shows nothing.
        for (const auto& entry : session.Errors().Entries()) shown.push_back(entry.text);
        session.Errors().Clear();
    }
    void Clear(Session& session) override { session.Errors().Clear(); }
};

struct FakeRegistry : UserRegistry {
    std::optional<std::string> language;
    std::optional<std::string> CurrentUserString(const std::string&, const std::string&) override {
        // Answers the same value whatever key and name are asked for; unset, it means that there
        // is no such entry.
        return language;
    }
};

struct FakeInstallation : InstallationReader {
    std::map<std::string, std::string> productIni;
    std::map<std::string, std::string> platformIni;
    std::optional<ProgramVersion> version;
    std::string desktopLanguage;
    std::string ProductIniValue(const std::string& s, const std::string& k) override {
        // A key no test has set reads as an empty string, and reading it adds it to the map.
        return productIni[s + "/" + k];
    }
    std::string PlatformIniValue(const std::string& s, const std::string& k) override {
        return platformIni[s + "/" + k];
    }
    std::optional<ProgramVersion> PlatformProgramVersion() override { return version; }
    std::string DesktopString(const std::string& languageCode, long number) override {
        desktopLanguage = languageCode;
        // Puts a zero character and more text after the useful part, so a caller that does not cut
        // at the zero gives itself away: 12 gives "Desk12", the zero and "tail".
        return "Desk" + std::to_string(number) + std::string(1, '\0') + "tail";
    }
};

// Records the container events in order.
struct EventLog : ScreenEvents {
    std::vector<std::string> events;
    void BeforeUIAppOpened() override { events.push_back("BeforeUIAppOpened"); }
    void OnUIAppOpened() override { events.push_back("OnUIAppOpened"); }
    void BeforeUIAppClosed() override { events.push_back("BeforeUIAppClosed"); }
    void OnUIAppClosed() override { events.push_back("OnUIAppClosed"); }
    void CloseSplashScreen() override { events.push_back("CloseSplashScreen"); }
    // The events without CloseSplashScreen.
    std::vector<std::string> Lifecycle() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e != "CloseSplashScreen") out.push_back(e);
        }
        return out;
    }
};

// Records the click events too; cancels BeforeCtlClick on request.
struct ClickLog : EventLog {
    bool cancel = false;
    void BeforeCtlClick(const std::string&, const std::string& name,
                        std::int32_t& status) override {
        events.push_back("Before " + name);
        // Status is written only to cancel; otherwise the caller's value stays. The event is
        // logged in both cases.
        if (cancel) status = 1;
    }
    void AfterCtlClick(const std::string&, const std::string& name) override {
        events.push_back("After " + name);
    }
};

// Every module of both languages that the fakes offer.
inline std::set<std::string> AllModules(const std::string& library) {
    // Three names for each language, spelled as FakeSessionManager::OpenResource asks for them. A
    // test fills available with them and takes one out to make it missing.
    std::set<std::string> all;
    for (const std::string language : {"ENG", "FRA"}) {
        all.insert(library + language);
        all.insert("QZ61A" + language + "Client");
        all.insert("ACCPACTmplRes" + language);
    }
    return all;
}

// One fixture's worth of fakes, bundled as the services a control is given.
struct FakePlatform {
    FakePlatform() {
        ui.messageBoxes = &boxes;
        ui.messageLoop = &loop;
    }
    // Not copyable, because ui points at this object's own boxes and loop; a copy's ui would still
    // lead to those of the first.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::MessageLoop loop;
    platform::ui::UiServices ui;
    std::shared_ptr<FakeManagers> managers = std::make_shared<FakeManagers>();
    std::shared_ptr<FakeErrorDisplay> errorDisplay = std::make_shared<FakeErrorDisplay>();
    std::shared_ptr<FakeRegistry> registry = std::make_shared<FakeRegistry>();
    std::shared_ptr<FakeInstallation> installation = std::make_shared<FakeInstallation>();
    // None unless a test gives the desktop's shell, windows and saved properties.
    std::shared_ptr<DesktopServices> desktop;

    ScreenServices Services() {
        // Passes the address of ui, so the fakes must outlive what is built from them. A desktop
        // set after this call is not in the bundle.
        return ScreenServices{&ui, managers, errorDisplay, registry, installation, desktop};
    }
    // The boxes shown so far.
    std::vector<platform::ui::MessageBoxRequest> Shown() const {
        std::vector<platform::ui::MessageBoxRequest> shown;
        for (const auto& box : boxes.Boxes()) shown.push_back(box.request);
        return shown;
    }
    // The session that all managers hand out, so tests can change it before or after sign-on. It
    // stays reachable even with noSession set.
    FakeSession& Session() const { return *managers->session; }
};

}  // namespace qz::testing
