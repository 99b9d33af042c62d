/*
 * Tests that removing keys from the dictionary leaves the remaining ones in insertion order, with
 * the count right after each call. Small dictionaries are built from letters, each stored with its
 * own letter and an exclamation mark, so that keys and items can be checked against each other by
 * position and by key. The last test repeats this with 20000 keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "support/Dictionary.h"

namespace qz {
namespace {

using platform::Variant;

Variant Text(const std::string& text) { return Variant(text); }

std::vector<std::string> KeysInOrder(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (int i = 0; i < dictionary.Count(); ++i) keys.push_back(dictionary.KeyAt(i).ToText());
    return keys;
}

Dictionary Letters(const std::string& letters) {
    Dictionary dictionary;
    for (char letter : letters)
        dictionary.Add(Text(std::string(1, letter)), Text(std::string(1, letter) + "!"));
    return dictionary;
}

TEST(DictionaryRemoveTest, RemovesKeepTheOrderOfTheRestAndCountAtOnce) {
    Dictionary dictionary = Letters("abcdef");
    dictionary.Remove(Text("b"));
    EXPECT_EQ(dictionary.Count(), 5);
    dictionary.Remove(Text("e"));
    dictionary.Add(Text("g"), Text("g!"));
    dictionary.Remove(Text("a"));
    // After b, e and a are gone and g is added, the order is c, d, f, g. Position 2 must then give
    // f's item, which shows that items move together with their keys.
    EXPECT_EQ(KeysInOrder(dictionary), (std::vector<std::string>{"c", "d", "f", "g"}));
    EXPECT_EQ(dictionary.ItemAt(2).ToText(), "f!");
    EXPECT_EQ(dictionary.Item(Text("g")).ToText(), "g!");
    EXPECT_FALSE(dictionary.Exists(Text("a")));
}

TEST(DictionaryRemoveTest, ARemovedKeyAddedAgainGoesToTheEnd) {
    Dictionary dictionary = Letters("abc");
    dictionary.Remove(Text("a"));
    dictionary.Add(Text("a"), Text("again"));
    // Changing an existing item must not move its key, unlike removing and adding it again.
    dictionary.SetItem(Text("b"), Text("changed"));
    EXPECT_EQ(KeysInOrder(dictionary), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(dictionary.Item(Text("b")).ToText(), "changed");
    const Variant items = dictionary.Items();
    EXPECT_EQ(items.ToArray()->items.back().ToText(), "again");
}

TEST(DictionaryRemoveTest, RemovingTwiceOrAMissingKeyFailsAndChangesNothing) {
    Dictionary dictionary = Letters("ab");
    dictionary.Remove(Text("a"));
    try {
        dictionary.Remove(Text("a"));
        FAIL() << "no failure";
    } catch (const platform::PlatformError& failure) {
        // The second removal must report a missing key, so nothing of the removed entry may still
        // be found by lookup.
        EXPECT_EQ(failure.Number(), Dictionary::kElementNotFound);
    }
    EXPECT_EQ(KeysInOrder(dictionary), (std::vector<std::string>{"b"}));
}

TEST(DictionaryRemoveTest, AnEmptiedDictionaryMayChangeItsCompareMode) {
    Dictionary dictionary = Letters("ab");
    dictionary.Remove(Text("a"));
    dictionary.Remove(Text("b"));
    EXPECT_EQ(dictionary.Count(), 0);
    // Removed keys must not count as content here. That X is then found as x proves that the new
    // mode is in force.
    EXPECT_NO_THROW(dictionary.SetCompareMode(CompareMode::Text));
    dictionary.Add(Text("X"), Text("x"));
    EXPECT_TRUE(dictionary.Exists(Text("x")));
}

TEST(DictionaryRemoveTest, RemovingEveryOtherOfManyKeysInterleavedWithCountKeepsTheOthers) {
    Dictionary dictionary;
    constexpr int kKeys = 20000;
    for (int i = 0; i < kKeys; ++i)
        dictionary.Add(Variant(static_cast<std::int32_t>(i)), Variant());
    for (int i = 0; i < kKeys; i += 2) {
        dictionary.Remove(Variant(static_cast<std::int32_t>(i)));
        // When i is removed, i / 2 + 1 keys are gone: after i = 4 that is three, leaving 19997.
        ASSERT_EQ(dictionary.Count(), kKeys - i / 2 - 1);
    }
    ASSERT_EQ(dictionary.Count(), kKeys / 2);
    // Only odd keys remain, so position i holds 2 * i + 1, for example 7 at position 3.
    for (int i = 0; i < dictionary.Count(); ++i)
        ASSERT_EQ(dictionary.KeyAt(i).ToInt32(), 2 * i + 1);
}

}  // namespace
}  // namespace qz
