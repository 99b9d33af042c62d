#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/ErrorStack.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/QueryTranslations.h"
#include "platform/store/View.h"
#include "platform/store/ViewPool.h"
#include "platform/store/ViewRules.h"

namespace platform::store {

// Opens business views over one open database. Holds references only: the database, the error
// stack, the rules and the catalogue must outlive it and every view it opened.
class CompanyDatabase {
  public:
    static constexpr const char* kQueryViewId = "CS0120";

    CompanyDatabase(Database& db, ErrorStack& errors, const RuleRegistry* rules = nullptr,
                    const Catalogue& catalogue = Catalogue::Instance());

    // The view of `viewId` from the catalogue; "CS0120" gives the generic query view.
    // An unknown id puts a message on the error stack and throws PlatformError(kViewError).
    std::unique_ptr<View> OpenView(const std::string& viewId);
    // A view from a definition that need not be in the catalogue (tests, tools). The definition
    // must outlive the view.
    std::unique_ptr<View> OpenView(const ViewDef& def);

    Database& Db() { return db_; }
    ErrorStack& Errors() { return errors_; }
    const Catalogue& GetCatalogue() const { return catalogue_; }
    ViewRules* RulesFor(const std::string& viewId) const;
    // Views the business rules borrow for a moment; closed with the company, before it.
    ViewPool& Pool() { return pool_; }
    // The query view may run one UPDATE per Browse when this is on (off by default).
    bool AllowQueryUpdate() const { return allowQueryUpdate_; }
    void SetAllowQueryUpdate(bool allow) { allowQueryUpdate_ = allow; }
    // The query view's statements as translated for SQLite, kept per statement text.
    QueryTranslations& Translations() { return translations_; }
    // Whether the signed-on user holds an access right (resource id), for rules that guard a
    // write; the session's link sets it. Without a check no right is held.
    using RightCheck = std::function<bool(const std::string& resourceId)>;
    void SetRightCheck(RightCheck check) { rightCheck_ = std::move(check); }
    bool HoldsRight(const std::string& resourceId) const {
        return rightCheck_ && rightCheck_(resourceId);
    }
    // The signed-on user's rights on a view (ViewRights flags); the session's link sets it.
    // Without a check (no session, no user) every right is held, as the views opened here hold.
    using ViewRightsCheck = std::function<long(const std::string& viewId)>;
    void SetViewRightsCheck(ViewRightsCheck check) { viewRightsCheck_ = std::move(check); }
    // Whether the query view may run an UPDATE of `table`: a catalogue table that takes
    // column updates by SQL, whose view the user may modify (or any table when
    // AllowQueryUpdate is on).
    bool MayUpdateBySql(const std::string& table) const;

  private:
    Database& db_;
    ErrorStack& errors_;
    const RuleRegistry* rules_;
    const Catalogue& catalogue_;
    bool allowQueryUpdate_ = false;
    RightCheck rightCheck_;
    QueryTranslations translations_;
    ViewRightsCheck viewRightsCheck_;
    ViewPool pool_;  // last: its views close while the rest is still there
};

// Shorthand for CompanyDatabase(db, errors, rules, catalogue).OpenView(viewId); the views it
// opens keep no reference to the temporary CompanyDatabase.
std::unique_ptr<View> OpenView(Database& db, const std::string& viewId, ErrorStack& errors,
                               const Catalogue& catalogue = Catalogue::Instance(),
                               const RuleRegistry* rules = nullptr);

}  // namespace platform::store
