/*
 * Runs the desktop host on short scripts against a test screen and a fake sign-on, and compares
 * the lines it prints and its exit code with what the script should cause. Run writes the script
 * to a scratch file, starts a new Desk and hands it a password callback; output and errors collect
 * in two string streams that Lines and Printed search. The tests cover events, message boxes,
 * refusal, cancelling, file dialogs, closing and failures before the screen opens. The last test
 * checks the argument parser on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/Desk.h"
#include "desktop/testing/TestScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/os/FileSystem.h"
#include "testsupport/FakeSignOn.h"
#include "testsupport/ScratchFolder.h"

namespace qz::desktop {
namespace {

using testsupport::FakeSignOn;

// GoogleTest makes a new fixture for each test, so the streams, the fake sign-on and the password
// counter start fresh there, but not between two Run calls in one test.
class DeskTest : public ::testing::Test {
  protected:
    DeskTest() {
        TestScreenControl::Register(controls_);
        options_ = {folder_.Path().string(), "SAMLTD", "ADMIN", "QZ9999", folder_.File("run.txt")};
    }

    int Run(const std::string& script, std::optional<std::string> password = "secret") {
        // Opening the stream empties the file of an earlier run, and the temporary closes it
        // before the desk reads it.
        std::ofstream(options_.scriptPath) << script;
        // The desk asks for the password through a callback, so a test can count the requests and
        // return nullopt for a password that is not supplied.
        return Desk(controls_, signOn_, out_, err_).Run(options_, [&] {
            ++passwordAsked_;
            return password;
        });
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool Printed(const std::string& text) const {
        return out_.str().find(text) != std::string::npos;
    }

    testsupport::ScratchFolder folder_{"qzdesk-"};
    ControlRegistry controls_;
    FakeSignOn signOn_;
    DeskOptions options_;
    std::ostringstream out_;
    std::ostringstream err_;
    int passwordAsked_ = 0;
};

TEST_F(DeskTest, PlaysAScriptAndPrintsEventsBoxesAndDumps) {
    int code =
        Run("set txtName World\n"
            "set chkLoud 1\n"
            "click cmdGreet\n"
            "grid-set agRows Qty 1 7\n"
            "dump agRows\n"
            "menu mnuHelp_About\n");
    EXPECT_EQ(code, kExitDone) << err_.str();
    // The greeting is in capitals because chkLoud was set. The box falls between BeforeCtlClick
    // and AfterCtlClick, which shows that the click has finished only once the box is answered.
    std::vector<std::string> expected = {
        R"({"type":"event","event":"BeforeUIAppOpened"})",
        R"({"type":"event","event":"OnUIAppOpened"})",
        R"({"type":"event","event":"BeforeCtlClick","form":"QZ9999TestCtrl","control":"cmdGreet_Click","status":0})",
        R"({"type":"msgbox","title":"Q/Z Test Screen","text":"HELLO, WORLD.","icon":"Information","buttons":"OK","default":"OK","answer":"OK"})",
        R"({"type":"event","event":"AfterCtlClick","form":"QZ9999TestCtrl","control":"cmdGreet_Click"})",
    };
    std::vector<std::string> lines = Lines();
    // Four more lines must follow these five: the grid dump, the About box and the two closing
    // events.
    ASSERT_GE(lines.size(), expected.size() + 4);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    // Rows count from 0, so setting row 1 to 7 changes B2 and leaves A1 and C3 as they were.
    EXPECT_NE(lines[5].find(R"("rows":[["A1","1",""],["B2","7",""],["C3","3",""]])"),
              std::string::npos)
        << lines[5];
    EXPECT_NE(lines[6].find(R"("text":"Q/Z Test Screen, for the desktop's own tests.")"),
              std::string::npos);
    EXPECT_EQ(lines[lines.size() - 2], R"({"type":"event","event":"BeforeUIAppClosed"})");
    EXPECT_EQ(lines.back(), R"({"type":"event","event":"OnUIAppClosed"})");
    EXPECT_FALSE(Printed("handle-not-for-output"));
    EXPECT_EQ(signOn_.signedOffId, 4711);
}

TEST_F(DeskTest, AnswersTheNextBoxOrTakesItsDefault) {
    // The first click has no answer waiting and takes the default No. The yes is used up by the
    // second question, so the "Processed" box after it takes its own default again.
    EXPECT_EQ(Run("click cmdProcess\nanswer yes\nclick cmdProcess\ndump agRows\n"), kExitDone);
    EXPECT_TRUE(Printed(
        R"("text":"Process 3 rows?","icon":"Question","buttons":"YesNo","default":"No","answer":"No")"));
    EXPECT_TRUE(Printed(R"("buttons":"YesNo","default":"No","answer":"Yes")"));
    EXPECT_TRUE(Printed(R"("text":"Processed 3 rows.")"));
    EXPECT_TRUE(Printed(R"("rows":[["A1","1","Done"],["B2","2","Done"],["C3","3","Done"]])"));
}

// The container refuses the named command from the refuse line on: the command stops at its
// BeforeCtlClick; other commands go on.
TEST_F(DeskTest, ARefusedCommandStopsAtItsBeforeCtlClick) {
    EXPECT_EQ(Run("click cmdGreet\nrefuse cmdGreet_Click\nclick cmdGreet\nanswer yes\n"
                  "click cmdProcess\n"),
              kExitDone)
        << err_.str();
    // The text ends at the comma, so that the status can be added: 0 for the click before the
    // refusal, 1 for the one after it.
    const std::string before =
        R"({"type":"event","event":"BeforeCtlClick","form":"QZ9999TestCtrl","control":"cmdGreet_Click",)";
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), before + R"("status":0})"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), before + R"("status":1})"), 1);
    // Two clicks but one greeting and one AfterCtlClick: the refused click reaches neither. The
    // name in the greeting is empty because the script never sets it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find(R"("text":"Hello, .")") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find(R"("event":"AfterCtlClick")") !=
                                           std::string::npos &&
                                       line.find("cmdGreet_Click") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(Printed(R"("text":"Processed 3 rows.")")) << out_.str();
}

TEST_F(DeskTest, CancelIsClickedAtTheNthYield) {
    EXPECT_EQ(Run("answer yes\ncancel-after 2\nclick cmdProcess\ndump agRows\n"), kExitDone);
    // With Cancel clicked at the second yield, A1 is already done while B2 and C3 stay untouched.
    EXPECT_TRUE(Printed(R"("rows":[["A1","1","Done"],["B2","2",""],["C3","3",""]])"));
    // The question "Process 3 rows?" is printed but does not contain "Processed", so only the
    // closing message could make this fail.
    EXPECT_FALSE(Printed("Processed"));
}

TEST_F(DeskTest, FileDialogsAndGridKeysFollowTheScript) {
    EXPECT_EQ(Run("file /data/in.xlsx\nclick cmdOpen\ndump txtName\nfile\nclick cmdOpen\n"
                  "answer yes\ngrid-key agRows 0 0 46\ndump agRows\n"),
              kExitDone);
    EXPECT_TRUE(Printed(R"("Text":"/data/in.xlsx")"));
    EXPECT_TRUE(Printed(
        R"({"type":"event","event":"FileDialogShown","save":false,"title":"Open","filter":"All files (*.*)|*.*","filterIndex":1,"fileName":"","answer":"/data/in.xlsx"})"));
    // A file command without a path leaves the dialog unanswered. The closing brace directly after
    // fileName makes sure that no answer member is printed.
    EXPECT_TRUE(Printed(
        R"({"type":"event","event":"FileDialogShown","save":false,"title":"Open","filter":"All files (*.*)|*.*","filterIndex":1,"fileName":""})"));
    // The key went to row 0 with a yes waiting, so A1 is gone and the other two rows move up.
    EXPECT_TRUE(Printed(R"("rows":[["B2","2",""],["C3","3",""]])"));
}

TEST_F(DeskTest, DumpListsTheSurfaceAndDeadControlsSaySo) {
    EXPECT_EQ(Run("focus txtName\nkey txtName 9\ndump\nclick chkLoud\nkey cmdGreet 65 shift ctrl\n"
                  "grid-click agRows 0 1\n"),
              kExitDone)
        << out_.str();
    // The focus was put on txtName, and key 9 moved it on to chkLoud before the dump.
    EXPECT_TRUE(Printed(R"({"type":"dump","form":"QZ9999TestCtrl","focus":"chkLoud","controls":[)"))
        << out_.str();
    EXPECT_TRUE(Printed(
        R"({"kind":"CommandButton","name":"cmdCancel","caption":"&Cancel","visible":false,"enabled":true})"))
        << out_.str();
    // An action that the screen has no handler for is reported as an event and is not a failure,
    // so the exit code stays kExitDone.
    EXPECT_TRUE(Printed(
        R"({"type":"event","event":"Unhandled","form":"QZ9999TestCtrl","control":"chkLoud","action":"click"})"));
    // The words shift and ctrl are combined into the single value 3.
    EXPECT_TRUE(Printed(R"("control":"cmdGreet","action":"key","key":65,"shift":3})"));
    EXPECT_TRUE(Printed(R"("control":"agRows","action":"grid-click"})"));
}

TEST_F(DeskTest, FailedCommandsArePrintedAndTheRunGoesOn) {
    EXPECT_EQ(Run("click cmdNowhere\nclick cmdCancel\nanswer yes\nclick cmdGreet\n"
                  "grid-set agRows Nope 0 x\nmenu txtName\ncancel-after 5\n"),
              kExitCommandFailed);
    std::vector<std::string> errors;
    for (const std::string& line : Lines()) {
        if (line.find(R"("type":"error")") != std::string::npos) errors.push_back(line);
    }
    ASSERT_EQ(errors.size(), 6u) << out_.str();
    EXPECT_NE(errors[0].find(R"("line":1,"command":"click")"), std::string::npos);
    EXPECT_NE(errors[1].find("hidden"), std::string::npos);       // cmdCancel outside a run
    EXPECT_NE(errors[2].find(R"("line":4)"), std::string::npos);  // yes is no button of OK
    EXPECT_NE(errors[3].find("has no column Nope"), std::string::npos);
    EXPECT_NE(errors[4].find("is not a menu"), std::string::npos);
    EXPECT_NE(errors[5].find("did not yield 5 times"), std::string::npos);
}

TEST_F(DeskTest, CloseAsksFirstAndClosesOnce) {
    EXPECT_EQ(Run("close\ndump txtName\n"), kExitDone);
    std::vector<std::string> lines = Lines();
    // Two opening events, the close answer, two closing events and the dump make six. A second
    // closing at the end of the run would add two more.
    ASSERT_EQ(lines.size(), 6u) << out_.str();
    EXPECT_EQ(lines[2], R"({"type":"close","allowed":true})");
    EXPECT_EQ(lines[3], R"({"type":"event","event":"BeforeUIAppClosed"})");
    EXPECT_EQ(lines[4], R"({"type":"event","event":"OnUIAppClosed"})");
    EXPECT_NE(lines[5].find(R"("type":"dump","control":"txtName")"), std::string::npos);
}

// Reopen closes the screen and opens a new control of it: what was typed is gone.
TEST_F(DeskTest, ReopenOpensANewControlOfTheScreen) {
    EXPECT_EQ(Run("set txtName Ada\nreopen\ndump txtName\n"), kExitDone) << out_.str();
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 10u) << out_.str();  // the new screen is closed at the end
    EXPECT_EQ(lines[2], R"({"type":"event","event":"BeforeUIAppClosed"})");
    EXPECT_EQ(lines[3], R"({"type":"event","event":"OnUIAppClosed"})");
    EXPECT_EQ(lines[4], R"({"type":"event","event":"BeforeUIAppOpened"})");
    EXPECT_EQ(lines[6], R"({"type":"reopen","opened":true})");
    EXPECT_NE(lines[7].find(R"("Name":"txtName","Text":"")"), std::string::npos) << lines[7];
}

TEST_F(DeskTest, StopsBeforeSigningOnWhenTheScriptIsMalformed) {
    EXPECT_EQ(Run("click cmdGreet\nclik cmdGreet\n"), kExitBadScript);
    EXPECT_NE(err_.str().find("line 2, \"clik\": is not a command"), std::string::npos)
        << err_.str();
    EXPECT_FALSE(signOn_.signedOn);
    EXPECT_EQ(passwordAsked_, 0);
    EXPECT_EQ(out_.str(), "");
}

TEST_F(DeskTest, AScreenThatCannotOpenExitsOne) {
    EXPECT_EQ(Run("close\n", "wrong"), kExitNotOpened);
    EXPECT_NE(err_.str().find("The user ID or password is not valid."), std::string::npos);
    // The rejected password must not be repeated in the error text. This has to be checked before
    // the next run adds to the same stream.
    EXPECT_EQ(err_.str().find("wrong"), std::string::npos);
    EXPECT_EQ(Run("close\n", std::nullopt), kExitNotOpened);
    EXPECT_NE(err_.str().find("no password"), std::string::npos);
    // The fixture registers the test screen alone, so another UI id has no control to open, even
    // with the right password.
    options_.uiId = "QZ6101";
    EXPECT_EQ(Run("close\n"), kExitNotOpened);
    EXPECT_NE(err_.str().find("no screen control is registered for the UI id QZ6101"),
              std::string::npos);
}

TEST(DeskArgumentsTest, NeedsEveryOption) {
    std::vector<std::string> good = {"run",   "--root", "/r",     "--company", "SAMLTD", "--user",
                                     "ADMIN", "--ui",   "QZ9999", "--script",  "s.txt"};
    DeskOptions options = ParseDeskArguments(good);
    EXPECT_EQ(options.uiId, "QZ9999");
    EXPECT_EQ(options.scriptPath, "s.txt");
    // The lists lack the verb, use another verb, leave out required options, or end in --script
    // without its value.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"start"},
        {"run", "--root", "/r"},
        {"run", "--root", "/r", "--company", "SAMLTD", "--user", "ADMIN", "--ui", "QZ9999",
         "--script"},
        {"run", "--password", "x"},
    };
    for (const auto& arguments : bad) {
        EXPECT_THROW(ParseDeskArguments(arguments), UsageError);
    }
}

}  // namespace
}  // namespace qz::desktop
