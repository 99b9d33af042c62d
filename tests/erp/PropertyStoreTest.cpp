/*
 * Checks the values that programs keep per user, program and keyword. A session hands out a
 * PropertyStore for one keyword, and the tests mostly fetch a new store for each call, so a value
 * read back must have been saved outside the store object. Calls answer with kFound, kNotFound or
 * kFailed instead of throwing, and LastError holds the reason of a failure. The rows lie in the
 * system database of the test's own copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ErpFixture.h"
#include "platform/erp/PropertyStore.h"

namespace erptest {
namespace {

class PropertyStoreTest : public ErpTest {
  protected:
    void SetUp() override { session_ = OpenSession("CLERK"); }

    // The program name is passed for both of the first two keys. The store is owned by the caller,
    // and when used as a temporary it lives until the end of that statement.
    std::unique_ptr<PropertyStore> Store(const std::string& keyword,
                                         const std::string& program = "QZ6101") {
        return session_->GetPropertyStore(program, program, keyword);
    }

    std::shared_ptr<Session> session_;
};

TEST_F(PropertyStoreTest, AbsentDiffersFromPresentEmpty) {
    // Filled beforehand, so the test can tell that Get empties the buffer when nothing is found
    // and does not just leave it alone.
    Variant buffer = std::string(255, ' ');
    EXPECT_EQ(Store("OPTIONS")->Get(buffer, PropertyStore::kText), PropertyStore::kNotFound);
    EXPECT_TRUE(buffer.IsEmpty());
    // Saving empty text creates an entry: Get then answers kFound with a text value of no length.
    ASSERT_EQ(Store("OPTIONS")->Put(""), PropertyStore::kFound);
    EXPECT_EQ(Store("OPTIONS")->Get(buffer, PropertyStore::kText), PropertyStore::kFound);
    EXPECT_EQ(buffer.Type(), VariantType::kText);
    EXPECT_EQ(buffer.ToText(), "");
    EXPECT_EQ(Store("OPTIONS")->Delete(), PropertyStore::kFound);
    EXPECT_EQ(Store("OPTIONS")->Get(buffer, PropertyStore::kText), PropertyStore::kNotFound);
    // Deleting an entry that is already gone still counts as success.
    EXPECT_EQ(Store("OPTIONS")->Delete(), PropertyStore::kFound);
}

TEST_F(PropertyStoreTest, KeywordIsCutToTwentyCharacters) {
    const std::string twentyFive = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // The entry is kept under the first 20 letters, A to T. The full name and its 20-letter form
    // therefore reach the same entry, while 19 letters name a different one.
    Store(twentyFive)->Put("long");
    Variant buffer;
    ASSERT_EQ(Store(twentyFive.substr(0, 20))->Get(buffer, PropertyStore::kText),
              PropertyStore::kFound);
    EXPECT_EQ(buffer.ToText(), "long");
    EXPECT_EQ(Store(twentyFive.substr(0, 19))->Get(buffer, PropertyStore::kText),
              PropertyStore::kNotFound);
}

TEST_F(PropertyStoreTest, ValuesOfAnyLengthAreKeptWhole) {
    std::string value;
    // 400 times 7 characters makes 2800, and more bytes than that in UTF-8, where the ü takes two.
    for (int i = 0; i < 400; ++i) value += "Zürich;";
    Store("RANGES")->Put(value);
    Variant buffer;
    Store("RANGES")->Get(buffer, PropertyStore::kText);
    EXPECT_EQ(buffer.ToText(), value);
}

TEST_F(PropertyStoreTest, LengthTakesCharactersAndMayNotPassTheEnd) {
    // The length counts characters: 3 gives "Zür", although that is four bytes in UTF-8.
    EXPECT_EQ(Store("A")->Put("Zürich", 3), PropertyStore::kFound);
    Variant buffer;
    Store("A")->Get(buffer, PropertyStore::kText);
    EXPECT_EQ(buffer.ToText(), "Zür");
    // "abc" has no fourth character, so the put fails and the value saved before stays.
    EXPECT_EQ(Store("A")->Put("abc", 4), PropertyStore::kFailed);
    Store("A")->Get(buffer, PropertyStore::kText);
    EXPECT_EQ(buffer.ToText(), "Zür");
}

TEST_F(PropertyStoreTest, BytesRoundTrip) {
    // The zeros inside and the 255 show that binary data is neither ended at a zero byte nor
    // converted as text.
    Bytes layout{1, 0, 0, 0, 0, 2, 0, 0, 255};
    ASSERT_EQ(Store("agOrders_O")->PutBytes(layout), PropertyStore::kFound);
    Variant buffer;
    ASSERT_EQ(Store("agOrders_O")->Get(buffer, PropertyStore::kBytes), PropertyStore::kFound);
    EXPECT_EQ(buffer.ToBytes(), layout);
    Store("TEXT")->Put("AB");
    Store("TEXT")->Get(buffer, PropertyStore::kBytes);
    EXPECT_EQ(buffer.ToBytes(), (Bytes{'A', 'B'}));
    // A kind that Get does not know is a failure, not a missing entry.
    EXPECT_EQ(Store("TEXT")->Get(buffer, 3), PropertyStore::kFailed);
}

TEST_F(PropertyStoreTest, FailuresKeepTheirReasonUntilTheNextCall) {
    auto store = Store("OPTIONS");
    EXPECT_EQ(store->Put("abc", 4), PropertyStore::kFailed);
    EXPECT_NE(store->LastError(), "");
    EXPECT_EQ(store->Put("abc"), PropertyStore::kFound);
    EXPECT_EQ(store->LastError(), "");

    // Dropped through a separate connection, so that each of the calls below fails in the
    // database.
    SystemDb().Exec("DROP TABLE SYPROP");
    Variant buffer;
    const std::vector<std::function<int()>> calls = {
        [&] { return store->Get(buffer, PropertyStore::kText); },
        [&] { return store->Put("abc"); },
        [&] { return store->PutBytes({1}); },
        [&] { return store->Delete(); },
    };
    for (const auto& call : calls) {
        // Plants a different error first. Without it, a call that failed without setting its own
        // reason could pass on the text left by the round before.
        store->Put("abc", 4);
        EXPECT_EQ(call(), PropertyStore::kFailed);
        EXPECT_NE(store->LastError().find("SYPROP"), std::string::npos) << store->LastError();
    }
}

TEST_F(PropertyStoreTest, KeptPerProgramAndPerUser) {
    Store("OPTIONS")->Put("mine");
    Variant buffer;
    EXPECT_EQ(Store("OPTIONS", "QZ6107")->Get(buffer, PropertyStore::kText),
              PropertyStore::kNotFound);
    std::shared_ptr<Session> other = OpenSession("APPR");
    EXPECT_EQ(other->GetPropertyStore("QZ6101", "QZ6101", "OPTIONS")->Get(buffer, 2),
              PropertyStore::kNotFound);
    // A second session of the same user finds the entry, so it belongs to the user and not to the
    // session that wrote it.
    std::shared_ptr<Session> again = OpenSession("CLERK");
    EXPECT_EQ(again->GetPropertyStore("QZ6101", "QZ6101", "OPTIONS")->Get(buffer, 2),
              PropertyStore::kFound);
}

}  // namespace
}  // namespace erptest
