/*
 * Lists the records of a view as finder rows. List opens the view, sets the key order, clears the
 * record, puts in the starting key if there is one, browses under the filter and then fetches to
 * the end, dropping records that miss the search text. The view belongs to that one call and is
 * released with it, so the rows carry copies of the texts and values.
 */
#include "platform/ui/ViewFinder.h"

#include <algorithm>

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return LowerCase(text).find(LowerCase(part)) != std::string::npos;
}

// The text of a value as the finder shows it, without trailing blanks.
std::string Shown(const Variant& value) {
    std::string text = value.ToText();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void PutInitialKey(store::View& view, int order, const std::vector<Variant>& values) {
    const auto& keys = view.Def().keys;
    if (order < 0 || order >= static_cast<int>(keys.size())) return;
    const auto& segments = keys[static_cast<size_t>(order)].segments;
    // Stops at the shorter list, so a partial key fills just the leading segments: two values for
    // a three-segment key leave the third as the clear left it.
    for (size_t i = 0; i < segments.size() && i < values.size(); ++i) {
        view.GetFields().ByName(segments[i]).PutWithoutVerification(values[i]);
    }
}

}  // namespace

void ViewFinder::SetOPTInfos(const std::string& viewId, const std::string& valuesView,
                             const std::string& setupView, int location) {
    optViewId_ = viewId;
    optValuesView_ = valuesView;
    optSetupView_ = setupView;
    optLocation_ = location;
}

void ViewFinder::ClearOPTInfos() { SetOPTInfos({}, {}, {}, 0); }

std::vector<FinderRow> ViewFinder::List(const ViewOpener& opener, const std::string& search) const {
    if (!opener)
        throw PlatformError(errors::kObjectMissing, "ViewFinder",
                            "The finder has no database link.");
    if (ViewID.empty())
        throw PlatformError(errors::kInvalidCall, "ViewFinder", "The finder has no view id.");
    auto view = opener(ViewID);
    if (!view)
        throw PlatformError(errors::kObjectMissing, "ViewFinder",
                            "The view " + ViewID + " did not open.");
    auto& fields = view->GetFields();
    view->SetOrder(ViewOrder);
    view->RecordClear();
    // Must follow RecordClear, which would wipe the key, and precede Browse, which starts from it.
    if (InitKeyType == 3) PutInitialKey(*view, ViewOrder, InitKeyValue);
    view->Browse(Filter, true);
    std::vector<FinderRow> rows;
    while (view->Fetch()) {
        if (!search.empty() && !HideSearch) {
            // One matching field is enough. With no search fields, a search text matches no record
            // and the list is empty.
            const bool found = std::any_of(
                SearchFieldIDs.begin(), SearchFieldIDs.end(),
                [&](int id) { return Contains(Shown(fields.ByNumber(id).Value()), search); });
            if (!found) continue;
        }
        FinderRow row;
        for (int id : DisplayFieldIDs) row.display.push_back(Shown(fields.ByNumber(id).Value()));
        // Returned values keep their type and trailing blanks, unlike the display texts.
        for (int id : ReturnFieldIDs) row.returned.push_back(fields.ByNumber(id).Value());
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace platform::ui
