#pragma once

#include <string>
#include <vector>

#include "support/Dictionary.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

// What the view catalogue modules share: the range-field records they offer, their address
// field-number sets and the common steps of their finder set-ups.
namespace qz::ViewCatalogue {

// One selectable field of a range view, as its range-field record says it.
struct RangeFieldRow {
    const char* name;
    int idx;
    const char* finderView;  // "" for no finder
    int order;
    bool showto;
    bool allowall;
    int ids = 0;  // application text of the description; 0 for the field's own
};

// The record text: keys Name, IDX, bFinder, viewid, allowall, showto, optfield, order,
// sellist, defaultrange and IDS when given; optfield and sellist false, defaultrange true.
std::string RangeFieldRecord(const RangeFieldRow& row);
// A catalogue: each record under the number of records before it (0, 1, 2, ...).
DictionaryPtr BuildCatalogue(const std::vector<RangeFieldRow>& rows);
// Field numbers first to last, each as key and item.
DictionaryPtr AddressFieldSet(int first, int last);
// first to last, in order.
std::vector<int> Span(int first, int last);
// The lists joined in order.
std::vector<int> Join(const std::vector<std::vector<int>>& parts);

struct FinderLists {
    std::vector<int> display;
    std::vector<int> search;
    std::vector<int> returned;
};

// The common finder steps: view, view order and key type; then, when viewOrder is the
// routine's order, the lists; otherwise all three lists cleared.
void SetupFinder(platform::ui::AccpacFieldEditControl& control, const std::string& viewId,
                 int viewOrder, int routineOrder, const FinderLists& lists, int keyType = 1);

}  // namespace qz::ViewCatalogue
