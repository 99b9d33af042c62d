#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {
namespace {

const Catalogue& Cat() { return Catalogue::Instance(); }

const ViewDef& View(const std::string& id) {
    const ViewDef* view = Cat().Find(id);
    if (view == nullptr) throw std::runtime_error("no view " + id);
    return *view;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

TEST(CatalogueIntegrity, ViewIdsAndTablesAreFound) {
    std::set<std::string> ids;
    for (const ViewDef& view : Cat().Views()) {
        EXPECT_TRUE(ids.insert(view.viewId).second) << view.viewId;
        EXPECT_EQ(Cat().Find(view.viewId), &view);
        EXPECT_NE(Cat().FindByTable(view.table), nullptr) << view.table;
        EXPECT_FALSE(view.keys.empty()) << view.viewId;
    }
    EXPECT_EQ(Cat().Find("oe0520")->table, "OEORDH");
    EXPECT_EQ(Cat().FindByTable("oeordh")->viewId, "OE0520");
    EXPECT_EQ(Cat().Find("XX9999"), nullptr);
}

TEST(CatalogueIntegrity, FieldNumbersArePositionsAndNamesAreUnique) {
    for (const ViewDef& view : Cat().Views()) {
        std::set<std::string> names;
        for (size_t i = 0; i < view.fields.size(); ++i) {
            const FieldDef& field = view.fields[i];
            EXPECT_EQ(field.number, static_cast<int>(i)) << view.viewId << " " << field.name;
            EXPECT_TRUE(names.insert(field.name).second) << view.viewId << " " << field.name;
            EXPECT_GT(field.size, 0) << view.viewId << " " << field.name;
            EXPECT_FALSE(field.filler && field.stored) << view.viewId << " " << field.name;
            if (field.presentation == kPresentList) {
                EXPECT_FALSE(field.list.empty()) << field.name;
            }
        }
        ASSERT_FALSE(view.fields.empty());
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
                EXPECT_TRUE(field->stored && !field->filler) << view.viewId << " " << segment;
            }
        }
    }
}

TEST(CatalogueIntegrity, ComposedAndHeaderViewsExist) {
    for (const ViewDef& view : Cat().Views()) {
        for (const std::string& id : view.composes) {
            if (!id.empty()) {
                EXPECT_NE(Cat().Find(id), nullptr) << view.viewId << " composes " << id;
            }
        }
        if (view.headerView.empty()) continue;
        const ViewDef* header = Cat().Find(view.headerView);
        ASSERT_NE(header, nullptr) << view.viewId;
        const std::vector<std::string>& headerKey = header->keys.front().segments;
        const std::vector<std::string>& detailKey = view.keys.front().segments;
        ASSERT_GT(detailKey.size(), headerKey.size()) << view.viewId;
        for (size_t i = 0; i < headerKey.size(); ++i)
            EXPECT_EQ(detailKey[i], headerKey[i]) << view.viewId;
    }
}

TEST(CatalogueIntegrity, ShipmentAndInvoiceSetsComposeAsTheScreenOpensThem) {
    EXPECT_EQ(View("OE0692").composes,
              (std::vector<std::string>{"OE0691", "", "OE0190", "OE0745", "OE0694", "OE0704"}));
    EXPECT_EQ(View("OE0400").composes, (std::vector<std::string>{"OE0420", "OE0401", "OE0403",
                                                                 "OE0402", "OE0407", "OE0406"}));
    EXPECT_EQ(View("OE0500").headerView, "OE0520");
    EXPECT_EQ(View("OE0691").headerView, "OE0692");
    EXPECT_EQ(View("OE0400").headerView, "OE0420");
}

// Range-field records: (view, IDX, name).
struct RangeEntry {
    const char* view;
    int idx;
    const char* name;
};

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
        const ViewDef& view = View(entry.view);
        ASSERT_LT(entry.idx, static_cast<int>(view.fields.size()))
            << entry.view << " " << entry.name;
        EXPECT_EQ(view.fields[static_cast<size_t>(entry.idx)].name, entry.name)
            << entry.view << " IDX " << entry.idx;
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
        {"OE0522", {"OPTFIELD", "VALUE", "VALIFTEXT", "VALIFMONEY", "VALIFDATE"}},
        {"OE0465", {"MSGTYPE", "ACTIVESW"}},
        {"TX0003", {"TTYPE"}},
        {"CSAUTH", {"PROFILEID", "USERID", "COMPANYID", "PGMID"}},
        {"CSSEC", {"RESOURCEID", "PGMID", "PGMVER", "PROFILEID"}},
    };
    for (const auto& [id, names] : named) {
        for (const char* name : names)
            EXPECT_NE(View(id).FindField(name), nullptr) << id << " " << name;
    }
}

