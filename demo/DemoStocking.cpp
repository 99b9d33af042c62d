/*
 * Fills the purchasing and stock tables of the demo company: vendors, units, item vendors,
 * location quantities and reorder levels. Write stores the vendors and then takes each item
 * through the same four steps, handing them its index in the list. Remainders of that index decide
 * which variant an item gets, so the same list gives the same rows, and inserting or moving an
 * item changes the data of those after it.
 */
#include "demo/DemoStocking.h"

#include "platform/base/Decimal.h"

namespace demo {

namespace {

using platform::Variant;

// A season date: year 1900, month and day as MMDD.
Variant SeasonDay(int monthDay) { return Variant::FromDate(19000000 + monthDay); }

struct DemoVendor {
    const char* id;
    const char* name;
    bool active;
    bool onHold;
};

// WriteItemVendors picks from this list by position: the first two are the regular vendors and the
// third is the one on hold. The last is never picked for an item. Add new vendors at the end.
const std::vector<DemoVendor> kVendors = {
    {"V1000", "Northwind Supply", true, false},
    {"V2000", "Harbor Industrial", true, false},
    {"V3000", "Delta Parts (on hold)", true, true},
    {"V4000", "Former Supplier", false, false},
};

}  // namespace

const std::vector<std::string>& DemoStocking::Vendors() {
    // Built once, on the first call, and then shared by reference. It reads kVendors, so don't
    // call it while another file's globals are being initialised: kVendors might still be empty,
    // and the empty list would stay.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (const DemoVendor& vendor : kVendors) list.push_back(vendor.id);
        return list;
    }();
    return ids;
}

void DemoStocking::Write() {
    WriteVendors();
    for (size_t i = 0; i < items_.size(); ++i) {
        const DemoItem& item = items_[i];
        WriteUnits(i, item);
        WriteItemVendors(i, item);
        WriteItemLocations(i, item);
        WriteReorderLevels(i, item);
    }
    WriteColour(kRedItem, "RED");
}

// An item's value of the item optional field COLOR.
void DemoStocking::WriteColour(const std::string& item, const char* colour) {
    // VALUE and VALIFTEXT hold the same text, and LENGTH is a fixed 10, so keep colours within ten
    // characters.
    tables_.Insert("IC0313", {{"ITEMNO", item},
                              {"OPTFIELD", "COLOR"},
                              {"VALUE", colour},
                              {"TYPE", 1},
                              {"LENGTH", 10},
                              {"VALIFTEXT", colour}});
}

void DemoStocking::WriteVendors() {
    for (const DemoVendor& vendor : kVendors) {
        // The short name is the first ten characters of the name: Harbor Industrial becomes
        // "Harbor Ind".
        tables_.Insert("AP0015", {{"VENDORID", vendor.id},
                                  {"SHORTNAME", std::string(vendor.name).substr(0, 10)},
                                  {"SWACTV", vendor.active ? 1 : 0},
                                  {"SWHOLD", vendor.onHold ? 1 : 0},
                                  {"VENDNAME", vendor.name},
                                  {"CURNCODE", "USD"}});
    }
}

// Every third item is also bought by the case of twelve.
bool DemoStocking::BoughtByTheCase(size_t index, const DemoItem& item) const {
    // An item stocked by the case is left out, since its own unit row is already the Case row.
    // WriteUnits and WriteItemVendors both ask here, so an item bought by the case also has the
    // conversion for it.
    return index % 3 == 0 && item.unit != kCaseUnit;
}

void DemoStocking::WriteUnits(size_t index, const DemoItem& item) {
    tables_.Insert("IC0750", {{"ITEMNO", item.number}, {"UNIT", item.unit}, {"CONVERSION", 1}});
    if (BoughtByTheCase(index, item)) {
        tables_.Insert(
            "IC0750",
            {{"ITEMNO", item.number}, {"UNIT", kCaseUnit}, {"CONVERSION", kCaseConversion}});
    }
}

