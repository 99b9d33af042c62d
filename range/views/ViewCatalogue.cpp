/*
 * Turns the tables of the view modules into range-field records and carries out their finder
 * set-ups. BuildCatalogue passes each row to RangeFieldRecord and numbers the results, while Span
 * and Join put together the field lists that SetupFinder hands to a control's finder. Nothing is
 * kept here between calls; callers hold what they want to reuse.
 */
#include "range/views/ViewCatalogue.h"

#include <memory>

#include "platform/ui/AccpacFieldEditControl.h"

namespace qz::ViewCatalogue {

namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// The row IDCUST, 1, AR0024, 0, true, false becomes
// {'Name':'IDCUST','IDX':1,'bFinder':true,'viewid':'AR0024','allowall':false,'showto':true,'optfield':false,'order':0,'sellist':false,'defaultrange':true}.
// The row gives showto before allowall, the record the other way round. Name and view go in
// unescaped, so neither may hold a single quote, and neither may be null.
std::string RangeFieldRecord(const RangeFieldRow& row) {
    const std::string view = row.finderView;
    std::string record = "{'Name':'" + std::string(row.name) +
                         "','IDX':" + std::to_string(row.idx) +
                         ",'bFinder':" + Bool(!view.empty()) + ",'viewid':'" + view +
                         "','allowall':" + Bool(row.allowall) + ",'showto':" + Bool(row.showto) +
                         ",'optfield':false,'order':" + std::to_string(row.order) +
                         ",'sellist':false,'defaultrange':true";
    if (row.ids != 0) record += ",'IDS':" + std::to_string(row.ids);
    return record + "}";
}

DictionaryPtr BuildCatalogue(const std::vector<RangeFieldRow>& rows) {
    auto catalogue = std::make_shared<Dictionary>();
    for (const auto& row : rows) {
        // The count before the add is the next free key, so keys run from 0 without gaps.
        catalogue->Add(platform::Variant(static_cast<std::int32_t>(catalogue->Count())),
                       platform::Variant(RangeFieldRecord(row)));
    }
    return catalogue;
}

DictionaryPtr AddressFieldSet(int first, int last) {
    auto set = std::make_shared<Dictionary>();
    // Both ends are included: 15 to 22 gives eight entries. When first is above last the set is
    // empty.
    for (int field = first; field <= last; ++field) {
        set->Add(platform::Variant(static_cast<std::int32_t>(field)),
                 platform::Variant(static_cast<std::int32_t>(field)));
    }
    return set;
}

std::vector<int> Span(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

// Duplicates are kept, so parts must not overlap if a field is to appear once.
std::vector<int> Join(const std::vector<std::vector<int>>& parts) {
    std::vector<int> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

void SetupFinder(platform::ui::AccpacFieldEditControl& control, const std::string& viewId,
                 int viewOrder, int routineOrder, const FinderLists& lists, int keyType) {
    auto& finder = control.Finder();
    finder.ViewID = viewId;
    finder.ViewOrder = viewOrder;
    finder.InitKeyType = keyType;
    // The control may carry lists from an earlier set-up for another order, so they are cleared
    // and not just left.
    if (viewOrder != routineOrder) {
        finder.DisplayFieldIDs.clear();
        finder.ReturnFieldIDs.clear();
        finder.SearchFieldIDs.clear();
        return;
    }
    finder.DisplayFieldIDs = lists.display;
    finder.SearchFieldIDs = lists.search;
    finder.ReturnFieldIDs = lists.returned;
}

}  // namespace qz::ViewCatalogue
