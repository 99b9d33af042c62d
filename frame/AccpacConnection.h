#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/AccpacPaths.h"
#include "frame/RunLogFile.h"
#include "frame/ScreenServices.h"
#include "platform/base/Variant.h"
#include "support/IniFile.h"

namespace platform::erp {
class PropertyStore;
}
namespace platform::os {
class Clock;
}

namespace qz {

class ScreenControl;
class Dictionary;

// The per-screen session wrapper: the one place through which a screen's code reaches the
// session, the database links, the three string resources and the session's error stack.
// It borrows the session, the resources, the control and the company read/write link from the
// control; it owns the session manager, the system links and the company read-only link.
class AccpacConnection {
  public:
    explicit AccpacConnection(ScreenServices services);
    ~AccpacConnection();
    AccpacConnection(const AccpacConnection&) = delete;
    AccpacConnection& operator=(const AccpacConnection&) = delete;

    // Setting the session also fixes the two module flags until the next set.
    const std::shared_ptr<qz::Session>& Session() const { return session_; }
    void SetSession(std::shared_ptr<qz::Session> session);
    // Created on first request, set up like the session (or for "QZ" "61A" without one).
    std::shared_ptr<qz::SessionManager> SessionMgr();

    // Company links open on first use; none while no session is set. Opening failures
    // propagate. Setting closes the link held before.
    std::shared_ptr<DatabaseLinkService> CompanyDBLinkRW();
    void SetCompanyDBLinkRW(std::shared_ptr<DatabaseLinkService> link);
    std::shared_ptr<DatabaseLinkService> CompanyDBLinkRO();
    void SetCompanyDBLinkRO(std::shared_ptr<DatabaseLinkService> link);
    // System links open on first use; none on failure (the next call tries again).
    std::shared_ptr<DatabaseLinkService> SystemDBLinkRW();
    std::shared_ptr<DatabaseLinkService> SystemDBLinkRO();

    std::int32_t SignonID() const { return signonId_; }
    void SetSignonID(std::int32_t id) { signonId_ = id; }
    const std::string& ObjectHandle() const { return objectHandle_; }
    void SetObjectHandle(std::string handle) { objectHandle_ = std::move(handle); }
    ScreenControl* UserControl() const { return userControl_; }
    void SetUserControl(ScreenControl* control) { userControl_ = control; }

    const std::shared_ptr<StringResource>& ResApp() const { return resApp_; }
    const std::shared_ptr<StringResource>& ResUI() const { return resUI_; }
    const std::shared_ptr<StringResource>& ResTmpl() const { return resTmpl_; }
    void SetResApp(std::shared_ptr<StringResource> res) { resApp_ = std::move(res); }
    void SetResUI(std::shared_ptr<StringResource> res) { resUI_ = std::move(res); }
    void SetResTmpl(std::shared_ptr<StringResource> res) { resTmpl_ = std::move(res); }

    bool OptionalFieldsLicensed() const { return optionalFieldsLicensed_; }
    bool NationalAccountsLicensed() const { return nationalAccountsLicensed_; }

    // Queue a message on the session's error stack (error, warning, information).
    void PutError(const std::string& sError);
    void PutWarning(const std::string& sMessage);
    void PutMessage(const std::string& sMessage);
    // The same by severity: a message, a warning, or (any other severity) an error.
    void PutBySeverity(platform::Severity severity, const std::string& text);
    // Show, or discard, the queued messages of the given session (the wrapper's by default).
    void ShowErrors(std::shared_ptr<qz::Session> vSession = nullptr);
    void ClearErrors(std::shared_ptr<qz::Session> vSession = nullptr);

    std::string ProductName() const;
    std::string ProductNameAndVersion() const;
    std::string BuildNumber() const;
    std::string SystemManagerVersion() const;
    bool SupportsIncreasedPasswordComplexity() const;
    // The currency with that code; nothing on any failure.
    std::optional<platform::erp::CurrencyInfo> GetCurrency(const std::string& sCurrencyCode);

    bool AllocatePIB() { return true; }
    bool ReleasePIB() { return false; }
    // ReleasePIB, then close and drop each open system link.
    void Logoff();

    // sPath and sName joined by one path separator unless either already has it there.
    static std::string appendPath(const std::string& sPath, const std::string& sName);

    // Saved properties of the signed-on user under the session's application, version and
    // program id; the keyword counts to its 20th character. Without a store, reads answer the
    // default (or false) and writes do nothing; a store that fails is reported as a warning.
    std::string GetProperty(const std::string& keyword, const std::string& sDefault);
    void SetProperty(const std::string& keyword, const std::string& sProperty);
    void ClearProperty(const std::string& keyword);
    bool GetPropertyArray(const std::string& keyword, platform::Bytes& aSetting);
    // The grid's saved column order, visibility and widths.
    void ClearGridProperties(const std::string& keyword);

