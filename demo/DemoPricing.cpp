/*
 * Turns the demo company's item and customer lists into price, contract, kit and customer item
 * rows. Write makes one pass over the items for their prices and then adds fixed cases, which pick
 * items and customers by their position in the lists. New rows go in through the shared tables
 * object, while the item flags are SQL updates, so the items must be in ICITEM before Write runs.
 */
#include "demo/DemoPricing.h"

#include <string>

#include "demo/DemoStocking.h"
#include "platform/base/Decimal.h"
#include "platform/store/Statement.h"

namespace demo {

namespace {

using platform::Variant;

constexpr int kPriceByCategory = 1;
constexpr int kPriceByItem = 2;
constexpr int kDiscountPercentage = 1;
constexpr int kFixedPrice = 2;

// 85% of a price in cents, in ten-thousandths.
Variant Wholesale(std::int64_t cents) {
    // One cent is 10,000 millionths, so 85% of it is 8,500: 1999 cents become 16,991,500
    // millionths, or 16.9915, with nothing rounded off. The cast widens the number before the
    // multiplication.
    return Variant(platform::Decimal::FromMillionths(static_cast<__int128>(cents) * 8500));
}

Variant Percent(int percent) { return Variant(platform::Decimal::FromInt(percent)); }

Row Contract(const std::string& customer, int priceBy, int start, int expire) {
    return {{"CUSTNO", customer},
            {"PRICEBY", priceBy},
            {"STARTDATE", Variant::FromDate(start)},
            {"EXPIRE", Variant::FromDate(expire)}};
}

}  // namespace

// The steps below reach items_[5] and customers_[1] by position without a check, so the lists need
// at least six items and two customers.
void DemoPricing::Write() {
    for (size_t i = 0; i < items_.size(); ++i) WritePrices(i, items_[i]);
    tables_.Insert(
        "IC0750",
        {{"ITEMNO", items_[0].number}, {"UNIT", kPalletUnit}, {"CONVERSION", kPalletConversion}});
    WriteContracts();
    WriteKits();
    WriteCustomerItems();
    MarkItem("SELLABLE = 0", items_[4].number);
}

void DemoPricing::WritePrices(size_t index, const DemoItem& item) {
    tables_.Insert("IC0480", {{"ITEMNO", item.number},
                              {"PRICELIST", "STD"},
                              {"UNIT", item.unit},
                              {"UNITPRICE", Cents(item.priceCents)}});
    tables_.Insert("IC0480", {{"ITEMNO", item.number},
                              {"PRICELIST", "WHL"},
                              {"UNIT", item.unit},
                              {"UNITPRICE", Wholesale(item.priceCents)}});
    // Indexes 0, 6, 12 and so on go further. An item stocked by the case already got its STD row
    // for that unit above. As six is a multiple of three, DemoStocking writes a Case unit row for
    // the same indexes, given the same item list.
    if (index % 6 != 0 || item.unit == DemoStocking::kCaseUnit) return;
    // By the case a little cheaper than twelve singles.
    tables_.Insert("IC0480", {{"ITEMNO", item.number},
                              {"PRICELIST", "STD"},
                              {"UNIT", DemoStocking::kCaseUnit},
                              {"UNITPRICE", Cents(item.priceCents * 11)}});
}

void DemoPricing::WriteContracts() {
    const DemoCustomer& first = customers_[0];
    Row fixed = Contract(first.id, kPriceByItem, 20260101, 20261231);
    fixed.insert({{"ITEMNO", items_[2].number},
                  {"PRICELIST", first.priceList},
                  {"PRICETYPE", kFixedPrice},
                  {"FIXPRICE", Cents(items_[2].priceCents / 2)}});
    tables_.Insert("IC0274", fixed);
    // Same customer and price list as the contract above, but ended with 2025: a lookup that
    // ignored EXPIRE would price this item at 0.01.
    Row expired = Contract(first.id, kPriceByItem, 20250101, 20251231);
    expired.insert({{"ITEMNO", items_[3].number},
                    {"PRICELIST", first.priceList},
                    {"PRICETYPE", kFixedPrice},
                    {"FIXPRICE", Cents(1)}});
    tables_.Insert("IC0274", expired);
    const std::string& second = customers_[1].id;
    // Zero for both dates stands for a contract without a period.
    Row category = Contract(second, kPriceByCategory, 0, 0);
    category.insert(
        {{"CATEGORY", "ACC"}, {"PRICETYPE", kDiscountPercentage}, {"DISCPCT", Percent(10)}});
    tables_.Insert("IC0274", category);
    Row oldCategory = Contract(second, kPriceByCategory, 20250101, 20251231);
    oldCategory.insert(
        {{"CATEGORY", "FIN"}, {"PRICETYPE", kDiscountPercentage}, {"DISCPCT", Percent(5)}});
    tables_.Insert("IC0274", oldCategory);
}

void DemoPricing::WriteKits() {
    const std::string& plain = items_[1].number;
    const std::string& withDefault = items_[5].number;
    for (const char* kit : {"A", "B"})
        tables_.Insert("IC0356", {{"ITEMNO", plain}, {"KITNO", kit}, {"DESC", "Kit " + plain}});
    tables_.Insert("IC0356", {{"ITEMNO", withDefault}, {"KITNO", "K1"}, {"DESC", "Standard kit"}});
    MarkItem("KITITEM = 1", plain);
    // The default kit number has to match the K1 header inserted above.
    MarkItem("KITITEM = 1, DEFKITNO = 'K1'", withDefault);
}

void DemoPricing::WriteCustomerItems() {
    for (size_t i = 0; i < 3; ++i) {
        tables_.Insert("IC0319", {{"ITEMNO", items_[i].number},
                                  {"CUSTNO", customers_[0].id},
                                  {"CUSTITEM", "C1-" + std::to_string(i + 1)},
                                  {"CUSTDESC", "Our " + items_[i].description}});
    }
}

// The demo writes items whole; these few flags are set afterwards.
void DemoPricing::MarkItem(const char* assignments, const std::string& item) {
    // The assignments become part of the SQL text, since column names can't be bound, so pass only
    // literals from the code. The item number is bound as a value.
    platform::store::Statement update =
        tables_.Db().Prepare(std::string("UPDATE ICITEM SET ") + assignments + " WHERE ITEMNO = ?");
    update.Bind(1, Variant(item));
    update.Run();
}

}  // namespace demo
