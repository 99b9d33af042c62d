/*
 * Tests the view catalogue as a whole, then the parts it is built from. The integrity tests walk
 * over all views and check rules that hold for each one, while the range, finder and number tests
 * compare chosen views with tables of the names and numbers the screens use. One test creates a
 * schema from the catalogue in a scratch database. The last group builds small views and fields by
 * hand to pin down ViewBuilder, the name index and the limits of field types. Apart from the
 * catalogue singleton, which they only read, the tests share no state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/ViewBuilder.h"
#include "testsupport/ScratchFolder.h"

namespace platform::store {
namespace {

const Catalogue& Cat() { return Catalogue::Instance(); }

// Throws on an unknown id, so the tests can chain member access on the result. The exception ends
// the test that asked, and its text names the id.
const ViewDef& ViewOf(const std::string& id) {
    const ViewDef* view = Cat().Find(id);
    if (view == nullptr) throw std::runtime_error("no view " + id);
    return *view;
}

// Both ends are included: Range(6, 13) gives the eight numbers 6 to 13. If last is below first the
// result is empty.
std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

TEST(CatalogueIntegrity, ViewIdsAndTablesAreFound) {
    std::set<std::string> ids;
    for (const ViewDef& view : Cat().Views()) {
        EXPECT_TRUE(ids.insert(view.viewId).second) << view.viewId;
        // Compares addresses, so the lookup must return this very entry of Views() and not an
        // equal copy or another view with the same id.
        EXPECT_EQ(Cat().Find(view.viewId), &view);
        // Only a non-null result is asked for, because views can share a table, as AR0450 and
        // AR0037 do, and the lookup by table may then return the other view.
        EXPECT_NE(Cat().FindByTable(view.table), nullptr) << view.table;
        EXPECT_FALSE(view.keys.empty()) << view.viewId;
    }
    // Lookups ignore case but otherwise need the whole name: a trailing space, an empty string or
    // a valid table name followed by 40 more characters finds nothing.
    EXPECT_EQ(Cat().Find("oe0520")->table, "OEORDH");
    EXPECT_EQ(Cat().FindByTable("oeordh")->viewId, "OE0520");
    EXPECT_EQ(Cat().Find("XX9999"), nullptr);
    EXPECT_EQ(Cat().Find("oE0520 "), nullptr);
    EXPECT_EQ(Cat().Find(""), nullptr);
    EXPECT_EQ(Cat().FindByTable("oeordh" + std::string(40, 'x')), nullptr);
}

TEST(CatalogueIntegrity, FieldNumbersArePositionsAndNamesAreUnique) {
    for (const ViewDef& view : Cat().Views()) {
        std::set<std::string> names;
        for (size_t i = 0; i < view.fields.size(); ++i) {
            const FieldDef& field = view.fields[i];
            // Code that indexes fields directly by number depends on this. Positions count from
            // zero, so the entry at position 5 has to carry the number 5.
            EXPECT_EQ(field.number, static_cast<int>(i)) << view.viewId << " " << field.name;
            // Filler entries are not skipped in this loop, so they too need a name of their own
            // and a size above zero.
            EXPECT_TRUE(names.insert(field.name).second) << view.viewId << " " << field.name;
            EXPECT_GT(field.size, 0) << view.viewId << " " << field.name;
            // A filler stands for no column, so it must never be marked as stored.
            EXPECT_FALSE(field.filler && field.stored) << view.viewId << " " << field.name;
            if (field.presentation == kPresentList) {
                EXPECT_FALSE(field.list.empty()) << field.name;
            }
        }
        ASSERT_FALSE(view.fields.empty());
        // Fillers only close gaps below a defined number, so the last entry is a defined field.
        // The assertion before this keeps back() from being called on an empty vector.
        EXPECT_FALSE(view.fields.back().filler) << view.viewId;
    }
}

TEST(CatalogueIntegrity, KeySegmentsAreStoredFields) {
    for (const ViewDef& view : Cat().Views()) {
        for (const KeyDef& key : view.keys) {
            ASSERT_FALSE(key.segments.empty()) << view.viewId;
            for (const std::string& segment : key.segments) {
                const FieldDef* field = view.FindField(segment);
                ASSERT_NE(field, nullptr) << view.viewId << " key segment " << segment;
                // A key is made from table columns, so a segment that names a computed field or a
                // filler could not be part of it.
                EXPECT_TRUE(field->stored && !field->filler) << view.viewId << " " << segment;
            }
        }
    }
}

TEST(CatalogueIntegrity, ComposedAndHeaderViewsExist) {
    for (const ViewDef& view : Cat().Views()) {
        for (const std::string& id : view.composes) {
            // An empty id keeps a place in the composition without naming a view, so there is
            // nothing to look up.
            if (!id.empty()) {
                EXPECT_NE(Cat().Find(id), nullptr) << view.viewId << " composes " << id;
            }
        }
        if (view.headerView.empty()) continue;
        const ViewDef* header = Cat().Find(view.headerView);
        ASSERT_NE(header, nullptr) << view.viewId;
        const std::vector<std::string>& headerKey = header->keys.front().segments;
        const std::vector<std::string>& detailKey = view.keys.front().segments;
        // The detail's first key must start with the header's whole first key and go on with at
        // least one segment that tells the details of one header apart. It also makes the indexing
        // below valid.
        ASSERT_GT(detailKey.size(), headerKey.size()) << view.viewId;
        for (size_t i = 0; i < headerKey.size(); ++i)
            EXPECT_EQ(detailKey[i], headerKey[i]) << view.viewId;
    }
}

TEST(CatalogueIntegrity, ShipmentAndInvoiceSetsComposeAsTheScreenOpensThem) {
    // Whole vectors are compared, so the order and the empty second place of OE0692 are part of
    // what is checked.
    EXPECT_EQ(ViewOf("OE0692").composes,
              (std::vector<std::string>{"OE0691", "", "OE0190", "OE0745", "OE0694", "OE0704"}));
    EXPECT_EQ(ViewOf("OE0400").composes, (std::vector<std::string>{"OE0420", "OE0401", "OE0403",
                                                                   "OE0402", "OE0407", "OE0406"}));
    EXPECT_EQ(ViewOf("OE0500").headerView, "OE0520");
    EXPECT_EQ(ViewOf("OE0691").headerView, "OE0692");
    EXPECT_EQ(ViewOf("OE0400").headerView, "OE0420");
}

// The invoice header's optional fields are OE0422; its payment schedules OE0427.
TEST(CatalogueIntegrity, InvoiceOptionalFieldsAndPaymentSchedulesHaveTheirOwnIds) {
    EXPECT_EQ(ViewOf("OE0422").table, "OEINVHO");
    EXPECT_EQ(ViewOf("OE0427").table, "OEINVSC");
    for (const char* id : {"OE0422", "OE0427"}) EXPECT_EQ(ViewOf(id).headerView, "OE0420") << id;
}

// Range-field records: (view, IDX, name).
struct RangeEntry {
    const char* view;
    int idx;
    const char* name;
};

// The same name can sit at a different position in each view: CUSTOMER is 3 in OE0520 but 4 in
// OE0420, and LOCATION is 51 in one and 43 in the other. An IDX is therefore only valid together
// with its view.
const RangeEntry kRangeFields[] = {
    {"OE0520", 2, "ORDNUMBER"},   {"OE0520", 40, "ORDDATE"},     {"OE0520", 3, "CUSTOMER"},
    {"OE0520", 39, "TYPE"},       {"OE0520", 17, "SHIPTO"},      {"OE0520", 32, "PONUMBER"},
    {"OE0520", 4, "CUSTGROUP"},   {"OE0520", 394, "CUSACCTSET"}, {"OE0520", 78, "SALESPER1"},
    {"OE0520", 79, "SALESPER2"},  {"OE0520", 80, "SALESPER3"},   {"OE0520", 81, "SALESPER4"},
    {"OE0520", 82, "SALESPER5"},  {"OE0520", 41, "EXPDATE"},     {"OE0520", 416, "REQUESDATE"},
    {"OE0520", 45, "SHIPVIA"},    {"OE0520", 51, "LOCATION"},    {"OE0520", 52, "ONHOLD"},
    {"OE0520", 90, "TAXGROUP"},   {"OE0520", 396, "ENTEREDBY"},  {"OE0520", 34, "TERMS"},
    {"OE0520", 49, "FOB"},        {"OE0520", 33, "TERRITORY"},   {"OE0520", 264, "SHIPTRACK"},
    {"OE0520", 55, "PRINTSTAT"},  {"IC0310", 7, "FMTITEMNO"},    {"IC0310", 6, "ITEMBRKID"},
    {"IC0310", 8, "CATEGORY"},    {"IC0310", 9, "CNTLACCT"},     {"IC0310", 12, "DEFPRICLST"},
    {"IC0310", 5, "INACTIVE"},    {"IC0310", 1, "ITEMNO"},       {"IC0310", 3, "DESC"},
    {"OE0420", 191, "INVNUMBER"}, {"OE0420", 4, "CUSTOMER"},     {"OE0420", 188, "SHINUMBER"},
    {"OE0420", 46, "SHIPDATE"},   {"OE0420", 2, "ORDNUMBER"},    {"OE0420", 38, "ORDDATE"},
    {"OE0420", 47, "INVDATE"},    {"OE0420", 32, "PONUMBER"},    {"OE0420", 17, "SHIPTO"},
    {"OE0420", 33, "TERRITORY"},  {"OE0420", 234, "SHIPTRACK"},  {"OE0420", 352, "CUSACCTSET"},
    {"OE0420", 83, "SALESPER1"},  {"OE0420", 84, "SALESPER2"},   {"OE0420", 85, "SALESPER3"},
    {"OE0420", 86, "SALESPER4"},  {"OE0420", 87, "SALESPER5"},   {"OE0420", 39, "SHIPVIA"},
    {"OE0420", 43, "LOCATION"},   {"OE0420", 94, "TAXGROUP"},    {"OE0420", 354, "ENTEREDBY"},
    {"OE0692", 2, "SHINUMBER"},   {"OE0692", 3, "ORDNUMBER"},    {"OE0692", 46, "SHIDATE"},
    {"OE0692", 56, "LOCATION"},   {"OE0691", 3, "LINETYPE"},     {"OE0691", 4, "ITEM"},
    {"OE0691", 11, "LOCATION"},   {"OE0691", 15, "QTYORDERED"},  {"OE0691", 23, "QTYSHIPPED"},
    {"OE0691", 24, "QTYBACKORD"}, {"OE0691", 25, "QTYCOMMIT"},   {"OE0500", 4, "ITEM"},
    {"IC0370", 1, "LOCATION"},    {"OE0465", 2, "MSGID"},
};

TEST(CatalogueRanges, EveryIdxNamesItsField) {
    for (const RangeEntry& entry : kRangeFields) {
        const ViewDef& view = ViewOf(entry.view);
        // Must stop the test when it fails, because the next check indexes the vector with this
        // value.
        ASSERT_LT(entry.idx, static_cast<int>(view.fields.size()))
            << entry.view << " " << entry.name;
        EXPECT_EQ(view.fields[static_cast<size_t>(entry.idx)].name, entry.name)
            << entry.view << " IDX " << entry.idx;
        // The reverse direction, from name to position. It would fail if an earlier field had the
        // same name, since the first match wins.
        EXPECT_EQ(view.PositionOf(entry.name), entry.idx);
    }
}

TEST(CatalogueRanges, NamedRangeFieldsWithoutIdxExist) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> named = {
        {"AR0024", {"IDCUST",     "IDNATACCT",  "IDGRP",      "SWACTV",     "SWHOLD",    "SWBALFWD",
                    "CODETERR",   "DATESTART",  "DATELASTMN", "DATEINAC",   "IDACCTSET", "CODETERM",
                    "IDBILLCYCL", "IDSVCCHRG",  "PAYMCODE",   "CODETAXGRP", "CODECURN",  "PRICLIST",
                    "LOCATION",   "SHPVIACODE", "CODESLSP1",  "CODESLSP5"}},
        {"OE0692", {"SHINUMBER", "CUSTOMER",  "SHIDATE",   "ORDNUMBER",  "ORDDATE",   "EXPDATE",
                    "PONUMBER",  "SHIPTO",    "TERRITORY", "SHIPTRACK",  "CUSTGROUP", "CUSACCTSET",
                    "SALESPER1", "SALESPER5", "PRINTSTAT", "NUMINVOICE", "SHIPVIA",   "LOCATION",
                    "TAXGROUP",  "ENTEREDBY", "TERMS"}},
        {"OE0500",
         {"PICKSEQ", "ITEM", "LOCATION", "PRICELIST", "CATEGORY", "SHIPVIA", "EXPDATE",
          "REQUESDATE", "LINETYPE", "COMPLETE", "QTYORDERED", "QTYBACKORD", "QTYCOMMIT"}},
        {"OE0691", {"PICKSEQ", "ITEM", "LOCATION", "PRICELIST", "CATEGORY", "SHIPVIA", "EXPDATE"}},
        {"IC0370", {"LOCATION", "LOCTYPE"}},
        {"OE0470", {"OPTFIELD", "FDESC", "DVINDEX", "DEFVAL", "LENGTH", "TYPE", "LOCATION"}},
        {"IC0377", {"OPTFIELD", "FDESC", "DVINDEX", "DEFVAL", "LENGTH", "TYPE", "LOCATION"}},
        {"OE0522", {"OPTFIELD", "VALUE", "VALIFTEXT", "VALIFMONEY", "VALIFDATE"}},
        {"OE0465", {"MSGTYPE", "ACTIVESW"}},
        {"TX0003", {"TTYPE"}},
        {"CSAUTH", {"PROFILEID", "USERID", "COMPANYID", "PGMID"}},
        {"CSSEC", {"RESOURCEID", "PGMID", "PGMVER", "PROFILEID"}},
    };
    // Only the presence of each name is checked here, not its position. A missing field is
    // reported and the loop goes on, while a missing view throws out of the test.
    for (const auto& [id, names] : named) {
        for (const char* name : names)
            EXPECT_NE(ViewOf(id).FindField(name), nullptr) << id << " " << name;
    }
}

TEST(CatalogueFinders, OptionalFieldViewsOfTheFindersExist) {
    for (const char* id : {"AP0407", "AP0500", "AR0400", "AR0500", "AR0411", "GL0400", "GL0500",
                           "IC0313", "IC0377", "PO0623", "PO0580", "PO0703"}) {
        EXPECT_NE(Cat().Find(id), nullptr) << id;
    }
}

// Fields the screens read or write by number (address sets, options, document fields).
TEST(CatalogueNumbers, FieldsUsedByNumberExist) {
    // A view may have several rows, so that runs of consecutive numbers can be given as a Range
    // beside the single ones. The rows are checked independently, and a number listed twice does
    // no harm.
    const std::vector<std::pair<const char*, std::vector<int>>> used = {
        {"OE0520",
         {1, 2, 3, 40, 41, 47, 51, 53, 55, 65, 129, 155, 262, 254, 255, 256, 257, 90, 34}},
        {"OE0520", Range(6, 13)},
        {"OE0520", Range(19, 26)},
        {"AR0024", Range(15, 22)},
        {"OE0692", Range(8, 15)},
        {"OE0692", Range(25, 32)},
        {"OE0692", {1, 2, 3, 455, 433, 137, 138, 46, 457, 61, 453, 477, 52, 56, 458}},
        {"OE0420", Range(6, 13)},
        {"OE0420", Range(19, 26)},
        {"OE0420", {191, 188, 230, 47, 238, 239, 246}},
        {"IC0370", Range(3, 10)},
        {"IC0310", Range(26, 35)},
        {"AR0044", {1, 5, 8, 18, 19}},
        {"AR0001", {6}},
        {"AR0002", {62}},
        {"IC0380", {5, 6, 25}},
        {"OE0480", {10, 62, 78, 80}},
        {"CS0012", {5, 6, 7, 21}},
    };
    for (const auto& [id, numbers] : used) {
        const ViewDef& view = ViewOf(id);
        for (int number : numbers) {
            const FieldDef* field = view.FindFieldNumber(number);
            ASSERT_NE(field, nullptr) << id << " field " << number;
            EXPECT_FALSE(field->filler) << id << " field " << number;
        }
    }
}

TEST(CatalogueNumbers, TypesTheScreensRelyOn) {
    EXPECT_EQ(ViewOf("OE0520").FindField("ORDDATE")->type, FieldType::Date);
    EXPECT_EQ(ViewOf("OE0520").FindFieldNumber(155)->type, FieldType::Decimal);
    EXPECT_EQ(ViewOf("OE0520").FindField("ONHOLD")->type, FieldType::Bool);
    EXPECT_EQ(ViewOf("IC0310").FindField("INACTIVE")->type, FieldType::Bool);
    // The index is the key order, counted from zero, so these are the second keys of OE0520 and
    // OE0692 and the seventh of OE0420. Each must consist of exactly the one segment given.
    EXPECT_EQ(ViewOf("OE0520").keys[1].segments, std::vector<std::string>{"ORDNUMBER"});
    EXPECT_EQ(ViewOf("OE0692").keys[1].segments, std::vector<std::string>{"SHINUMBER"});
    EXPECT_EQ(ViewOf("OE0420").keys[6].segments, std::vector<std::string>{"INVNUMBER"});
    // A password put on a document is never written to its table.
    EXPECT_FALSE(ViewOf("OE0692").FindFieldNumber(453)->stored);
    EXPECT_FALSE(ViewOf("OE0420").FindFieldNumber(239)->stored);
    // This flag decides where a view's table belongs. The schema test below expects no table in
    // the company database for a view that has it set.
    EXPECT_TRUE(ViewOf("CSAUTH").systemDatabase);
    EXPECT_TRUE(ViewOf("CSSEC").systemDatabase);
    EXPECT_FALSE(ViewOf("OE0520").systemDatabase);
}

TEST(CatalogueSchema, EveryCompanyTableCanBeCreated) {
    // Declared outside the inner block so that it outlives the database, which is closed at the
    // end of that block while the folder still exists.
    const testsupport::ScratchFolder folder("qzcatalogue-");
    {
        Database db(folder / "company.db", OpenMode::Create);
        CreateSchema(db, Cat());
        for (const ViewDef& view : Cat().Views()) {
            // Checks both directions: company tables must be there, and tables of system database
            // views must not be. For this to hold, a system view cannot share a table name with a
            // company view.
            EXPECT_EQ(db.TableExists(view.table), !view.systemDatabase) << view.table;
        }
    }
}

}  // namespace
}  // namespace platform::store

namespace platform::store {
namespace {

using namespace fieldtypes;

TEST(ViewBuilderTest, FillsGapsSoPositionsEqualNumbers) {
    // The fields are given out of order, as 5 and then 2. The result has six entries, 0 to 5, of
    // which 0, 1, 3 and 4 are fillers. FIRST is given size 0, which makes the builder use the
    // default size for its type.
    const ViewDef view =
        ViewBuilder("XX0001", "XXTAB", "Test")
            .Fields({{5, "LAST", Txt, 4, 0, "Last"}, {2, "FIRST", Dec, 0, 2, "First"}})
            .Key({"FIRST"})
            .Build();
    ASSERT_EQ(view.fields.size(), 6u);
    for (int position : {0, 1, 3, 4}) {
        EXPECT_TRUE(view.fields[static_cast<size_t>(position)].filler) << position;
        EXPECT_FALSE(view.fields[static_cast<size_t>(position)].stored) << position;
    }
    EXPECT_EQ(view.PositionOf("first"), 2);
    EXPECT_EQ(view.FindFieldNumber(5)->name, "LAST");
    EXPECT_EQ(view.fields[2].size, DefaultFieldSize(FieldType::Decimal));
}

// The name index finds what a search name by name finds: ASCII letters without regard to case,
// every other byte as it is, names of any length (the index folds eight bytes at a time), the
// first of two fields of one name.
TEST(ViewDefNames, TheIndexFindsWhatTheSearchNameByNameFinds) {
    const auto named = [](std::string name) {
        FieldDef field;
        field.name = std::move(name);
        return field;
    };
    ViewDef plain;
    // The pairs @ and `, [ and {, and the last bytes of the two accented letters each differ only
    // in the bit that separates upper from lower case in ASCII, so folding that bit without
    // checking for a letter would mix them up. The names of 8, 9 and 17 letters end on and just
    // past a group of eight bytes. DUP is at position 10 and dup at 11.
    for (const char* name :
         {"ABC", "A@", "A`", "A[", "A{", "\xC3\xA9T\xC3\x89", "ABCDEFGH", "ABCDEFGHI",
          "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPR", "DUP", "dup", "Z_9", ""})
        plain.fields.push_back(named(name));
    // These follow the 14 names above, so F0 is at position 14 and F299 at 313.
    for (int i = 0; i < 300; ++i) plain.fields.push_back(named("F" + std::to_string(i)));
    // The copy is taken before the index is built, so both views hold the same fields and plain is
    // still searched name by name.
    ViewDef indexed = plain;
    indexed.IndexNames();
    // A position of -1 means not found. The name ending in a zero byte is built with an explicit
    // length of 4, so that the byte counts as part of the name and must not match Z_9. The empty
    // name is an ordinary entry at 13.
    const struct {
        std::string name;
        int position;
    } cases[] = {{"abc", 0},
                 {"aBc", 0},
                 {"ABC ", -1},
                 {"AB", -1},
                 {"a@", 1},
                 {"a`", 2},
                 {"a[", 3},
                 {"a{", 4},
                 {"\xC3\xA9t\xC3\x89", 5},
                 {"\xC3\x89T\xC3\x89", -1},
                 {"abcdefgh", 6},
                 {"abcdefghi", 7},
                 {"abcdefgh\x09", -1},
                 {"abcdefghijklmnopq", 8},
                 {"ABCDEFGHIJKLMNOPr", 9},
                 {"ABCDEFGHIJKLMNOPS", -1},
                 {"ABCDEFGHIJKLMNOP", -1},
                 {"Dup", 10},
                 {"z_9", 12},
                 {std::string("Z_9\0", 4), -1},
                 {"", 13},
                 {"f0", 14},
                 {"f299", 313},
                 {"F300", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(plain.PositionOf(c.name), c.position) << c.name;
        EXPECT_EQ(indexed.PositionOf(c.name), c.position) << c.name;
    }
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(indexed.PositionOf("f" + std::to_string(i)), 14 + i) << i;
}

TEST(ViewBuilderTest, RefusesFieldsDefinedTwiceOrMissing) {
    // The first chain repeats a number under two names. The second repeats a name under two
    // numbers, where A and a count as the same because names ignore case.
    EXPECT_THROW(ViewBuilder("XX0001", "XXTAB", "Test")
                     .Fields({{1, "A", Txt, 4, 0, ""}, {1, "B", Txt, 4, 0, ""}})
                     .Build(),
                 std::logic_error);
    EXPECT_THROW(ViewBuilder("XX0001", "XXTAB", "Test")
                     .Fields({{1, "A", Txt, 4, 0, ""}, {2, "a", Txt, 4, 0, ""}})
                     .Build(),
                 std::logic_error);
    // Built outside the expectation, so that only the List call for the undefined field B can
    // satisfy it.
    ViewBuilder builder("XX0001", "XXTAB", "Test");
    builder.Fields({{1, "A", Txt, 4, 0, ""}});
    EXPECT_THROW(builder.List("B", {{1, "One"}}), std::logic_error);
}

TEST(FieldLimits, EachTypeHasOneMinimumMaximumAndBlank) {
    struct Case {
        FieldType type;
        int size;
        int decimals;
        const char* minimum;
        const char* maximum;
        const char* blank;
    };
    // For Decimal and Real the size counts all digits, decimals included: size 7 with 2 decimals
    // leaves five before the point, so the limit is 99999.99. Text of size 3 has three Z as its
    // maximum. The integer limits are those of 2 and 4 bytes.
    const Case cases[] = {
        {FieldType::Text, 3, 0, "", "ZZZ", ""},
        {FieldType::Decimal, 7, 2, "-99999.99", "99999.99", "0"},
        {FieldType::Real, 6, 3, "-999.999", "999.999", "0"},
        {FieldType::Int16, 2, 0, "-32768", "32767", "0"},
        {FieldType::Int32, 4, 0, "-2147483648", "2147483647", "0"},
    };
    for (const Case& c : cases) {
        FieldDef def;
        def.type = c.type;
        def.size = c.size;
        def.decimals = c.decimals;
        // Adds the type's number to any failure message, since the compared texts do not show
        // which case they came from.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(def.Minimum().ToText(), c.minimum);
        EXPECT_EQ(def.Maximum().ToText(), c.maximum);
        EXPECT_EQ(def.Blank().ToText(), c.blank);
    }
    // Dates are compared as variants, not as text. The blank date is also the minimum, whereas a
    // blank number is 0 and lies between its limits.
    FieldDef date;
    date.type = FieldType::Date;
    EXPECT_EQ(date.Minimum(), Variant::FromDate(kBlankDate));
    EXPECT_EQ(date.Maximum(), Variant::FromDate(MakeDate(9999, 12, 31)));
    EXPECT_EQ(date.Blank(), Variant::FromDate(kBlankDate));
}

}  // namespace
}  // namespace platform::store
