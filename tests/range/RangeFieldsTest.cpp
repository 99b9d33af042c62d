/*
 * Tests how the range engine turns field records into Select-By fields, and how it answers for
 * descriptions, display columns and primary keys. Most tests open the fixture's screen, which
 * loads the order catalogue; others call Initialize and CreateRangeFields themselves, to pass
 * excluded names or records of their own. The checks then look fields up by name or number and
 * compare what the engine stored.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "platform/erp/FreeField.h"
#include "range/RangeTexts.h"

namespace rangetest {
namespace {

using qz::RangeModule;

TEST_F(RangeTest, OrderCatalogueGivesFieldsPseudoFieldsAndOptionalFields) {
    auto& screen = Screen();
    screen.Open();
    RangeModule& rm = screen.rm;
    ASSERT_TRUE(rm.FieldByName("ORDNUMBER"));
    EXPECT_EQ(rm.FieldByName("ORDNUMBER")->ViewID, "OE0520");
    EXPECT_EQ(rm.FieldByName("ORDNUMBER")->order, 1);
    EXPECT_EQ(rm.FieldByName("ORDDATE")->ViewID, "OE0520") << "no finder keeps the range view";
    EXPECT_EQ(rm.FieldByName("REQUESDATE")->Description, "Requested Date");
    EXPECT_FALSE(rm.FieldByName("TYPE")->showto);
    // Screen-made fields are skipped without a FieldRange handler; the pseudo field is made.
    EXPECT_FALSE(rm.FieldByName("PRINTSTAT"));
    ASSERT_TRUE(rm.FieldByName("SALESPEOPL"));
    EXPECT_EQ(rm.FieldByName("SALESPEOPL")->Description, "Salespersons");
    EXPECT_TRUE(rm.FieldByName("SALESPEOPL")->dsField.IsFree());
    // The demo's optional field: bare name, its own description, its filter quoted as a value.
    const auto region = rm.FieldByName("REGION");
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->optfield());
    EXPECT_EQ(region->Description, "Sales Region");
    EXPECT_EQ(region->Filter, "(OPTFIELD=\"REGION \")");
    EXPECT_EQ(region->maxvalue.ToText(), std::string(10, 'Z'));
    // Field numbers start at 1 with the "(None)" entry, which Fields() counts too, so the first
    // real field has number 2.
    EXPECT_EQ(rm.field(1)->Description, "(None)");
}

TEST_F(RangeTest, ExcludedNamesIgnoreCaseAndHandlersMakeTheirOwnFields) {
    auto& screen = Screen();
    int handled = 0;
    screen.Open([&](RangeModule& rm) {
        rm.Events().OnFieldRange = [&](qz::Dictionary& record, bool& bHandled) {
            RangeModule& engine = rm;
            // Returning early leaves bHandled untouched, so the engine goes on with the other
            // records in its own way.
            if (record.Item(platform::Variant("Name")).ToText() != "PRINTSTAT") return;
            auto field = std::make_shared<platform::erp::FreeField>();
            field->Create(platform::store::FieldType::Int16, 6);
            field->SetName("PRINTSTAT");
            field->SetDescription("Printed");
            engine.CreateRangeField(qz::FieldRef::Free(field), {}, 0, {})->showto = false;
            bHandled = true;
            ++handled;
        };
    });
    // Exactly one catalogue record carries the name PRINTSTAT; a second call would mean that the
    // event ran twice for it.
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(screen.rm.FieldByName("PRINTSTAT"));

    // This screen is initialized by hand because Open passes no excluded names. A set-up with just
    // the order source is enough to create fields, without combos or grid.
    RangeScreen other(folder_.Path());
    qz::RangeModuleSetup orders;
    orders.ds = other.orders;
    other.rm.Initialize(&other.connection, &other.wrappers, "ShipOrders", "", orders);
    // The names differ in case from the fields ORDDATE and CUSTOMER on purpose, while ORDNUMBER,
    // which is not listed, shows that the rest of the catalogue still arrives.
    other.rm.CreateRangeFields(*qz::OEORDH::OrderRangeFields(), {"orddate", "Customer"});
    EXPECT_FALSE(other.rm.FieldByName("ORDDATE"));
    EXPECT_FALSE(other.rm.FieldByName("CUSTOMER"));
    EXPECT_TRUE(other.rm.FieldByName("ORDNUMBER"));
}

TEST_F(RangeTest, RecordsReadAsTheirKeysSay) {
    auto& screen = Screen();
    qz::RangeModuleSetup orders;
    orders.ds = screen.orders;
    screen.rm.Initialize(&screen.connection, &screen.wrappers, "X", "", orders);
    qz::Dictionary records;
    // Each record is text with quoted keys and values. SHIPVIA has a viewid but no finder, ONHOLD
    // is the one with defaultrange, and NOSUCH points at a field index the view does not have.
    const std::vector<std::string> texts = {
        "{'Name':'SHIPVIA','IDX':45,'bFinder':false,'viewid':'OE0760','showto':true,'order':0}",
        "{'Name':'ONHOLD','IDX':52,'bFinder':false,'viewid':'','allowall':true,'showto':false,'"
        "order':0,"
        "'defaultrange':true}",
        "{'Name':'NOSUCH','IDX':9999,'bFinder':true,'viewid':'','showto':true,'order':0}",
    };
    for (const auto& text : texts)
        records.Add(platform::Variant(records.Count()), platform::Variant(text));
    screen.rm.CreateRangeFields(records);
    const auto shipVia = screen.rm.FieldByName("SHIPVIA");
    ASSERT_TRUE(shipVia);
    EXPECT_EQ(shipVia->ViewID, "OE0520") << "viewid is taken only with bFinder";
    EXPECT_FALSE(shipVia->defaultrange);
    const auto onHold = screen.rm.FieldByName("ONHOLD");
    ASSERT_TRUE(onHold);
    EXPECT_EQ(onHold->minvalue.ToInt32(), -1);
    EXPECT_FALSE(onHold->showto);
    // NOSUCH adds nothing to the count, and the two records before it keep their fields.
    EXPECT_EQ(screen.rm.Fields(), 3) << "NONE and two view fields";
    EXPECT_EQ(screen.connection.Session()->Errors().Count(), 0) << "the bad IDX leaves no message";
    const auto& list = screen.rm.RangeList();
    ASSERT_EQ(list->Count(), 1) << "SHIPVIA has no defaultrange";
    EXPECT_EQ(list->ItemAt(0).As<qz::RangeField>()->Name(), "ONHOLD");
}

TEST_F(RangeTest, DescriptionFallsBackToTheRangeView) {
    auto& screen = Screen();
    screen.Open();
    EXPECT_EQ(screen.rm.Description(), "O/E Orders");
    screen.rm.SetDescription("orders");
    EXPECT_EQ(screen.rm.Description(), "orders");
    // Open creates three display columns. The third, created with 2 decimals, is number 5 and the
    // first, the order number, is number 3, so two numbers are taken before the screen's own
    // columns.
    EXPECT_EQ(screen.rm.DisplayField(5)->NumberDecimalsAfter, 2);
    EXPECT_EQ(screen.rm.DisplayField(3)->Name, "ORDNUMBER");
}

TEST_F(RangeTest, PrimaryKeyPacksTheKeyFields) {
    auto& screen = Screen();
    screen.Open();
    screen.Load();
    const std::string key = screen.rm.PrimaryKey();
    // Searching backwards from position 0 can match just at the start, so this tests the prefix.
    EXPECT_EQ(key.rfind("ORDUNIQ=", 0), 0u) << key;
    // Load left the view on order 1. The key is made of the primary key's fields, so the view goes
    // back to order 0 and is cleared first; otherwise Read could succeed on values left from the
    // load.
    screen.orders->SetOrder(0);
    screen.orders->RecordClear();
    screen.rm.SetPrimaryKey(key);
    ASSERT_TRUE(screen.orders->Read());
    // Packing the record just read must give the same text again, which proves that the key led
    // back to the same order.
    EXPECT_EQ(screen.rm.PrimaryKey(), key);
}

}  // namespace
}  // namespace rangetest
