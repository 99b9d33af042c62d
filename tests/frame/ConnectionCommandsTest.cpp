/*
 * Tests the connection's commands that open something outside the program: web addresses, mail,
 * map searches and PDF manuals. The registry fake is backed by a real registry file in a scratch
 * folder, where the programs folder and the mail handler are looked up. The fake shell records
 * what would be opened, and failures appear in the fake error display or as message boxes. The
 * last test goes through the menu of a whole screen to see an exception handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"
#include "frame/PeripheryFakes.h"
#include "frame/TestScreen.h"
#include "platform/os/Registry.h"
#include "support/Dictionary.h"
#include "testsupport/ScratchFolder.h"

namespace qz::testing {
namespace {

namespace fs = std::filesystem;
namespace os = platform::os;

// Messages are put together from these texts: 22035 placed in 26222 gives "The address is
// missing." Text 111 is empty, so LatestFeaturesPage has no address to open.
const std::map<long, std::string> kProductTexts = {
    {101, "Q/Z Productivity Tools"}, {110, "qz.example.com"},       {111, ""},
    {22035, "The address"},          {22181, "The e-mail address"}, {26025, "No mail for %s."},
    {26031, "Cannot open %s."},      {26093, "No file %s."},        {26107, "Cannot show %s."},
    {26222, "%s is missing."}};

// A registry file in a temporary installation: the programs folder, and the mail handler key
// when asked.
struct RegistryBacked : FakeRegistry {
    explicit RegistryBacked(const fs::path& root) : registry(root / "registry.qzr") {}
    // The pointer leads to this object's own member, so it is valid just as long as the fake
    // itself lives.
    os::Registry* Platform() override { return &registry; }
    os::Registry registry;
};

class ConnectionCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto registry = std::make_shared<RegistryBacked>(root_);
        const char* configuration = "SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\Configuration";
        registry->registry.CreateKey(os::HKEY_LOCAL_MACHINE, configuration);
        // Points the programs folder into the scratch folder, so the manuals are looked for where
        // WriteManual puts them.
        registry->registry.SetValue(os::HKEY_LOCAL_MACHINE, configuration, "Programs",
                                    os::RegistryValue::FromText((root_ / "Programs").string()));
        // Kept under its own type as well, because RegisterMailHandler needs the underlying
        // registry after the fakes hold it as a plain FakeRegistry.
        registry_ = registry;
        fakes.registry = registry;
        fakes.desktop = desktop;
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        connection->SetSession(fakes.managers->session);
        connection->SetResApp(std::make_shared<FakeResource>("QZ61AENGClient", kProductTexts));
        // Text 105 names the manual that HelpContents opens when it is given no name.
        connection->SetResUI(std::make_shared<FakeResource>(
            "AccpacQZ6101ENG", std::map<long, std::string>{{105, "Manual.pdf"}}));
    }
    void TearDown() override { connection.reset(); }
    // Manuals lie in one folder per language, below the documentation folder of QZ61A.
    fs::path Manual(const std::string& language) const {
        return root_ / "Programs" / "QZ61A" / "Documentation" / language / "Manual.pdf";
    }
    void WriteManual(const std::string& language) const {
        fs::create_directories(Manual(language).parent_path());
        std::ofstream(Manual(language)) << "%PDF";
    }
    // Creates the key without a command value; its presence alone is enough for Email to go ahead.
    void RegisterMailHandler() {
        registry_->registry.CreateKey(os::HKEY_LOCAL_MACHINE,
                                      "SOFTWARE\\Classes\\mailto\\shell\\open\\command");
    }
    // Returns the opened paths in order and checks on the way that no request carries arguments:
    // the whole address must be in the path.
    std::vector<std::string> Opened() const {
        std::vector<std::string> opened;
        for (const auto& request : desktop->shell.Requests()) {
            EXPECT_TRUE(request.arguments.empty());
            opened.push_back(request.path);
        }
        return opened;
    }
    const std::vector<std::string>& Reported() const { return fakes.errorDisplay->shown; }

    // Must stay above root_, which is initialized from it; members are initialized in the order of
    // their declaration.
    testsupport::ScratchFolder scratch_{"qzcommands-"};
    fs::path root_ = scratch_.Path();
    FakePlatform fakes;
    std::shared_ptr<RegistryBacked> registry_;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<AccpacConnection> connection;
};

TEST_F(ConnectionCommandsTest, WebAddressesGetASchemeAndAreEncoded) {
    const std::pair<const char*, const char*> cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"HTTPS://Example.com/A?q=1&r=2", "HTTPS://Example.com/A?q=1&r=2"},
        {"example.com/a b\"c<d>", "http://example.com/a%20b%22c%3Cd%3E"},
        {"httpevil.example.com", "http://httpevil.example.com"},
        {"javascript:alert(1)", "http://javascript:alert(1)"},
    };
    for (const auto& [given, opened] : cases) {
        // Each case starts with an empty request list, so that Requests()[0] belongs to it.
        desktop->shell.Clear();
        connection->OpenBrowser(given);
        EXPECT_EQ(Opened(), (std::vector<std::string>{opened})) << given;
        EXPECT_EQ(desktop->shell.Requests()[0].target, os::ShellTarget::kAddress);
    }
    connection->OpenBrowser("");
    EXPECT_EQ(Reported(), (std::vector<std::string>{"URL is missing."}));
}

TEST_F(ConnectionCommandsTest, AFailedOpenReportsTheAddress) {
    // The shell refuses the request, and the message names the address as it was passed on, with
    // the scheme added.
    desktop->shell.SetResult({os::kShellNoAssociation, "no browser"});
    connection->OpenBrowser("example.com");
    EXPECT_EQ(Reported(), (std::vector<std::string>{"Cannot open http://example.com."}));
}

TEST_F(ConnectionCommandsTest, AnEmailAddressIsEncodedAsOneMailbox) {
    RegisterMailHandler();
    // The characters ?, = and & are encoded too, so "?bcc=" remains part of the mailbox name and
    // cannot add a recipient or a body. A "mailto:" prefix already there, in any letter case, is
    // not doubled.
    connection->Email("jo smith@example.com?bcc=all@example.com&body=x");
    connection->Email("MAILTO:ann@example.com");
    EXPECT_EQ(Opened(), (std::vector<std::string>{
                            "mailto:jo%20smith@example.com%3Fbcc%3Dall@example.com%26body%3Dx",
                            "mailto:ann@example.com"}));
    connection->Email("");
    EXPECT_EQ(Reported(), (std::vector<std::string>{"The e-mail address is missing."}));
}

TEST_F(ConnectionCommandsTest, WithoutAMailHandlerNothingStarts) {
    // No handler key was registered, so the command stops before the shell and reports the
    // address.
    connection->Email("ann@example.com");
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Reported(), (std::vector<std::string>{"No mail for ann@example.com."}));
}

TEST_F(ConnectionCommandsTest, AMapSearchEncodesTheNonBlankPartsInOrder) {
    Dictionary address;
    // Parts are trimmed and joined in the order they were added, and the empty city leaves no gap.
    // In the query a blank becomes +, the é its two UTF-8 bytes %C3%A9, and the & %26, which would
    // otherwise start a new parameter.
    address.Add("street", "  12 Main St ");
    address.Add("city", "");
    address.Add("region", "Québec & Co");
    connection->GoogleMaps(address);
    EXPECT_EQ(
        Opened(),
        (std::vector<std::string>{
            "https://www.google.com/maps/search/?api=1&query=12+Main+St+Qu%C3%A9bec+%26+Co"}));
    Dictionary blank;
    // A part of blanks alone counts as empty, so there is nothing to search for and the number of
    // requests stays at 1.
    blank.Add("street", "   ");
    connection->GoogleMaps(blank);
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Reported(), (std::vector<std::string>{"The address is missing."}));
}

TEST_F(ConnectionCommandsTest, AManualMissingInTheSessionLanguageOpensTheEnglishOne) {
    // Just the English manual exists while the session is French, so the path first looked for is
    // absent and the English folder is used. The request is for a document, not an address.
    WriteManual("ENG");
    fakes.Session().language = "FRA";
    connection->HelpContents("");
    EXPECT_EQ(Opened(), (std::vector<std::string>{Manual("ENG").string()}));
    EXPECT_EQ(desktop->shell.Requests()[0].target, os::ShellTarget::kDocument);
}

TEST_F(ConnectionCommandsTest, AMissingManualIsReportedWithItsPath) {
    connection->OpenPDF("Other.pdf");
    EXPECT_TRUE(Opened().empty());
    // The message gives the full path in the English folder, which tells the user where the file
    // is expected.
    const fs::path expected = root_ / "Programs" / "QZ61A" / "Documentation" / "ENG" / "Other.pdf";
    EXPECT_EQ(Reported(), (std::vector<std::string>{"No file " + expected.string() + "."}));
}

TEST_F(ConnectionCommandsTest, WithoutAManualNameOrResourcesACriticalBoxExplains) {
    // An empty file name and an absent resource are reported differently. These reports are
    // message boxes, not entries in the error display, and they appear in the order of the calls.
    connection->SetResUI(
        std::make_shared<FakeResource>("AccpacQZ6101ENG", std::map<long, std::string>{{105, ""}}));
    connection->HelpContents("");
    connection->SetResUI(nullptr);
    connection->HelpUsing();
    connection->LatestFeaturesPage();
    const auto shown = fakes.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text,
              "System error. AccpacConnection.HelpContents(): No documentation file defined in "
              "language resource file.");
    EXPECT_EQ(shown[1].text, "System error. AccpacConnection.HelpUsing: ResUI is not set.");
    EXPECT_EQ(shown[2].text,
              "System error. AccpacConnection.LatestFeaturesPage: No latest features page defined "
              "in language "
              "resource file.");
    EXPECT_TRUE(Opened().empty());
}

TEST(HomePageCommandTest, AFailureGoesThroughTheStandardErrorHandler) {
    FakePlatform fakes;
    // This test needs a complete screen, so it sets up its own fakes, with the modules and the
    // right in place before the screen is initialized.
    fakes.managers->available = AllModules("AccpacQZ6101");
    fakes.Session().rights = {"QZSHIPOE  "};
    auto desktop = std::make_shared<FakeDesktop>();
    desktop->shellThrows = true;
    fakes.desktop = desktop;
    EventLog events;
    TestScreen screen(fakes.Services());
    screen.SetEventSink(&events);
    screen.Initialize();
    screen.InitProperties();
    screen.Show();
    ASSERT_TRUE(screen.UIAppIsOpen());
    // The shell throws inside the menu click. The exception must end in the screen's handler,
    // which shows one box containing the shell's own message, and must not reach the caller.
    EXPECT_NO_THROW(screen.Child("popmnuHelp_Web")->RaiseClick());
    const auto shown = fakes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "ACCPACTmplResENG:102");
    EXPECT_NE(shown[0].text.find("The shell is not available."), std::string::npos);
}

}  // namespace
}  // namespace qz::testing
