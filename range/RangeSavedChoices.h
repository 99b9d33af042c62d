#pragma once

#include <string>

namespace platform::ui {
class AccpacFieldEditControl;
class ComboBox;
}  // namespace platform::ui

namespace qz {

class RangeContext;
class RangeFieldSet;
class RangeFilterBuilder;
class RangeResultsGrid;
class RangeSelectByList;
class RangeSelectByRows;
struct RangeModuleSetup;

// The user's saved choices: each Select-By row's field and From and To values, restored when
// the screen opens; the Field Settings dialog that edits the user's Select-By list.
class RangeSavedChoices {
  public:
    RangeSavedChoices(RangeContext& context, RangeFieldSet& fields, RangeSelectByList& list,
                      RangeSelectByRows& rows, RangeResultsGrid& grid, RangeFilterBuilder& filter);

    static int CBOIndex(const platform::ui::ComboBox& combo, const std::string& sValue);
    void GetDefaults();
    void SaveDefaults();
    void ClearDefaults();
    void ResetDefaults();
    void RangeFieldSettingsClick();

    static void SetDate(platform::ui::AccpacFieldEditControl& afe, const std::string& sValue);
    static void SetTime(platform::ui::AccpacFieldEditControl& afe, const std::string& sValue);
    static void SetControlValue(platform::ui::AccpacFieldEditControl& afe,
                                const std::string& value);
    void SetFieldValue(platform::ui::AccpacFieldEditControl& afe, const std::string& keyword);
    void GetFieldValue(platform::ui::AccpacFieldEditControl& afe, const std::string& keyword);

  private:
    void RestoreRow(int savedRow, int targetRow);

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFieldSet& fields_;
    RangeSelectByList& list_;
    RangeSelectByRows& rows_;
    RangeResultsGrid& grid_;
    RangeFilterBuilder& filter_;
};

}  // namespace qz
