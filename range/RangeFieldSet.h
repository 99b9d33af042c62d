#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "range/DisplayField.h"
#include "range/FieldRef.h"
#include "range/RangeField.h"
#include "support/Dictionary.h"

namespace qz {

class RangeContext;
struct RangeModuleSetup;

// The fields a range engine offers in its Select-By rows (entry 1 is "(None)"), found by name
// or description, and the columns of its results grid (1 the row number, 2 Include). Both
// count from 1.
class RangeFieldSet {
  public:
    // The names of the two fields made in place of view fields.
    static constexpr const char* kSalespeopleField = "SALESPEOPL";
    static constexpr const char* kLineCompleteField = "OELINECOMP";

    explicit RangeFieldSet(RangeContext& context);

    // Back to "(None)" and the two standard columns.
    void Reset();

    int Fields() const { return static_cast<int>(fields_.size()); }
    void SetFields(int count);
    std::shared_ptr<RangeField> field(int index) const;
    void Setfield(int index, std::shared_ptr<RangeField> rangeField);
    int DisplayFields() const { return static_cast<int>(displayFields_.size()); }
    void SetDisplayFields(int count);
    std::shared_ptr<qz::DisplayField> DisplayField(int index) const;
    void SetDisplayField(int index, std::shared_ptr<qz::DisplayField> column);
    // Column `index`, which must exist.
    const qz::DisplayField& Column(int index) const {
        return *displayFields_[static_cast<size_t>(index - 1)];
    }

    std::shared_ptr<RangeField> FieldByName(const std::string& name) const;
    std::shared_ptr<RangeField> FieldByDescription(const std::string& description) const;
    int FieldIndexByDescription(const std::string& description) const;

    std::shared_ptr<RangeField> CreateRangeField(FieldRef dsField, const std::string& viewId,
                                                 std::int16_t order,
                                                 const std::string& description);
    void CreateRangeFields(const Dictionary& d, const std::vector<std::string>& aExcluded);
    void ReadOptionalFields(const std::string& filter);
    int CreateDisplayField(FieldRef dsField, const std::string& description, int width,
                           int alignment, bool editable, const std::string& name,
                           int numberDecimalsAfter, bool visible);

  private:
    void IndexRangeField(const std::shared_ptr<RangeField>& rangeField, int index);
    void CreateViewRangeField(const Dictionary& record);
    void CreatePseudoRangeField(const Dictionary& record);
    std::shared_ptr<RangeField> CreateSalespeopleField();
    std::shared_ptr<RangeField> CreateLineCompleteField();
    void CreateOptionalRangeField(const std::string& description);
    std::map<std::string, int> CountOptionalDescriptions(const std::string& filter);
    void CreateStandardColumns();

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    std::vector<std::shared_ptr<RangeField>> fields_;
    std::vector<std::shared_ptr<qz::DisplayField>> displayFields_;
    std::map<std::string, int> nameIndex_;
    std::map<std::string, int> descriptionIndex_;
};

}  // namespace qz
