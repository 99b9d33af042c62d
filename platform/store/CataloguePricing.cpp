#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

const FieldRow kItem{1, "ITEMNO", Txt, 24, 0, "Item Number"};

void AddPriceLists(Catalogue& catalogue) {
    ViewBuilder codes("IC0390", "ICPCOD", "I/C Price List Codes");
    codes.Fields({{1, "PRICELIST", Txt, 6, 0, "Price List Code"},
                  {2, "DESC", Txt, 60, 0, "Description"},
                  {3, "PRICEDECS", I16, 0, 0, "Price Decimals"}});
    catalogue.Add(codes.Key({"PRICELIST"}).Build());

    // One price of an item in one unit of one price list; a detail of the item.
    ViewBuilder prices("IC0480", "ICPRICP", "I/C Item Prices per Unit");
    prices.Fields({kItem,
                   {2, "PRICELIST", Txt, 6, 0, "Price List Code"},
                   {3, "UNIT", Txt, 10, 0, "Unit of Measure"},
                   {4, "UNITPRICE", Dec, 19, 6, "Unit Price"}});
    catalogue.Add(prices.Key({"ITEMNO", "PRICELIST", "UNIT"}).Header("IC0310").Build());
}

// Contract prices of a customer, by item (for one price list) or by category (any price
// list). STARTDATE and EXPIRE are yyyymmdd numbers; 0 leaves that side of the period open.
void AddContractPrices(Catalogue& catalogue) {
    ViewBuilder contracts("IC0274", "ICCUPR", "Contract Pricing");
    contracts.Fields({
        {1, "CUSTNO", Txt, 12, 0, "Customer Number"},
        {2, "PRICEBY", I16, 0, 0, "Price By"},
        {3, "ITEMNO", Txt, 24, 0, "Item Number"},
        {4, "CATEGORY", Txt, 6, 0, "Category"},
        {5, "PRICELIST", Txt, 6, 0, "Price List Code"},
        {6, "EXPIRE", Dat, 0, 0, "Expiry Date"},
        {7, "PRICETYPE", I16, 0, 0, "Price Type"},
        {8, "DISCPCT", Dec, 9, 5, "Discount Percentage"},
        {9, "FIXPRICE", Dec, 19, 6, "Fixed Price"},
        {15, "STARTDATE", Dat, 0, 0, "Start Date"},
    });
    contracts.List("PRICEBY", {{1, "Category"}, {2, "Item"}})
        .List("PRICETYPE", {{1, "Discount Percentage"}, {2, "Fixed Price"}});
    contracts.Key({"CUSTNO", "PRICEBY", "ITEMNO", "CATEGORY", "PRICELIST", "STARTDATE"});
    catalogue.Add(contracts.Build());
}

// The kits of an item; a detail of the item.
void AddKitHeaders(Catalogue& catalogue) {
    ViewBuilder kits("IC0356", "ICKITH", "I/C Kitting Items");
    kits.Fields(
        {kItem, {2, "KITNO", Txt, 6, 0, "Kit Number"}, {3, "DESC", Txt, 60, 0, "Description"}});
    catalogue.Add(kits.Key({"ITEMNO", "KITNO"}).Header("IC0310").Build());
}

}  // namespace

void AddPricingViews(Catalogue& catalogue) {
    AddPriceLists(catalogue);
    AddContractPrices(catalogue);
    AddKitHeaders(catalogue);
}

}  // namespace platform::store
