#pragma once

#include "support/Dictionary.h"

namespace qz {

class RangeContext;
class RangeFieldSet;
struct RangeModuleSetup;

// The fields offered in the Select-By combos, keyed by field index: the fields with a default
// range, or, for a screen whose list is the user's own, the list saved under the grid's name
// (seeded with the default-range fields the first time).
class RangeSelectByList {
  public:
    RangeSelectByList(RangeContext& context, RangeFieldSet& fields);

    const DictionaryPtr& RangeList();
    void BuildRangeList();
    int SaveDefaultRangeList();
    // Forgets the list and the saved one.
    void ClearRangeList();
    // The user's own list becomes `chosen` (fields, in order) and is saved.
    void Replace(const Dictionary& chosen);
    // Forgets the list only (it is built again when next asked for).
    void Forget() { rangeList_.reset(); }

  private:
    int SavedNumber(const std::string& keyword);
    int SavedListCount();

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFieldSet& fields_;
    DictionaryPtr rangeList_;
};

}  // namespace qz
