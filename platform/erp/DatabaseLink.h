#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/erp/Organizations.h"
#include "platform/store/Database.h"
#include "platform/store/View.h"

namespace platform::store {
class CompanyDatabase;
}

namespace platform::erp {

class Session;

// A currency code of the company (view CS0003).
struct CurrencyInfo {
    std::string code;
    std::string description;
    int decimals = 0;
};

// A link of a session to its system (0) or company (1) database, read/write or read-only.
// Views open on the linked database. A company link also sees the system database's tables
// (attached as schema "SYS"); the catalogue's system-database tables (CSAUTH, CSSEC) are read
// there by their plain names, so views and CS0120 queries of them work on a company link (for
// reading only). Views opened on a link must be released before the link is closed. Every failure
// puts its message on the session's error stack and throws PlatformError; bad input (an unknown
// view id or field number, a resource id longer than 10 characters) changes nothing.
class DatabaseLink {
  public:
    static constexpr size_t kMaxResourceIdLength = 10;
    static constexpr const char* kAdminResource = "**ADMIN**";
    static constexpr const char* kSystemSchema = "SYS";

    DatabaseLink(std::shared_ptr<Session> session, int database, bool readOnly);
    ~DatabaseLink();
    DatabaseLink(const DatabaseLink&) = delete;
    DatabaseLink& operator=(const DatabaseLink&) = delete;

    int DatabaseID() const { return database_; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsOpen() const { return db_ != nullptr; }
    Session& GetSession() { return *session_; }

    // The view, holding only the rights the signed-on user has on it (UserViewRights).
    std::unique_ptr<store::View> OpenView(const std::string& viewId);
    // The company's active-application list, entries from 0.
    std::vector<ActiveApplication> ActiveApplications();
    // True when the signed-on user holds the resource in the company through one of the
    // profiles of the user (CSAUTH) whose rights (CSSEC) name it at the application's active
    // version. The id is compared without its trailing blanks and without regard to case.
    bool HasAccessRight(const std::string& resourceId);
    // The signed-on user's rights on the view (store::ViewRights flags): all of them with
    // "**ADMIN**"; else what the security groups of the user for the view's application in
    // the company (CSAUTH) hold for the view at the application's active version (SYVIEWSEC);
    // none when no group names it. Asked once per view id on the link.
    long UserViewRights(const std::string& viewId);
    // The values of the given fields of the options record of an options view, in the order
    // given; blank values when the company has not set the options up yet.
    std::vector<Variant> ParamGet(const std::string& viewId, const std::vector<int>& fieldNumbers);
    Organization GetCompany();
    // The currency of that code; nothing for an unknown code. Read once per code on the link.
    std::optional<CurrencyInfo> GetCurrency(const std::string& code);

    void Close();

    store::Database& Db();

  private:
    [[noreturn]] void Fail(long number, const std::string& text);
    void RequireOpen();
    void AttachSystemDatabase();
    // Makes the plain table name mean the system database's table on this connection.
    void ShowSystemTable(const std::string& table);
    // The schema that holds the system tables on this link's connection.
    const char* SystemSchema() const;
    store::CompanyDatabase& Views();
    std::optional<CurrencyInfo> ReadCurrency(const std::string& code);

    std::shared_ptr<Session> session_;
    int database_;
    bool readOnly_;
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<store::CompanyDatabase> views_;
    long ReadViewRights(const std::string& viewId);

    std::map<std::string, std::optional<CurrencyInfo>> currencies_;
    std::map<std::string, long> viewRights_;
};

}  // namespace platform::erp
