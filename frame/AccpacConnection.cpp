/*
 * Holds the session of a screen and what hangs on it: database links, the session manager, error
 * display and the texts that describe product and version. SetSession comes first, because most
 * members look at session_; without one the link getters return null and the version texts are
 * empty, while the error methods throw. Links and the session manager are created on first use and
 * then kept. Many lookups run inside GuardedStep on a result that starts out empty, so leaving
 * early means returning that empty result.
 */
#include "frame/AccpacConnection.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "frame/PasswordComplexity.h"
#include "frame/ScreenConstants.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/os/TextCase.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

// Values for the two arguments of OpenDBLink: which database to open, and whether it is opened for
// writing.
constexpr int kSystemDatabase = 0;
constexpr int kCompanyDatabase = 1;
constexpr int kReadWrite = 0;
constexpr int kReadOnly = 1;

}  // namespace

AccpacConnection::AccpacConnection(ScreenServices services) : services_(std::move(services)) {}

AccpacConnection::~AccpacConnection() {
    // An exception that leaves a destructor ends the program, so the logoff runs as a guarded
    // step.
    platform::GuardedStep("AccpacConnection", [&] { Logoff(); });
}

// A ModuleTest result of 0 counts as licensed. The two flags are read once per session set here; a
// null session leaves them as they were.
void AccpacConnection::SetSession(std::shared_ptr<qz::Session> session) {
    session_ = std::move(session);
    if (!session_) return;
    optionalFieldsLicensed_ = session_->ModuleTest("OB", "") == 0;
    nationalAccountsLicensed_ = session_->ModuleTest("NA", "") == 0;
}

// The manager is built once, so its identity comes from the session held at the first call, or
// from this program's own constants if there was none.
std::shared_ptr<qz::SessionManager> AccpacConnection::SessionMgr() {
    if (sessionMgr_) return sessionMgr_;
    auto manager = services_.sessionManagers->Create(kSessionMgrProgId);
    if (session_) {
        manager->SetAppID(session_->AppID());
        manager->SetAppVersion(session_->AppVersion());
        manager->SetProgramName(session_->ProgramName());
        manager->SetServerName(session_->ServerName());
    } else {
        manager->SetAppID(kAppID);
        manager->SetAppVersion(kAppVersion);
        manager->SetProgramName("");
        manager->SetServerName("");
    }
    // Kept only after all its properties are set; if a setter throws, nothing is cached and the
    // next call starts again.
    sessionMgr_ = std::move(manager);
    return sessionMgr_;
}

// held is one of the members, so the link opened here is found again by the next call. The opening
// is not guarded, and its errors go to the caller.
std::shared_ptr<DatabaseLinkService> AccpacConnection::OpenCompanyLink(
    std::shared_ptr<DatabaseLinkService>& held, int flags) {
    if (!session_) return nullptr;
    if (!held) held = session_->OpenDBLink(kCompanyDatabase, flags);
    return held;
}

std::shared_ptr<DatabaseLinkService> AccpacConnection::CompanyDBLinkRW() {
    return OpenCompanyLink(companyDBLinkRW_, kReadWrite);
}

std::shared_ptr<DatabaseLinkService> AccpacConnection::CompanyDBLinkRO() {
    return OpenCompanyLink(companyDBLinkRO_, kReadOnly);
}

void AccpacConnection::SetCompanyDBLinkRW(std::shared_ptr<DatabaseLinkService> link) {
    // Closes the link being replaced, but not when the same link is set again, since that would
    // close the one about to be kept. Setting null closes and drops the current link.
    if (companyDBLinkRW_ && companyDBLinkRW_ != link) companyDBLinkRW_->Close();
    companyDBLinkRW_ = std::move(link);
}

void AccpacConnection::SetCompanyDBLinkRO(std::shared_ptr<DatabaseLinkService> link) {
    if (companyDBLinkRO_ && companyDBLinkRO_ != link) companyDBLinkRO_->Close();
    companyDBLinkRO_ = std::move(link);
}