// Vendor type 1 for every item (its own vendor type); every fourth item has a second vendor of
// type 2; every seventh item's first vendor is on hold.
void DemoStocking::WriteItemVendors(size_t index, const DemoItem& item) {
    const bool byTheCase = BoughtByTheCase(index, item);
    // Indexes 5, 12, 19 and so on get the vendor on hold; the others alternate between the first
    // two, even indexes taking V1000.
    const std::string first = index % 7 == 5 ? Vendors()[2] : Vendors()[index % 2];
    // The cost is 60% of the price, rounded down to a cent. Multiplying first matters: 1999 * 3 /
    // 5 gives 1199, while 1999 / 5 * 3 would give 1197. By the case that is 1199 * 12 = 14388
    // cents.
    const std::int64_t costCents = item.priceCents * 3 / 5;
    tables_.Insert("IC0340", {{"ITEMNO", item.number},
                              {"VENDTYPE", 1},
                              {"VENDNUM", first},
                              {"VENDITEM", "N-" + item.number},
                              {"CURRENCY", "USD"},
                              {"COST", Cents(byTheCase ? costCents * kCaseConversion : costCents)},
                              {"CONVERSION", byTheCase ? kCaseConversion : 1},
                              {"BUYUNIT", byTheCase ? kCaseUnit : item.unit},
                              {"MINQTY", Quantity(index % 8 == 3 ? 80 : 0)}});
    // The indexes that go on, 2, 6, 10 and so on, are even, so the second vendor comes out as
    // V2000 and never repeats the first. Its cost is 25 cents higher and is per stocking unit,
    // even where the first vendor sells by the case.
    if (index % 4 != 2) return;
    tables_.Insert("IC0340", {{"ITEMNO", item.number},
                              {"VENDTYPE", 2},
                              {"VENDNUM", Vendors()[(index + 1) % 2]},
                              {"VENDITEM", "H-" + item.number},
                              {"CURRENCY", "USD"},
                              {"COST", Cents(costCents + 25)},
                              {"CONVERSION", 1},
                              {"BUYUNIT", item.unit},
                              {"MINQTY", Quantity(0)}});
}

// The item is used at WH1 and WH2; every fifth item also has a WH3 record, not in use.
void DemoStocking::WriteItemLocations(size_t index, const DemoItem& item) {
    const auto i = static_cast<std::int64_t>(index);
    const std::vector<std::string>& locations = DemoMasterData::Locations();
    for (size_t l = 0; l < 3; ++l) {
        // The third location gets a row just for indexes 4, 9, 14 and so on.
        if (l == 2 && index % 5 != 4) continue;
        // Moves the quantities by 23 per location so that they differ: index 10 has 370 % 120 = 10
        // on hand at the first location and 393 % 120 = 33 at the second. The remainders are
        // independent of each other, so more can be committed than is on hand: index 13 has 1 on
        // hand and 11 committed at the first.
        const std::int64_t shift = static_cast<std::int64_t>(l) * 23;
        tables_.Insert("IC0290", {{"ITEMNO", item.number},
                                  {"LOCATION", locations[l]},
                                  {"PICKINGSEQ", "B" + std::to_string(100 + i)},
                                  {"ACTIVE", l < 2 ? 1 : 0},
                                  {"QTYONHAND", Quantity((i * 37 + shift) % 120)},
                                  {"QTYONORDER", Quantity(index % 3 == 1 ? 10 : 0)},
                                  {"QTYSALORDR", Quantity((i * 11 + shift) % 25)},
                                  {"QTYCOMMIT", Quantity((i * 7 + shift) % 20)}});
    }
}

// Every fourth item has one reorder level for all its locations; every tenth has none; the
// others one per location. Every sixth item splits the year into two seasons.
void DemoStocking::WriteReorderLevels(size_t index, const DemoItem& item) {
    if (index % 10 == 9) return;
    const int multiple = index % 2 == 0 ? 12 : 0;
    std::vector<std::pair<std::string, int>> levels;
    // REORDFOR goes with the location: 2 with a blank location for all of them, 1 with a named
    // one. Just the first two locations are named, as the third is not in use.
    if (index % 4 == 0) {
        levels.push_back({"", 2});
    } else {
        for (size_t l = 0; l < 2; ++l) levels.push_back({DemoMasterData::Locations()[l], 1});
    }
    for (const auto& [location, reorderFor] : levels) {
        tables_.Insert("IC0599",
                       {{"ITEMNO", item.number}, {"LOCATION", location}, {"REORDFOR", reorderFor}});
        // These indexes are odd, so they have one level per location and a multiple of 0. The two
        // seasons must meet without a gap or an overlap: 30 June, then 1 July.
        if (index % 6 == 1) {
            WriteSeason(item, location, reorderFor, 1, 101, 630, 20, 60, multiple);
            WriteSeason(item, location, reorderFor, 2, 701, 1231, 60, 150, multiple);
        } else {
            WriteSeason(item, location, reorderFor, 1, 101, 1231, 40, 100, multiple);
        }
    }
}

// Start and end are month and day as MMDD, so 630 is stored as 19000630. Write January as 101, not
// 0101, which C++ reads as octal.
void DemoStocking::WriteSeason(const DemoItem& item, const std::string& location, int reorderFor,
                               int season, int start, int end, int minimum, int maximum,
                               int multiple) {
    // The season number is part of the test for the description because the second half year also
    // ends on 1231.
    tables_.Insert("IC0600", {{"ITEMNO", item.number},
                              {"LOCATION", location},
                              {"REORDFOR", reorderFor},
                              {"SEASON", season},
                              {"STARTDATE", SeasonDay(start)},
                              {"ENDDATE", SeasonDay(end)},
                              {"MINQTY", Quantity(minimum)},
                              {"MAXQTY", Quantity(maximum)},
                              {"REORDQTY", Quantity(multiple)},
                              {"DESC", season == 1 && end == 1231 ? "All Year" : "Half Year"}});
}

}  // namespace demo
