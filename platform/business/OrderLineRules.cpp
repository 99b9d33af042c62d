/*
 * Fills and checks an order line as its fields are put, using the composed order header for the
 * customer and date. An item put copies the item's data and tries a first price in the stocking
 * unit, and a unit put prices the line again. Both go through QuoteLine and TakeQuote, so price,
 * decimals and conversion change together. Typed prices skip the quote and are only checked and
 * rounded.
 */
#include "platform/business/OrderLineRules.h"

#include <optional>
#include <string>

#include "platform/base/PlatformError.h"
#include "platform/business/LinePricing.h"
#include "platform/business/PriceBook.h"
#include "platform/business/ScratchOrder.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

namespace {

constexpr int kItemLine = 1;

store::View& OrderOf(store::View& line) { return ComposedView(line, "OE0520"); }

PriceBook::Item RequireSaleItem(PriceBook& book, const std::string& number) {
    if (number.empty()) store::Refuse("An item number is required.");
    const std::optional<PriceBook::Item> item = book.FindItem(number);
    if (!item) store::Refuse("Item " + number + " does not exist.");
    if (!item->active) store::Refuse("Item " + number + " is inactive.");
    if (!item->sellable) store::Refuse("Item " + number + " is not sellable.");
    return *item;
}

// The price list comes from the line and not from the order, because TakeItem may have put the
// item's default list there.
PriceRequest RequestFor(store::View& line, const std::string& unit) {
    store::View& order = OrderOf(line);
    return {TextOf(order, "CUSTOMER"), TextOf(line, "PRICELIST"), DateOf(order, "ORDDATE"), unit};
}

void TakeQuote(store::View& line, const LineQuote& quote) {
    SetField(line, "UNITPRICE", Variant(quote.price));
    SetField(line, "PRICEENTRY", Variant(quote.price));
    SetField(line, "PRICEDECS", Variant(static_cast<std::int16_t>(quote.decimals)));
    SetField(line, "UNITCONV", Variant(quote.conversion));
}

void TakeItem(store::View& line) {
    if (IntOf(line, "LINETYPE") != kItemLine) store::Refuse("Only an item line takes an item.");
    store::View& order = OrderOf(line);
    // Checked before the item is looked up, because contracts are searched by customer.
    if (TextOf(order, "CUSTOMER").empty())
        store::Refuse("The order's customer must be entered before its lines.");
    PriceBook book(line.Company());
    const PriceBook::Item item = RequireSaleItem(book, TextOf(line, "ITEM"));
    const std::string orderList = TextOf(order, "PRICELIST");
    SetField(line, "ITEM", Variant(item.number));
    SetField(line, "DESC", Variant(item.description));
    SetField(line, "CATEGORY", Variant(item.category));
    SetField(line, "STOCKITEM", Variant(item.stockItem));
    SetField(line, "KITITEM", Variant(item.kit));
    // A plain item clears the kit number, so a kit chosen for the line's former item does not stay
    // behind.
    SetField(line, "KITNO", Variant(item.kit ? item.defaultKit : std::string()));
    SetField(line, "PRICELIST", Variant(orderList.empty() ? item.defaultPriceList : orderList));
    SetField(line, "ORDUNIT", Variant(item.stockingUnit));
    // Resets the price to 0 and the conversion to 1 before the quote is tried. If the quote is
    // refused, the line would otherwise keep the former item's price.
    TakeQuote(line, LineQuote{Decimal(), 0, Decimal::FromInt(1)});
    // Only an error numbered kInvalidCall is passed over; others go on to the caller. The request
    // reads the line's PRICELIST, so that field must be set before this point.
    try {
        TakeQuote(line, QuoteLine(book, item, RequestFor(line, item.stockingUnit)));
    } catch (const PlatformError& refused) {
        // No price in the stocking unit: the unit's put prices the line or refuses.
        if (refused.Number() != errors::kInvalidCall) throw;
    }
}

// Looks the item up again on each call, so an item that has become inactive or unsellable since it
// was entered is refused here.
PriceBook::Item LineItem(store::View& line, PriceBook& book) {
    if (IntOf(line, "LINETYPE") != kItemLine) store::Refuse("Only an item line takes a unit.");
    return RequireSaleItem(book, TextOf(line, "ITEM"));
}

void TakeUnit(store::View& line) {
    PriceBook book(line.Company());
    const PriceBook::Item item = LineItem(line, book);
    // Replaces a price typed earlier, since the quote writes both price fields.
    TakeQuote(line, QuoteLine(book, item, RequestFor(line, TextOf(line, "ORDUNIT"))));
}

void TakeKit(store::View& line) {
    const std::string kit = TextOf(line, "KITNO");
    // A blank kit number returns before the item is checked, so it is accepted on lines without a
    // kit too.
    if (kit.empty()) return;
    PriceBook book(line.Company());
    const PriceBook::Item item = LineItem(line, book);
    if (!item.kit) store::Refuse("Item " + item.number + " is not a kit.");
    if (!book.KitExists(item.number, kit))
        store::Refuse("Kit " + kit + " of item " + item.number + " does not exist.");
}

// Both price fields get the same rounded value, whichever was typed. With PRICEDECS at 2, an entry
// of 4.126 is stored as 4.13 in both.
void TakePrice(store::View& line, const char* entered) {
    const Decimal price = DecimalOf(line, entered);
    if (price.Sign() < 0) store::Refuse("A unit price cannot be negative.");
    const Decimal rounded = RoundPrice(price, IntOf(line, "PRICEDECS"));
    SetField(line, "UNITPRICE", Variant(rounded));
    SetField(line, "PRICEENTRY", Variant(rounded));
}

}  // namespace

void OrderLineRules::OnPut(store::View& view, store::Field& field) {
    const std::string name = store::UpperCase(field.Name());
    if (name == "ITEM") {
        TakeItem(view);
    } else if (name == "ORDUNIT") {
        TakeUnit(view);
    } else if (name == "KITNO") {
        TakeKit(view);
    } else if (name == "PRICEENTRY" || name == "UNITPRICE") {
        TakePrice(view, name == "PRICEENTRY" ? "PRICEENTRY" : "UNITPRICE");
    }
}

void OrderLineRules::OnBeforeKeep(store::View& view) { RefuseScratchOrderWrite(view); }

void OrderLineRules::OnBeforeInsert(store::View& view) { RefuseScratchOrderWrite(view); }

void OrderLineRules::OnBeforeUpdate(store::View& view) { RefuseScratchOrderWrite(view); }

}  // namespace platform::business