std::shared_ptr<DatabaseLinkService> AccpacConnection::OpenSystemLink(
    std::shared_ptr<DatabaseLinkService>& held, int flags) {
    if (!session_) return nullptr;
    // Unlike the company link, this one is opened in a guarded step. If OpenDBLink throws, held is
    // not assigned and stays null, so a later call tries again.
    if (!held) {
        platform::GuardedStep("AccpacConnection",
                              [&] { held = session_->OpenDBLink(kSystemDatabase, flags); });
    }
    return held;
}

std::shared_ptr<DatabaseLinkService> AccpacConnection::SystemDBLinkRW() {
    return OpenSystemLink(systemDBLinkRW_, kReadWrite);
}

std::shared_ptr<DatabaseLinkService> AccpacConnection::SystemDBLinkRO() {
    return OpenSystemLink(systemDBLinkRO_, kReadOnly);
}

// A session passed in takes precedence over the connection's own. The reference returned lives
// only as long as the pointer that was chosen keeps the session.
qz::Session& AccpacConnection::SessionOrFail(const std::shared_ptr<qz::Session>& given) const {
    const auto& session = given ? given : session_;
    if (!session) {
        throw platform::PlatformError(platform::errors::kObjectMissing, "AccpacConnection",
                                      "Object variable or With block variable not set");
    }
    return *session;
}

void AccpacConnection::Put(platform::Severity severity, const std::string& text) {
    // The null argument selects the connection's own session, so putting a message before
    // SetSession throws.
    services_.errorDisplay->Put(SessionOrFail(nullptr), severity, text);
}

void AccpacConnection::PutError(const std::string& sError) {
    Put(platform::Severity::Error, sError);
}

void AccpacConnection::PutWarning(const std::string& sMessage) {
    Put(platform::Severity::Warning, sMessage);
}

void AccpacConnection::PutMessage(const std::string& sMessage) {
    Put(platform::Severity::Message, sMessage);
}

// Messages and warnings keep their severity; whatever else comes in is put as an error.
void AccpacConnection::PutBySeverity(platform::Severity severity, const std::string& text) {
    if (severity == platform::Severity::Message || severity == platform::Severity::Warning)
        Put(severity, text);
    else
        PutError(text);
}

void AccpacConnection::ShowErrors(std::shared_ptr<qz::Session> vSession) {
    services_.errorDisplay->Show(SessionOrFail(vSession));
}

void AccpacConnection::ClearErrors(std::shared_ptr<qz::Session> vSession) {
    services_.errorDisplay->Clear(SessionOrFail(vSession));
}

std::string AccpacConnection::ProductName() const {
    if (!session_ || !resApp_) return {};
    return resApp_->LoadString(101);
}

std::string AccpacConnection::ProductNameAndVersion() const {
    if (!session_) return {};
    const std::string version = session_->AppVersion();
    std::string result = ProductName() + " ";
    // Sets a point after the first character of the version, so "56A" becomes "5.6A". An empty
    // version leaves the product name with the blank after it.
    if (!version.empty()) result += version.substr(0, 1) + "." + version.substr(1);
    return result;
}

std::string AccpacConnection::BuildNumber() const {
    std::string result;
    platform::GuardedStep("AccpacConnection", [&] {
        const std::string value = services_.installation->ProductIniValue("QZ", "BuildNumber");
        if (value.empty() || !resApp_) return;
        // Points and blanks both separate, and at least five parts are needed. From "1.2.3 4.5"
        // the text takes the third and the fifth, 3 and 5; a shorter value gives an empty result.
        const auto parts = SplitOnAny(value, ". ");
        if (parts.size() < 5) return;
        result = Globals::FormatStringEscaped(resApp_->LoadString(22080), parts[2], parts[4]);
    });
    return result;
}

std::string AccpacConnection::SystemManagerVersion() const {
    std::string result;
    platform::GuardedStep("AccpacConnection", [&] {
        if (!session_ || !resApp_) return;
        const auto version = services_.installation->PlatformProgramVersion();
        if (!version) return;
        // The third number becomes a letter counted from A, so 6, 5 and 0 give "6.5A", and 2 in
        // the last place would give C.
        const std::string versionText = std::to_string(version->a) + "." +
                                        std::to_string(version->b) +
                                        static_cast<char>('A' + version->c);
        const std::string update = GetProductUpdate();
        // The desktop's strings for the levels are numbered from 3509, so level code 2 reads
        // string 3511.
        const std::string desktop = LoadDesktopString(3509 + session_->LevelCode());
        // The order must follow the placeholders in the formats below: four values fill the short
        // format, and the two added for an update fill the long one.
        Globals::VariantList values = {versionText, desktop, resApp_->LoadString(22703),
                                       std::to_string(version->d)};
        if (update.empty()) {
            result = Globals::FormatStringEscaped("(%s) (%s) (%s %s)", values);
            return;
        }
        values.emplace_back(resApp_->LoadString(22705));
        values.emplace_back(update);
        result = Globals::FormatStringEscaped("(%s) (%s) (%s %s) (%s %s)", values);
    });
    return result;
}

