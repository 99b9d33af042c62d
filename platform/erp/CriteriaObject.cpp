/*
 * Lets the user edit a view's filter text in the session's dialog and stores the result as a
 * property. Both public edits pass through Edit, which asks the dialog, checks the text against
 * the view's definition, saves it and only then changes the object's own text. They differ in the
 * keyword and in where the starting text comes from. A session and a view id must be set first;
 * without a session the edits answer kFailed.
 */
#include "platform/erp/CriteriaObject.h"

#include "platform/base/PlatformError.h"
#include "platform/erp/CriteriaEditor.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/Session.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Filter.h"

namespace platform::erp {

std::string CriteriaObject::ViewCriteriaKeyword(const std::string& viewId) {
    return viewId + ".0_FILTER";
}

std::string CriteriaObject::SharedCriteriaKeyword(const std::string& viewId) {
    return viewId + "_FILTER";
}

int CriteriaObject::EditViewCriteria() {
    if (!session_) return kFailed;
    const std::string keyword = ViewCriteriaKeyword(viewId_);
    // Starts from the stored text, or from empty text when there is none, and leaves criteria_
    // alone.
    return Edit(keyword, Load(keyword), false);
}

int CriteriaObject::EditCriteria() {
    if (!session_) return kFailed;
    return Edit(SharedCriteriaKeyword(viewId_), criteria_, true);
}

int CriteriaObject::Edit(const std::string& keyword, const std::string& current, bool keepAsText) {
    CriteriaEditor* editor = session_->Services().criteriaEditor;
    // Without a dialog nobody can confirm a change, so this counts as a cancel and nothing is
    // stored.
    if (editor == nullptr) return kCancelled;
    std::optional<std::string> edited = editor->Edit(viewId_, current);
    if (!edited) return kCancelled;
    // The check comes before the save, and criteria_ changes only after both succeed, so a failure
    // keeps the former text.
    if (!Check(*edited) || !Save(keyword, *edited)) return kFailed;
    if (keepAsText) criteria_ = *edited;
    return kSaved;
}

bool CriteriaObject::Check(const std::string& criteria) {
    const store::ViewDef* view = store::Catalogue::Instance().Find(viewId_);
    try {
        // Thrown inside the try so that an unknown view reaches the error stack the same way as a
        // filter that does not parse.
        if (view == nullptr)
            throw PlatformError(errors::kInvalidCall, "CriteriaObject",
                                "The view " + viewId_ + " is not known.");
        // Called only for the exception it raises on bad criteria; the clause itself is dropped.
        store::CriteriaClause(criteria, *view);
        return true;
    } catch (const PlatformError& e) {
        session_->Errors().Put(e.Description(), Severity::Error);
        return false;
    }
}

std::unique_ptr<PropertyStore> CriteriaObject::StoreFor(const std::string& keyword) {
    return session_->GetPropertyStore(session_->ProgramName(), session_->ProgramName(), keyword);
}

bool CriteriaObject::Save(const std::string& keyword, const std::string& criteria) {
    std::unique_ptr<PropertyStore> store = StoreFor(keyword);
    if (!store) return false;
    // Empty criteria remove the property instead of storing an empty one; for both calls only
    // kFound counts as success.
    const int status = criteria.empty() ? store->Delete() : store->Put(criteria);
    if (status == PropertyStore::kFound) return true;
    session_->Errors().Put("The criteria cannot be saved.", Severity::Error);
    return false;
}

std::string CriteriaObject::Load(const std::string& keyword) {
    std::unique_ptr<PropertyStore> store = StoreFor(keyword);
    Variant value;
    if (!store || store->Get(value, PropertyStore::kText) != PropertyStore::kFound) return {};
    return value.ToText();
}

}  // namespace platform::erp
