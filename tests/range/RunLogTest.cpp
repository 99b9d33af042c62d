/*
 * Checks the log RangeModule writes for a run, both as pairs of level and text in memory and as
 * indented lines in a file. A run goes through LogHeader, LogRanges, LogErrors and LogFooter in
 * that order. LogErrors moves the messages queued on the connection into the log, and LogFooter
 * words its summary by whether an error was among those logged since the header.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RangeFixture.h"
#include "platform/os/ThisProgram.h"

namespace rangetest {
namespace {

using platform::Variant;

// Joins level and text, as in "1:(All)", so that one comparison covers wording, level and order.
std::vector<std::string> Texts(const MemoryLog& log) {
    std::vector<std::string> texts;
    for (const auto& line : log.lines)
        texts.push_back(std::to_string(line.first) + ":" + line.second);
    return texts;
}

TEST_F(RangeTest, RunLogHasHeaderRangesMessagesAndFooter) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Number");
    screen.from[0]->SetValue(Variant("ORD000001"));
    screen.to[0]->SetValue(Variant("ORD000005"));
    screen.Choose(1, "Order Type");
    // Order Type takes a single value, so the log shows no To part, and the stored 1 appears as
    // its list text, Active. On Hold is left at its default and logs as False.
    screen.from[1]->SetValue(Variant(std::int16_t{1}));
    screen.Choose(2, "On Hold");
    screen.rm.SetCriteria("TYPE = 1");
    screen.rm.LogHeader(0);
    screen.rm.LogRanges(0, "Select By");
    screen.connection.PutWarning("Order ORD000003 has no lines to ship.");
    screen.rm.LogErrors(1);
    EXPECT_EQ(screen.rm.LogFooter(0, false), "Ship Orders has finished.")
        << "a warning is no error";
    screen.connection.PutError("Order ORD000004 is on hold.");
    screen.rm.LogErrors(1);
    // LogErrors empties the queue, so a message logged once does not come back with the next call.
    EXPECT_EQ(screen.connection.Session()->Errors().Count(), 0);
    const std::string summary = screen.rm.LogFooter(0, true);
    // The returned summary mentions the errors, but the line written to the log is just "Ship
    // Orders was cancelled."
    EXPECT_EQ(summary, "Ship Orders was cancelled. Errors were logged.");
    const std::vector<std::string> expected = {
        "0:Ship Orders run",
        "0:T22080",  // the build of the demo's QZ.ini
        "0:",
        // Runs of several desktops may share the file: the header says where this one ran.
        "0:User: ADMIN (computer " + platform::os::ComputerName() + ", process " +
            std::to_string(platform::os::ProcessId()) + ")",
        "0:",
        "0:Select By",
        "1:Order Number From [ORD000001] To [ORD000005]",
        "1:Order Type From [Active]",
        "1:On Hold From [False]",
        "0:Additional criteria: TYPE = 1",
        "0:",
        "1:Order ORD000003 has no lines to ship.",
        "0:",
        "0:Ship Orders has finished.",
        "0:" + std::string(80, '='),
        "1:Order ORD000004 is on hold.",
        "0:",
        "0:Ship Orders was cancelled.",
        "0:" + std::string(80, '='),
    };
    EXPECT_EQ(Texts(screen.log), expected);
    std::ifstream file(folder_.Path() / screen.rm.LogFile());
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_NE(content.str().find("    Order Number From [ORD000001]"), std::string::npos)
        << "four blanks per level";
}

TEST_F(RangeTest, NoRowInUseLogsTheAllLineAndANewHeaderResetsTheErrors) {
    auto& screen = Screen();
    screen.Open();
    screen.rm.LogHeader(0);
    screen.connection.PutError("Failed.");
    screen.rm.LogErrors(1);
    // The second header starts a new run: the error logged above no longer counts, and the footer
    // below reports a plain finish.
    screen.rm.LogHeader(0);
    screen.rm.LogRanges(0, "Select By");
    // LogRanges closes with an empty line, so the "(All)" line is the last but one.
    EXPECT_EQ(screen.log.lines[screen.log.lines.size() - 2],
              (std::pair<int, std::string>{1, "(All)"}));
    EXPECT_EQ(screen.rm.LogFooter(0, false), "Ship Orders has finished.");
    EXPECT_EQ(screen.rm.LogFile(), "ShipOrders20261217.log");
}

}  // namespace
}  // namespace rangetest
