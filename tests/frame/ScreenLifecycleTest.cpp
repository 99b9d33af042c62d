/*
 * Drives a TestScreen through opening, failing and closing against fakes, and checks the events
 * raised, the boxes shown and the state left behind. Create makes the container's calls up to, but
 * not including, Show, and Open adds Show. A test therefore changes a fake before Open, or between
 * Create and Show when the screen must already exist. The two table-driven suites derive from the
 * same fixture, and each of their rows alters one condition. Expected texts such as
 * ACCPACTmplResENG:1001 join a module name and a number, so a mismatch tells which module a text
 * was taken from.
 */
#include <gtest/gtest.h>

#include <functional>

#include "frame/FrameFakes.h"
#include "frame/ScreenProperties.h"
#include "frame/TestScreen.h"

namespace qz::testing {
namespace {

using Lifecycle = std::vector<std::string>;

// Asked of the company link before the screen's own right, and also asked when the screen admits
// every user.
const char* const kAdmin = "**ADMIN**";
// Eight characters padded with two blanks to ten. The blanks are part of the value, because the
// lists of asked rights are compared as whole strings.
const char* const kShipRight = "QZSHIPOE  ";

// Starts each test from a setup in which opening succeeds, so a test has to take away or change
// only the one thing it is about.
class ScreenLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.Session().rights = {kShipRight};
    }

    // Creates the control as the container does, without showing it.
    TestScreen& Create(ScreenConstants constants = TestConstants()) {
        // Assigning here also lets a test call Create repeatedly, with each call replacing the
        // previous screen. The sink has to be attached before InitProperties, which asks it for
        // the ambient user mode.
        screen = std::make_unique<TestScreen>(fakes.Services(), std::move(constants));
        screen->SetEventSink(&events);
        screen->Initialize();
        screen->InitProperties();
        // The handle and the id 7 are the values
        // SignsOnWithTheContainersPropertiesAndKeepsTheIdGivenBack expects to find at the session
        // manager.
        screen->SetObjectHandle("handle");
        screen->SetSessionID(7);
        return *screen;
    }
    // The returned reference is valid until the next Create or Open, which destroys the screen it
    // refers to.
    TestScreen& Open(ScreenConstants constants = TestConstants()) {
        Create(std::move(constants)).Show();
        return *screen;
    }
    // Lists the help contexts in the order the boxes were shown. An empty result means that no box
    // appeared, whereas a 0 stands for a box with help context 0.
    std::vector<long> BoxHelpContexts() const {
        std::vector<long> contexts;
        for (const auto& box : fakes.Shown()) contexts.push_back(box.helpContext);
        return contexts;
    }
    // Needs a screen made by Create or Open, since it goes straight to the child of the current
    // one.
    bool ClosedDisplayShown() const { return screen->Child("ACCPACUICLOSED_frame")->Visible(); }

    // Members are destroyed in reverse order, so the screen goes before the event log and the
    // fakes it was given.
    FakePlatform fakes;
    EventLog events;
    std::unique_ptr<TestScreen> screen;
};

// The reference for a successful opening: both events in order, no message box, normal controls
// visible and the closed display hidden.
TEST_F(ScreenLifecycleTest, OpensRaisingBeforeThenOnUIAppOpenedAndShowsItsControls) {
    Open();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppOpened", "OnUIAppOpened"}));
    EXPECT_TRUE(screen->UIAppIsOpen());
    // This tells only that the attempt has ended. FailureTableTest expects it to be true after a
    // refused opening as well.
    EXPECT_TRUE(screen->OpeningFinished());
    EXPECT_EQ(screen->CompanyID(), "SAMLTD");
    EXPECT_TRUE(screen->Child("afeOrderFrom")->Visible());
    EXPECT_FALSE(screen->Child("cmdCancel")->Visible());
    EXPECT_FALSE(ClosedDisplayShown());
    EXPECT_TRUE(screen->viewsOpen);
    // The cast to a reference throws if the child is of another type, which fails the test instead
    // of reading a wrong object.
    EXPECT_EQ(
        dynamic_cast<platform::ui::AccpacDataSource&>(*screen->Child("adsOEORDH")).ProgramName(),
        "QZ6101");
    EXPECT_TRUE(fakes.Shown().empty());
    ASSERT_NE(screen->UIDBLinks(), nullptr);
    EXPECT_EQ(screen->UIDBLinks()->Count(), 1);
    EXPECT_TRUE(screen->UIDBLinks()->Exists("mDBLinkCmpRW"));
    EXPECT_EQ(screen->Connection().Session(), screen->UISession());
    // Item counts from 1, so with a Count of 1 this is the same link that was found by name above.
    EXPECT_EQ(screen->Connection().CompanyDBLinkRW(), screen->UIDBLinks()->Item(1));
}

