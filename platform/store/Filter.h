#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::store {

// A browse filter of a view:
//   expr   := term {OR term}          term := factor {AND factor}
//   factor := "(" expr ")" | FIELD op literal | EXISTS VIEW "(" expr ")"
//   op := = != <> >= <= > <
// AND/OR in any case; literals are numbers ("." as decimal point, optional leading "-") or
// double-quoted text in which only \" is an escape. Text literals lose their trailing blanks.
// Field names are checked against the view (stored fields only); text where a number belongs,
// an unknown field, unbalanced parentheses, more nesting or conditions than the limits allow or
// anything else out of place throws PlatformError(errors::kFilterSyntax) naming the position and
// the word. An empty or blank filter selects everything.
// EXISTS VIEW (expr) holds for a record that has at least one line in the detail view VIEW (whose
// leading key segments are the record's primary key) meeting expr; `details` finds the detail
// view's definition by view id (nullptr, or no lookup: the filter is refused). It runs in SQL
// only: Matches refuses it.
// How deep parentheses nest and how many conditions (an EXISTS counts its key's segments and
// one) a filter may hold. SQLite nests each AND and OR of a chain one level deeper and refuses
// an expression deeper than 1000 or more than 999 bound values: every filter within
// kFilterLimits runs, with room for the statement around it.
struct FilterLimits {
    int nesting = 0;
    int terms = 0;
};
inline constexpr FilterLimits kFilterLimits{100, 600};
// Additional criteria: the filter's limits less what a screen's own filter adds around them
// (the Select-By rows, its static filter, a few more parentheses).
inline constexpr FilterLimits kCriteriaLimits{90, 500};

class Filter {
  public:
    struct Node;
    using DetailLookup = std::function<const ViewDef*(const std::string& viewId)>;

    static Filter Parse(const std::string& text, const ViewDef& view,
                        const DetailLookup& details = {}, FilterLimits limits = kFilterLimits);

    Filter();
    ~Filter();
    Filter(Filter&&) noexcept;
    Filter& operator=(Filter&&) noexcept;

    bool IsEmpty() const { return root_ == nullptr; }
    // SQL boolean expression over the view's quoted column names with ? placeholders; the
    // literals are appended to `params` in placeholder order. "1" for an empty filter.
    std::string ToSql(std::vector<Variant>& params) const;
    // Evaluates the filter on a record held in memory; `value` gives a field's value by position.
    // A filter with EXISTS throws PlatformError(errors::kFilterSyntax).
    bool Matches(const std::function<Variant(int position)>& value) const;
    // Whether every record the filter selects has the field at `position` after `start` (before
    // it when not `ascending`) as the column orders them: a condition of the filter's top-level
    // AND bounds the field beyond `start`. Texts compare as the NOCASE column, numbers only when
    // both are whole; anything else answers false.
    bool KeepsBeyond(int position, const Variant& start, bool ascending) const;

  private:
    const ViewDef* view_ = nullptr;
    std::unique_ptr<Node> root_;
};

// Additional criteria typed by a user, checked to be one whole expression on their own (so they
// cannot close a parenthesis of the filter they are added to) within kCriteriaLimits, returned as
// "(" + criteria + ")". Blank criteria give "". Throws PlatformError(errors::kFilterSyntax) like
// Filter::Parse. The criteria dialog checks with it, so what it accepts a Load accepts.
std::string CriteriaClause(const std::string& criteria, const ViewDef& view);

}  // namespace platform::store
