/*
 * Pins down the script language of the desktop: what ScriptParser::Parse makes of each command,
 * and how it reports a line it cannot read. Good scripts turn into a list of ScriptCommand whose
 * filled fields depend on the kind, with form blocks holding their own commands in body. Bad lines
 * throw a ScriptError that carries the line number, the word at fault and a message.
 */
#include <gtest/gtest.h>

#include "desktop/ScriptParser.h"

namespace qz::desktop {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParserTest, ReadsEveryCommand) {
    const char* script =
        "# a comment\n"
        "\n"
        "click cmdProcess\n"
        "set txtName(2)   Smith & Sons  \n"
        "set txtName \"\"\n"
        "set txtName \"  say \\\"hi\\\" \\\\ \"\n"
        "grid-set agRows Qty 2 10.5\n"
        "grid-click agRows 0 1\n"
        "grid-key agRows 1 0 46\n"
        "menu mnuHelp_About\n"
        "answer YES\n"
        "file /tmp/a b.xlsx\n"
        "file\n"
        "cancel-after 3\n"
        "dump agRows\r\n"
        "   close\n";
    std::vector<ScriptCommand> commands = ScriptParser::Parse(script);
    // Stops the test before the indexing below could reach past the end.
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].kind, Kind::kClick);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].target, "cmdProcess");
    EXPECT_EQ(commands[1].target, "txtName(2)");
    // Blanks around an unquoted value are dropped, those inside it stay.
    EXPECT_EQ(commands[1].text, "Smith & Sons");
    // A quoted empty value is a value; leaving it out altogether is an error, as the malformed
    // cases show.
    EXPECT_EQ(commands[2].text, "");
    // Quotes keep the outer blanks, and inside them a backslash escapes a quote or another
    // backslash.
    EXPECT_EQ(commands[3].text, "  say \"hi\" \\ ");
    EXPECT_EQ(commands[4].kind, Kind::kGridSet);
    EXPECT_EQ(commands[4].column, "Qty");
    EXPECT_EQ(commands[4].row, 2);
    EXPECT_EQ(commands[4].text, "10.5");
    EXPECT_EQ(commands[6].number, 46);
    EXPECT_EQ(commands[7].kind, Kind::kMenu);
    // The answer was written YES, so answers are read in any case and kept in lower case.
    EXPECT_EQ(commands[8].text, "yes");
    EXPECT_EQ(commands[9].text, "/tmp/a b.xlsx");
    // file without a path is accepted and gives an empty text.
    EXPECT_EQ(commands[10].text, "");
    EXPECT_EQ(commands[11].number, 3);
    // This line ends in a carriage return and newline, and the return must not end up in the name.
    EXPECT_EQ(commands[12].target, "agRows");
    EXPECT_EQ(commands[13].kind, Kind::kClose);
    EXPECT_EQ(commands[13].line, 16);
}

