#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
class AccpacGrid;
class ComboBox;
class Control;
class Label;
}  // namespace platform::ui

namespace qz {

// Everything a screen lends its range engine, given in one piece. Controls and data sources
// are not owned and must outlive the engine.
struct RangeModuleSetup {
    using ComboArray = std::vector<platform::ui::ComboBox*>;
    using EditArray = std::vector<platform::ui::AccpacFieldEditControl*>;

    // The range view, its optional-field values view, the optional-field set-up views.
    platform::ui::AccpacDataSource* ds = nullptr;
    platform::ui::AccpacDataSource* dsOpt = nullptr;
    platform::ui::AccpacDataSource* dsCSOPTFD = nullptr;
    platform::ui::AccpacDataSource* dsApplOpt = nullptr;
    std::int16_t OptionalFieldLocation = 0;
    // The results grid, its records label and the Additional Criteria button.
    platform::ui::AccpacGrid* ag = nullptr;
    platform::ui::Label* lblRecordsIncluded = nullptr;
    platform::ui::Control* cmdCriteria = nullptr;
    // The Select-By rows: one combo with a From and a To control each.
    ComboArray cbo;
    EditArray afeFrom;
    EditArray afeTo;
    int Selections = 0;
    // Joined in front of every browse filter.
    std::string StaticFilter;
    // The Select-By list is the user's own (saved) rather than the fields' default ranges.
    bool bUserDefinedRangeFields = false;
    std::string AppID;
    std::string AppName;
};

}  // namespace qz