    // Run log files: <shared data>/Company/<company>/Vantrell Productivity Tools/<file>.
    std::string getLogPath() const;
    std::string getLogFileName(const std::string& sPrefix, const std::string& sSuffix) const;
    static std::string LogIndent(int iLevel);
    // Creates every missing level of the log folder; failures propagate.
    void CreateLogFolder();
    bool LogExists(const std::string& sLogFile) const;
    // Appends one line; a line that cannot be written is reported once (a warning on the error
    // stack) until a line is written again or a run ends, and the run goes on.
    void WriteLog(int iLevel, const std::string& sLogFile, const std::string& sLogEntry);
    // The lines (level and entry) in one write. The file stays open until a run's end line
    // (80 '=') is written to it or another file is written.
    void WriteLogLines(const std::string& sLogFile,
                       const std::vector<std::pair<int, std::string>>& lines);
    // The Log Files command: shows the log folder in the desktop's file manager. False, after a
    // critical box titled with the screen's name, when there is no log folder yet or it cannot
    // be shown.
    bool ShowLogFolder();
    // Opens the screen's log file in the text viewer; queues and shows ResApp text 26154 when
    // there is none yet or it cannot be opened.
    void OpenLogFile(const std::string& sLogFile);
    // The clock the log reads (the system's by default).
    void SetClock(std::shared_ptr<const platform::os::Clock> clock);

    // Install folders and the shared settings file.
    const AccpacPaths& Paths() const { return paths_; }
    IniFile& ini() { return ini_; }
    // Points ini at the shared settings file and creates it when missing; false when it can
    // neither be found nor created.
    bool INICreate();
    // The [MENU] switch of the UI id in the settings file; missing or empty is on.
    bool MenuEnabled(const std::string& sRotoID);

    // Help, document, web and e-mail commands; each reports through the error stack.
    void HelpContents(const std::string& sOverrideDocument);
    void HelpUsing();
    void OpenPDF(const std::string& sDocument);
    void HomePage();
    void LatestFeaturesPage();
    void OpenBrowser(const std::string& url);
    // The address parts in order; blank parts are skipped, the others encoded.
    void GoogleMaps(const Dictionary& addressParts);
    void Email(const std::string& sEmail);
    void ShowAboutBox();
    const ScreenServices& Services() const { return services_; }

  private:
    std::string GetDocumentPath(const std::string& sDocument, const std::string& language) const;
    void OpenWebPage(long addressText, const std::string& command, const std::string& missingText);
    void CriticalBox(const std::string& text);
    // Queues the ResApp text with its one value and shows the error stack.
    void ReportWithValue(long textNumber, const std::string& value);
    std::shared_ptr<DatabaseLinkService> OpenCompanyLink(std::shared_ptr<DatabaseLinkService>& held,
                                                         int flags);
    std::shared_ptr<DatabaseLinkService> OpenSystemLink(std::shared_ptr<DatabaseLinkService>& held,
                                                        int flags);
    void Put(platform::Severity severity, const std::string& text);
    qz::Session& SessionOrFail(const std::shared_ptr<qz::Session>& given) const;
    std::string GetProductUpdate() const;
    std::string LoadDesktopString(long number) const;
    static std::vector<std::string> SplitOnAny(const std::string& text,
                                               const std::string& delimiters);
    std::unique_ptr<platform::erp::PropertyStore> PropertyStoreFor(
        const std::string& keyword) const;
    void ReportLogFailure(const std::string& reason);
    // Throws when the session names no shared-data folder or no valid company.
    void RequireLogFolderKnown() const;

    ScreenServices services_;
    std::shared_ptr<qz::Session> session_;
    std::shared_ptr<qz::SessionManager> sessionMgr_;
    std::int32_t signonId_ = 0;
    std::string objectHandle_;
    std::shared_ptr<DatabaseLinkService> companyDBLinkRW_;
    std::shared_ptr<DatabaseLinkService> companyDBLinkRO_;
    std::shared_ptr<DatabaseLinkService> systemDBLinkRW_;
    std::shared_ptr<DatabaseLinkService> systemDBLinkRO_;
    bool optionalFieldsLicensed_ = false;
    bool nationalAccountsLicensed_ = false;
    std::shared_ptr<StringResource> resApp_;
    std::shared_ptr<StringResource> resTmpl_;
    std::shared_ptr<StringResource> resUI_;
    ScreenControl* userControl_ = nullptr;
    AccpacPaths paths_{services_.registry ? services_.registry->Platform() : nullptr, services_.ui};
    IniFile ini_;
    std::shared_ptr<const platform::os::Clock> clock_;
    bool logFailureReported_ = false;
    RunLogFile logFile_;
};

}  // namespace qz
