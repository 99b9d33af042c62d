#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Catalogue.h"
#include "range/RangeField.h"
#include "range/RangeModuleSetup.h"

namespace platform::erp {
class FreeField;
}

namespace qz {

class RangeContext;
class RangeFieldSet;
class RangeResultsGrid;
class RangeSelectByList;

// The Select-By rows: each row's combo offers the fields no other row shows, and its From and
// To controls take the chosen field's shape and default range.
class RangeSelectByRows {
  public:
    using EditArray = RangeModuleSetup::EditArray;

    RangeSelectByRows(RangeContext& context, RangeFieldSet& fields, RangeSelectByList& list,
                      RangeResultsGrid& grid);

    // The number of rows; forgets the chosen names.
    void SetSelections(int count);
    std::string PreSelectedName(int row) const;
    void SetPreSelectedName(int row, const std::string& name);
    std::string SelectedName(int row) const;
    void SetSelectedName(int row, const std::string& name);
    void ResetLists();
    // The field row `index` shows; nothing for "(None)" or no such row.
    std::shared_ptr<RangeField> RowField(int index) const;

    void SetComboBoxes();
    void HideControlArray(const EditArray& controls);
    void cboGotFocus(int index);
    void cboClick(int index);
    void RefreshComboLists(int index);
    void RemoveSelectionFromOthers(int index);
    bool IsFieldUnselected(int fieldIndex) const;
    void SetupFields(int index);
    void SetupRangeControl(platform::ui::AccpacFieldEditControl& afec, RangeField& rangeField,
                           const std::string& text, bool allowall);
    void FieldFinder(int index, platform::ui::AccpacFieldEditControl& afec);
    void SetDateFieldRange(const std::string& sName, int monthsPrior);
    static void PrepareOptionalFieldFinder(platform::ui::AccpacFieldEditControl& control,
                                           const RangeField* rangeField, int eventCode);
    // The field of the optional-field values view that holds values of that shape.
    std::int32_t OptionalValueFieldIndex(platform::store::FieldType type, int length,
                                         int precision);

  private:
    void FillComboList(platform::ui::ComboBox& combo, int index, int changedRow);
    void OfferAllEntry(platform::erp::FreeField& field) const;

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFieldSet& fields_;
    RangeSelectByList& list_;
    RangeResultsGrid& grid_;
    std::vector<std::string> preSelectedNames_;
    std::vector<std::string> selectedNames_;
};

}  // namespace qz