// Finder records: the view, the key order it lists in, and every field number it shows,
// searches or returns.
struct FinderEntry {
    const char* view;
    int order;
    std::vector<int> fields;
};

std::vector<FinderEntry> FinderTable() {
    std::vector<int> oe0420 = {191, 44, 47, 48, 49, 4, 5, 2, 38, 32, 37, 73};
    for (int n : Range(6, 16)) oe0420.push_back(n);
    for (int n : Range(18, 29)) oe0420.push_back(n);
    for (int n : Range(83, 87)) oe0420.push_back(n);
    std::vector<int> oe0520 = {2,   53, 40, 39,  3,  5,   32, 38,  41,
                               243, 42, 52, 226, 55, 129, 45, 221, 155};
    for (int n : Range(6, 16)) oe0520.push_back(n);
    for (int n : Range(18, 29)) oe0520.push_back(n);
    for (int n : Range(78, 82)) oe0520.push_back(n);
    std::vector<int> oe0692 = {2, 57, 46, 5, 7, 42, 45, 47, 62, 132, 48};
    for (int n : Range(8, 18)) oe0692.push_back(n);
    for (int n : Range(24, 35)) oe0692.push_back(n);
    for (int n : Range(81, 85)) oe0692.push_back(n);
    return {
        {"AP0006", 0, {1, 2, 3, 10}},
        {"AP0010", 0, {1, 3, 2, 6}},
        {"AP0016", 0, {1, 2, 3, 7, 6, 9, 14, 18}},
        {"AP0012", 0, {1, 2, 3, 6}},
        {"AP0015", 0, {1,  2,  10, 4,  7,  3,  24,  11, 12,  13,  14,
                       15, 16, 17, 18, 20, 21, 122, 19, 124, 125, 121}},
        {"AR0012", 0, {1, 3, 2, 6}},
        {"AR0013", 0, {1, 2, 3, 11}},
        {"AR0014", 0, {1, 2, 3}},
        {"AR0016", 0, {1, 2, 3, 6}},
        {"AR0018", 0, {1, 6, 2}},
        {"AR0020", 0, {1, 2, 3}},
        {"AR0023", 1, {2, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3, 17, 18, 56, 16, 57, 58, 59}},
        {"AR0024", 0, {1,  14, 5,  8,  3,  4,  35, 32,  2,  15,  16,  17,
                       18, 19, 20, 21, 22, 24, 25, 129, 23, 141, 142, 128}},
        {"AR0028", 0, {1, 10, 2, 3, 6, 27, 30}},
        {"AR0025", 0, {1, 2, 3}},
        {"AR0036", 1, {2, 1, 10, 12, 13, 3, 4, 5, 6, 9, 45, 16, 17, 19, 20, 32, 36, 37, 93}},
        {"BK0001", 0, {1, 2, 18, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 19, 20, 21, 23, 24, 26}},
        {"CS0002", 0, Range(1, 45)},
        {"CS0003", 0, Range(1, 8)},
        {"CS0012", 1, {4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 21}},
        {"GL0001", 0, {21, 3, 6, 4, 19, 10, 13, 8, 9}},
        {"GL0008", 0, {1, 3, 7, 8, 4, 10, 11, 12, 15}},
        {"GL0023", 0, {1, 2}},
        {"GL0041", 0, {1, 2, 4, 5, 6, 7, 20}},
        {"GL0055", 0, {1, 3, 2, 4}},
        {"IC0100", 0, {1, 2}},
        {"IC0210", 0, {1, 2, 9, 7}},
        {"IC0310", 0, {7, 3, 5, 6, 8, 9, 10, 11, 14, 12, 44, 15, 74}},
        {"PO0124", 0, {7, 3, 5, 6, 8, 9, 10, 11, 14, 12, 44, 15, 74}},
        {"IC0320", 0, {1, 2}},
        {"IC0370", 0, {1, 2, 16, 40}},
        {"PO0145", 0, {1, 2, 16, 40}},
        {"IC0390", 0, {1, 2}},
        {"OE0420", 6, oe0420},
        {"OE0520", 1, oe0520},
        {"OE0692", 1, oe0692},
        {"OE0760", 0, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}},
        {"PO0420", 1, {18, 19, 21, 15, 42, 43, 268}},
        {"PO0620", 1, {16, 35, 19, 21, 8, 15, 41, 42, 12, 243}},
        {"PO0700", 1, {23, 26, 28, 15, 20, 44, 45, 42, 43, 17, 241}},
        {"PO0900", 0, {1, 2}},
        {"TX0003", 0, {1, 2, 16, 3, 4, 15}},
        // Finders the catalogue modules set up on the screens' other controls.
        {"AR0500", 0, {2, 43, 4}},
        {"OE0465", 0, {1, 2, 3, 7, 30}},
    };
}

