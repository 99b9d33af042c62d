/*
 * Checks that ICInventoryItem opens its views on the company connection and links them to each
 * other, so that deleting through IC0310 also removes the item's rows in the detail tables. Both
 * tests call OPEN_ first and then fetch views by id; view() answers null for an id outside the set
 * and for a set that has been closed.
 */
#include <string>
#include <vector>

#include "deleteitems/DeleteItemsCoreFixture.h"
#include "platform/store/View.h"
#include "screens/deleteitems/ICInventoryItem.h"

namespace qz::testing {
namespace {

class ICInventoryItemTest : public CompanyFixture {};

TEST_F(ICInventoryItemTest, OpensTheNineViewsAndComposesThemByTheirLists) {
    ICInventoryItem set;
    set.OPEN_(*connection);
    for (const std::string& id : ICInventoryItem::ViewIds()) {
        EXPECT_NE(set.view(id), nullptr) << id;
    }
    EXPECT_EQ(set.view("IC0370"), nullptr);
    platform::store::View& items = *set.view("IC0310");
    const std::vector<std::string>& names = items.Def().composes;
    // Composed() runs parallel to the composes list: place i belongs to name i, so an absent view
    // leaves a null there and does not shift the later ones.
    const std::vector<platform::store::View*>& composed = items.Composed();
    ASSERT_EQ(composed.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // IC0290 is named by the list but is not in the set: an empty place.
        EXPECT_EQ(composed[i], set.view(names[i])) << names[i];
    }
    EXPECT_EQ(composed.back(), nullptr);
    EXPECT_EQ(set.view("IC0750")->Composed(), std::vector<platform::store::View*>{&items});
    set.CLOSE_();
    // Closing a closed set must be harmless.
    set.CLOSE_();
    EXPECT_EQ(set.view("IC0310"), nullptr);
}

TEST_F(ICInventoryItemTest, DeletingThroughTheSetTakesTheItemsDetailsAndLeavesOthers) {
    for (const char* item : {"GO", "STAY"}) {
        AddItem(item, item);
        const std::string key = std::string("'") + item + "'";
        Exec("INSERT INTO ICUNIT (ITEMNO, UNIT) VALUES (" + key + ", 'EA')");
        Exec("INSERT INTO ICITMV (ITEMNO, VENDTYPE, VENDNUM) VALUES (" + key + ", 1, 'V1')");
        Exec("INSERT INTO ICCUSI (ITEMNO, CUSTNO, CUSTITEM) VALUES (" + key + ", 'C1', 'X')");
        Exec("INSERT INTO ICITMN (ITEMNO, MANITEMNO) VALUES (" + key + ", 'M')");
        Exec("INSERT INTO ICILOC (ITEMNO, LOCATION) VALUES (" + key + ", 'WH1')");
    }
    ICInventoryItem set;
    set.OPEN_(*connection);
    platform::store::View& items = *set.view("IC0310");
    // The key alone selects the record: Read has to find GO before Delete can act on it.
    items.GetFields().ByName("ITEMNO").PutWithoutVerification(platform::Variant("GO"));
    ASSERT_TRUE(items.Read());
    items.Delete();
    for (const char* table : {"ICITEM", "ICUNIT", "ICITMV", "ICCUSI", "ICITMN", "ICILOC"}) {
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE ITEMNO = 'GO'"), 0)
            << table;
        // STAY was given the same five detail rows, so a deletion not limited to the item's key
        // would show here as 0.
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE ITEMNO = 'STAY'"), 1)
            << table;
    }
}

}  // namespace
}  // namespace qz::testing
