#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/ScreenServices.h"

namespace qz {

class ScreenControl;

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
    std::shared_ptr<DBLink> CompanyDBLinkRW();
    void SetCompanyDBLinkRW(std::shared_ptr<DBLink> link);
    std::shared_ptr<DBLink> CompanyDBLinkRO();
    void SetCompanyDBLinkRO(std::shared_ptr<DBLink> link);
    // System links open on first use; none on failure (the next call tries again).
    std::shared_ptr<DBLink> SystemDBLinkRW();
    std::shared_ptr<DBLink> SystemDBLinkRO();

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

private:
    std::shared_ptr<DBLink> OpenCompanyLink(std::shared_ptr<DBLink>& held, int flags);
    std::shared_ptr<DBLink> OpenSystemLink(std::shared_ptr<DBLink>& held, int flags);
    void Put(platform::Severity severity, const std::string& text);
    qz::Session& SessionOrFail(const std::shared_ptr<qz::Session>& given) const;
    std::string GetProductUpdate() const;
    std::string LoadDesktopString(long number) const;
    static std::vector<std::string> SplitOnAny(const std::string& text, const std::string& delimiters);

    ScreenServices services_;
    std::shared_ptr<qz::Session> session_;
    std::shared_ptr<qz::SessionManager> sessionMgr_;
    std::int32_t signonId_ = 0;
    std::string objectHandle_;
    std::shared_ptr<DBLink> companyDBLinkRW_;
    std::shared_ptr<DBLink> companyDBLinkRO_;
    std::shared_ptr<DBLink> systemDBLinkRW_;
    std::shared_ptr<DBLink> systemDBLinkRO_;
    bool optionalFieldsLicensed_ = false;
    bool nationalAccountsLicensed_ = false;
    std::shared_ptr<StringResource> resApp_;
    std::shared_ptr<StringResource> resTmpl_;
    std::shared_ptr<StringResource> resUI_;
    ScreenControl* userControl_ = nullptr;
};

}  // namespace qz
