// Pricing order lines on a scratch order: the header's customer, price list and date, the line's
// item, kit and unit, contracts, prices per unit and rounding; and that nothing is written.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OrderEntryFixture.h"
#include "platform/business/ContractPrices.h"

namespace businesstest {
namespace {

using platform::business::ContractCovers;
using platform::business::ContractPrice;
using platform::business::FirstCoveringContract;

// Lies within CK's 2026 contract for item A and after the end of its 2025 contract for item B, so
// one date meets both a running and an expired contract.
constexpr Date kPriceDate = 20261215;

// The scratch order header (OE0520) and its line (OE0500), composed as a screen composes them.
class PricingDesk {
  public:
    // Both views come from the same Desk and so share its connection, rules and error stack.
    // Composed with the header, the line can be priced by a customer, price list and date that are
    // put on the header alone.
    explicit PricingDesk(Desk& desk) : header(desk.Open("OE0520")), line(desk.Open("OE0500")) {
        header->Compose({line.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        line->Compose({header.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    }

    // Clears the header and puts customer, date and price list, each verified.
    void SetHeader(const std::string& customer, const std::string& priceList,
                   Date date = kPriceDate) {
        header->RecordClear();
        Desk::Put(*header, 3, customer);
        Desk::Put(*header, 40, Variant::FromDate(date));
        // Putting the customer fills this field with the customer's own price list, so the wanted
        // list is put after it. That is how CK, whose own list is STD, can be priced on WHL.
        Desk::Put(*header, 31, priceList);
    }
    // Clears the line and puts line type 1, the item and the unit, each verified.
    void PriceLine(const std::string& item, const std::string& unit) {
        // The item goes before the unit because a unit is judged against the item: PAIR is refused
        // as no unit of item A. A refused put throws, and the puts after it are not made.
        line->RecordClear();
        Desk::Put(*line, 3, 1);
        Desk::Put(*line, 4, item);
        Desk::Put(*line, 21, unit);
    }
    std::string Price() const {
        // Field 30 supplies the number of decimals, so a price of 7 reads "7.00" on STD, which has
        // 2. The expected prices are compared as text and must show those zeros.
        return Desk::Get(*line, 23).ToDecimal().ToString(Desk::Get(*line, 30).ToInt32());
    }

    std::unique_ptr<View> header, line;
};

class OrderPricingTest : public OrderEntryTest {
  protected:
    void SetUp() override {
        OrderEntryTest::SetUp();
        // The two lists differ in decimals, so rounding by the wrong one shows: 9.55 becomes 9.6
        // on WHL but would stay 9.55 with the 2 decimals of STD.
        Insert("IC0390", {{"PRICELIST", "STD"}, {"DESC", "Standard"}, {"PRICEDECS", 2}});
        Insert("IC0390", {{"PRICELIST", "WHL"}, {"DESC", "Wholesale"}, {"PRICEDECS", 1}});
        AddCustomer("CK", "STD", true);
        AddCustomer("CN", "WHL", true);
        AddCustomer("CX", "STD", false);
        AddItem("A", "A", "FIN", 1, 1);
        AddItem("B", "B", "ACC", 1, 1);
        // The one item whose stored and formatted numbers differ, which lets a case type F-1 and
        // find the price stored under F1.
        AddItem("F1", "F-1", "FIN", 1, 1);
        AddItem("I", "I", "FIN", 0, 1);
        AddItem("U", "U", "FIN", 1, 0);
        AddItem("K", "K", "FIN", 1, 1);
        // AddItem has no argument for kits, so K is made one here. A1 is the one kit number it
        // gets.
        Exec("UPDATE ICITEM SET KITITEM = 1 WHERE ITEMNO = 'K'");
        Insert("IC0356", {{"ITEMNO", "K"}, {"KITNO", "A1"}});
        // A box is 12 of A or 6 of B. Below, A gets a BOX price of its own on STD, 100 and not 10
        // * 12 = 120, while B gets none, so the two ways to the price of a box cannot be mistaken
        // for each other.
        Insert("IC0750", {{"ITEMNO", "A"}, {"UNIT", "BOX"}, {"CONVERSION", Dec("12")}});
        Insert("IC0750", {{"ITEMNO", "B"}, {"UNIT", "BOX"}, {"CONVERSION", Dec("6")}});
        AddPrice("A", "STD", "EA", "10");
        AddPrice("A", "STD", "BOX", "100");
        AddPrice("A", "WHL", "EA", "9.55");
        AddPrice("B", "STD", "EA", "4");
        AddPrice("F1", "STD", "EA", "2.5");
        AddPrice("K", "STD", "EA", "50");
        // With PRICEBY 2 a contract is for an item, with 1 for a category; PRICETYPE 2 sets a
        // fixed price, 1 takes a percentage off. CK therefore pays 7 for A during 2026, paid 1 for
        // B during 2025, and has 25 percent off category ACC, with neither dates nor a price list
        // to limit it.
        AddContract("CK", 2, "A", "", "STD", 20260101, 20261231, 2, "0", "7");
        AddContract("CK", 2, "B", "", "STD", 20250101, 20251231, 2, "0", "1");
        AddContract("CK", 1, "", "ACC", "", 0, 0, 1, "25", "0");
        pricing = std::make_unique<PricingDesk>(*desk);
    }
    void TearDown() override {
        // The pricing views are released before the base class resets the desk that opened them.
        pricing.reset();
        OrderEntryTest::TearDown();
    }

    void AddCustomer(const std::string& id, const std::string& priceList, bool active) {
        Insert("AR0024", {{"IDCUST", id},
                          {"NAMECUST", "Customer " + id},
                          {"SWACTV", active ? 1 : 0},
                          {"PRICLIST", priceList},
                          {"CODECURN", "USD"}});
    }
    void AddItem(const std::string& number, const std::string& formatted, const char* category,
                 int active, int sellable) {
        // The active argument is stored the other way round, as INACTIVE: 1 becomes 0.
        Insert("IC0310", {{"ITEMNO", number},
                          {"FMTITEMNO", formatted},
                          {"DESC", "Item " + number},
                          {"CATEGORY", category},
                          {"STOCKUNIT", "EA"},
                          {"INACTIVE", active == 0 ? 1 : 0},
                          {"SELLABLE", sellable}});
    }
    void AddPrice(const char* item, const char* list, const char* unit, const char* price) {
        Insert("IC0480",
               {{"ITEMNO", item}, {"PRICELIST", list}, {"UNIT", unit}, {"UNITPRICE", Dec(price)}});
    }
    void AddContract(const char* customer, int priceBy, const char* item, const char* category,
                     const char* list, Date start, Date expire, int type, const char* discount,
                     const char* fixed) {
        Insert("IC0274", {{"CUSTNO", customer},
                          {"PRICEBY", priceBy},
                          {"ITEMNO", item},
                          {"CATEGORY", category},
                          {"PRICELIST", list},
                          {"STARTDATE", Variant::FromDate(start)},
                          {"EXPIRE", Variant::FromDate(expire)},
                          {"PRICETYPE", type},
                          {"DISCPCT", Dec(discount)},
                          {"FIXPRICE", Dec(fixed)}});
    }
    // The error stack's text, emptied.
    std::string TakeErrors() {
        // The texts are joined without a separator, so comparing the result with one message also
        // proves that there was no second entry.
        std::string text;
        for (const auto& entry : desk->errors.Entries()) text += entry.text;
        desk->errors.Clear();
        return text;
    }

    std::unique_ptr<PricingDesk> pricing;
};

struct PriceCase {
    const char* what;
    const char* customer;
    const char* priceList;
    Date date;
    const char* item;
    const char* unit;
    const char* price;  // as the line shows it, or "" when refused
    // The whole text expected on the error stack, or "" when the line is priced.
    const char* refusal;
};

// How the less plain prices come about: a box of A under contract is 7 * 12 = 84, although the
// list has 100 for it. For B the item contract has expired, so the category contract gives 4 less
// 25 percent = 3, and for a box 4 * 6 = 24 less 25 percent = 18. On 20250601 the item contract
// still runs and its 1.00 goes before the category's 3.00. On WHL the contract for A does not
// count, as it names STD, and the list's 9.55 is rounded to 9.6.
const PriceCase kPriceCases[] = {
    {"item contract", "CK", "STD", kPriceDate, "A", "EA", "7.00", ""},
    {"item contract times the unit's conversion", "CK", "STD", kPriceDate, "A", "BOX", "84.00", ""},
    {"expired item contract, category contract", "CK", "STD", kPriceDate, "B", "EA", "3.00", ""},
    {"category contract of a converted unit", "CK", "STD", kPriceDate, "B", "BOX", "18.00", ""},
    {"item contract within its period", "CK", "STD", 20250601, "B", "EA", "1.00", ""},
    {"item contract of another price list", "CK", "WHL", kPriceDate, "A", "EA", "9.6", ""},
    {"price list's price for the unit", "CN", "STD", kPriceDate, "A", "BOX", "100.00", ""},
    {"stocking price times conversion", "CN", "STD", kPriceDate, "B", "BOX", "24.00", ""},
    {"rounded to the price list's decimals", "CN", "WHL", kPriceDate, "A", "EA", "9.6", ""},
    {"formatted item number", "CN", "STD", kPriceDate, "F-1", "EA", "2.50", ""},
    {"unit letter case", "CN", "STD", kPriceDate, "A", "box", "100.00", ""},
    {"unknown item", "CN", "STD", kPriceDate, "ZZ", "EA", "", "Item ZZ does not exist."},
    {"inactive item", "CN", "STD", kPriceDate, "I", "EA", "", "Item I is inactive."},
    {"unsellable item", "CN", "STD", kPriceDate, "U", "EA", "", "Item U is not sellable."},
    {"unit not defined for the item", "CN", "STD", kPriceDate, "A", "PAIR", "",
     "Unit PAIR is not a unit of measure of item A."},
    {"no price on the price list", "CN", "WHL", kPriceDate, "B", "EA", "",
     "Item B has no price in unit EA on price list WHL."},
};

TEST_F(OrderPricingTest, LinesArePricedByTheRules) {
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(c.what);
        pricing->SetHeader(c.customer, c.priceList, c.date);
        // Stops the test if the header left an error, and empties the stack so that the texts
        // checked below come from the line alone.
        ASSERT_EQ(TakeErrors(), "");
        try {
            pricing->PriceLine(c.item, c.unit);
            EXPECT_EQ(pricing->Price(), c.price);
            EXPECT_EQ(TakeErrors(), "") << "a priced line leaves the error stack empty";
        } catch (const PlatformError&) {
            // Reaching this point is right for a refused case only. A case with a price fails here
            // when it throws, and a refused case that does get a price fails above, where Price()
            // is compared with "".
            EXPECT_STREQ(c.price, "");
            EXPECT_EQ(TakeErrors(), c.refusal);
        }
    }
}

TEST_F(OrderPricingTest, HeaderTakesTheCustomersPriceListAndCurrency) {
    pricing->header->RecordClear();
    // The customer is the one field put. The price list, its description, the currency and the
    // name are then filled from the stored rows, and the lower-case number is turned into
    // capitals.
    Desk::Put(*pricing->header, 3, "cn");
    EXPECT_EQ(Desk::Get(*pricing->header, 3).ToText(), "CN");
    EXPECT_EQ(Desk::Get(*pricing->header, 31).ToText(), "WHL");
    EXPECT_EQ(Desk::Get(*pricing->header, 185).ToText(), "Wholesale");
    EXPECT_EQ(Desk::Get(*pricing->header, 65).ToText(), "USD");
    EXPECT_EQ(Desk::Get(*pricing->header, 5).ToText(), "Customer CN");
}

TEST_F(OrderPricingTest, HeaderRefusesWhatCannotBePriced) {
    const struct {
        int field;
        Variant value;
        const char* refusal;
    } cases[] = {
        {3, Variant("ZZ"), "Customer ZZ does not exist."},
        {3, Variant("CX"), "Customer CX is inactive."},
        {3, Variant(""), "A customer number is required."},
        {31, Variant("NOPE"), "Price list NOPE does not exist."},
        {40, Variant::FromDate(kBlankDate), "An order date is required."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Each case starts from an accepted header, so field 3 must still be CK afterwards,
        // whichever field was refused.
        pricing->SetHeader("CK", "STD");
        EXPECT_THROW(Desk::Put(*pricing->header, c.field, c.value), PlatformError);
        EXPECT_EQ(TakeErrors(), c.refusal);
        EXPECT_EQ(Desk::Get(*pricing->header, 3).ToText(), "CK") << "the header stays as it was";
    }
    // Blank is treated by field: a blank customer or date is refused above, while a blank price
    // list passes.
    pricing->SetHeader("CK", "");
    EXPECT_EQ(TakeErrors(), "") << "a blank price list is taken";
}

TEST_F(OrderPricingTest, KitNumbersMustBeTheItemsOwn) {
    pricing->SetHeader("CN", "STD");
    pricing->PriceLine("K", "EA");
    EXPECT_EQ(Desk::Get(*pricing->line, 143).ToText(), "1");
    // A1 is stored for K and is taken here. Further down the same number is refused on A, for
    // another reason: A is no kit at all.
    Desk::Put(*pricing->line, 144, "A1");
    EXPECT_THROW(Desk::Put(*pricing->line, 144, "ZZ"), PlatformError);
    EXPECT_EQ(TakeErrors(), "Kit ZZ of item K does not exist.");
    pricing->PriceLine("A", "EA");
    EXPECT_THROW(Desk::Put(*pricing->line, 144, "A1"), PlatformError);
    EXPECT_EQ(TakeErrors(), "Item A is not a kit.");
}

TEST_F(OrderPricingTest, TypedPriceIsRoundedAndNeverNegative) {
    pricing->SetHeader("CN", "STD");
    pricing->PriceLine("A", "EA");
    Desk::Put(*pricing->line, 32, Dec("12.345"));
    // The half is rounded up to the 2 decimals of STD, so 12.345 gives 12.35. The price is typed
    // into field 32 and shows in field 23, which Price() reads.
    EXPECT_EQ(pricing->Price(), "12.35");
    EXPECT_THROW(Desk::Put(*pricing->line, 32, Dec("-1")), PlatformError);
    EXPECT_EQ(TakeErrors(), "A unit price cannot be negative.");
    // The refused put leaves the price typed before it in place.
    EXPECT_EQ(pricing->Price(), "12.35");
}

TEST_F(OrderPricingTest, ScratchOrderIsNeverWritten) {
    // The base fixture has already stored ORD1 and its lines, so the counts are compared with
    // these and not with 0.
    const Variant ordersBefore = Scalar("SELECT COUNT(*) FROM OEORDH");
    const Variant linesBefore = Scalar("SELECT COUNT(*) FROM OEORDD");
    pricing->SetHeader("CK", "STD");
    pricing->PriceLine("A", "EA");
    EXPECT_THROW(pricing->line->Insert(), PlatformError);
    EXPECT_NE(TakeErrors(), "");
    EXPECT_THROW(pricing->line->Update(), PlatformError);
    EXPECT_THROW(pricing->header->Insert(), PlatformError);
    EXPECT_THROW(pricing->header->Update(), PlatformError);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEORDH").ToInt64(), ordersBefore.ToInt64());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEORDD").ToInt64(), linesBefore.ToInt64());
}

// A date of 0 leaves that end of the period open, and both end days are covered: a contract
// expiring on 20261215 covers that day, one expiring on 20261214 does not. Dates are numbers of
// the form yyyymmdd, so comparing them as numbers follows the calendar.
TEST(ContractPeriods, CoverTheDateAsStated) {
    const struct {
        Date start, expire, date;
        bool covers;
    } cases[] = {
        {0, 0, 20261215, true},
        {0, 20261215, 20261215, true},
        {0, 20261214, 20261215, false},
        {20261215, 0, 20261215, true},
        {20261216, 0, 20261215, false},
        {20260101, 20261231, 20261215, true},
        {20260101, 20261231, 20270101, false},
    };
    for (const auto& c : cases) {
        ContractPrice contract;
        contract.start = c.start;
        contract.expire = c.expire;
        EXPECT_EQ(ContractCovers(contract, c.date), c.covers) << c.start << "-" << c.expire;
    }
}

TEST(ContractPeriods, FirstCoveringContractInReadOrderWins) {
    std::vector<ContractPrice> contracts(3);
    contracts[0].start = 20270101;  // not yet
    contracts[1].start = 20260101;
    contracts[2].start = 20250101;
    // The second and the third contract have both begun by this date, and the second wins by its
    // place in the vector. The result points into that vector, so it is good only while the vector
    // stays unchanged. On 20240101 none has begun, which gives null.
    EXPECT_EQ(FirstCoveringContract(contracts, 20261215), &contracts[1]);
    EXPECT_EQ(FirstCoveringContract(contracts, 20240101), nullptr);
}

}  // namespace
}  // namespace businesstest
