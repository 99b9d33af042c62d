/*
 * Answers each pricing question with a prepared SELECT on the company's tables and copies the
 * result into plain structs, decimals or flags. Text keys pass through Key, which trims trailing
 * blanks before binding, and text results pass through TextAt, which trims them again, so a value
 * from one lookup can key the next. A missing row comes back as an empty optional, an empty vector
 * or false, not as a refusal. Callers find the item first, because Conversion needs its stocking
 * unit. Nothing is cached between calls.
 */
#include "platform/business/PriceBook.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

// PRICEBY values. Both kinds of contract share one table, so each contract query has to filter on
// one of them.
constexpr int kPriceByCategory = 1;
constexpr int kPriceByItem = 2;

Variant Key(const std::string& text) { return Variant(store::TrimRight(text)); }

std::string TextAt(const store::Statement& query, int column) {
    return store::TrimRight(query.Column(column).ToText());
}

bool FlagAt(const store::Statement& query, int column) { return query.ColumnInt64(column) != 0; }

}  // namespace

// Of two contracts with the same start, the one expiring in December comes before the one expiring
// in June. The header's extern declaration gives this constant external linkage; a plain
// namespace-scope const would be local to this file.
const char* const kContractOrder = "STARTDATE DESC, EXPIRE DESC, ITEMNO, CATEGORY, PRICELIST";

std::optional<PriceBook::Customer> PriceBook::FindCustomer(const std::string& number) {
    store::Statement query =
        company_.Db().Prepare("SELECT IDCUST, NAMECUST, PRICLIST, CODECURN, SWACTV FROM " +
                              TableOf(company_, "AR0024") + " WHERE IDCUST = ?");
    query.Bind(1, Key(number));
    if (!query.Step()) return std::nullopt;
    // The braces fill the struct by position, so the SELECT list, the column indexes and the
    // members of Customer must change together.
    return Customer{TextAt(query, 0), TextAt(query, 1), TextAt(query, 2), TextAt(query, 3),
                    FlagAt(query, 4)};
}

std::optional<PriceBook::PriceList> PriceBook::FindPriceList(const std::string& code) {
    // DESC is an SQL keyword, so the column of that name has to be quoted.
    store::Statement query =
        company_.Db().Prepare("SELECT PRICELIST, \"DESC\", PRICEDECS FROM " +
                              TableOf(company_, "IC0390") + " WHERE PRICELIST = ?");
    query.Bind(1, Key(code));
    if (!query.Step()) return std::nullopt;
    return PriceList{TextAt(query, 0), TextAt(query, 1), static_cast<int>(query.ColumnInt64(2))};
}

std::optional<PriceBook::Item> PriceBook::FindItem(const std::string& number) {
    // Two queries in turn, not one with OR: if "A1" is one item's stored number and another's
    // formatted number, the stored one wins. When several items share a formatted number, the
    // lowest ITEMNO is taken.
    for (const char* column : {"ITEMNO", "FMTITEMNO"}) {
        store::Statement query = company_.Db().Prepare(
            "SELECT ITEMNO, \"DESC\", CATEGORY, STOCKUNIT, DEFPRICLST, DEFKITNO, INACTIVE, "
            "SELLABLE, "
            "STOCKITEM, KITITEM FROM " +
            TableOf(company_, "IC0310") + " WHERE " + column + " = ? ORDER BY ITEMNO LIMIT 1");
        query.Bind(1, Key(number));
        if (!query.Step()) continue;
        // Column 6 is INACTIVE, so it is negated to fill `active`; the other flags are taken as
        // stored.
        return Item{TextAt(query, 0), TextAt(query, 1), TextAt(query, 2),  TextAt(query, 3),
                    TextAt(query, 4), TextAt(query, 5), !FlagAt(query, 6), FlagAt(query, 7),
                    FlagAt(query, 8), FlagAt(query, 9)};
    }
    return std::nullopt;
}

std::optional<Decimal> PriceBook::Conversion(const Item& item, const std::string& unit) {
    // Answered without a query, so an item needs no unit record for its own stocking unit.
    if (store::UpperCase(store::TrimRight(unit)) == store::UpperCase(item.stockingUnit))
        return Decimal::FromInt(1);
    store::Statement query = company_.Db().Prepare(
        "SELECT CONVERSION FROM " + TableOf(company_, "IC0750") + " WHERE ITEMNO = ? AND UNIT = ?");
    query.BindAll({Key(item.number), Key(unit)});
    if (!query.Step()) return std::nullopt;
    return query.Column(0).ToDecimal();
}

std::optional<Decimal> PriceBook::UnitPrice(const std::string& item, const std::string& priceList,
                                            const std::string& unit) {
    store::Statement query =
        company_.Db().Prepare("SELECT UNITPRICE FROM " + TableOf(company_, "IC0480") +
                              " WHERE ITEMNO = ? AND PRICELIST = ? AND UNIT = ?");
    query.BindAll({Key(item), Key(priceList), Key(unit)});
    if (!query.Step()) return std::nullopt;
    return query.Column(0).ToDecimal();
}

std::vector<ContractPrice> PriceBook::ItemContracts(const std::string& customer,
                                                    const std::string& item,
                                                    const std::string& priceList) {
    // The values must stand in the order of the placeholders in the condition.
    return Contracts("CUSTNO = ? AND ITEMNO = ? AND PRICEBY = ? AND PRICELIST = ?",
                     {Key(customer), Key(item), Variant(kPriceByItem), Key(priceList)});
}

std::vector<ContractPrice> PriceBook::CategoryContracts(const std::string& customer,
                                                        const std::string& category) {
    // PRICELIST is not in the condition, so rows of different price lists come back mixed in one
    // date order.
    return Contracts("CUSTNO = ? AND CATEGORY = ? AND PRICEBY = ?",
                     {Key(customer), Key(category), Variant(kPriceByCategory)});
}

std::vector<ContractPrice> PriceBook::Contracts(const std::string& where,
                                                const std::vector<Variant>& values) {
    // `where` is joined into the statement as text, so it may hold only fixed conditions with
    // placeholders; the data goes in `values`.
    store::Statement query = company_.Db().Prepare(
        "SELECT STARTDATE, EXPIRE, PRICETYPE, DISCPCT, FIXPRICE FROM " +
        TableOf(company_, "IC0274") + " WHERE " + where + " ORDER BY " + kContractOrder);
    query.BindAll(values);
    std::vector<ContractPrice> contracts;
    while (query.Step()) {
        contracts.push_back({static_cast<Date>(query.ColumnInt64(0)),
                             static_cast<Date>(query.ColumnInt64(1)),
                             static_cast<int>(query.ColumnInt64(2)), query.Column(3).ToDecimal(),
                             query.Column(4).ToDecimal()});
    }
    return contracts;
}

bool PriceBook::KitExists(const std::string& item, const std::string& kit) {
    store::Statement query = company_.Db().Prepare("SELECT 1 FROM " + TableOf(company_, "IC0356") +
                                                   " WHERE ITEMNO = ? AND KITNO = ?");
    query.BindAll({Key(item), Key(kit)});
    return query.Step();
}

}  // namespace platform::business