bool AccpacConnection::SupportsIncreasedPasswordComplexity() const {
    if (!session_) return false;
    const SystemVersion version = session_->GetSystemVersion();
    // The product update takes part in the decision besides the major and minor version; an empty
    // one means that no update was found.
    return IncreasedPasswordComplexity(version.major, version.minor, GetProductUpdate());
}

std::string AccpacConnection::GetProductUpdate() const {
    std::string update;
    platform::GuardedStep("AccpacConnection", [&] {
        // Blanks are trimmed so that an entry of blanks alone counts as no update for the callers,
        // which test for an empty text.
        update = std::string(platform::os::TrimBlanks(
            services_.installation->PlatformIniValue("General", "ProductUpdate")));
    });
    return update;
}

std::string AccpacConnection::LoadDesktopString(long number) const {
    std::string text;
    platform::GuardedStep("AccpacConnection", [&] {
        text = services_.installation->DesktopString(session_->Language(), number);
        // Cuts at the first NUL and at 512 characters at most. find returns the largest size_t
        // when there is no NUL, so 600 characters without one are cut to 512, and a NUL at
        // position 20 leaves 20.
        text = text.substr(0, std::min(text.find('\0'), size_t{512}));
    });
    return text;
}

std::optional<platform::erp::CurrencyInfo> AccpacConnection::GetCurrency(
    const std::string& sCurrencyCode) {
    std::optional<platform::erp::CurrencyInfo> currency;
    platform::GuardedStep("AccpacConnection", [&] {
        // Uses the read/write company link and opens it if need be. The result stays empty when
        // there is no session.
        auto link = CompanyDBLinkRW();
        if (link) currency = link->GetCurrency(sCurrencyCode);
    });
    return currency;
}

// Each Close is a guarded step of its own, and the pointer is dropped afterwards. The destructor
// calls this again, and after an earlier logoff it finds no system links left to close.
void AccpacConnection::Logoff() {
    ReleasePIB();
    for (auto* link : {&systemDBLinkRW_, &systemDBLinkRO_}) {
        if (*link) platform::GuardedStep("AccpacConnection", [&] { (*link)->Close(); });
        link->reset();
    }
}

std::string AccpacConnection::appendPath(const std::string& sPath, const std::string& sName) {
    // Returns the name alone, and also keeps back() below from being called on an empty string.
    if (sPath.empty()) return sName;
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    // One separator on either side is enough, and both slashes count on every platform. "data/"
    // with "x.ini" is joined as it stands, while "data" with "x.ini" gets the platform's separator
    // in between.
    const bool joined = isSeparator(sPath.back()) || (!sName.empty() && isSeparator(sName.front()));
    if (joined) return sPath + sName;
    return sPath + static_cast<char>(std::filesystem::path::preferred_separator) + sName;
}

std::vector<std::string> AccpacConnection::SplitOnAny(const std::string& text,
                                                      const std::string& delimiters) {
    // An empty text has no parts at all, while a text without a delimiter comes back as one part.
    if (text.empty()) return {};
    if (delimiters.empty()) return {text};
    // Starts with one empty part, so that back() is valid from the first character on. Delimiters
    // are not merged: "a..b" split at "." gives "a", an empty part and "b", and a delimiter at the
    // end adds an empty last part.
    std::vector<std::string> parts(1);
    for (char c : text) {
        const bool isDelimiter = std::any_of(delimiters.begin(), delimiters.end(), [&](char d) {
            // Letters match in either case, so the delimiter "x" also splits at "X".
            return platform::AsciiLower(d) == platform::AsciiLower(c);
        });
        if (isDelimiter) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace qz
