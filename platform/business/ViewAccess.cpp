/*
 * Reads, writes, finds and copies fields and records through store views on behalf of the business
 * rules. A field is reached by plain name or through a NamedField, which remembers its position in
 * the catalogue's definition; writes go in without verification. SharedFields copies same-named
 * fields between two records and remembers the pairing for catalogue definitions, which stay at
 * one address for the life of the process. Both caches fill on first use and can be reached from
 * several threads, one behind a once_flag, the other behind a mutex.
 */
#include "platform/business/ViewAccess.h"

#include <functional>

#include "platform/base/Text.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

store::View* FindComposedView(store::View& view, const std::string& viewId) {
    for (store::View* composed : view.Composed()) {
        // Entries of the composition can be null and are skipped; the first view whose id matches
        // without regard to case wins.
        if (composed != nullptr && EqualsNoCase(composed->ViewId(), viewId)) return composed;
    }
    return nullptr;
}

store::View& ComposedView(store::View& view, const std::string& viewId) {
    store::View* composed = FindComposedView(view, viewId);
    if (composed == nullptr)
        store::Refuse("The view " + view.ViewId() + " is not composed with " + viewId + ".");
    return *composed;
}

namespace {

// Trailing blanks go, so a field holding "AB  " reads as "AB" and a blank one as empty text.
std::string TextIn(const store::Field& field) { return store::TrimRight(field.Value().ToText()); }

}  // namespace

void NamedField::Look() const {
    // Threads that arrive together wait here until one has set both members, so Look must come
    // before def_ or position_ is read. An unknown view or name leaves position_ at -1, and the
    // callers then go by name.
    std::call_once(found_, [this] {
        def_ = store::Catalogue::Instance().Find(viewId_);
        position_ = def_ != nullptr ? def_->PositionOf(name_) : -1;
    });
}

store::Field& NamedField::Of(store::View& view) const {
    Look();
    // The definition is compared by address, because the position holds only in the very
    // definition it was looked up in; another one may order its fields differently.
    if (&view.Def() == def_ && position_ >= 0) return view.GetFields()[position_];
    return view.GetFields().ByName(name_);
}

// A field of the catalogue view is this one only at its position.
bool NamedField::Is(const store::Field& field) const {
    Look();
    if (def_ != nullptr && position_ >= 0) {
        const std::vector<store::FieldDef>& fields = def_->fields;
        // std::less orders unrelated pointers consistently, which a bare < does not promise.
        const std::less<const store::FieldDef*> before;
        const store::FieldDef* at = &field.Def();
        // An address inside the catalogue's field array belongs to that view, so the position
        // alone decides and the name is not compared.
        if (!before(at, fields.data()) && before(at, fields.data() + fields.size()))
            return at == &fields[static_cast<size_t>(position_)];
    }
    return EqualsNoCase(field.Name(), name_);
}

std::string TextOf(store::View& view, const std::string& field) {
    return TextIn(view.GetFields().ByName(field));
}

Decimal DecimalOf(store::View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value().ToDecimal();
}

std::int32_t IntOf(store::View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value().ToInt32();
}

Date DateOf(store::View& view, const std::string& field) {
    return view.GetFields().ByName(field).Value().ToDate();
}

void SetField(store::View& view, const std::string& field, const Variant& value) {
    view.GetFields().ByName(field).PutWithoutVerification(value);
}

std::string TextOf(store::View& view, const NamedField& field) { return TextIn(field.Of(view)); }

Decimal DecimalOf(store::View& view, const NamedField& field) {
    return field.Of(view).Value().ToDecimal();
}

std::int32_t IntOf(store::View& view, const NamedField& field) {
    return field.Of(view).Value().ToInt32();
}

Date DateOf(store::View& view, const NamedField& field) { return field.Of(view).Value().ToDate(); }

void SetField(store::View& view, const NamedField& field, const Variant& value) {
    field.Of(view).PutWithoutVerification(value);
}

