/*
 * Checks how a connection keeps a user's properties, both against a real store and without one.
 * The fixture builds services on a copy of the demo installation and signs on through them, so
 * each value written is read back through the same connection. The last test uses a fake session
 * instead and shows that a connection with no store falls back to the caller's defaults without
 * raising errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/AccpacConnection.h"
#include "frame/ErpScreenServices.h"
#include "frame/ServiceFixtures.h"
#include "testsupport/DemoConnection.h"
#include "testsupport/DemoTemplate.h"

namespace qz::testing {
namespace {

// A signed-on platform session on a copy of the demo installation.
class PropertyStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string& root = demo_.Root();
        services = MakeErpScreenServices(root, nullptr);
        connection = testsupport::DemoConnection(services, root, "QZ6101", 20260831);
        // A fatal failure here keeps the test body from running, so the tests can use the
        // connection without checking it again.
        ASSERT_NE(connection->Session(), nullptr);
    }

    // Declared first and so destroyed last: the services and the connection work on this folder
    // until they are gone.
    testsupport::DemoCopy demo_;
    ScreenServices services;
    std::unique_ptr<AccpacConnection> connection;
};

TEST_F(PropertyStoreTest, KeepsTextUnderTheFirstTwentyCharactersOfTheKeyword) {
    const std::string longKeyword = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
    connection->SetProperty(longKeyword, "kept");
    // The 25 character keyword was cut to "ABCDEFGHIJKLMNOPQRST" when saved, so its first 20
    // characters find the same entry. Two long keywords that differ only after that point would
    // share one value.
    EXPECT_EQ(connection->GetProperty(longKeyword.substr(0, 20), "none"), "kept");
    connection->SetProperty("EXACTLY20CHARACTERS!", "whole");
    EXPECT_EQ(connection->GetProperty("EXACTLY20CHARACTERS!", ""), "whole");
    connection->SetProperty("Empty", "");
    EXPECT_EQ(connection->GetProperty("Empty", "default"), "");  // a saved empty text is no default
    EXPECT_EQ(connection->GetProperty("NeverSaved", "default"), "default");
    connection->SetProperty("", "ignored");
    EXPECT_EQ(connection->GetProperty("", "default"), "default");
    connection->ClearProperty(longKeyword);
    EXPECT_EQ(connection->GetProperty(longKeyword, "gone"), "gone");
}

TEST_F(PropertyStoreTest, ReadsBytesAndClearsGridLayouts) {
    // The starting byte 9 shows that a failed read leaves the caller's buffer as it was.
    platform::Bytes bytes{9};
    EXPECT_FALSE(connection->GetPropertyArray("agOrders_O", bytes));
    EXPECT_EQ(bytes, platform::Bytes{9});
    connection->SetProperty("agOrders_O", "AB");
    connection->SetProperty("agOrders_W", "1");
    ASSERT_TRUE(connection->GetPropertyArray("agOrders_O", bytes));
    EXPECT_EQ(bytes, (platform::Bytes{'A', 'B'}));
    // Takes the bare grid name and removes the entries that carry a suffix, here both _O and _W.
    connection->ClearGridProperties("agOrders");
    EXPECT_FALSE(connection->GetPropertyArray("agOrders_O", bytes));
    EXPECT_EQ(connection->GetProperty("agOrders_W", "none"), "none");
}

TEST(PropertyStoreWithoutStore, AnswersDefaultsAndWritesNothing) {
    FakePlatform fakes;
    AccpacConnection connection(fakes.Services());
    connection.SetSession(fakes.managers->session);  // a stand-in session has no store
    connection.SetProperty("Keyword", "value");
    EXPECT_EQ(connection.GetProperty("Keyword", "default"), "default");
    platform::Bytes bytes;
    EXPECT_FALSE(connection.GetPropertyArray("Keyword", bytes));
    connection.ClearGridProperties("agOrders");
    EXPECT_EQ(fakes.Session().errors.Count(), 0);
}

}  // namespace
}  // namespace qz::testing
