/*
 * Checks when NotesLauncher starts the notes program for a record, with which arguments, and how a
 * failed start is reported. Open prepares a copy of the demo installation, writing the application
 * list and the INI switch before it creates the services and signs on. Start requests go to a
 * recording shell, so no program really runs, and errors are read from headless message boxes. A
 * launcher remembers the record it last showed, so the order of calls matters, and tests that loop
 * take a fresh launcher for each pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "frame/AccpacConnection.h"
#include "frame/ErpScreenServices.h"
#include "frame/NotesLauncher.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Organizations.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/os/RecordingShell.h"
#include "platform/os/ThisProgram.h"
#include "platform/ui/HeadlessServices.h"
#include "testsupport/DemoConnection.h"
#include "testsupport/DemoTemplate.h"

namespace qz::testing {
namespace {

namespace os = platform::os;

// A shell that fails with an exception, as a desktop without a shell would.
class ThrowingShell : public os::Shell {
  public:
    os::ShellResult Open(const os::ShellRequest&) override { throw std::runtime_error("no shell"); }
};

// A signed-on session on a copy of the demo installation, with the notes application at the
// version asked for and the platform INI's [Notes] Enabled as given (none: no such key).
class NotesLauncherTest : public ::testing::Test {
  protected:
    void Open(const std::string& notesVersion = "64A",
              const std::optional<std::string>& enabled = std::nullopt,
              std::shared_ptr<os::Shell> shell = nullptr) {
        const std::string& root = demo_.Root();
        platform::erp::Installation installation(root);
        {
            auto db = platform::erp::OpenSystemDatabase(installation);
            auto applications =
                platform::erp::ReadActiveApplications(db, demo::DemoInstaller::kCompanyId);
            // The entry is added to the list just read and the whole list is written back, so the
            // company's other applications are kept. An empty version adds no entry.
            if (!notesVersion.empty()) applications.push_back({"QN", notesVersion, "QN", true});
            platform::erp::SetActiveApplications(db, demo::DemoInstaller::kCompanyId, applications);
        }
        if (enabled) {
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before the services below are made. It replaces an INI that is already
            // there.
            std::ofstream(platform::erp::JoinPath(
                platform::erp::JoinPath(installation.ProgramsFolder(), "Runtime"), "a4w.ini"))
                << "[General]\nProductUpdate=1\n[Notes]\nEnabled=" << *enabled << "\n";
        }
        // Without a shell of its own a test gets the recording one; with another shell, nothing
        // reaches recording.
        services = MakeErpScreenServices(root, headless.Services(), {}, nullptr,
                                         shell ? shell : recording);
        connection = testsupport::DemoConnection(services, root, "QZ6108", 20260831);
        ASSERT_NE(connection->Session(), nullptr);
    }
    // The folder name is the application id followed by its version, here QN and 64A.
    std::string Program() const {
        return platform::erp::JoinPath(
            platform::erp::JoinPath(platform::erp::Installation(demo_.Root()).ProgramsFolder(),
                                    "QN64A"),
            "MemoDesk.exe");
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        // Position 2 is the record key, after the object handle and the record type. A request
        // with fewer arguments makes at() throw.
        for (const auto& request : recording->Requests()) keys.push_back(request.arguments.at(2));
        return keys;
    }

    testsupport::DemoCopy demo_;
    platform::ui::HeadlessServices headless;
    std::shared_ptr<os::RecordingShell> recording = std::make_shared<os::RecordingShell>();
    ScreenServices services;
    // Declared after the services, the shell and the demo copy, so that it is destroyed before
    // them.
    std::unique_ptr<AccpacConnection> connection;
    NotesLauncher launcher;
};

TEST(NotesArguments, TheKeyIsOneArgumentWhateverItHolds) {
    // The last argument is the id of the calling process, which here is the test program itself.
    const std::string pid = std::to_string(os::ProcessId());
    EXPECT_EQ(NotesLauncher::NotesArguments("12345", 3, "A 100"),
              (std::vector<std::string>{"12345", "3", "A 100", pid}));
    // A double quote inside the key cannot end it and start another argument.
    EXPECT_EQ(NotesLauncher::NotesArguments("12345", 1, "X\" 2 \"Y"),
              (std::vector<std::string>{"12345", "1", "X\" 2 \"Y", pid}));
}

TEST(NotesArguments, QuotesForShowingWhenABlankOrAQuoteIsInside) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The quote inside A"1 is not escaped, so the result is for people to read and could not be
    // split back into arguments. An empty text stays empty and gets no quotes.
    for (const Case& c :
         {Case{"A100", "A100"}, Case{"A 100", "\"A 100\""}, Case{"A\"1", "\"A\"1\""}, Case{"", ""}})
        EXPECT_EQ(NotesLauncher::QuoteIfNeeded(c.text), c.shown) << c.text;
}

TEST_F(NotesLauncherTest, StartsTheProgramOnlyWhenTheRecordChanged) {
    Open();
    // Six calls give four starts. A1 starts, a1 is the same record in another case, B2 starts, and
    // A1 starts again because only the last record is remembered. The blank key starts nothing,
    // and the customer A1 after it counts as another record than the item A1.
    for (const char* key : {"A1", "a1", "B2", "A1", " "})
        launcher.ShowNotes(*connection, "handle", NotesLauncher::kItem, key);
    launcher.ShowNotes(*connection, "handle", NotesLauncher::kCustomer, "A1");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A1", "B2", "A1", "A1"}));
    const os::ShellRequest& first = recording->Requests().front();
    EXPECT_EQ(first.target, os::ShellTarget::kProgram);
    EXPECT_EQ(first.path, Program());
    EXPECT_EQ(first.arguments, NotesLauncher::NotesArguments("handle", 3, "A1"));
    EXPECT_EQ(recording->Requests().back().arguments[1], "1");
}

TEST_F(NotesLauncherTest, TheSwitchInThePlatformIniTurnsItOff) {
    struct Case {
        std::optional<std::string> enabled;
        bool on;
    };
    // The text is judged as a whole number: 0 and 0.2 both come to zero and switch notes off. A
    // blank or a word such as yes is no number and leaves them on.
    for (const Case& c : {Case{"0", false}, Case{"0.2", false}, Case{"", true}, Case{"yes", true},
                          Case{"1", true}, Case{std::nullopt, true}}) {
        Open("64A", c.enabled);
        NotesLauncher fresh;
        EXPECT_EQ(fresh.NotesEnabled(*connection), c.on) << c.enabled.value_or("(missing)");
        // Lets go of the connection before the next Open rewrites the tables and settings it was
        // made from.
        connection.reset();
    }
}

TEST_F(NotesLauncherTest, NothingStartsWithoutTheNotesApplicationAt64A) {
    for (const char* version : {"63A", ""}) {
        recording->Clear();
        Open(version);
        // With a new launcher there is no remembered record that could be the reason for nothing
        // starting.
        NotesLauncher fresh;
        fresh.ShowNotes(*connection, "handle", NotesLauncher::kItem, "A1");
        EXPECT_TRUE(recording->Requests().empty()) << version;
        // A missing or older notes application is a normal state, so the user is not told about
        // it.
        EXPECT_TRUE(headless.messageBoxes.Boxes().empty());
        connection.reset();
    }
}

TEST_F(NotesLauncherTest, AFailedStartIsShownWithoutTheObjectHandle) {
    Open();
    // Has to be set before ShowNotes, which starts the program and looks at the result within the
    // same call.
    recording->SetResult({os::kShellFileNotFound, "missing"});
    launcher.ShowNotes(*connection, "secret-handle", NotesLauncher::kItem, "A 1");
    ASSERT_EQ(headless.messageBoxes.Boxes().size(), 1u);
    const std::string text = headless.messageBoxes.Boxes()[0].request.text;
    // The command is shown as path, type, key and process id, with the handle, the first real
    // argument, left out. The key A 1 appears in quotes because of its blank.
    EXPECT_NE(text.find("System Error. Cannot start " + Program() + " 3 \"A 1\" " +
                        std::to_string(os::ProcessId()) + ". Error=2"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("secret-handle"), std::string::npos);
}

TEST_F(NotesLauncherTest, AShellThatThrowsIsCaughtAndReported) {
    Open("64A", std::nullopt, std::make_shared<ThrowingShell>());
    // The exception must not reach the calling screen. It carries no shell result code, so the box
    // reports error 0.
    EXPECT_NO_THROW(launcher.ShowNotes(*connection, "handle", NotesLauncher::kCustomer, "1200"));
    ASSERT_EQ(headless.messageBoxes.Boxes().size(), 1u);
    EXPECT_NE(headless.messageBoxes.Boxes()[0].request.text.find("Error=0"), std::string::npos);
}

}  // namespace
}  // namespace qz::testing
