#include "platform/store/Catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Text.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/FieldValue.h"

namespace platform::store {

namespace {

std::string Upper(std::string text) { return UpperCase(std::move(text)); }

// Called for every field lookup by name: no allocation.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) { return EqualsNoCase(a, b); }

}  // namespace

const FieldDef* ViewDef::FindField(const std::string& name) const {
    const int position = PositionOf(name);
    return position < 0 ? nullptr : &fields[static_cast<size_t>(position)];
}

const FieldDef* ViewDef::FindFieldNumber(int number) const {
    if (number >= 0 && number < static_cast<int>(fields.size()) &&
        fields[static_cast<size_t>(number)].number == number)
        return &fields[static_cast<size_t>(number)];
    for (const FieldDef& field : fields) {
        if (field.number == number) return &field;
    }
    return nullptr;
}

// Folds ASCII letters only, as NoCaseEqual compares, without a call per character.
std::size_t ViewDef::NoCaseHash::operator()(const std::string& name) const {
    std::size_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        hash ^= byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool ViewDef::NoCaseEqual::operator()(const std::string& a, const std::string& b) const {
    return EqualsIgnoringCase(a, b);
}

void ViewDef::IndexNames() {
    positions_.clear();
    for (size_t i = 0; i < fields.size(); ++i)
        positions_.emplace(fields[i].name, static_cast<int>(i));
    indexedFields_ = fields.size();
}

int ViewDef::PositionOf(const std::string& name) const {
    if (indexedFields_ != 0 && indexedFields_ == fields.size()) {
        const auto found = positions_.find(name);
        return found == positions_.end() ? -1 : found->second;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (EqualsIgnoringCase(fields[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

const Catalogue& Catalogue::Instance() {
    static const Catalogue catalogue = [] {
        Catalogue built;
        AddOrderEntryViews(built);
        AddReceivablesViews(built);
        AddInventoryViews(built);
        AddOtherViews(built);
        AddPurchaseOrderViews(built);
        AddCrmViews(built);
        return built;
    }();
    return catalogue;
}

const ViewDef* Catalogue::Find(const std::string& viewId) const {
    const auto found = byId_.find(Upper(viewId));
    return found == byId_.end() ? nullptr : &views_[found->second];
}

const ViewDef* Catalogue::FindByTable(const std::string& table) const {
    const auto found = byTable_.find(Upper(table));
    return found == byTable_.end() ? nullptr : &views_[found->second];
}

void Catalogue::Add(ViewDef view) {
    const std::string id = Upper(view.viewId);
    if (byId_.count(id) != 0) throw std::logic_error("view defined twice: " + view.viewId);
    const size_t index = views_.size();
    byId_[id] = index;
    // The first view over a table is the one a table name finds.
    byTable_.emplace(Upper(view.table), index);
    view.IndexNames();
    views_.push_back(std::move(view));
}

}  // namespace platform::store