TEST_F(ScreenLifecycleTest, OnlyAnAdministratorSeesTheCustomizeEntries) {
    Open();
    EXPECT_FALSE(screen->AdminRight());
    EXPECT_FALSE(screen->Child("mnuFile_Customize")->Visible());
    EXPECT_TRUE(screen->Child("mnuFile_Close")->Visible());

    // The right is granted while the screen is open, so it takes a close and a second Show for the
    // entries to follow it.
    fakes.Session().rights = {kAdmin};
    screen->CloseUIApp();
    // A session that isn't open stops the opening, as the SessionNotOpen row shows, so the fake is
    // marked open before Show.
    fakes.Session().opened = true;
    // Drops what the first opening and the close recorded, so the comparison below covers the
    // second opening alone.
    events.events.clear();
    screen->Show();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppOpened", "OnUIAppOpened"}));
    EXPECT_TRUE(screen->AdminRight());
    EXPECT_TRUE(screen->Child("mnuFile_Customize")->Visible());
    EXPECT_TRUE(screen->Child("popmnuFile_s2")->Visible());
}

// Even with no rights at all the screen opens. The asked list holds the administrator right and
// nothing else, so the ship right is skipped, not asked and ignored.
TEST_F(ScreenLifecycleTest, AScreenThatAdmitsEveryUserStillAsksForTheAdminRight) {
    fakes.Session().rights = {};
    Open(TestConstants(true));
    EXPECT_TRUE(screen->UIAppIsOpen());
    EXPECT_FALSE(screen->AdminRight());
    EXPECT_EQ(fakes.Session().links.front()->asked, (std::vector<std::string>{kAdmin}));
}

// The whole list is compared, which fixes the order too: the administrator right first, then the
// screen's right with its two trailing blanks.
TEST_F(ScreenLifecycleTest, TheSecurityResourceIsAskedAtItsExactWidth) {
    Open();
    EXPECT_EQ(fakes.Session().links.front()->asked, (std::vector<std::string>{kAdmin, kShipRight}));
}

// With the ambient mode false, Show makes the controls visible but loads no resources, creates
// nothing through the managers and opens no session.
TEST_F(ScreenLifecycleTest, OutsideUserModeShowOnlyShowsTheControls) {
    struct DesignerEvents : EventLog {
        bool AmbientUserMode() override { return false; }
    } designer;
    // Create isn't used because it would attach the fixture's log, and InitProperties would then
    // read the user mode from that instead of from the designer.
    screen = std::make_unique<TestScreen>(fakes.Services());
    screen->SetEventSink(&designer);
    screen->Initialize();
    screen->InitProperties();
    screen->Show();
    EXPECT_FALSE(screen->UserMode());
    EXPECT_EQ(fakes.managers->created, 0);
    EXPECT_EQ(screen->ResUI(), nullptr);
    EXPECT_FALSE(screen->UIAppIsOpen());
    EXPECT_TRUE(screen->Child("afeOrderFrom")->Visible());
    EXPECT_TRUE(screen->QueryCloseUIApp());
}

TEST_F(ScreenLifecycleTest, AContainerWithoutClientSiteCountsAsUserMode) {
    struct NoSite : EventLog {
        // Left changeable so that one sink can raise both the tolerated error and one that must
        // get through.
        long number = 398;
        bool AmbientUserMode() override {
            throw platform::PlatformError(number, "Ambient", "No client site.");
        }
    } noSite;
    screen = std::make_unique<TestScreen>(fakes.Services());
    screen->SetEventSink(&noSite);
    screen->Initialize();
    // Error 398 from the ambient call is swallowed, and the screen goes on as if the answer had
    // been true.
    EXPECT_NO_THROW(screen->InitProperties());
    EXPECT_TRUE(screen->UserMode());
    // Error 91 is not taken for a missing site, so InitProperties passes it on to the caller.
    noSite.number = 91;
    EXPECT_THROW(screen->InitProperties(), platform::PlatformError);
}

