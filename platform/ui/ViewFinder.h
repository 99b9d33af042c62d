#pragma once

#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/ViewOpener.h"

namespace platform::ui {

// One record a finder lists: the texts of its display fields and the values of its return
// fields.
struct FinderRow {
    std::vector<std::string> display;
    std::vector<Variant> returned;
};

// The finder of a field edit control: which view it lists, in which key order, from which
// initial key, under which filter, which fields it shows, searches and returns. Field ids are
// the view's field numbers.
class ViewFinder {
  public:
    std::string ViewID;
    int ViewOrder = 0;
    // 3: the browse starts at the key given in InitKeyValue (one value per key segment, in
    // order); any other type starts at the beginning of the key.
    int InitKeyType = 1;
    std::vector<Variant> InitKeyValue;
    std::string Filter;
    bool HideSearch = false;
    std::vector<int> DisplayFieldIDs;
    std::vector<int> SearchFieldIDs;
    std::vector<int> ReturnFieldIDs;

    // The optional fields of the listed records: their values in `valuesView`, set up in
    // `setupView` for `location`. They do not narrow the records listed.
    void SetOPTInfos(const std::string& viewId, const std::string& valuesView,
                     const std::string& setupView, int location);
    bool HasOPTInfos() const { return !optSetupView_.empty(); }
    const std::string& OPTViewID() const { return optViewId_; }
    const std::string& OPTValuesView() const { return optValuesView_; }
    const std::string& OPTSetupView() const { return optSetupView_; }
    int OPTLocation() const { return optLocation_; }
    void ClearOPTInfos();

    // The records of the view in its key order from the initial key under the filter; with a
    // search text, only those where a search field's text contains it (ignoring case). Fails
    // with PlatformError when the view cannot be listed (no view id, unknown field number,
    // bad filter).
    std::vector<FinderRow> List(const ViewOpener& opener, const std::string& search = {}) const;

  private:
    std::string optViewId_;
    std::string optValuesView_;
    std::string optSetupView_;
    int optLocation_ = 0;
};

}  // namespace platform::ui
