#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Decimal.h"
#include "platform/base/Variant.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"

namespace platform::business {

// Small readers and writers over a view's current record, by field name, for the rules.

// The view of `viewId` that `view` is composed with; refuses when there is none.
store::View& ComposedView(store::View& view, const std::string& viewId);
// The composed view of `viewId`, or nullptr.
store::View* FindComposedView(store::View& view, const std::string& viewId);

// A field of a catalogue view that the rules read or set for every record: its position is
// looked up once, at the first use, and serves every view of that definition (a view of
// another definition is searched by name).
class NamedField {
  public:
    NamedField(const char* viewId, const char* name) : viewId_(viewId), name_(name) {}

    store::Field& Of(store::View& view) const;
    // `field` is this field (of the catalogue view, or by name of another view's).
    bool Is(const store::Field& field) const;

  private:
    void Look() const;

    const char* viewId_;
    const char* name_;
    mutable std::once_flag found_;
    mutable const store::ViewDef* def_ = nullptr;
    mutable int position_ = -1;
};

std::string TextOf(store::View& view, const std::string& field);
Decimal DecimalOf(store::View& view, const std::string& field);
std::int32_t IntOf(store::View& view, const std::string& field);
Date DateOf(store::View& view, const std::string& field);
// Stores a value the rules derived (no verification, so no rule runs again).
void SetField(store::View& view, const std::string& field, const Variant& value);

std::string TextOf(store::View& view, const NamedField& field);
Decimal DecimalOf(store::View& view, const NamedField& field);
std::int32_t IntOf(store::View& view, const NamedField& field);
Date DateOf(store::View& view, const NamedField& field);
void SetField(store::View& view, const NamedField& field, const Variant& value);

// The fields that two views both have by the same name, except fillers, fields the target does
// not store and the names in `except` (upper case): what a rule copies from one record to
// another. The positions are looked up once per pair of catalogue views.
class SharedFields {
  public:
    explicit SharedFields(std::set<std::string> except) : except_(std::move(except)) {}

    // Copies the shared fields of `from`'s current record into `to`'s.
    void Copy(store::View& from, store::View& to) const;

  private:
    // Position in the source, position in the target.
    using Pairs = std::vector<std::pair<int, int>>;
    Pairs Match(const store::ViewDef& from, const store::ViewDef& to) const;
    const Pairs& Known(const store::ViewDef& from, const store::ViewDef& to) const;

    std::set<std::string> except_;
    mutable std::mutex mutex_;
    mutable std::map<std::pair<const store::ViewDef*, const store::ViewDef*>, Pairs> known_;
};

// Makes the record whose key order `order` has `value` in its single segment `field` current.
bool ReadBy(store::View& view, int order, const std::string& field, const Variant& value);
bool ReadBy(store::View& view, int order, const NamedField& field, const Variant& value);

// Starts a browse over every record the view can see (a detail: its header's lines).
void BrowseAll(store::View& view);

// The view of `viewId` alone, borrowed from the company's pool until the loan ends.
store::ViewPool::Loan LendView(store::CompanyDatabase& company, const std::string& viewId);

// The table of a catalogue view, quoted for SQL.
std::string TableOf(store::CompanyDatabase& company, const std::string& viewId);

}  // namespace platform::business