// The container's properties reach the session manager, and the sign-on id the manager
// gives back is the control's and the connection's from then on, also when signing on fails.
TEST_F(ScreenLifecycleTest, SignsOnWithTheContainersPropertiesAndKeepsTheIdGivenBack) {
    for (const bool createFails : {false, true}) {
        SCOPED_TRACE(createFails ? "sign-on fails" : "sign-on succeeds");
        fakes.managers->createFails = createFails;
        // A fresh record for each pass, so values left by the successful sign-on can't satisfy the
        // checks of the failing one.
        fakes.managers->signOn = SignOnRecord{};
        // Create sets session id 7 and the manager answers 9. Because the two differ, the checks
        // below can tell the id sent from the id given back.
        fakes.managers->signOn.newId = 9;
        Create();
        screen->SetServerName("SAMSRV");
        screen->Show();
        EXPECT_EQ(fakes.managers->signOn.objectHandle, "handle");
        EXPECT_EQ(fakes.managers->signOn.serverName, "SAMSRV");
        EXPECT_EQ(fakes.managers->signOn.sessionId, 7);
        // Expected in both passes: 7 goes out, 9 comes back, and 9 is kept even when the sign-on
        // itself fails.
        EXPECT_EQ(screen->Properties().SessionID(), 9);
        EXPECT_EQ(screen->UIAppIsOpen(), !createFails);
        if (!createFails) {
            // Read only after a successful opening, because a failed one may leave the screen
            // without a connection.
            EXPECT_EQ(screen->Connection().SignonID(), 9);
        }
    }
}

// A second Show raises BeforeUIAppOpened again but not OnUIAppOpened. The session object stays the
// same, and the one call that opened the data sources belongs to the first Show.
TEST_F(ScreenLifecycleTest, ShowWhileOpenLeavesTheSessionAlone) {
    Open();
    const auto session = screen->UISession();
    events.events.clear();
    screen->Show();
    EXPECT_EQ(screen->UISession(), session);
    EXPECT_EQ(fakes.Session().closeCount, 0);
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppOpened"}));
    EXPECT_EQ(screen->openDataSourcesCalls, 1);
}

// One row per failure that stops (or, for the resources fallback, warns during) the opening.
struct FailureCase {
    // Becomes the last part of the test's name.
    const char* name;
    // Runs after Create and before Show, so it can change the screen itself as well as the fakes.
    std::function<void(FakePlatform&, TestScreen&, EventLog&)> inject;
    // The help contexts of the boxes in order, empty if the failure shows none.
    std::vector<long> boxHelpContexts;
    Lifecycle lifecycle;
    // When true, the checks of the closed state are skipped.
    bool open;
};

class FailureTableTest : public ScreenLifecycleTest,
                         public ::testing::WithParamInterface<FailureCase> {};

// Runs one row and then checks that the failed opening left nothing behind: no session, no
// company, no rights, views closed and only the closed display visible.
TEST_P(FailureTableTest, ShowsItsBoxClosesAndRaisesOnUIAppClosed) {
    const FailureCase& row = GetParam();
    Create();
    row.inject(fakes, *screen, events);
    screen->Show();
    EXPECT_EQ(BoxHelpContexts(), row.boxHelpContexts);
    EXPECT_EQ(events.Lifecycle(), row.lifecycle);
    EXPECT_EQ(screen->UIAppIsOpen(), row.open);
    EXPECT_TRUE(screen->OpeningFinished());
    if (row.open) return;
    EXPECT_TRUE(ClosedDisplayShown());
    EXPECT_FALSE(screen->Child("afeOrderFrom")->Visible());
    EXPECT_FALSE(screen->AdminRight());
    EXPECT_EQ(screen->UISession(), nullptr);
    EXPECT_EQ(screen->CompanyID(), "");
    EXPECT_FALSE(screen->viewsOpen);
    EXPECT_TRUE(screen->QueryCloseUIApp());
    // Each link handed out must be closed exactly once, so both a forgotten and a repeated close
    // fail. Rows that fail before a link exists pass with an empty list.
    for (const auto& link : fakes.Session().links) EXPECT_EQ(link->closeCount, 1);
}

