#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::store {

// Field types by the platform's codes.
enum class FieldType {
    Text = 1,
    Date = 3,
    Time = 4,
    Real = 5,
    Decimal = 6,
    Int16 = 7,
    Int32 = 8,
    Bool = 9
};

// Presentation types.
inline constexpr int kPresentPlain = 32;
inline constexpr int kPresentList = 76;
inline constexpr int kPresentMask = 77;

struct ListEntry {
    std::int32_t value = 0;
    std::string text;
};

struct FieldDef {
    int number = 0;    // the platform's field number; equals the field's position
    std::string name;  // column name in the table
    std::string description;
    FieldType type = FieldType::Text;
    int size = 0;  // characters for text; digits for decimals; bytes otherwise
    int decimals = 0;
    int presentation = kPresentPlain;
    std::vector<ListEntry> list;  // presentation 76
    std::string mask;             // presentation 77
    bool stored = true;           // false: computed by the business layer, no column
    // An inert place holder that keeps positions equal to field numbers where a view has no
    // field of that number (never stored, never shown).
    bool filler = false;
    int flags = 0;  // the platform's attribute bits of the field

    // The smallest and the largest value the field holds: the empty text and `size` "Z"s, the
    // empty date and 9999-12-31, midnight and 23:59:59, the type's integer limits, False and
    // True, and for numbers the largest of `size` digits with `decimals` after the point
    // (negated for the smallest).
    Variant Minimum() const;
    Variant Maximum() const;
    // The value of an untouched field: empty text, 0, False, the empty date or time.
    Variant Blank() const;
};

struct KeyDef {
    std::vector<std::string> segments;  // field names, in order
};

// One business view: a table, its fields in position order (index from 0), its key orders
// (order 0 is the primary key) and the views it composes with.
struct ViewDef {
    std::string viewId;  // "OE0520"
    std::string table;   // "OEORDH"
    std::string description;
    std::vector<FieldDef> fields;
    std::vector<KeyDef> keys;
    std::vector<std::string> composes;  // view ids, in the order Compose expects them
    // For a detail view: the header view id; the detail's leading key segments equal the
    // header's primary key and the detail sees only the header's current lines.
    std::string headerView;
    bool readOnly = false;  // e.g. inquiry views over other tables
    // A document header: a line written after the header exists is kept together with the
    // header's next Update, in one transaction, or dropped with it.
    bool document = false;
    bool systemDatabase = false;  // the table lives in the system database, not a company's
    // Plain SQL (the query view) may update the table's columns, for a user who may modify
    // the view; no other table takes an UPDATE from a query.
    bool sqlColumnUpdates = false;

    const FieldDef* FindField(std::string_view name) const;  // case-insensitive
    const FieldDef* FindFieldNumber(int number) const;
    int PositionOf(std::string_view name) const;  // -1 when missing

    // Indexes the field names so that PositionOf need not compare every name; the catalogue does
    // it for each view it holds (read-only afterwards). A definition whose number of fields
    // changes after it was indexed is searched name by name again.
    void IndexNames();

  private:
    // One place of the name index: its field's position (-1: free), the name's hash and length,
    // and its first 16 bytes with ASCII letters in upper case (zero beyond the name), so that
    // a name of at most 16 bytes is compared without reading the field's definition.
    struct NameSlot {
        std::uint64_t head[2] = {0, 0};
        std::uint32_t hash = 0;
        std::uint32_t length = 0;
        int position = -1;
    };
    std::vector<NameSlot> names_;    // open addressing, a power of two, at most half full
    std::size_t indexedFields_ = 0;  // fields.size() when the index was built
};

// The one catalogue of every view the system knows. Built once, read-only afterwards.
class Catalogue {
  public:
    static const Catalogue& Instance();

    const ViewDef* Find(const std::string& viewId) const;        // case-insensitive
    const ViewDef* FindByTable(const std::string& table) const;  // case-insensitive
    const std::vector<ViewDef>& Views() const { return views_; }

    // Used by the catalogue's own content files while it is built.
    void Add(ViewDef view);

  private:
    Catalogue() = default;
    std::vector<ViewDef> views_;
    // By upper-case name; found without a copy of the name asked for.
    using Index = std::map<std::string, size_t, std::less<>>;
    const ViewDef* FindIn(const Index& index, std::string_view name) const;
    Index byId_;
    Index byTable_;
};

}  // namespace platform::store
