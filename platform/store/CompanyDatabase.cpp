/*
 * Turns a view id or a definition into an open View over one database, and decides whether a table
 * may be updated by plain SQL. An id is first compared with the query view's, ignoring case, and
 * otherwise looked up in the catalogue; the definition found becomes a TableView wrapped in a
 * View. An unknown id, or a PlatformError while the table view is built, goes on the error stack
 * and leaves as kViewError.
 */
#include "platform/store/CompanyDatabase.h"

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"
#include "platform/store/QueryView.h"
#include "platform/store/TableView.h"
#include "platform/store/ViewImpl.h"
#include "platform/store/ViewRights.h"

namespace platform::store {

CompanyDatabase::CompanyDatabase(Database& db, ErrorStack& errors, const RuleRegistry* rules,
                                 const Catalogue& catalogue)
    : db_(db), errors_(errors), rules_(rules), catalogue_(catalogue) {}

ViewRules* CompanyDatabase::RulesFor(const std::string& viewId) const {
    return rules_ != nullptr ? rules_->Find(viewId) : nullptr;
}

// The switch is asked first, so it admits even a table the catalogue does not know.
bool CompanyDatabase::MayUpdateBySql(const std::string& table) const {
    if (allowQueryUpdate_) return true;
    const ViewDef* view = catalogue_.FindByTable(table);
    if (view == nullptr || !view->sqlColumnUpdates) return false;
    const long rights = viewRightsCheck_ ? viewRightsCheck_(view->viewId) : ViewRights::kChange;
    return (rights & ViewRights::kModify) != 0;
}

std::unique_ptr<View> CompanyDatabase::OpenView(const std::string& viewId) {
    if (UpperCase(viewId) == kQueryViewId) return OpenQueryView(*this);
    const ViewDef* def = catalogue_.Find(viewId);
    if (def == nullptr) {
        std::string message = "The view " + viewId + " is not known.";
        errors_.Put(message, Severity::Error);
        throw PlatformError(errors::kViewError, viewId, message);
    }
    return OpenView(*def);
}

std::unique_ptr<View> CompanyDatabase::OpenView(const ViewDef& def) {
    try {
        return std::make_unique<View>(std::make_unique<TableView>(*this, def));
    } catch (const PlatformError& e) {
        errors_.Put(e.Description(), Severity::Error);
        // The code of the caught error is replaced and only its text survives: a kDatabaseBusy
        // raised in here reaches the caller as kViewError.
        throw PlatformError(errors::kViewError, def.viewId, e.Description());
    }
}

std::unique_ptr<View> OpenView(Database& db, const std::string& viewId, ErrorStack& errors,
                               const Catalogue& catalogue, const RuleRegistry* rules) {
    auto company = std::make_shared<CompanyDatabase>(db, errors, rules, catalogue);
    std::unique_ptr<View> view = company->OpenView(viewId);
    // The view was built on a reference to the company, which would otherwise end with this
    // function, so the view takes a share in it.
    view->impl().keepAlive = std::move(company);
    return view;
}

}  // namespace platform::store
