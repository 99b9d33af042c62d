/*
 * Turns short tables of field rows into a ViewDef in which a field's position equals its number.
 * The builder's calls collect into one unfinished definition, where fields lie in the order they
 * were added; Build then sorts a copy, checks it and fills the gaps. List, Mask and Computed look
 * a field up by name, so they must follow the Fields call that adds it. The functions at the end
 * supply ready-made rows, and InertView runs the whole chain for a view with just key fields and a
 * description.
 */
#include "platform/store/ViewBuilder.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/store/FieldValue.h"

namespace platform::store {

namespace {

std::string Upper(std::string text) { return UpperCase(std::move(text)); }

// Stands in for a number the view does not define. It is marked as not stored, so it has no column
// and TableWriter refuses a value for it.
FieldDef FillerField(int number) {
    FieldDef filler;
    filler.number = number;
    filler.name = "FILLER" + std::to_string(number);
    filler.type = FieldType::Int16;
    filler.size = DefaultFieldSize(FieldType::Int16);
    filler.stored = false;
    filler.filler = true;
    return filler;
}

}  // namespace

int DefaultFieldSize(FieldType type) {
    // Text counts characters and Decimal counts digits, as in FieldRow. There is no default case,
    // so a compiler that checks switches over enums can point out a type added later.
    switch (type) {
        case FieldType::Date:
            return 5;
        case FieldType::Time:
            return 4;
        case FieldType::Real:
            return 8;
        case FieldType::Int16:
            return 2;
        case FieldType::Int32:
            return 4;
        case FieldType::Bool:
            return 2;
        case FieldType::Decimal:
            return 15;
        case FieldType::Text:
            return 1;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

ViewBuilder::ViewBuilder(std::string viewId, std::string table, std::string description) {
    view_.viewId = std::move(viewId);
    view_.table = std::move(table);
    view_.description = std::move(description);
}

ViewBuilder& ViewBuilder::Fields(const std::vector<FieldRow>& rows) {
    // Rows are added to those already there, so a view can be put together from several tables;
    // duplicates are not noticed until Build.
    for (const FieldRow& row : rows) {
        FieldDef field;
        field.number = row.number;
        field.name = row.name;
        field.description = row.description;
        field.type = row.type;
        // A size of 0 takes the type's own: an Int16 row with 0 gets 2, while a Text row with 12
        // keeps 12.
        field.size = row.size > 0 ? row.size : DefaultFieldSize(row.type);
        field.decimals = row.decimals;
        view_.fields.push_back(std::move(field));
    }
    return *this;
}

// Names match whatever their case. The reference points into view_.fields, so it must be used
// before another Fields call, which may move the elements.
FieldDef& ViewBuilder::Require(const std::string& field) {
    for (FieldDef& def : view_.fields) {
        if (Upper(def.name) == Upper(field)) return def;
    }
    // A logic_error, because a wrong name here is a mistake in the catalogue's own tables and not
    // in user data.
    throw std::logic_error(view_.viewId + ": no field " + field);
}

ViewBuilder& ViewBuilder::List(const std::string& field, std::vector<ListEntry> entries) {
    FieldDef& def = Require(field);
    // A field has one presentation, so if List and Mask are both called on it, the later call
    // decides.
    def.presentation = kPresentList;
    def.list = std::move(entries);
    return *this;
}

ViewBuilder& ViewBuilder::Mask(const std::string& field, std::string mask) {
    FieldDef& def = Require(field);
    def.presentation = kPresentMask;
    def.mask = std::move(mask);
    return *this;
}

ViewBuilder& ViewBuilder::Computed(std::initializer_list<const char*> fields) {
    // With `stored` off the field keeps its number and position but gets no column in the INSERT
    // that TableWriter builds.
    for (const char* name : fields) Require(name).stored = false;
    return *this;
}

ViewBuilder& ViewBuilder::Key(std::vector<std::string> segments) {
    // Each call adds a key, so the order of the calls sets the order numbers; Composes and Header
    // replace what was set before.
    view_.keys.push_back(KeyDef{std::move(segments)});
    return *this;
}

ViewBuilder& ViewBuilder::Composes(std::vector<std::string> viewIds) {
    view_.composes = std::move(viewIds);
    return *this;
}

ViewBuilder& ViewBuilder::Header(std::string headerViewId) {
    view_.headerView = std::move(headerViewId);
    return *this;
}

ViewBuilder& ViewBuilder::Document() {
    view_.document = true;
    return *this;
}

ViewBuilder& ViewBuilder::ReadOnly() {
    view_.readOnly = true;
    return *this;
}

ViewBuilder& ViewBuilder::SystemDatabase() {
    view_.systemDatabase = true;
    return *this;
}

ViewDef ViewBuilder::Build() const {
    // Works on a copy, so the builder stays unchanged and can be extended and built again.
    ViewDef view = view_;
    std::vector<FieldDef> defined = view.fields;
    // The loop below relies on ascending numbers: it only ever appends, and it finds a duplicate
    // by looking at how many fields are already placed.
    std::sort(defined.begin(), defined.end(),
              [](const FieldDef& a, const FieldDef& b) { return a.number < b.number; });
    std::set<std::string> names;
    view.fields.clear();
    for (const FieldDef& field : defined) {
        // The list's size is the next free position, so a smaller number is already taken. After
        // field 3 the size is 4, and a second 3 is refused; a negative number fails the same test.
        if (field.number < static_cast<int>(view.fields.size()))
            throw std::logic_error(view.viewId +
                                   ": field number defined twice: " + std::to_string(field.number));
        if (!names.insert(Upper(field.name)).second)
            throw std::logic_error(view.viewId + ": field name defined twice: " + field.name);
        // Fields numbered 1 and 3 come out as filler 0, field 1, filler 2, field 3. Nothing is
        // added after the highest number.
        while (static_cast<int>(view.fields.size()) < field.number)
            view.fields.push_back(FillerField(static_cast<int>(view.fields.size())));
        view.fields.push_back(field);
    }
    return view;
}

// Numbers start at 1, so a view built from these rows alone gets a filler at position 0.
std::vector<FieldRow> OptionalFieldSetupRows() {
    using T = FieldType;
    return {
        {1, "LOCATION", T::Int16, 0, 0, "Location"},
        {2, "OPTFIELD", T::Text, 12, 0, "Optional Field"},
        {3, "FDESC", T::Text, 60, 0, "Optional Field Description"},
        {4, "DEFVAL", T::Text, 60, 0, "Default Value"},
        {5, "TYPE", T::Int16, 0, 0, "Type"},
        {6, "LENGTH", T::Int16, 0, 0, "Length"},
        {7, "DECIMALS", T::Int16, 0, 0, "Decimals"},
        {8, "ALLOWNULL", T::Bool, 0, 0, "Allow Blank"},
        {9, "VALIDATE", T::Bool, 0, 0, "Validate"},
        {10, "REQUIRED", T::Bool, 0, 0, "Required"},
        {11, "DVINDEX", T::Int16, 0, 0, "Default Value Field Index"},
        {12, "DVIFTEXT", T::Text, 60, 0, "Default Text Value"},
        {13, "DVIFMONEY", T::Decimal, 15, 3, "Default Amount Value"},
        {14, "DVIFNUM", T::Decimal, 15, 5, "Default Number Value"},
        {15, "DVIFLONG", T::Int32, 0, 0, "Default Integer Value"},
        {16, "DVIFINT", T::Int16, 0, 0, "Default Short Integer Value"},
        {17, "DVIFBOOL", T::Bool, 0, 0, "Default Yes/No Value"},
        {18, "DVIFDATE", T::Date, 0, 0, "Default Date Value"},
        {19, "DVIFTIME", T::Time, 0, 0, "Default Time Value"},
    };
}

// Takes the 16 numbers from `first` to first + 15, so a view's own fields must stay clear of them.
// With `first` 5, OPTFIELD is 5, VALIFTEXT is 13, VALIFTIME is 20, and 21 is the next free number.
std::vector<FieldRow> OptionalFieldValueRows(int first) {
    return {
        {first, "OPTFIELD", FieldType::Text, 12, 0, "Optional Field"},
        {first + 1, "VALUE", FieldType::Text, 60, 0, "Value"},
        {first + 2, "TYPE", FieldType::Int16, 0, 0, "Type"},
        {first + 3, "LENGTH", FieldType::Int16, 0, 0, "Length"},
        {first + 4, "DECIMALS", FieldType::Int16, 0, 0, "Decimals"},
        {first + 5, "ALLOWNULL", FieldType::Bool, 0, 0, "Allow Blank"},
        {first + 6, "VALIDATE", FieldType::Bool, 0, 0, "Validate"},
        {first + 7, "SWSET", FieldType::Bool, 0, 0, "Value Set"},
        {first + 8, "VALIFTEXT", FieldType::Text, 60, 0, "Text Value"},
        {first + 9, "VALIFMONEY", FieldType::Decimal, 15, 3, "Amount Value"},
        {first + 10, "VALIFNUM", FieldType::Decimal, 15, 5, "Number Value"},
        {first + 11, "VALIFLONG", FieldType::Int32, 0, 0, "Integer Value"},
        {first + 12, "VALIFINT", FieldType::Int16, 0, 0, "Short Integer Value"},
        {first + 13, "VALIFBOOL", FieldType::Bool, 0, 0, "Yes/No Value"},
        {first + 14, "VALIFDATE", FieldType::Date, 0, 0, "Date Value"},
        {first + 15, "VALIFTIME", FieldType::Time, 0, 0, "Time Value"},
    };
}

ViewDef InertView(const std::string& viewId, const std::string& table,
                  const std::string& description, const std::vector<FieldRow>& keyFields,
                  const std::string& headerView, std::vector<std::string> composes) {
    ViewBuilder builder(viewId, table, description);
    std::vector<std::string> key;
    int next = 1;
    for (const FieldRow& row : keyFields) {
        // The key's segments follow the order of the rows, whatever their numbers.
        key.push_back(row.name);
        // Ends one above the highest key number, so the description cannot collide: keys 1 and 2
        // put DESC at 3, keys 1 and 5 put it at 6 with fillers between. Without key fields it
        // stays at 1.
        next = std::max(next, row.number + 1);
    }
    builder.Fields(keyFields)
        .Fields({{next, "DESC", FieldType::Text, 60, 0, "Description"}})
        .Key(key);
    // An empty id means the view is not a detail, so headerView is left as it is.
    if (!headerView.empty()) builder.Header(headerView);
    builder.Composes(std::move(composes));
    return builder.Build();
}

}  // namespace platform::store