// A named function because the NoRight row and TheFailureBoxesCarryTheFrameTexts both use it.
void NoRight(FakePlatform& f, TestScreen&, EventLog&) { f.Session().rights = {}; }

// Company links, data sources, access test and missing right have their own help contexts, 10010
// to 10040, while the other boxes carry 0. The two InitScreen rows expect no box. The last two
// rows expect OnUIAppClosed alone, because they fail before BeforeUIAppOpened is raised.
const FailureCase kFailures[] = {
    {"CompanyLinks",
     [](FakePlatform& f, TestScreen&, EventLog&) { f.Session().linkFails = true; },
     {10010},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"DataSources",
     [](FakePlatform&, TestScreen& s, EventLog&) { s.openDataSourcesFails = true; },
     {10020},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"AccessTest",
     [](FakePlatform& f, TestScreen&, EventLog&) { f.Session().accessFails = true; },
     {10030},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"NoRight", NoRight, {10040}, {"BeforeUIAppOpened", "OnUIAppClosed"}, false},
    {"InitScreenFalse",
     [](FakePlatform&, TestScreen& s, EventLog&) { s.initScreenAnswer = false; },
     {},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"InitScreenFails",
     [](FakePlatform&, TestScreen& s, EventLog&) { s.initScreenFails = true; },
     {},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"NoSession",
     [](FakePlatform& f, TestScreen&, EventLog&) { f.managers->noSession = true; },
     {0},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"SessionNotOpen",
     [](FakePlatform& f, TestScreen&, EventLog&) { f.Session().opened = false; },
     {0},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"OpenSessionFails",
     [](FakePlatform& f, TestScreen&, EventLog&) { f.managers->createFails = true; },
     {0},
     {"BeforeUIAppOpened", "OnUIAppClosed"},
     false},
    {"ResourcesMissingAtShow",
     [](FakePlatform& f, TestScreen&, EventLog&) { f.managers->available.clear(); },
     {0},
     {"OnUIAppClosed"},
     false},
    {"WrapperCollections",
     [](FakePlatform&, TestScreen& s, EventLog&) {
         // Added after Create has initialised the screen, so the control is first met when Show
         // builds the wrapper collections.
         s.Surface().Add<UnwrappableControl>("oddControl");
     },
     {0},
     {"OnUIAppClosed"},
     false},
};

// GoogleTest requires these names to be unique within the suite and made of letters, digits and
// underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(OpeningFailures, FailureTableTest, ::testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScreenLifecycleTest, TheFailureBoxesCarryTheFrameTexts) {
    Create();
    NoRight(fakes, *screen, events);
    screen->Show();
    ASSERT_EQ(fakes.Shown().size(), 1U);
    // Holding the list in a local keeps the reference to its first box valid, whatever Shown
    // returns.
    const auto shown = fakes.Shown();
    const auto& box = shown.front();
    // Texts 1001 and 1002 enclose the screen's name, here AccpacQZ6101ENG:101. A blank line and
    // the message itself, 1033, follow.
    EXPECT_EQ(box.text,
              "ACCPACTmplResENG:1001AccpacQZ6101ENG:101ACCPACTmplResENG:"
              "1002\r\n\r\nACCPACTmplResENG:1033");
    EXPECT_EQ(box.title, "ACCPACTmplResENG:102");
    EXPECT_EQ(box.icon, platform::ui::MsgIcon::Critical);
    EXPECT_TRUE(box.helpButton);
    EXPECT_EQ(screen->closeDataSourcesCalls, 2);  // at Initialize and after the refused right
    EXPECT_EQ(screen->Child("ACCPACUICLOSED_lblMsg")->Caption(),
              "ACCPACTmplResENG:1031\r\n\r\nACCPACTmplResENG:1030");
}

