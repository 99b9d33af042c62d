/*
 * Tests the connection object that wraps a session and hands out database links, product and
 * version texts, licence flags and queued messages. The fixture builds it without a session;
 * SignOn adds the session and the application texts, so a test can change the fakes before or
 * after that moment. The fakes record what the connection asks of them, such as link requests and
 * close counts, and the tests read these back. Parameterized suites cover the build number and the
 * password rule.
 */
#include <gtest/gtest.h>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"

namespace qz::testing {
namespace {

class AccpacConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        resApp = std::make_shared<FakeResource>(
            "App", std::map<long, std::string>{{101, "Q/Z Productivity Tools"},
                                               {22080, "Build %s (%s)"},
                                               {22703, "Build"},
                                               {22705, "Update"}});
    }
    // Kept out of SetUp so that tests can check the connection without a session, or prepare the
    // fake session first.
    void SignOn() {
        connection->SetSession(fakes.managers->session);
        connection->SetResApp(resApp);
    }

    FakePlatform fakes;
    std::unique_ptr<AccpacConnection> connection;
    std::shared_ptr<FakeResource> resApp;
};

TEST_F(AccpacConnectionTest, WithoutASessionEveryLinkIsNoneAndTheTextsAreEmpty) {
    // The texts and, further down, a version are supplied, so the empty answers can come from
    // nothing but the absent session.
    connection->SetResApp(resApp);
    EXPECT_EQ(connection->CompanyDBLinkRW(), nullptr);
    EXPECT_EQ(connection->CompanyDBLinkRO(), nullptr);
    EXPECT_EQ(connection->SystemDBLinkRW(), nullptr);
    EXPECT_EQ(connection->SystemDBLinkRO(), nullptr);
    EXPECT_EQ(connection->ProductName(), "");
    EXPECT_EQ(connection->ProductNameAndVersion(), "");
    fakes.installation->version = ProgramVersion{6, 1, 0, 250};
    EXPECT_EQ(connection->SystemManagerVersion(), "");
    EXPECT_TRUE(fakes.Session().linkRequests.empty());
}

TEST_F(AccpacConnectionTest, ProductNameAndVersionSplitsTheApplicationVersion) {
    SignOn();
    EXPECT_EQ(connection->ProductNameAndVersion(), "Q/Z Productivity Tools 6.1A");
}

TEST_F(AccpacConnectionTest, SettingTheSessionFixesTheModuleFlags) {
    // The modules must be listed before SignOn, because the flags are computed when the session is
    // set and then kept.
    fakes.Session().modules = {"OB"};
    SignOn();
    EXPECT_TRUE(connection->OptionalFieldsLicensed());
    EXPECT_FALSE(connection->NationalAccountsLicensed());
    fakes.Session().modules = {"NA"};
    EXPECT_TRUE(connection->OptionalFieldsLicensed()) << "not recomputed until the next set";
}

TEST_F(AccpacConnectionTest, CompanyLinksOpenOnceAndASecondSetClosesTheFirst) {
    SignOn();
    const auto readOnly = connection->CompanyDBLinkRO();
    EXPECT_EQ(connection->CompanyDBLinkRO(), readOnly);
    // Two reads led to a single request, so the link is opened on first use and kept.
    EXPECT_EQ(fakes.Session().linkRequests, (std::vector<std::pair<int, int>>{{1, 1}}));
    auto first = std::make_shared<FakeLink>();
    auto second = std::make_shared<FakeLink>();
    // The connection takes over a link that is set: replacing it closes the old one once and
    // leaves the new one open.
    connection->SetCompanyDBLinkRW(first);
    connection->SetCompanyDBLinkRW(second);
    EXPECT_EQ(first->closeCount, 1);
    EXPECT_EQ(second->closeCount, 0);
    EXPECT_EQ(connection->CompanyDBLinkRW(), second);
}

TEST_F(AccpacConnectionTest, ACompanyLinkFailureReachesTheCaller) {
    SignOn();
    // A failing company link throws, unlike a system link, which answers with a null pointer in
    // the next test.
    fakes.Session().linkFails = true;
    EXPECT_THROW(connection->CompanyDBLinkRW(), platform::PlatformError);
}

TEST_F(AccpacConnectionTest, AFailedSystemLinkKeepsNothingAndIsTriedAgain) {
    SignOn();
    fakes.Session().linkFails = true;
    EXPECT_EQ(connection->SystemDBLinkRW(), nullptr);
    // The failure was not remembered: the next call asks the session again, and the link it gets
    // is kept from then on. Logoff closes that link once.
    fakes.Session().linkFails = false;
    const auto link = connection->SystemDBLinkRW();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(connection->SystemDBLinkRW(), link);
    connection->Logoff();
    EXPECT_EQ(fakes.Session().links.back()->closeCount, 1);
}

TEST_F(AccpacConnectionTest, MessagesAreQueuedWithTheirSeverityAndShownOnce) {
    SignOn();
    connection->PutError("bad");
    connection->PutWarning("careful");
    connection->PutMessage("done");
    // This refers to the live queue, so the entries are checked before ShowErrors empties it.
    const auto& entries = fakes.Session().errors.Entries();
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].severity, platform::Severity::Error);
    EXPECT_EQ(entries[1].severity, platform::Severity::Warning);
    EXPECT_EQ(entries[2].severity, platform::Severity::Message);
    connection->ShowErrors();
    EXPECT_EQ(fakes.errorDisplay->shown, (std::vector<std::string>{"bad", "careful", "done"}));
    EXPECT_EQ(fakes.Session().errors.Count(), 0);
}

