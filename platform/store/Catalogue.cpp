#include "platform/store/Catalogue.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/base/Text.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/FieldValue.h"

namespace platform::store {

namespace {

std::string Upper(std::string text) { return UpperCase(std::move(text)); }

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// Up to 8 bytes of a name from `at`, ASCII letters in upper case (bytes from 0x80 as they
// are), in one word: names that differ only in the case of ASCII letters give equal words.
std::uint64_t FoldedWord(const char* at, std::size_t count) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, count);
    const std::uint64_t low = word & (0x7F * kEveryByte);         // no carry between bytes below
    const std::uint64_t fromA = low + (0x80 - 'a') * kEveryByte;  // top bit: byte >= 'a'
    const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kEveryByte;  // top bit: byte > 'z'
    const std::uint64_t lower = fromA & ~pastZ & ~word & (0x80 * kEveryByte);
    return word ^ (lower >> 2);  // clears 0x20 of each lower-case letter
}

// A name's first 16 bytes folded (as in an index place) and the hash of all of it folded.
struct FoldedName {
    std::uint64_t head[2] = {0, 0};
    std::uint32_t hash = 0;
};

FoldedName Fold(std::string_view name) {
    FoldedName folded;
    std::uint64_t hash = name.size();
    for (std::size_t at = 0; at < name.size(); at += 8) {
        const std::uint64_t word =
            FoldedWord(name.data() + at, std::min<std::size_t>(8, name.size() - at));
        if (at < 16) folded.head[at / 8] = word;
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    folded.hash = static_cast<std::uint32_t>(hash ^ (hash >> 32));
    return folded;
}

// As EqualsNoCase: ASCII letters without regard to case, every other byte as it is.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); at += 8) {
        const std::size_t count = std::min<std::size_t>(8, a.size() - at);
        if (FoldedWord(a.data() + at, count) != FoldedWord(b.data() + at, count)) return false;
    }
    return true;
}

}  // namespace

const FieldDef* ViewDef::FindField(std::string_view name) const {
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

void ViewDef::IndexNames() {
    std::size_t size = 16;
    while (size < 2 * fields.size()) size *= 2;
    names_.assign(size, NameSlot{});
    indexedFields_ = fields.size();  // PositionOf searches the places filled so far
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].name;
        // The first of two fields of one name is the one found, as without the index.
        if (PositionOf(name) >= 0) continue;
        const FoldedName folded = Fold(name);
        std::size_t slot = folded.hash & (size - 1);
        while (names_[slot].position >= 0) slot = (slot + 1) & (size - 1);
        names_[slot] = {{folded.head[0], folded.head[1]},
                        folded.hash,
                        static_cast<std::uint32_t>(name.size()),
                        static_cast<int>(i)};
    }
}

int ViewDef::PositionOf(std::string_view name) const {
    if (indexedFields_ != 0 && indexedFields_ == fields.size()) {
        const FoldedName folded = Fold(name);
        const std::size_t mask = names_.size() - 1;
        for (std::size_t slot = folded.hash & mask;; slot = (slot + 1) & mask) {
            const NameSlot& place = names_[slot];
            if (place.position < 0) return -1;
            if (place.hash == folded.hash && place.length == name.size() &&
                place.head[0] == folded.head[0] && place.head[1] == folded.head[1] &&
                (name.size() <= 16 ||
                 SameName(fields[static_cast<size_t>(place.position)].name, name)))
                return place.position;
        }
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (SameName(fields[i].name, name)) return static_cast<int>(i);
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

const ViewDef* Catalogue::Find(const std::string& viewId) const { return FindIn(byId_, viewId); }

const ViewDef* Catalogue::FindByTable(const std::string& table) const {
    return FindIn(byTable_, table);
}

const ViewDef* Catalogue::FindIn(const Index& index, std::string_view name) const {
    char upper[32];
    if (name.size() > sizeof upper) {
        const auto found = index.find(Upper(std::string(name)));
        return found == index.end() ? nullptr : &views_[found->second];
    }
    for (size_t i = 0; i < name.size(); ++i) upper[i] = AsciiUpper(name[i]);
    const auto found = index.find(std::string_view(upper, name.size()));
    return found == index.end() ? nullptr : &views_[found->second];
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
