#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/Dictionary.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

namespace qz {

// What a range engine asks its screen while it works; each may stay empty.
struct RangeEvents {
    // A range field record is read: the screen may make the field itself (handled).
    std::function<void(Dictionary& record, bool& bHandled)> OnFieldRange;
    // The filter clause of Select-By row `index` is built: the screen may write it (handled).
    std::function<void(std::int16_t& index, std::string& sClause, bool& bHandled)> OnFieldFilter;
    // The finder of a From or To control of row `index` is about to be prepared.
    std::function<void(std::int16_t& index, platform::ui::AccpacFieldEditControl& afec,
                       bool& bHandled)>
        OnFieldFinder;
    // A cell of the results grid is being shown.
    std::function<void(std::int16_t& iCol, std::int16_t& iRow)> OnFormatCell;
};

}  // namespace qz
