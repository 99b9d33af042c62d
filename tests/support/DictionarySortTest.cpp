/*
 * Checks the insertion-ordered Dictionary, the routines that sort it or carry it into arrays and
 * collections, and the in-place sort of variant arrays. Most dictionary tests build their input
 * with Make and compare the resulting key order as one text from KeysOf. That text hides whether a
 * key is a number or a text, so key kinds are checked separately by comparing Variants. Where a
 * routine should leave a dictionary alone, the test compares the object's address before and after
 * the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingBoxes.h"
#include "VariantLists.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "support/Dictionary.h"
#include "support/modCollectionAndDictionaries.h"
#include "support/modQSortInPlace.h"

namespace {

using platform::PlatformError;
using platform::Variant;
using qz::Dictionary;
using qz::DictionaryPtr;
namespace Q = qz::modQSortInPlace;
namespace CD = qz::modCollectionAndDictionaries;

using supporttest::List;
using supporttest::Texts;

// A comma follows each key, the last one included. The number 5 and the text "5" both print as 5.
std::string KeysOf(const Dictionary& d) { return Texts(d.Keys()); }

TEST(DictionaryTest, KeepsInsertionOrderAndUniqueKeys) {
    Dictionary d;
    d.Add(Variant("b"), Variant(1));
    d.Add(Variant("a"), Variant(2));
    d.Add(Variant(5), Variant(3));
    d.Add(Variant("5"), Variant(4));  // a text key differs from a number key
    EXPECT_EQ(KeysOf(d), "b,a,5,5,");
    EXPECT_TRUE(d.Exists(Variant(std::int16_t{5})));  // numbers compare by value
    EXPECT_TRUE(d.Exists(Variant(5.0)));
    EXPECT_FALSE(d.Exists(Variant("B")));
    // The try block is used instead of EXPECT_THROW because the error number matters too. FAIL
    // ends the test if the duplicate is accepted.
    try {
        d.Add(Variant("a"), Variant(9));
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    EXPECT_EQ(d.Item(Variant("a")).ToInt32(), 2);
    EXPECT_TRUE(d.Item(Variant("zz")).IsEmpty());
    EXPECT_EQ(d.Count(), 4);  // reading a missing key adds nothing
    d.Remove(Variant("b"));
    EXPECT_EQ(KeysOf(d), "a,5,5,");
    // Removing the first entry moves the others up one place. The lookup by key 5 must still reach
    // its own value 3, not the neighbour's.
    EXPECT_EQ(d.Item(Variant(5)).ToInt32(), 3);
    EXPECT_THROW(d.Remove(Variant("b")), PlatformError);
    // Setting an item under an absent key adds it at the end instead of failing.
    d.SetItem(Variant("new"), Variant(7));
    EXPECT_EQ(KeysOf(d), "a,5,5,new,");
}

TEST(DictionaryTest, TextModeIgnoresCase) {
    Dictionary d(qz::CompareMode::Text);
    d.Add(Variant("Key"), Variant(1));
    EXPECT_TRUE(d.Exists(Variant("KEY")));
    EXPECT_THROW(d.Add(Variant("key"), Variant(2)), PlatformError);
    // The compare mode is fixed once the dictionary holds an entry, here "Key".
    EXPECT_THROW(d.SetCompareMode(qz::CompareMode::Binary), PlatformError);
}

// Entries go in through Add, so list order becomes insertion order and a repeated key in the list
// would throw.
DictionaryPtr Make(std::vector<std::pair<Variant, Variant>> entries) {
    auto d = std::make_shared<Dictionary>();
    for (auto& [k, v] : entries) d->Add(k, v);
    return d;
}

TEST(SortDictionary, ByKeyGivesTextKeysInOrder) {
    auto d =
        Make({{Variant(12), Variant("x")}, {Variant(3), Variant("y")}, {Variant(7), Variant("z")}});
    // The second argument chooses keys (true) or items (false) to sort by. The last one is the
    // text comparison: 1 ignores case, 0 does not.
    CD::SortDictionary(d, true, false, 1);
    EXPECT_EQ(KeysOf(*d), "3,7,12,");
    // Sorting by key turns number keys into texts, so the entry added under 12 is found under "12"
    // afterwards.
    EXPECT_EQ(d->KeyAt(0), Variant("3"));
    EXPECT_EQ(d->Item(Variant("12")).ToText(), "x");

    // Texts that read as numbers are ordered by value, so "9" precedes "10". Plain text order
    // would put "10" first.
    auto texts = Make({{Variant("10"), Variant(1)}, {Variant("9"), Variant(2)}});
    CD::SortDictionary(texts, true, false, 1);
    EXPECT_EQ(KeysOf(*texts), "9,10,");
}

TEST(SortDictionary, CompareModeDecidesCase) {
    auto d = Make({{Variant("Banana"), Variant(1)}, {Variant("apple"), Variant(2)}});
    CD::SortDictionary(d, true, false, 1);
    EXPECT_EQ(KeysOf(*d), "apple,Banana,");
    // In mode 0 the capital B has a lower character code than the small a, so Banana moves to the
    // front.
    CD::SortDictionary(d, true, false, 0);
    EXPECT_EQ(KeysOf(*d), "Banana,apple,");
}

TEST(SortDictionary, OneEntryIsLeftAlone) {
    auto d = Make({{Variant(1), Variant("x")}});
    // An unchanged address and a key that is still the number 1, not "1", show that the dictionary
    // was not rebuilt.
    Dictionary* before = d.get();
    CD::SortDictionary(d, true, false, 1);
    EXPECT_EQ(d.get(), before);
    EXPECT_EQ(d->KeyAt(0), Variant(1));
}

TEST(SortDictionary, ByItemOrdersTextsAndKeepsKinds) {
    auto d = Make(
        {{Variant("k1"), Variant(9)}, {Variant("k3"), Variant(10)}, {Variant("k2"), Variant(10)}});
    // Unlike keys, items are ordered as texts: "10" sorts before "9" because 1 precedes 9. The two
    // entries holding 10 come out as k2, k3 although k3 was added first, so ties do not keep
    // insertion order.
    CD::SortDictionary(d, false, false, 0);
    EXPECT_EQ(KeysOf(*d), "k2,k3,k1,");
    EXPECT_EQ(d->Item(Variant("k1")), Variant(9));  // still a 32-bit integer

    // An object has no text to sort by. The call then leaves the same dictionary in place and does
    // not throw.
    auto withObject = Make({{Variant("a"), Variant(std::make_shared<platform::Object>())},
                            {Variant("b"), Variant(1)}});
    Dictionary* before = withObject.get();
    CD::SortDictionary(withObject, false, false, 1);
    EXPECT_EQ(withObject.get(), before);
}

TEST(QSortInPlace, SortsAndReverses) {
    Variant two = List({Variant(2), Variant(1)});
    EXPECT_TRUE(Q::QSortInPlace(two));
    EXPECT_EQ(Texts(two), "1,2,");

    std::vector<Variant> values = {Variant("b"), Variant(3),   Variant("10"), Variant("A"),
                                   Variant(3),   Variant("9"), Variant("a")};
    Variant ascending = List(values, 1);
    Variant descending = List(values, 1);
    ASSERT_TRUE(Q::QSortInPlace(ascending));
    // Bounds of -1 stand for the array's own ends, so the whole array is sorted.
    ASSERT_TRUE(Q::QSortInPlace(descending, -1, -1, true));
    auto up = ascending.ToArray()->items;
    auto down = descending.ToArray()->items;
    // Mirroring one result and comparing it with the other checks the full order without stating
    // where "A" and "a" fall.
    std::reverse(down.begin(), down.end());
    EXPECT_EQ(up, down);
    // The first eight characters cover just the numeric entries, where the numbers 3 and the texts
    // "9" and "10" are ordered together by value.
    EXPECT_EQ(Texts(ascending).substr(0, 8), "3,3,9,10");

    Variant part = List({Variant(5), Variant(4), Variant(3), Variant(2)});
    // Both bounds are inclusive: positions 1 and 2 swap 4 and 3, while 5 and 2 at the ends stay
    // put.
    ASSERT_TRUE(Q::QSortInPlace(part, 1, 2));
    EXPECT_EQ(Texts(part), "5,3,4,2,");
}

TEST(QSortInPlace, RefusesBadInputWithItsMessage) {
    RecordingBoxes boxes;
    Variant list = List({Variant(1), Variant(2), Variant(3)});
    EXPECT_FALSE(Q::QSortInPlace(list, 2, 1, false, 1, false, &boxes));
    // The sixth argument silences the message, which is why six refused calls leave five texts in
    // the recorder.
    EXPECT_FALSE(Q::QSortInPlace(list, 2, 1, false, 1, true, &boxes));
    EXPECT_FALSE(Q::QSortInPlace(Variant(3), -1, -1, false, 1, false, &boxes));
    EXPECT_FALSE(Q::QSortInPlace(List({}), -1, -1, false, 1, false, &boxes));
    EXPECT_FALSE(Q::QSortInPlace(List({List({})}), -1, -1, false, 1, false, &boxes));
    EXPECT_FALSE(Q::QSortInPlace(list, 0, 5, false, 1, false, &boxes));
    std::vector<std::string> expected = {
        "The LB lower bound parameter is greater than the UB upper bound parameter.",
        "The InputArray parameter is not an array.",
        "The InputArray is an empty, unallocated array.",
        "InputArray is not an array of simple data types.",
        "The UB upper bound parameter is greater than the upper bound of the InputArray.",
    };
    EXPECT_EQ(boxes.texts, expected);
}

TEST(CompareValues, NumbersBeforeTexts) {
    // Two numeric texts compare by value, 9 below 10. With a letter in front they compare as
    // texts, and "a9" lands above "a10".
    EXPECT_EQ(Q::CompareValues(Variant("9"), Variant("10"), 1), -1);
    EXPECT_EQ(Q::CompareValues(Variant("a9"), Variant("a10"), 1), 1);
    // An empty value counts as equal to "0", and true counts as less than 0.
    EXPECT_EQ(Q::CompareValues(Variant(), Variant("0"), 1), 0);
    EXPECT_EQ(Q::CompareValues(Variant(true), Variant(0), 1), -1);
    EXPECT_EQ(Q::CompareValues(Variant("B"), Variant("a"), 0), -1);
    EXPECT_EQ(Q::CompareValues(Variant("B"), Variant("a"), 1), 1);
    EXPECT_THROW(Q::CompareValues(List({}), Variant(1), 1), PlatformError);
}

TEST(Conversions, BetweenDictionariesCollectionsAndArrays) {
    auto d = Make({{Variant("k"), Variant(1)}, {Variant(2), Variant("v")}});
    Variant rows;
    ASSERT_TRUE(CD::DictionaryToArray(d.get(), rows));
    Dictionary back;
    ASSERT_TRUE(CD::ArrayToDictionary(rows, back));
    EXPECT_EQ(KeysOf(back), "k,2,");
    EXPECT_FALSE(CD::ArrayToDictionary(rows, back));  // repeated keys

    qz::CollectionPtr c;
    ASSERT_TRUE(CD::DictionaryToCollection(d.get(), c, false, true));
    // The entry was added as "k", so a hit on "K" shows that collection keys ignore case.
    EXPECT_TRUE(CD::CollectionKeyExists(c.get(), "K"));
    Variant items;
    ASSERT_TRUE(CD::CollectionToArray(c.get(), items));
    // The array starts at 1, like the positions of the collection it came from.
    EXPECT_EQ(items.ToArray()->lowerBound, 1);
    EXPECT_EQ(Texts(items), "1,v,");
    // Sorting in descending order puts "v" ahead of 1. The sorted collection no longer has its
    // keys, so code that looks entries up by key must do so before sorting.
    CD::SortCollection(c, true, 1);
    EXPECT_EQ(c->Item(1).ToText(), "v");
    EXPECT_FALSE(CD::CollectionKeyExists(c.get(), "k"));
}

}  // namespace
