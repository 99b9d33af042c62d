#pragma once

#include <optional>
#include <string>

#include "platform/base/Variant.h"

namespace platform::store {
struct ViewDef;
}

namespace qz {

class RangeContext;
class RangeFieldSet;
class RangeResultsGrid;
class RangeSelectByRows;
class RangeField;
struct RangeModuleSetup;

// The browse filter the Select-By rows and the user's additional criteria make, the test of a
// record's optional fields, the criteria themselves (saved per user) and the range check.
class RangeFilterBuilder {
  public:
    RangeFilterBuilder(RangeContext& context, RangeFieldSet& fields, RangeSelectByRows& rows,
                       RangeResultsGrid& grid);

    std::string BrowseFilter(const std::string& sRotoID);
    std::string FilterClause(int index);
    bool FilterByOptionalField(const std::string& sOptionalFilter);
    std::string Criteria() const;
    void SetCriteria(const std::string& criteria);
    void EditCriteria();
    bool CriteriaClick();
    void ClearCriteria();
    bool IsViewCriteria() const;
    std::string CriteriaKeyWord() const;
    std::string OptionalCriteriaKeyWord() const;
    const std::string& CriteriaToolTip() const { return criteriaToolTip_; }
    // The criteria become the tooltip of the Additional Criteria button.
    void ShowCriteriaToolTip();
    bool RangesValid();

  private:
    std::string SalespeopleClause(int index, const RangeField& rangeField);
    std::string RangeClause(int index, const RangeField& rangeField);
    std::string SingleValueClause(int index, const RangeField& rangeField);
    std::string OptionalValueClause(int index, const RangeField& rangeField);
    std::string CriteriaForFilter(const std::string& criteria);
    const std::string& ParsedClause(const std::string& criteria,
                                    const platform::store::ViewDef& view);
    const platform::store::ViewDef* RangeViewDef() const;
    bool IsInvertedRange(int index, const RangeField& rangeField) const;
    static std::string FilterNumber(const platform::Variant& value);

    // The last criteria that parsed, over which view, and the clause they gave.
    struct ParsedCriteria {
        std::string criteria;
        const platform::store::ViewDef* view = nullptr;
        std::string viewId;
        std::string clause;
    };

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFieldSet& fields_;
    RangeSelectByRows& rows_;
    RangeResultsGrid& grid_;
    mutable std::optional<bool> viewCriteria_;
    std::string criteriaToolTip_;
    std::optional<ParsedCriteria> parsedCriteria_;
};

}  // namespace qz
