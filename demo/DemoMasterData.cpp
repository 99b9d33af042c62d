/*
 * Generates the master data the rest of the demo company refers to: option records, code tables,
 * customers with their ship-to locations, and items. WriteSetup inserts fixed rows and draws no
 * random numbers; WriteCustomers and WriteItems build records from the word lists below with the
 * shared generator. Each customer and item is kept in memory as well as inserted, so that later
 * writers can refer to it without querying the database. The codes in the pick lists and the rows
 * in the code tables are written separately and must be kept in step by hand. Adding, removing or
 * moving a draw changes the data generated after it.
 */
#include "demo/DemoMasterData.h"

#include <cstdio>
#include <tuple>

#include "platform/base/DateTime.h"

namespace demo {

namespace {

using platform::Variant;

// Customer names join one entry from this list with one from the next. The entry with an
// apostrophe can put that character into customer names, where it would end a string in unescaped
// SQL text.
const std::vector<std::string> kFirstWords = {"Acme",       "Bluewater", "Cedar",    "Summit",
                                              "Harbour",    "Northwind", "Granite",  "Maple",
                                              "Silverline", "Redwood",   "Pioneer",  "Lakeside",
                                              "O'Brien",    "Evergreen", "Ironwood", "Sunrise"};
const std::vector<std::string> kSecondWords = {
    "Hardware",     "Supply",   "Builders", "Outfitters",    "Traders",
    "Distributors", "Electric", "Tools",    "Garden Centre", "Home Store"};
const std::vector<std::string> kStreets = {
    "Main Street", "Oak Avenue",         "Harbour Road", "King Street West",
    "Elm Drive",   "Industrial Parkway", "Station Road", "Lakeshore Boulevard"};
const std::vector<std::string> kContacts = {
    "Ann Weller",  "Bob Kaplan", "Carla Mendes", "David Price",  "Erin Walsh",
    "Frank Olsen", "Grace Liu",  "Hugo Brandt",  "Irene O'Neil", "Jamal Carter"};

// Keeps the parts of an address that belong together, so that one pick gives a matching state,
// postal code and country. The territory goes on the customer record and is not part of
// DemoAddress.
struct City {
    const char* city;
    const char* state;
    const char* zip;
    const char* country;
    const char* territory;
};
// The first three entries are also the addresses of WH1 to WH3, so reordering the list moves the
// warehouses. City names must stay unique, because NewCustomer finds the territory by comparing
// them.
const std::vector<City> kCities = {{"Seattle", "WA", "98101", "USA", "WEST"},
                                   {"Portland", "OR", "97201", "USA", "WEST"},
                                   {"Chicago", "IL", "60601", "USA", "MID"},
                                   {"Boston", "MA", "02108", "USA", "EAST"},
                                   {"Vancouver", "BC", "V6B 1A1", "Canada", "WEST"},
                                   {"Toronto", "ON", "M5H 2N2", "Canada", "EAST"},
                                   {"Denver", "CO", "80202", "USA", "MID"},
                                   {"Atlanta", "GA", "30303", "USA", "EAST"}};

const std::vector<std::string> kAdjectives = {"Steel",      "Brass",   "Copper", "Plastic",
                                              "Heavy-Duty", "Compact", "Deluxe", "Cordless",
                                              "Galvanized", "Folding"};
const std::vector<std::string> kNouns = {"Hammer", "Wrench",    "Drill",   "Saw",   "Ladder",
                                         "Hose",   "Sprinkler", "Lamp",    "Cable", "Bracket",
                                         "Hinge",  "Fan",       "Toolbox", "Shelf"};
// The repeated entry raises its share of the picks; the finished goods category below is repeated
// to the same effect.
const std::vector<std::string> kUnits = {"Each", "Each", "Box", "Case", "Pair"};
// These codes, the terms and the salespersons must each have a row in WriteReceivablesCodes.
// Nothing checks this, so a code added here alone would leave customers pointing at a missing
// record.
const std::vector<std::string> kGroups = {"RTL", "WHL", "GOV"};
const std::vector<std::string> kTerms = {"N30", "N15", "COD"};
const std::vector<std::string> kSalespersons = {"AW", "BK", "CM", "DP"};
// The matching rows are in WriteOrderEntryCodes.
const std::vector<std::string> kShipVia = {"UPS", "FEDEX", "TRUCK", "PICKUP"};
// The matching rows are in WriteInventoryCodes. RAW also decides the prefix of an item number in
// WriteItems.
const std::vector<std::string> kCategories = {"FIN", "FIN", "RAW", "ACC"};

// Pads with zeros to at least the given digits: prefix C, number 1 and 5 digits give C00001. A
// longer number is not cut, so 125000 gives C125000. The buffer limits the result to 31
// characters.
std::string Numbered(const char* prefix, int number, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

Variant Day(int year, int month, int day) {
    return Variant::FromDate(platform::MakeDate(year, month, day));
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. WH1 must stay first, because DemoDeleteItems takes front() as its location. The
// closed depot OLD is left out, so it is not picked for customers or ship-to locations.
const std::vector<std::string>& DemoMasterData::Locations() {
    static const std::vector<std::string> locations = {"WH1", "WH2", "WH3"};
    return locations;
}

// Document tables repeat the same address columns under different prefixes: BIL gives BILNAME,
// BILADDR1 and so on. Values already in the row under those names are replaced. The e-mail address
// is not copied, so a caller that needs it must add it.
void PutDocumentAddress(Row& row, const std::string& prefix, const DemoAddress& address) {
    row[prefix + "NAME"] = address.name;
    row[prefix + "ADDR1"] = address.line1;
    row[prefix + "ADDR2"] = address.line2;
    row[prefix + "CITY"] = address.city;
    row[prefix + "STATE"] = address.state;
    row[prefix + "ZIP"] = address.zip;
    row[prefix + "COUNTRY"] = address.country;
    row[prefix + "PHONE"] = address.phone;
    row[prefix + "FAX"] = address.fax;
    row[prefix + "CONTACT"] = address.contact;
}

// These rows do not depend on the scale or the seed, so a code can be added here without changing
// the customers and items generated later.
void DemoMasterData::WriteSetup() {
    WriteOptions();
    WriteReceivablesCodes();
    WriteInventoryCodes();
    WriteOrderEntryCodes();
    WriteOptionalFieldSetup();
}

void DemoMasterData::WriteOptions() {
    // Multicurrency is switched off, which fits the customers, all of whom are written with USD.
    tables_.Insert("AR0001", {{"OPTIONID", "1"}, {"SWMULTCURN", 0}});
    tables_.Insert("AR0002", {{"OPTIONID", "1"}, {"RETAINAGE", 0}});
    tables_.Insert("IC0380",
                   {{"OPTIONID", "1"}, {"SWDECQTY", 0}, {"HOMECURN", "USD"}, {"ALLOWNEG", 0}});
    tables_.Insert("OE0480", {{"OPTIONID", "1"},
                              {"SWPRICECHK", 1},
                              {"SWPOSTSHI", 0},
                              {"SWMULTISHI", 1},
                              {"DAYENDMODE", 0}});
    // The list supplies the code, name and decimals; the symbol and both separators are the same
    // for the three currencies.
    for (const auto& [id, name, decimals] : std::vector<std::tuple<const char*, const char*, int>>{
             {"USD", "US Dollar", 2}, {"CAD", "Canadian Dollar", 2}, {"EUR", "Euro", 2}}) {
        tables_.Insert("CS0003", {{"CURID", id},
                                  {"CURNAME", name},
                                  {"SYMBOL", "$"},
                                  {"DECIMALS", decimals},
                                  {"THOUSSEP", ","},
                                  {"DECSEP", "."}});
    }
    // STATE needs two rows, one for sales and one for purchases, told apart by TTYPE. EXEMPT has a
    // sales row alone. These are the two groups NewCustomer chooses between.
    tables_.Insert(
        "TX0003",
        {{"GROUPID", "STATE"}, {"TTYPE", 1}, {"DESC", "State Sales Tax"}, {"SRCCURN", "USD"}});
    tables_.Insert(
        "TX0003",
        {{"GROUPID", "STATE"}, {"TTYPE", 2}, {"DESC", "State Purchase Tax"}, {"SRCCURN", "USD"}});
    tables_.Insert(
        "TX0003",
        {{"GROUPID", "EXEMPT"}, {"TTYPE", 1}, {"DESC", "Tax Exempt"}, {"SRCCURN", "USD"}});
}

// Writes the codes that customer records point to: groups, terms, account sets and salespersons,
// all marked active.
void DemoMasterData::WriteReceivablesCodes() {
    const std::vector<std::pair<std::string, std::string>> groups = {
        {"RTL", "Retail Customers"}, {"WHL", "Wholesale Customers"}, {"GOV", "Government"}};
    for (const auto& [code, text] : groups)
        tables_.Insert("AR0025", {{"IDGRP", code}, {"TEXTDESC", text}, {"SWACTV", 1}});
    const std::vector<std::tuple<std::string, std::string, int>> terms = {
        {"N30", "Net 30 Days", 30}, {"N15", "Net 15 Days", 15}, {"COD", "Cash on Delivery", 0}};
    // The due days are counted from the document, so cash on delivery has 0.
    for (const auto& [code, text, days] : terms) {
        tables_.Insert(
            "AR0016",
            {{"CODETERM", code}, {"TEXTDESC", text}, {"SWACTV", 1}, {"CNTDUEDAYS", days}});
    }
    tables_.Insert(
        "AR0013",
        {{"IDACCTSET", "USA"}, {"TEXTDESC", "U.S. Customers"}, {"SWACTV", 1}, {"CURNCODE", "USD"}});
    // The Canadian account set is also in USD, to agree with the currency written on Canadian
    // customers.
    tables_.Insert("AR0013", {{"IDACCTSET", "CAN"},
                              {"TEXTDESC", "Canadian Customers"},
                              {"SWACTV", 1},
                              {"CURNCODE", "USD"}});
    const std::vector<std::pair<std::string, std::string>> people = {
        {"AW", "Ann Weller"}, {"BK", "Bob Kaplan"}, {"CM", "Carla Mendes"}, {"DP", "David Price"}};
    // The salesperson code doubles as the employee code.
    for (const auto& [code, name] : people) {
        tables_.Insert("AR0018",
                       {{"CODESLSP", code}, {"NAMEEMPL", name}, {"SWACTV", 1}, {"CODEEMPL", code}});
    }
}

// Writes what item records and stock refer to. The three open locations repeat the codes that
// Locations() returns, and both places must change together.
void DemoMasterData::WriteInventoryCodes() {
    const std::vector<std::pair<std::string, std::string>> locations = {
        {"WH1", "Main Warehouse"}, {"WH2", "East Warehouse"}, {"WH3", "West Warehouse"}};
    int index = 0;
    for (const auto& [code, text] : locations) {
        // The index is read before it is raised and used again afterwards: WH1 takes city 0,
        // Seattle, and then 100 Depot Road; WH3 takes city 2, Chicago, and 300 Depot Road.
        const City& city = kCities[static_cast<size_t>(index++)];
        tables_.Insert("IC0370", {{"LOCATION", code},
                                  {"DESC", text},
                                  {"ADDRESS1", std::to_string(100 * index) + " Depot Road"},
                                  {"CITY", city.city},
                                  {"STATE", city.state},
                                  {"ZIP", city.zip},
                                  {"COUNTRY", city.country},
                                  {"LOCTYPE", 1},
                                  {"DATELASTMN", Day(2026, 1, 15)}});
    }
    // An inactive location with a date, so that screens have one to leave out or to refuse. It
    // carries no address.
    tables_.Insert("IC0370", {{"LOCATION", "OLD"},
                              {"DESC", "Closed Depot"},
                              {"LOCTYPE", 1},
                              {"INACTIVE", 1},
                              {"DATEINACT", Day(2025, 6, 30)}});
    const std::vector<std::pair<std::string, std::string>> categories = {
        {"FIN", "Finished Goods"}, {"RAW", "Raw Materials"}, {"ACC", "Accessories"}};
    for (const auto& [code, text] : categories) {
        tables_.Insert("IC0210", {{"CATEGORY", code}, {"DESC", text}, {"DEFPRICLST", "STD"}});
    }
    tables_.Insert("IC0100", {{"CNTLACCT", "STD"}, {"DESC", "Standard Account Set"}});
    tables_.Insert("IC0320", {{"ITEMBRKID", "ITEM"}, {"DESC", "Item Number"}});
    // The two price lists differ in the decimals of their prices, 2 against 3. NewCustomer gives
    // WHL to the wholesale group and STD to the others, while each item has STD as its default.
    tables_.Insert("IC0390", {{"PRICELIST", "STD"}, {"DESC", "Standard Prices"}, {"PRICEDECS", 2}});
    tables_.Insert("IC0390",
                   {{"PRICELIST", "WHL"}, {"DESC", "Wholesale Prices"}, {"PRICEDECS", 3}});
}

void DemoMasterData::WriteOrderEntryCodes() {
    const std::vector<std::pair<std::string, std::string>> shipVia = {
        {"UPS", "UPS Ground"},
        {"FEDEX", "FedEx Express"},
        {"TRUCK", "Company Truck"},
        {"PICKUP", "Customer Pick-up"}};
    for (const auto& [code, name] : shipVia)
        tables_.Insert("OE0760", {{"CODE", code}, {"NAME", name}});
    // One active message per type, all under the ID DEFAULT, so the type is what tells them apart.
    // The body is the subject with a full stop.
    const std::vector<std::pair<int, std::string>> messages = {{1, "Thank you for your order"},
                                                               {2, "Your invoice"},
                                                               {3, "Your credit note"},
                                                               {4, "Your quote"},
                                                               {5, "Your order has shipped"}};
    for (const auto& [type, subject] : messages) {
        tables_.Insert("OE0465", {{"MSGTYPE", type},
                                  {"MSGID", "DEFAULT"},
                                  {"DESC", "Standard message"},
                                  {"ACTIVESW", 1},
                                  {"SUBJECT", subject},
                                  {"BODY", subject + "."}});
    }
}

// Defines the fields and the values they accept. DemoDeleteOrders stores NORTH and SOUTH under
// REGION, and DemoDeleteItems stores BLUE under COLOR, so those values have to stay in the lists
// here.
void DemoMasterData::WriteOptionalFieldSetup() {
    tables_.Insert("OE0470", {{"LOCATION", 1},
                              {"OPTFIELD", "REGION"},
                              {"FDESC", "Sales Region"},
                              {"TYPE", 1},
                              {"LENGTH", 10},
                              {"DVINDEX", 12},
                              {"DVIFTEXT", "NORTH"},
                              {"VALIDATE", 1}});
    // The suffix is added to the description and not to the stored value: NORTH is described as
    // "NORTH region".
    WriteOptionalFieldValues("REGION", {"NORTH", "SOUTH", "EAST", "WEST"}, " region");
    // Items carry a colour (the discontinued demo items hold BLUE).
    tables_.Insert("IC0377", {{"LOCATION", 0},
                              {"OPTFIELD", "COLOR"},
                              {"FDESC", "Colour"},
                              {"TYPE", 1},
                              {"LENGTH", 10},
                              {"DVINDEX", 12},
                              {"DVIFTEXT", "BLUE"}});
    WriteOptionalFieldValues("COLOR", {"BLUE", "RED"}, "");
}

// The same text is written as the value and as its text form, which is enough because the fields
// set up here hold text.
void DemoMasterData::WriteOptionalFieldValues(const char* field,
                                              std::initializer_list<const char*> values,
                                              const std::string& suffix) {
    for (const char* value : values) {
        tables_.Insert("CS0012", {{"OPTFIELD", field},
                                  {"VALUE", value},
                                  {"VDESC", std::string(value) + suffix},
                                  {"TYPE", 1},
                                  {"LENGTH", 10},
                                  {"VALIDATE", 1},
                                  {"VALIFTEXT", value}});
    }
}

// Used for customers and for their ship-to locations; the caller supplies the name. The order of
// the statements is part of the result, since each one takes its numbers from the shared sequence.
DemoAddress DemoMasterData::NewAddress(const std::string& name) {
    // The whole entry is picked once and its parts copied, so the city, state and postal code
    // match.
    const City& city = random_.Pick(kCities);
    DemoAddress address;
    address.name = name;
    address.line1 = std::to_string(random_.Between(1, 9999)) + " " + random_.Pick(kStreets);
    // The suite number is drawn when the chance succeeds, so an address with a suite uses up one
    // draw more and shifts what follows it.
    address.line2 = random_.Chance(20) ? "Suite " + std::to_string(random_.Between(100, 900)) : "";
    address.city = city.city;
    address.state = city.state;
    address.zip = city.zip;
    address.country = city.country;
    // The range already has seven digits throughout, so the padding does not come into play. The
    // fax number below is made the same way.
    address.phone = "(555) " + Numbered("", random_.Between(1000000, 9999999), 7);
    address.fax =
        random_.Chance(50) ? "(555) " + Numbered("", random_.Between(1000000, 9999999), 7) : "";
    address.contact = random_.Pick(kContacts);
    // The domain is one reserved for examples, so mail sent from the demo cannot reach a real
    // mailbox. With numbers from 1 to 99, customers can share an address.
    address.email = "orders" + std::to_string(random_.Between(1, 99)) + "@example.com";
    return address;
}

// Mixes drawn values with values derived from them or from the index. The derived ones keep the
// record consistent and take nothing from the random sequence.
DemoCustomer DemoMasterData::NewCustomer(int index) {
    DemoCustomer customer;
    // Index 0 becomes C00001, the customer that DemoDeleteItems names in its detail rows, so the
    // numbering must start there.
    customer.id = Numbered("C", index + 1, 5);
    customer.address = NewAddress(random_.Pick(kFirstWords) + " " + random_.Pick(kSecondWords));
    customer.group = random_.Pick(kGroups);
    customer.terms = random_.Pick(kTerms);
    customer.salesperson = random_.Pick(kSalespersons);
    customer.taxGroup = random_.Chance(90) ? "STATE" : "EXEMPT";
    customer.shipVia = random_.Pick(kShipVia);
    customer.location = random_.Chance(70) ? "WH1" : random_.Pick(Locations());
    // Follows the country of the address just drawn, so NewAddress has to run first. The price
    // list below depends on the group in the same way.
    customer.accountSet = customer.address.country == "Canada" ? "CAN" : "USA";
    customer.priceList = customer.group == "WHL" ? "WHL" : "STD";
    customer.territory = "WEST";
    // DemoAddress does not hold the territory, so it is looked up by city name. The address came
    // from this same list, so a match is found and the starting value is replaced.
    for (const City& city : kCities) {
        if (customer.address.city == city.city) customer.territory = city.territory;
    }
    // Taken from the position and not drawn, so the inactive customers are the same for any seed:
    // C00025, C00050 and so on. A company with fewer than 25 customers has none.
    customer.active = index % 25 != 24;
    // Every 17th customer is on hold, from C00017. The two patterns first meet at index 424, which
    // makes C00425 both inactive and on hold.
    customer.onHold = index % 17 == 16;
    // The number of ship-to locations is 0 to 3, with codes from ST01 upwards for each customer.
    const int shipTos = random_.Chance(50) ? random_.Between(1, 3) : 0;
    for (int i = 0; i < shipTos; ++i) {
        // A branch gets an address of its own, possibly in another city or country than the
        // customer. The braces evaluate from left to right, so the address is drawn before the
        // location.
        DemoShipTo shipTo{Numbered("ST", i + 1, 2),
                          NewAddress(customer.address.name + " Branch " + std::to_string(i + 1)),
                          random_.Pick(Locations())};
        customer.shipTos.push_back(shipTo);
    }
    return customer;
}

// A customer is drawn completely, ship-to locations included, before the next one starts. Raising
// the count therefore adds customers at the end and leaves the earlier ones as they were.
void DemoMasterData::WriteCustomers(int count) {
    customers_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        customers_.push_back(NewCustomer(i));
        WriteCustomer(customers_.back());
        for (const DemoShipTo& shipTo : customers_.back().shipTos)
            WriteShipTo(customers_.back(), shipTo);
    }
}

// The address columns that customers and ship-to locations share.
Row DemoMasterData::AddressColumns(const DemoAddress& a) {
    // The name and the e-mail address are missing here because the two tables call them
    // differently: NAMECUST and EMAIL1 for a customer, NAMELOCN and EMAIL for a ship-to location.
    return {{"TEXTSTRE1", a.line1},  {"TEXTSTRE2", a.line2}, {"NAMECITY", a.city},
            {"CODESTTE", a.state},   {"CODEPSTL", a.zip},    {"CODECTRY", a.country},
            {"NAMECTAC", a.contact}, {"TEXTPHON1", a.phone}, {"TEXTPHON2", a.fax}};
}

void DemoMasterData::WriteCustomer(const DemoCustomer& c) {
    const DemoAddress& a = c.address;
    Row row = AddressColumns(c.address);
    // None of these columns is among the shared address columns, so the insert adds to the row
    // without a clash.
    row.insert({{"IDCUST", c.id},
                {"TEXTSNAM", a.name.substr(0, 10)},
                {"IDGRP", c.group},
                {"SWACTV", c.active ? 1 : 0},
                {"SWHOLD", c.onHold ? 1 : 0},
                {"DATESTART", Day(2020, 1, 2)},
                {"NAMECUST", a.name},
                {"CODETERR", c.territory},
                {"IDACCTSET", c.accountSet},
                {"CODECURN", "USD"},
                {"CODETERM", c.terms},
                {"CODETAXGRP", c.taxGroup},
                {"PRICLIST", c.priceList},
                {"CODESLSP1", c.salesperson},
                {"LOCATION", c.location},
                {"SHPVIACODE", c.shipVia},
                {"AMTCRLIMT", Cents(2500000)},
                {"EMAIL1", a.email},
                {"EMAIL2", a.email},
                {"CTACPHONE", a.phone}});
    // The short name is the first 10 characters of the name: "Silverline Tools" becomes
    // "Silverline", and a shorter name is kept whole. The credit limit of 2500000 cents is
    // 25,000.00 for every customer.
    tables_.Insert("AR0024", row);
}

// A ship-to location is identified by customer and code together, as ST01 occurs under many
// customers. The territory, price list, tax group and ship-via code are the customer's, even where
// the branch is in another city; the location is its own.
void DemoMasterData::WriteShipTo(const DemoCustomer& c, const DemoShipTo& s) {
    const DemoAddress& a = s.address;
    Row row = AddressColumns(s.address);
    row.insert({{"IDCUST", c.id},
                {"IDCUSTSHPT", s.code},
                {"SWACTV", 1},
                {"NAMELOCN", a.name},
                {"CODETERR", c.territory},
                {"LOCATION", s.location},
                {"SHIPVIA", c.shipVia},
                {"PRICLIST", c.priceList},
                {"CODETAXGRP", c.taxGroup},
                {"EMAIL", a.email}});
    tables_.Insert("AR0023", row);
}

// Builds and stores each item, then inserts it, so the list in memory has the same order as the
// rows.
void DemoMasterData::WriteItems(int count) {
    items_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        DemoItem item;
        item.category = random_.Pick(kCategories);
        // The category has to be drawn first because it selects the prefix. The counter runs on
        // across both prefixes: a raw material at index 0 is RM-10001 and a finished good after it
        // is FG-10002, so the digits alone identify an item.
        item.number = Numbered(item.category == "RAW" ? "RM-" : "FG-", 10001 + i, 5);
        item.description = random_.Pick(kAdjectives) + " " + random_.Pick(kNouns);
        item.unit = random_.Pick(kUnits);
        // A price from 1.99 to 499.99, kept in whole cents to avoid rounding.
        item.priceCents = random_.Between(199, 49999);
        // Every 19th item is inactive, starting with the one at index 18, whose digits are 10019.
        // The minimum of 24 items that the installer asks for therefore includes one.
        item.active = i % 19 != 18;
        items_.push_back(item);
        // The weight and the bin are drawn inside this call, so they exist in the table but not in
        // the DemoItem kept in memory. They still take their place in the random sequence, and
        // removing either would change the items that follow. Bin 7 is written as BIN007, so that
        // sorting by text follows the numbers.
        tables_.Insert("IC0310", {{"ITEMNO", item.number},
                                  {"FMTITEMNO", item.number},
                                  {"DESC", item.description},
                                  {"INACTIVE", item.active ? 0 : 1},
                                  {"ITEMBRKID", "ITEM"},
                                  {"CATEGORY", item.category},
                                  {"CNTLACCT", "STD"},
                                  {"STOCKITEM", 1},
                                  {"STOCKUNIT", item.unit},
                                  {"DEFPRICLST", "STD"},
                                  {"UNITWGT", Quantity(random_.Between(1, 40))},
                                  {"PICKINGSEQ", Numbered("BIN", random_.Between(1, 400), 3)},
                                  {"SELLABLE", 1},
                                  {"VENDTYPE", 1},
                                  {"SEGMENT1", item.number},
                                  {"DATELASTMN", Day(2026, 2, 1)}});
    }
}

}  // namespace demo
