#pragma once

#include <memory>
#include <string>

namespace platform::erp {

class PropertyStore;
class Session;

// The platform's criteria object: edits the additional criteria of a view through the
// session's criteria dialog. Edited criteria are checked against the view (one whole filter
// expression over its fields); criteria that do not parse are refused with a message on the
// session's error stack and nothing is stored.
//   EditViewCriteria: edits the criteria saved under "<view>.0_FILTER" and saves the result
//                     there (an empty result removes the property).
//   EditCriteria:     edits CriteriaText; the result becomes CriteriaText and is saved under
//                     "<view>_FILTER".
// Both answer 0 when the criteria were saved, 1 when the user cancelled, 2 on a failure.
// Saved properties use the session's application, version and program id.
class CriteriaObject {
  public:
    static constexpr const char* kClassId = "{F3D12FBF-B257-11D3-A866-00C04F8135CB}";
    enum Result { kSaved = 0, kCancelled = 1, kFailed = 2 };

    void SetSession(std::shared_ptr<Session> session) { session_ = std::move(session); }
    void SetViewID(std::string viewId) { viewId_ = std::move(viewId); }
    const std::string& ViewID() const { return viewId_; }
    const std::string& CriteriaText() const { return criteria_; }
    void SetCriteriaText(std::string criteria) { criteria_ = std::move(criteria); }

    int EditViewCriteria();
    int EditCriteria();

    static std::string ViewCriteriaKeyword(const std::string& viewId);    // "<view>.0_FILTER"
    static std::string SharedCriteriaKeyword(const std::string& viewId);  // "<view>_FILTER"

  private:
    int Edit(const std::string& keyword, const std::string& current, bool keepAsText);
    bool Check(const std::string& criteria);
    bool Save(const std::string& keyword, const std::string& criteria);
    std::string Load(const std::string& keyword);
    std::unique_ptr<PropertyStore> StoreFor(const std::string& keyword);

    std::shared_ptr<Session> session_;
    std::string viewId_;
    std::string criteria_;
};

}  // namespace platform::erp
