// Convert Contacts as a user at the desktop drives it: every control the user can reach,
// through the qzdesk program itself on a copy of the demo installation, and the CRM tables read
// back with sqlite3.

#include "testsupport/ControlCases.h"
#include "testsupport/ScreenDeskRun.h"

namespace convertdesk {
namespace {

class ConvertContactsUserTest : public testsupport::ControlCaseTest {};

TEST_P(ConvertContactsUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ6109"); }

const char* const kLastFirst =
    "set cboKey(0) Last Name\n"
    "set cboKey(1) First Name\n";

const testsupport::ControlCase kCases[] = {
    // The screen as it opens: single-value keys with no source chosen; Convert waits.
    {"Surface",
     "dump\n",
     {R"j({"kind":"Frame","name":"frmContactKey","caption":"Contact ID (up to 24 characters)")j",
      R"j({"kind":"ComboBox","name":"cboSegments")j", R"j({"kind":"ComboBox","name":"cboKey(0)")j",
      R"j({"kind":"CommandButton","name":"cmdConvert","caption":"Con&vert","visible":true,"enabled":true})j",
      R"j({"kind":"CommandButton","name":"cmdOpenLog","caption":"Open Lo&g","visible":true,"enabled":true})j"},
     {R"j("type":"msgbox")j"}},
    // No source chosen: the key cannot be built and nothing runs.
    {"NoSource",
     "click cmdConvert\n",
     {R"j("text":"Choose at least one source for the Contact ID.")j"},
     {R"j("text":"Convert every customer and vendor contact that has no CRM contact yet?")j"}},
    // Segments: a length of 0 names the smallest length the check takes.
    {"SegmentLengthZero",
     "set cboSegments Segments of fixed length\n"
     "set cboKey(0) Last Name\n"
     "set afecLength(0) 0\n"
     "click cmdConvert\n",
     {R"j("text":"Last Name must be from 1 to 30 characters long.")j"}},
    // The same source twice.
    {"SourceTwice",
     "set cboKey(0) Last Name\n"
     "set cboKey(1) Last Name\n"
     "click cmdConvert\n",
     {R"j("text":"Contact ID: Last Name is chosen more than once for the Contact ID.")j"}},
    // Segmented mode shows the lengths, the total and the filler; a source sets its length.
    {"SegmentControlsShowAsTheyApply",
     "set cboSegments Segments of fixed length\n"
     "set cboKey(0) Customer Number/Vendor Number\n"
     "set cboFiller Character\n"
     "dump afecLength(0)\n"
     "dump afecCodeLength\n"
     "dump afecFiller\n",
     {R"j("Name":"afecLength","Index":"0","Text":"12")j",
      R"j("Name":"afecCodeLength","Text":"12")j", R"j("Name":"afecFiller")j"}},
    // No to the question: nothing is converted.
    {"ConvertNo",
     std::string(kLastFirst) + "answer no\nclick cmdConvert\n",
     {R"j("text":"Convert every customer and vendor contact that has no CRM contact yet?")j"},
     {"Contacts converted"}},
    // Yes: customers, then vendors; the summary on screen.
    {"ConvertYes",
     std::string(kLastFirst) + "answer yes\nclick cmdConvert\n",
     {R"j("text":"Q/Z Convert Contacts finished.")j"},
     {R"j("type":"error")j"}},
    // The log before any run.
    {"OpenLogBeforeARun", "click cmdOpenLog\n", {R"j("text":"There is no log file yet.")j"}},
    testsupport::MenusCase(),
    testsupport::CloseButtonCase(),
};

INSTANTIATE_TEST_SUITE_P(Controls, ConvertContactsUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

// The demo script: Convert with Yes writes the CRM contacts, their links and the ids back; a second
// Convert has nothing to convert; the key settings are kept for the user.
TEST(ConvertContactsDeskTest, ConvertsEveryContactOnceAndKeepsTheSettings) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    testsupport::ScreenDeskRun desk("QZ6109", "CLERK");
    const std::string script = testsupport::DemoScriptText("convertcontacts");
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("Q/Z Convert Contacts finished.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT CONTACTID FROM MTCONC WHERE CONTACTID LIKE 'Smith%' ORDER BY 1"),
              "SMITHANNA\nSmithAnna1\nSmithAnna2\nSmithAnna3\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM ARCUSCT"), "7\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM APVENCT"), "5\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM QZCUSCT WHERE IDCONTACT = ''"), "0\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM QZCUSCT WHERE IDCUST = 'GONE01'"), "0\n");
    EXPECT_EQ(desk.Sql("SELECT ACTIVE || ':' || DATECRTD || ':' || DATELASTMN FROM MTCONC WHERE "
                       "CONTACTID = 'LindqvistMaja'"),
              "0:20250314:20261102\n");
    EXPECT_EQ(desk.Sql("SELECT CONTACTID FROM MTCONC WHERE LASTNAME = 'O''Neil'"), "O'NeilSean\n");

    ASSERT_EQ(desk.Run("dump cboKey(0)\nclick cmdConvert\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Name":"cboKey","Index":"0","Text":"Last Name")j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("text":"There are no contacts to convert.")j")) << desk.Out();
}

// Cancel stops between contacts: the summary says the run was cancelled, and the contacts
// converted so far stay converted.
TEST(ConvertContactsDeskTest, CancelStopsBetweenContacts) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    testsupport::ScreenDeskRun desk("QZ6109");
    ASSERT_EQ(desk.Run(std::string(kLastFirst) + "answer yes\ncancel-after 6\nclick cmdConvert\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Q/Z Convert Contacts was cancelled.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM MTCONC"), "4\n") << "two contacts converted";
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM APVENCT"), "1\n") << "the vendors are not begun";
}

// A user who may only look at the CRM contacts opens the screen; every contact fails.
TEST(ConvertContactsDeskTest, TheViewsCheckTheUsersRights) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    testsupport::ScreenDeskRun desk("QZ6109", "VIEWER");
    ASSERT_EQ(desk.Run(std::string(kLastFirst) + "answer yes\nclick cmdConvert\n"), 0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Q/Z Convert Contacts finished.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM MTCONC"), "2\n");
}

}  // namespace
}  // namespace convertdesk