TEST(CatalogueFinders, EveryFinderFieldIsARealFieldAndTheOrderExists) {
    for (const FinderEntry& entry : FinderTable()) {
        const ViewDef& view = View(entry.view);
        EXPECT_LT(entry.order, static_cast<int>(view.keys.size())) << entry.view;
        for (int number : entry.fields) {
            const FieldDef* field = view.FindFieldNumber(number);
            ASSERT_NE(field, nullptr) << entry.view << " field " << number;
            EXPECT_FALSE(field->filler) << entry.view << " field " << number;
        }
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
        const ViewDef& view = View(id);
        for (int number : numbers) {
            const FieldDef* field = view.FindFieldNumber(number);
            ASSERT_NE(field, nullptr) << id << " field " << number;
            EXPECT_FALSE(field->filler) << id << " field " << number;
        }
    }
}

TEST(CatalogueNumbers, TypesTheScreensRelyOn) {
    EXPECT_EQ(View("OE0520").FindField("ORDDATE")->type, FieldType::Date);
    EXPECT_EQ(View("OE0520").FindFieldNumber(155)->type, FieldType::Decimal);
    EXPECT_EQ(View("OE0520").FindField("ONHOLD")->type, FieldType::Bool);
    EXPECT_EQ(View("IC0310").FindField("INACTIVE")->type, FieldType::Bool);
    EXPECT_EQ(View("OE0520").keys[1].segments, std::vector<std::string>{"ORDNUMBER"});
    EXPECT_EQ(View("OE0692").keys[1].segments, std::vector<std::string>{"SHINUMBER"});
    EXPECT_EQ(View("OE0420").keys[6].segments, std::vector<std::string>{"INVNUMBER"});
    // A password put on a document is never written to its table.
    EXPECT_FALSE(View("OE0692").FindFieldNumber(453)->stored);
    EXPECT_FALSE(View("OE0420").FindFieldNumber(239)->stored);
    EXPECT_TRUE(View("CSAUTH").systemDatabase);
    EXPECT_TRUE(View("CSSEC").systemDatabase);
    EXPECT_FALSE(View("OE0520").systemDatabase);
}

TEST(CatalogueSchema, EveryCompanyTableCanBeCreated) {
    char pattern[] = "/tmp/qzcatalogueXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder(pattern);
    {
        Database db((folder / "company.db").string(), OpenMode::Create);
        CreateSchema(db, Cat());
        for (const ViewDef& view : Cat().Views()) {
            EXPECT_EQ(db.TableExists(view.table), !view.systemDatabase) << view.table;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::store

namespace platform::store {
namespace {

using namespace fieldtypes;

TEST(ViewBuilderTest, FillsGapsSoPositionsEqualNumbers) {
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

TEST(ViewBuilderTest, RefusesFieldsDefinedTwiceOrMissing) {
    EXPECT_THROW(ViewBuilder("XX0001", "XXTAB", "Test")
                     .Fields({{1, "A", Txt, 4, 0, ""}, {1, "B", Txt, 4, 0, ""}})
                     .Build(),
                 std::logic_error);
    EXPECT_THROW(ViewBuilder("XX0001", "XXTAB", "Test")
                     .Fields({{1, "A", Txt, 4, 0, ""}, {2, "a", Txt, 4, 0, ""}})
                     .Build(),
                 std::logic_error);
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
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(def.Minimum().ToText(), c.minimum);
        EXPECT_EQ(def.Maximum().ToText(), c.maximum);
        EXPECT_EQ(def.Blank().ToText(), c.blank);
    }
    FieldDef date;
    date.type = FieldType::Date;
    EXPECT_EQ(date.Minimum(), Variant::FromDate(kBlankDate));
    EXPECT_EQ(date.Maximum(), Variant::FromDate(MakeDate(9999, 12, 31)));
    EXPECT_EQ(date.Blank(), Variant::FromDate(kBlankDate));
}

}  // namespace
}  // namespace platform::store