TEST(ScriptParserTest, ReadsTheCommandTheContainerRefuses) {
    std::vector<ScriptCommand> commands = ScriptParser::Parse("refuse cmdLoad_Click\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, Kind::kRefuse);
    EXPECT_EQ(commands[0].target, "cmdLoad_Click");
}

TEST(ScriptParserTest, ReadsUserActionsAndFormBlocks) {
    const char* script =
        "form frmSettings\n"
        "  set afecMonthsPrior 3\n"
        "  form frmCriteria\n"
        "    click cmdCancel\n"
        "  end\n"
        "  dump\n"
        "end\n"
        "focus txtName\n"
        "key txtName 9 shift\n"
        "grid-key agRows 0 1 46 ctrl alt\n"
        "grid-button agRows Map 2\n"
        "finder afeFrom(1)\n"
        "pick ORD001\n"
        "pick\n"
        "mouse txtHomePage 30 40\n"
        "wait 250\n";
    std::vector<ScriptCommand> commands = ScriptParser::Parse(script);
    // Commands inside the form block are not counted here: the 16 lines give one form and nine
    // commands after it.
    ASSERT_EQ(commands.size(), 10u);
    const ScriptCommand& form = commands[0];
    EXPECT_EQ(form.kind, Kind::kForm);
    EXPECT_EQ(form.target, "frmSettings");
    // The three are the set, the inner form and the dump; the inner form's click belongs to its
    // own body.
    ASSERT_EQ(form.body.size(), 3u);
    EXPECT_EQ(form.body[1].kind, Kind::kForm);
    EXPECT_EQ(form.body[1].body.at(0).target, "cmdCancel");
    // Lines are counted through the whole script, not from the start of the block.
    EXPECT_EQ(form.body[1].body.at(0).line, 4);
    EXPECT_EQ(form.body[2].kind, Kind::kDump);
    // dump without a name leaves the target empty.
    EXPECT_EQ(form.body[2].target, "");
    EXPECT_EQ(commands[1].kind, Kind::kFocus);
    EXPECT_EQ(commands[2].number, 9);
    EXPECT_EQ(commands[2].shift, 1);
    // The modifier words add up as bits: shift alone is 1, ctrl and alt together are 6, the sum of
    // 2 and 4.
    EXPECT_EQ(commands[3].shift, 6);
    EXPECT_EQ(commands[4].kind, Kind::kGridButton);
    EXPECT_EQ(commands[4].column, "Map");
    EXPECT_EQ(commands[5].target, "afeFrom(1)");
    EXPECT_EQ(commands[6].text, "ORD001");
    EXPECT_FALSE(commands[6].cancel);
    // pick without a value means that the user cancels the finder, which keeps it apart from
    // picking a key.
    EXPECT_TRUE(commands[7].cancel);
    EXPECT_EQ(commands[8].number, 30);
    EXPECT_EQ(commands[8].second, 40);
    EXPECT_EQ(commands[9].number, 250);
}

// When something is missing, the word at fault is the command itself; when a word is wrong or
// superfluous, it is that word. An unclosed form block is reported on the line that opened it, not
// at the end of the script.
TEST(ScriptParserTest, AMalformedLineNamesItsLineAndWord) {
    struct Case {
        const char* line;
        const char* word;
        const char* problem;
    };
    const Case cases[] = {
        {"clik cmdOk", "clik", "is not a command"},
        {"click", "click", "needs a control name"},
        {"click cmd-Ok", "cmd-Ok", "is not a control name"},
        {"click cmdOk(x)", "cmdOk(x)", "is not a control name"},
        {"click cmdOk now", "now", "is one word too many"},
        {"set txtName", "set", "needs a value"},
        {"set txtName \"open", "set", "without its closing quote"},
        {"set txtName \"a\" b", "b", "is one word too many"},
        {"set txtName \"a\\n\"", "set", "unknown escape"},
        {"grid-set agRows 1 2", "grid-set", "needs the cell text"},
        {"grid-click agRows", "grid-click", "needs a column"},
        {"grid-click agRows 1", "grid-click", "needs a row number"},
        {"grid-click agRows 1 -1", "-1", "is not a row number"},
        {"grid-click agRows 1x 2", "1x", "is not a column"},
        {"grid-key agRows 1 2", "grid-key", "needs a key code"},
        {"grid-key agRows 1 2 DEL", "DEL", "is not a key code"},
        {"answer maybe", "maybe", "is not ok, yes, no or cancel"},
        {"answer", "answer", "needs ok, yes, no or cancel"},
        {"cancel-after 0", "0", "is not 1 or more"},
        {"cancel-after soon", "soon", "is not a number of yields"},
        {"close now", "now", "is one word too many"},
        {"dump a b", "b", "is one word too many"},
        {"key txtName", "key", "needs a key code"},
        {"key txtName 9 meta", "meta", "is not shift, ctrl or alt"},
        {"grid-key agRows 1 2 46 shift hyper", "hyper", "is not shift, ctrl or alt"},
        {"grid-button agRows 1", "grid-button", "needs a row number"},
        {"mouse txtName 10", "mouse", "needs a y position"},
        {"wait", "wait", "needs a number of milliseconds"},
        {"finder", "finder", "needs a control name"},
        {"form", "form", "needs a form name"},
        {"form frmX", "form", "block frmX has no end"},
        {"end", "end", "closes no form block"},
        {"refuse", "refuse", "needs a command name"},
        {"refuse cmdOk(1)", "cmdOk(1)", "is not a command name"},
        {"refuse cmdOk_Click now", "now", "is one word too many"},
    };
    for (const Case& c : cases) {
        std::string script = "# first line\nclick cmdOk\n" + std::string(c.line) + "\nclose\n";
        try {
            ScriptParser::Parse(script);
            // Reached only when Parse did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.Line(), 3) << c.line;
            EXPECT_EQ(error.Word(), c.word) << c.line;
            // Only part of the message is compared, so its wording around the problem may change.
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
                << c.line << " gave: " << error.what();
        }
    }
}

}  // namespace
}  // namespace qz::desktop