SharedFields::Pairs SharedFields::Match(const store::ViewDef& from,
                                        const store::ViewDef& to) const {
    Pairs pairs;
    for (size_t index = 0; index < to.fields.size(); ++index) {
        const store::FieldDef& target = to.fields[index];
        // Only the target has to be stored; a source field that is not stored is still copied.
        // With target fields A, filler, B and source fields B, A the pairs are (1,0) and (0,2).
        if (target.filler || !target.stored) continue;
        const int source = from.PositionOf(target.name);
        if (source < 0 || from.fields[static_cast<size_t>(source)].filler ||
            except_.count(store::UpperCase(target.name)) != 0)
            continue;
        pairs.emplace_back(source, static_cast<int>(index));
    }
    return pairs;
}

const SharedFields::Pairs& SharedFields::Known(const store::ViewDef& from,
                                               const store::ViewDef& to) const {
    // Matching runs under the lock, so no other thread sees a new entry before it is filled. The
    // reference stays good after the unlock because map entries do not move on insertion and none
    // is erased.
    const std::lock_guard<std::mutex> lock(mutex_);
    auto [entry, added] = known_.try_emplace({&from, &to});
    if (added) entry->second = Match(from, to);
    return entry->second;
}

namespace {

// Only the catalogue's definitions stay put for the life of the process.
bool IsLasting(const store::Catalogue& catalogue, const store::ViewDef& def) {
    const std::vector<store::ViewDef>& views = catalogue.Views();
    const std::less<const store::ViewDef*> before;
    return !views.empty() && !before(&def, views.data()) &&
           before(&def, views.data() + views.size());
}

}  // namespace

// The fields of another view (a query view rebuilds its own) are matched anew each time.
void SharedFields::Copy(store::View& from, store::View& to) const {
    const store::Catalogue& catalogue = from.Company().GetCatalogue();
    const store::ViewDef& source = from.Def();
    const store::ViewDef& target = to.Def();
    // known_ is keyed by address, so a definition that can be freed must stay out of it: a later
    // one at the same address would get the wrong pairs.
    const bool lasting = IsLasting(catalogue, source) && IsLasting(catalogue, target);
    const Pairs matched = lasting ? Pairs() : Match(source, target);
    store::Fields& sources = from.GetFields();
    store::Fields& targets = to.GetFields();
    // Both arms are const lvalues of one type, so the loop uses the vector in place without
    // copying it.
    for (const auto& [position, into] : lasting ? Known(source, target) : matched)
        targets[into].PutWithoutVerification(sources[position].Value());
}

namespace {

template <typename Name>
bool ReadByField(store::View& view, int order, const Name& field, const Variant& value) {
    // The clear comes first, as it would wipe the key value put below. The view stays on this
    // order afterwards, and the result is false when no record has the value.
    view.RecordClear();
    view.SetOrder(order);
    SetField(view, field, value);
    return view.Read();
}

}  // namespace

bool ReadBy(store::View& view, int order, const std::string& field, const Variant& value) {
    return ReadByField(view, order, field, value);
}

bool ReadBy(store::View& view, int order, const NamedField& field, const Variant& value) {
    return ReadByField(view, order, field, value);
}

void BrowseAll(store::View& view) {
    view.RecordClear();
    view.Browse("", true);
}

store::ViewPool::Loan LendView(store::CompanyDatabase& company, const std::string& viewId) {
    // The set is made from a single view. The lambda holds the arguments by reference, so it is
    // valid only during this call.
    return company.Pool().Lend(viewId, [&] {
        store::ViewPool::ViewSet views;
        views.push_back(company.OpenView(viewId));
        return views;
    });
}

std::string TableOf(store::CompanyDatabase& company, const std::string& viewId) {
    return store::QuoteName(company.GetCatalogue().Find(viewId)->table);
}

}  // namespace platform::business