// The session's own message goes to the error display, apart from the box with help context 10010
// that the CompanyLinks row expects.
TEST_F(ScreenLifecycleTest, ACompanyLinkFailureShowsTheSessionMessagesFirst) {
    Create();
    fakes.Session().linkFails = true;
    screen->Show();
    EXPECT_EQ(fakes.errorDisplay->shown,
              (std::vector<std::string>{"The company database cannot be opened."}));
    // The collection still exists after the failure and is merely empty, so it can be asked for
    // its Count.
    EXPECT_EQ(screen->UIDBLinks()->Count(), 0);
    EXPECT_FALSE(screen->HasConnection());
}

TEST_F(ScreenLifecycleTest, ResourcesMissingAtShowNameTheModule) {
    Create();
    // Only this one module is taken away. The screen's own module is still available, yet the
    // opening stops and the built-in name and texts are used.
    fakes.managers->available.erase("ACCPACTmplResENG");
    screen->Show();
    ASSERT_EQ(fakes.Shown().size(), 1U);
    EXPECT_EQ(fakes.Shown()[0].text,
              "[Q/Z Ship Orders]\r\n\r\nLocalized resources aren't available.\r\nLocalized "
              "resource DLL missing: "
              "ACCPACTmplResENG.dll");
    EXPECT_EQ(screen->Child("ACCPACUICLOSED_lblMsg")->Caption(),
              "Localized resource DLL missing: ACCPACTmplResENG.dll\r\n\r\n" +
                  std::string(kBuiltInReopenHint));
    EXPECT_EQ(screen->Child("ACCPACUICLOSED_frame")->Caption(), "Q/Z Ship Orders");
    EXPECT_EQ(fakes.managers->created, 1);
}

// Show loads English first, and the modules vanish before the session's FRA is looked up. English
// is still loaded at that point, so the screen warns and opens with it.
TEST_F(ScreenLifecycleTest, SessionLanguageMissingWithEarlierResourcesWarnsAndOpens) {
    Create();
    fakes.Session().language = "FRA";
    // Empties the modules from within BeforeUIAppOpened, which comes after the first load and
    // before the session's language is known. The base call keeps the event in the log.
    struct DropModules : EventLog {
        std::set<std::string>* available = nullptr;
        void BeforeUIAppOpened() override {
            EventLog::BeforeUIAppOpened();
            available->clear();
        }
    } dropping;
    dropping.available = &fakes.managers->available;
    screen->SetEventSink(&dropping);
    screen->Show();
    EXPECT_EQ(BoxHelpContexts(), (std::vector<long>{10000}));
    EXPECT_EQ(fakes.Shown()[0].icon, platform::ui::MsgIcon::Exclamation);
    // The file named is the English one although the session asks for FRA, since by then the
    // English module is gone as well.
    EXPECT_EQ(fakes.Shown()[0].text,
              "ACCPACTmplResENG:1001AccpacQZ6101ENG:101ACCPACTmplResENG:"
              "1002\r\n\r\nACCPACTmplResENG:1038 "
              "AccpacQZ6101ENG.dll");
    // Read from the replacement sink, because the fixture's log no longer receives events.
    EXPECT_EQ(dropping.Lifecycle(), (Lifecycle{"BeforeUIAppOpened", "OnUIAppOpened"}));
    EXPECT_TRUE(screen->UIAppIsOpen());
    EXPECT_EQ(screen->LoadedLanguage(), "ENG");
}

TEST_F(ScreenLifecycleTest, SessionLanguageMissingWithoutEarlierResourcesCloses) {
    Create();
    fakes.managers->available.clear();
    // Calling OpenUIApp directly bypasses the loading done by Show, so there are no earlier
    // resources to fall back on. It also explains why BeforeUIAppOpened is missing from the list
    // below.
    screen->OpenUIApp();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"OnUIAppClosed"}));
    ASSERT_EQ(fakes.Shown().size(), 1U);
    EXPECT_NE(fakes.Shown()[0].text.find("Localized resource DLL missing: AccpacQZ6101ENG.dll"),
              std::string::npos);
    EXPECT_FALSE(screen->UIAppIsOpen());
    EXPECT_EQ(screen->UISession(), nullptr);
    // The session had been opened before its language was found missing, so it has to be closed
    // again, once.
    EXPECT_EQ(fakes.Session().closeCount, 1);
}