TEST_F(AccpacConnectionTest, PuttingAMessageWithoutASessionFails) {
    // Messages are queued in the session, so without one the call throws instead of losing the
    // text.
    EXPECT_THROW(connection->PutError("bad"), platform::PlatformError);
}

// One value of the product's build number entry and the text expected from it; an empty
// expectation means no build number can be formed.
struct BuildCase {
    const char* value;
    const char* expected;
};

class BuildNumberTest : public AccpacConnectionTest,
                        public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildNumberTest, TakesTheThirdAndFifthParts) {
    SignOn();
    fakes.installation->productIni["QZ/BuildNumber"] = GetParam().value;
    EXPECT_EQ(connection->BuildNumber(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BuildNumberTest,
                         ::testing::Values(BuildCase{"", ""}, BuildCase{"6.1.0.25", ""},
                                           BuildCase{"6.1.250 2024.3", "Build 250 (3)"},
                                           BuildCase{"6..250.x.7", "Build 250 (7)"},
                                           BuildCase{"6.1.a\\b.x.7", "Build a\\b (7)"}));

TEST_F(AccpacConnectionTest, SystemManagerVersionHasFourGroupsWithoutAProductUpdate) {
    SignOn();
    fakes.Session().language = "FRA";
    // The third number becomes a letter, 0 giving A and 1 giving B, and the fourth is the build:
    // {6, 1, 0, 250} reads as 6.1A and Build 250.
    fakes.installation->version = ProgramVersion{6, 1, 0, 250};
    EXPECT_EQ(connection->SystemManagerVersion(), "(6.1A) (Desk3511) (Build 250)");
    EXPECT_EQ(fakes.installation->desktopLanguage, "FRA");
    // The update is trimmed of blanks and adds a group of its own at the end. The second call
    // shows the new values without another SignOn, so the text is built afresh each time.
    fakes.installation->platformIni["General/ProductUpdate"] = " 2 ";
    fakes.installation->version = ProgramVersion{6, 5, 1, 12};
    EXPECT_EQ(connection->SystemManagerVersion(), "(6.5B) (Desk3511) (Build 12) (Update 2)");
}

// A platform version, its product update as the text found in the ini file, and whether the longer
// password rules are expected.
struct ComplexityCase {
    int major;
    int minor;
    const char* update;
    bool supported;
};

class PasswordComplexityTest : public AccpacConnectionTest,
                               public ::testing::WithParamInterface<ComplexityCase> {};

TEST_P(PasswordComplexityTest, DependsOnThePlatformVersionAndUpdate) {
    SignOn();
    fakes.Session().version = SystemVersion{GetParam().major, GetParam().minor, 0};
    fakes.installation->platformIni["General/ProductUpdate"] = GetParam().update;
    EXPECT_EQ(connection->SupportsIncreasedPasswordComplexity(), GetParam().supported);
}

// Version 7.0 qualifies without an update, 6.9 needs update 2 or higher, and 6.8 does not qualify
// even with update 2. The update is compared as a number: "10" passes, although as text it would
// sort before "2".
INSTANTIATE_TEST_SUITE_P(
    Versions, PasswordComplexityTest,
    ::testing::Values(ComplexityCase{6, 9, "2", true}, ComplexityCase{7, 0, "", true},
                      ComplexityCase{6, 9, "", false}, ComplexityCase{6, 8, "2", false},
                      ComplexityCase{6, 9, "10", true}, ComplexityCase{6, 9, "1", false}));

TEST_F(AccpacConnectionTest, GetCurrencyAnswersNoneOnFailure) {
    SignOn();
    ASSERT_TRUE(connection->GetCurrency("CAD").has_value());
    EXPECT_EQ(connection->GetCurrency("CAD")->decimals, 2);
    // An unknown currency gives an empty optional, not an exception.
    EXPECT_FALSE(connection->GetCurrency("XXX").has_value());
}

TEST_F(AccpacConnectionTest, SessionMgrIsSetUpLikeTheSession) {
    SignOn();
    // The cast reaches the settings the fake manager recorded. The last check shows that a second
    // call returns the same manager.
    auto manager = std::dynamic_pointer_cast<FakeSessionManager>(connection->SessionMgr());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->appId, "QZ");
    EXPECT_EQ(manager->programName, "QZ6101");
    EXPECT_EQ(manager->serverName, "server");
    EXPECT_EQ(connection->SessionMgr(), manager);
}

// Exactly one slash joins the parts, whether the folder, the name or neither brings one. An empty
// folder adds none, since a leading slash would turn the name into an absolute path.
TEST(AppendPathTest, JoinsWithOneSeparator) {
    EXPECT_EQ(AccpacConnection::appendPath("", "a.log"), "a.log");
    EXPECT_EQ(AccpacConnection::appendPath("dir/", "a.log"), "dir/a.log");
    EXPECT_EQ(AccpacConnection::appendPath("dir", "/a.log"), "dir/a.log");
    EXPECT_EQ(AccpacConnection::appendPath("dir", "a.log"), "dir/a.log");
}

}  // namespace
}  // namespace qz::testing
