/*
 * Works out the price of one unit of an order line. QuoteLine settles the unit's conversion and
 * the price list first, because the later steps need both, then looks up the list price and lets a
 * covering contract replace it. The helpers return an empty optional when they find nothing, and
 * QuoteLine turns a missing price into a refusal at the end. All data comes through the PriceBook
 * passed in; nothing is kept between calls.
 */
#include "platform/business/LinePricing.h"

#include <algorithm>
#include <optional>

#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

constexpr int kMostDecimals = 6;

// A price entered for the unit itself wins over one worked out from the stocking unit. With a
// stocking price of 3 and a conversion of 12 the result is 36, but a list price of 33 for that
// unit is returned as 33.
std::optional<Decimal> ListPrice(PriceBook& book, const PriceBook::Item& item,
                                 const std::string& priceList, const std::string& unit,
                                 const Decimal& conversion) {
    if (std::optional<Decimal> price = book.UnitPrice(item.number, priceList, unit)) return price;
    if (std::optional<Decimal> stocking = book.UnitPrice(item.number, priceList, item.stockingUnit))
        return *stocking * conversion;
    return std::nullopt;
}

// Category contracts are read only when no item contract covers the date, so an item contract wins
// even if the category's would be cheaper.
std::optional<ContractPrice> CoveringContract(PriceBook& book, const PriceBook::Item& item,
                                              const PriceRequest& request) {
    const std::vector<ContractPrice> byItem =
        book.ItemContracts(request.customer, item.number, request.priceList);
    if (const ContractPrice* contract = FirstCoveringContract(byItem, request.date))
        return *contract;
    const std::vector<ContractPrice> byCategory =
        book.CategoryContracts(request.customer, item.category);
    if (const ContractPrice* contract = FirstCoveringContract(byCategory, request.date))
        return *contract;
    return std::nullopt;
}

// A fixed price needs no list price: 2.50 with a conversion of 12 gives 30. A discount does: 15
// off a list price of 40 gives 40 * 85 / 100 = 34, and without a list price the result is empty.
std::optional<Decimal> ContractPriceOf(const ContractPrice& contract,
                                       const std::optional<Decimal>& listPrice,
                                       const Decimal& conversion) {
    if (contract.type == ContractPrice::kFixedPrice) return contract.fixedPrice * conversion;
    if (!listPrice) return std::nullopt;
    const Decimal hundred = Decimal::FromInt(100);
    return *listPrice * (hundred - contract.discount) / hundred;
}

[[noreturn]] void RefuseUnpriced(const PriceBook::Item& item, const PriceRequest& request) {
    store::Refuse("Item " + item.number + " has no price in unit " + request.unit +
                  " on price list " + request.priceList + ".");
}

}  // namespace

Decimal RoundPrice(const Decimal& price, int decimals) {
    return price.Round(std::clamp(decimals, 0, kMostDecimals));
}

LineQuote QuoteLine(PriceBook& book, const PriceBook::Item& item, const PriceRequest& request) {
    const std::optional<Decimal> conversion = book.Conversion(item, request.unit);
    if (!conversion) {
        store::Refuse("Unit " + request.unit + " is not a unit of measure of item " + item.number +
                      ".");
    }
    // Refused even if a fixed contract price could apply, since the decimals for rounding come
    // from the price list.
    if (request.priceList.empty()) RefuseUnpriced(item, request);
    const std::optional<PriceBook::PriceList> list = book.FindPriceList(request.priceList);
    if (!list) store::Refuse("Price list " + request.priceList + " does not exist.");
    const std::optional<Decimal> listPrice =
        ListPrice(book, item, list->code, request.unit, *conversion);
    std::optional<Decimal> price = listPrice;
    if (const std::optional<ContractPrice> contract = CoveringContract(book, item, request))
        price = ContractPriceOf(*contract, listPrice, *conversion);
    if (!price) RefuseUnpriced(item, request);
    // Rounding comes last, so conversion and discount work on the unrounded price.
    return {RoundPrice(*price, list->decimals), list->decimals, *conversion};
}

}  // namespace platform::business