TEST_F(ScreenLifecycleTest, SessionLanguageIsLoadedOnceOpen) {
    // Lower case on purpose: the language is expected as FRA, and the screen's name then comes
    // from AccpacQZ6101FRA.
    fakes.Session().language = "fra";
    Open();
    EXPECT_EQ(screen->LoadedLanguage(), "FRA");
    EXPECT_EQ(screen->UIName(), "AccpacQZ6101FRA:101");
    EXPECT_TRUE(fakes.Shown().empty());
}

struct LanguageCase {
    const char* name;
    // No value means that the registry has no entry, which is a separate case from an entry
    // holding an empty string.
    std::optional<std::string> registryValue;
    bool frenchAvailable;
    const char* loaded;
};

class LanguageTest : public ScreenLifecycleTest,
                     public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, ChoosesTheLanguageFromTheRegistryWithEnglishAsFallback) {
    const LanguageCase& row = GetParam();
    fakes.registry->language = row.registryValue;
    // Losing one of the French modules is enough to make the whole language fall back.
    if (!row.frenchAvailable) fakes.managers->available.erase("QZ61AFRAClient");
    Create().LoadLanguageResources();
    EXPECT_EQ(screen->LoadedLanguage(), row.loaded);
    EXPECT_EQ(screen->ResourceModuleName(), "");
}

// CutAtNul passes the length 6, so the string really holds f, r, a, a NUL and two more characters;
// without the length it would end at the NUL and repeat LowerCase. The expected FRA shows that the
// value is cut there before use.
const LanguageCase kLanguages[] = {
    {"NoValue", std::nullopt, true, "ENG"},
    {"EmptyValue", std::string(), true, "ENG"},
    {"LowerCase", std::string("fra"), true, "FRA"},
    {"CutAtNul", std::string("fra\0xx", 6), true, "FRA"},
    {"MissingFallsBackToEnglish", std::string("fra"), false, "ENG"},
};

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& row) { return std::string(row.param.name); });

// The same resource object, an unchanged creation count and a single SetCaptions call together
// show that the second request does no work.
TEST_F(ScreenLifecycleTest, LoadingTheLoadedLanguageAgainReloadsNothing) {
    Create().LoadLanguageResources();
    const auto resUI = screen->ResUI();
    const int created = fakes.managers->created;
    screen->LoadLanguageResources();
    EXPECT_EQ(screen->ResUI(), resUI);
    EXPECT_EQ(fakes.managers->created, created);
    EXPECT_EQ(screen->setCaptionsCalls, 1);
}

TEST_F(ScreenLifecycleTest, BuiltInTextsHoldUntilTheModulesLoad) {
    Create();
    EXPECT_EQ(screen->UIName(), "Q/Z Ship Orders");
    // The name in brackets and this message are there before any module is loaded, whereas the
    // no-access message stays empty until then.
    EXPECT_EQ(screen->Texts().initFailedMessage,
              "[Q/Z Ship Orders]\r\n\r\nFailed to initialize the UI.");
    EXPECT_EQ(screen->Texts().noAccessMessage, "");
    EXPECT_EQ(screen->UIIcon(), nullptr);
    screen->LoadLanguageResources();
    EXPECT_EQ(screen->UIName(), "AccpacQZ6101ENG:101");
    EXPECT_NE(screen->UIIcon(), nullptr);
    EXPECT_EQ(screen->Child("mnuFile")->Caption(), "ACCPACTmplResENG:1003");
    EXPECT_EQ(screen->Child("APP_Close_Button")->Caption(), "ACCPACTmplResENG:1026");
    EXPECT_EQ(screen->Texts().noSessionMessage, "ACCPACTmplResENG:1039");
}

// During an opening such an error ends in a box with help context 10020. A direct call has no such
// handling, so the caller gets the exception and the data source stays inactive.
TEST_F(ScreenLifecycleTest, BindDataSourceRaisesWhenTheViewCannotBeOpened) {
    Open();
    auto& dataSource = dynamic_cast<platform::ui::AccpacDataSource&>(*screen->Child("adsOEORDH"));
    dataSource.SetViewID("OE0520");
    EXPECT_THROW(screen->BindDataSource(dataSource, true), platform::PlatformError);
    EXPECT_FALSE(dataSource.Active());
}

}  // namespace
}  // namespace qz::testing
