#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/store/Catalogue.h"

namespace platform::store {

// Short type names for the catalogue's content tables.
namespace fieldtypes {
inline constexpr FieldType Txt = FieldType::Text;
inline constexpr FieldType Dat = FieldType::Date;
inline constexpr FieldType Tim = FieldType::Time;
inline constexpr FieldType Rea = FieldType::Real;
inline constexpr FieldType Dec = FieldType::Decimal;
inline constexpr FieldType I16 = FieldType::Int16;
inline constexpr FieldType I32 = FieldType::Int32;
inline constexpr FieldType YN = FieldType::Bool;
}  // namespace fieldtypes

// One line of a catalogue content table: a field by number.
struct FieldRow {
    int number;
    const char* name;
    FieldType type;
    int size;  // text: characters; decimal: digits; other types: 0 takes the type's size
    int decimals;
    const char* description;
};

// Builds one ViewDef from compact content tables. Fields are placed at the position equal to
// their number; every number below the highest one that the view does not define becomes an
// inert filler field, so field positions and field numbers stay the same.
class ViewBuilder {
  public:
    ViewBuilder(std::string viewId, std::string table, std::string description);

    ViewBuilder& Fields(const std::vector<FieldRow>& rows);
    // Presentation 76 with these entries on a field already added.
    ViewBuilder& List(const std::string& field, std::vector<ListEntry> entries);
    // Presentation 77 with this mask on a field already added.
    ViewBuilder& Mask(const std::string& field, std::string mask);
    // Fields the business layer computes: no column.
    ViewBuilder& Computed(std::initializer_list<const char*> fields);
    // The next key order (the first one is order 0, the primary key).
    ViewBuilder& Key(std::vector<std::string> segments);
    ViewBuilder& Composes(std::vector<std::string> viewIds);  // "" for an empty place
    ViewBuilder& Header(std::string headerViewId);
    ViewBuilder& ReadOnly();
    ViewBuilder& Document();
    ViewBuilder& SystemDatabase();

    // Throws std::logic_error for a field number or name defined twice or a field not found.
    ViewDef Build() const;

  private:
    FieldDef& Require(const std::string& field);

    ViewDef view_;
};

// A view no screen works with yet: its key fields (the primary key, in order) and a description
// field; `headerView` makes it a detail of that view, `composes` gives its place in a view set.
ViewDef InertView(const std::string& viewId, const std::string& table,
                  const std::string& description, const std::vector<FieldRow>& keyFields,
                  const std::string& headerView = "", std::vector<std::string> composes = {});

// The fields of an optional-field values record from `first` on: OPTFIELD, VALUE, TYPE, LENGTH,
// DECIMALS, ALLOWNULL, VALIDATE, SWSET, then one value field per type (VALIFTEXT .. VALIFTIME).
std::vector<FieldRow> OptionalFieldValueRows(int first);
// The fields of an application's optional field set-up (location, field, defaults).
std::vector<FieldRow> OptionalFieldSetupRows();

// Default byte size of a field type (dates 5, times 4, reals 8, integers 2 or 4, yes/no 2).
int DefaultFieldSize(FieldType type);

}  // namespace platform::store
