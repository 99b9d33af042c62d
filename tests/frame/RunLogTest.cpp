/*
 * Checks the run log from the text of one line up to the screen's log buttons. The first tests use
 * RunLog alone with a fixed clock: file names, indents, cleaned entries and appending, also from
 * two processes at once. The ConnectionLogTest cases then go through AccpacConnection, which picks
 * the company folder, keeps the file open during a run and turns write failures into session
 * errors. A line of 80 equal signs ends a run, and that closes the file and lets the next failure
 * be reported again.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/AccpacConnection.h"
#include "frame/PeripheryFakes.h"
#include "frame/RunLog.h"
#include "frame/ServiceFixtures.h"
#include "platform/os/FixedClock.h"

namespace qz::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the \r\n line ends as they are on disk, so the tests can compare them
    // exactly.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunLog, NamesFilesAndFormsLines) {
    platform::os::FixedClock clock(20240305, 93007);
    const RunLog log(clock);
    EXPECT_EQ(log.FileName("ShipOrders", ""), "ShipOrders20240305.log");
    EXPECT_EQ(log.FileName("Reorder", "_B"), "Reorder20240305_B.log");
    EXPECT_EQ(RunLog::Indent(-1), "");
    EXPECT_EQ(RunLog::Indent(0), "");
    // Four spaces for each level, so level 2 gives eight; zero and negative levels give none.
    EXPECT_EQ(RunLog::Indent(2), "        ");
    EXPECT_EQ(log.Line(0, "Start"), "03/05/2024 09:30:07 Start");
    // One space always follows the stamp and the indent comes after it, so level 2 puts nine
    // spaces before the text.
    EXPECT_EQ(log.Line(2, "Item"), "03/05/2024 09:30:07         Item");
}

TEST(RunLog, AnEntryCannotStartOrForgeALine) {
    struct Case {
        const char* entry;
        const char* written;
    };
    // Each control character except the tab becomes one space, so \r\n turns into two. The Unicode
    // line breaks U+0085, U+2028 and U+2029 take two or three bytes in UTF-8 but also become a
    // single space. Other characters such as C3 A9 pass unchanged, and so does a sequence cut off
    // at the end of the entry, which must not make the scan read past the text.
    const Case cases[] = {
        {"A\r\n03/05/2024 09:30:07 Posted", "A  03/05/2024 09:30:07 Posted"},
        {"tab\tkept", "tab\tkept"},
        {"nel\xC2\x85x", "nel x"},
        {"ls\xE2\x80\xA8x", "ls x"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\r\nboth ends\x7F", "  both ends "},
        {"ps\xE2\x80\xA9", "ps "},
        {"cut \xE2\x80", "cut \xE2\x80"},
        {"lone \xC2", "lone \xC2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunLog::OneLine(c.entry), c.written) << c.entry;
        // Starting from a filled string shows that the cleaned entry is added behind the text
        // already there.
        std::string text = "kept";
        RunLog::AppendOneLine(text, c.entry);
        EXPECT_EQ(text, "kept" + std::string(c.written)) << c.entry;
    }
}

TEST(RunLog, AppendLineAddsTheLineAsWrittenAndItsEnd) {
    platform::os::FixedClock clock(20240305, 93007);
    const RunLog log(clock);
    EXPECT_EQ(log.Stamp(), "03/05/2024 09:30:07");
    // AppendLine and Line have to agree at every level, with AppendLine adding only the \r\n. The
    // entry holds a line break so that the cleaning is compared too.
    for (const int level : {-1, 0, 1, 3}) {
        std::string text = "before\r\n";
        RunLog::AppendLine(text, log.Stamp(), level, "a\nb");
        EXPECT_EQ(text, "before\r\n" + log.Line(level, "a\nb") + "\r\n") << level;
    }
}

TEST(RunLog, AppendCreatesEveryMissingLevelAndTheFile) {
    testsupport::ScratchFolder dir;
    platform::os::FixedClock clock(20241231, 235959);
    const RunLog log(clock);
    const std::string folder = (dir.Path() / "a" / "b" / "c").string();
    ASSERT_TRUE(log.Append(folder, "x.log", 0, "one"));
    ASSERT_TRUE(log.Append(folder, "x.log", 1, "two"));
    EXPECT_EQ(ReadAll(fs::path(folder) / "x.log"),
              "12/31/2024 23:59:59 one\r\n12/31/2024 23:59:59     two\r\n");
}

// Two programs appending long lines to one file: every line lands whole.
TEST(RunLog, LinesOfTwoProgramsAppendingAtOnceStayWhole) {
    testsupport::ScratchFolder dir;
    platform::os::FixedClock clock(20241231, 235959);
    const RunLog log(clock);
    const std::string folder = dir.Path().string();
    constexpr int kLines = 200;
    // Long entries make it likely that a line written in several pieces would be split by one from
    // the other process.
    const std::string entry(20000, 'x');
    const pid_t child = fork();
    // Both processes run the loop below, and the mark at each end of an entry tells which of them
    // wrote it.
    const char mark = child == 0 ? 'C' : 'P';
    for (int i = 0; i < kLines; ++i) log.Append(folder, "x.log", 0, mark + entry + mark);
    // Ends the child at once, without destructors or exit handlers, so that it neither tears down
    // the folder object it shares with the parent's test nor goes on to run further tests.
    if (child == 0) _exit(0);
    int status = 0;
    // The file may only be read after the child has ended, or some of its lines could still be
    // missing.
    waitpid(child, &status, 0);
    std::istringstream lines(ReadAll(dir.Path() / "x.log"));
    int read = 0;
    for (std::string line; std::getline(lines, line); ++read) {
        // 20 characters of stamp and space, the entry of 20000, two marks, and the \r that getline
        // leaves behind: 20023 in all.
        ASSERT_EQ(line.size(), 20 + entry.size() + 2 + 1) << "line " << read;
        // Position 20 holds the opening mark and the last place before the \r the closing one. If
        // they differ, the line began in one process and ended in the other.
        EXPECT_EQ(line[20], line[line.size() - 2]) << "line " << read << " mixes two lines";
    }
    EXPECT_EQ(read, 2 * kLines);
}

class ConnectionLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session->sharedData = (dir.Path() / "SharedData").string();
        fakes.managers->session = session;
        fakes.desktop = desktop;
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        connection->SetSession(session);
        connection->SetClock(clock);
    }
    fs::path LogFolder() const {
        return dir.Path() / "SharedData" / "Company" / "SAMLTD" / "Vantrell Productivity Tools";
    }

    // Declared first so that it is destroyed after the connection, which can still hold a log file
    // open in this folder.
    testsupport::ScratchFolder dir;
    FakePlatform fakes;
    std::shared_ptr<SharedDataSession> session = std::make_shared<SharedDataSession>();
    std::shared_ptr<platform::os::FixedClock> clock =
        std::make_shared<platform::os::FixedClock>(20241231, 235900);
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<AccpacConnection> connection;
};

TEST_F(ConnectionLogTest, WritesToTheCompanyLogFolderCreatingItWhole) {
    EXPECT_EQ(connection->getLogPath(), LogFolder().string());
    const std::string file = connection->getLogFileName("ShipOrders", "");
    EXPECT_FALSE(connection->LogExists(file));
    connection->WriteLog(0, file, "Start");
    clock->Advance(120);  // past midnight: the screen keeps the file it named when it opened
    connection->WriteLog(1, file, "Next day");
    EXPECT_TRUE(connection->LogExists("ShipOrders20241231.log"));
    EXPECT_EQ(ReadAll(LogFolder() / file),
              "12/31/2024 23:59:00 Start\r\n01/01/2025 00:01:00     Next day\r\n");
    EXPECT_EQ(session->errors.Count(), 0);
}

TEST_F(ConnectionLogTest, AnUnwritableLogIsReportedOncePerRunAndTheRunGoesOn) {
    const fs::path blocker = dir.Path() / "SharedData";
    // The temporary stream closes at the end of this statement and leaves a plain file named
    // SharedData, so no folder can be created below it.
    std::ofstream(blocker) << "a file where the folder should be";
    for (int line = 0; line < 3; ++line) connection->WriteLog(0, "run.log", "line");
    EXPECT_EQ(session->errors.Count(), 1);
    // The separator fails to be written as well, but it still belongs to the run already reported.
    // It adds no error and only makes the next failure count as a new one.
    connection->WriteLog(0, "run.log", std::string(80, '='));
    connection->WriteLog(0, "run.log", "next run");
    EXPECT_EQ(session->errors.Count(), 2);  // once more for the next run
    fs::remove(blocker);
    connection->WriteLog(0, "run.log", "written again");
    // Lines that failed earlier are not held back for later; the file starts with the first line
    // that could be written.
    EXPECT_EQ(ReadAll(LogFolder() / "run.log"), "12/31/2024 23:59:00 written again\r\n");
}

TEST_F(ConnectionLogTest, NoSharedDataFolderMeansNoLogAndAWarning) {
    session->sharedData.clear();
    // CreateLogFolder throws to its caller, whereas WriteLog below turns the same condition into
    // an entry in the session's errors, so a run can go on.
    EXPECT_THROW(connection->CreateLogFolder(), platform::PlatformError);
    connection->WriteLog(0, "run.log", "line");
    EXPECT_EQ(session->errors.Count(), 1);
    // With an empty root the folder path would become relative and land in the working directory.
    EXPECT_FALSE(fs::exists("Company"));
}

// How many of this process's open files are the file.
int OpenHandles(const fs::path& file) {
    int open = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // Pipes and sockets have link texts that name no real file. The error_code forms make
        // those count as no match instead of throwing.
        if (fs::equivalent(fs::read_symlink(fd.path(), error), file, error)) ++open;
    }
    return open;
}

TEST_F(ConnectionLogTest, TheFileStaysOpenForTheRunAndLinesGoInOneWrite) {
    connection->WriteLogLines("run.log", {{0, "one"}, {1, "two"}});
    EXPECT_EQ(OpenHandles(LogFolder() / "run.log"), 1);
    connection->WriteLog(0, "run.log", "three");
    EXPECT_EQ(ReadAll(LogFolder() / "run.log"),
              "12/31/2024 23:59:00 one\r\n12/31/2024 23:59:00     two\r\n"
              "12/31/2024 23:59:00 three\r\n");
    // Writing to another file closes the one held so far, so a connection keeps at most one log
    // open.
    connection->WriteLog(0, "other.log", "x");
    EXPECT_EQ(OpenHandles(LogFolder() / "run.log"), 0);
    connection->WriteLog(0, "other.log", std::string(80, '='));
    EXPECT_EQ(OpenHandles(LogFolder() / "other.log"), 0);  // the run ended
    EXPECT_EQ(session->errors.Count(), 0);
}

// A clock a second further on at each reading of the time, from 23:59:00.
class TickingClock : public platform::os::Clock {
  public:
    platform::Date Today() const override { return 20241231; }
    // Each reading moves the clock on by a second, which is why the counter is mutable in a const
    // method. It yields a valid time for sixty readings.
    platform::Time Now() const override { return platform::MakeTime(23, 59, seconds_++); }
    std::int64_t TickMilliseconds() const override { return 0; }

  private:
    mutable int seconds_ = 0;
};

TEST_F(ConnectionLogTest, LinesWrittenTogetherCarryOneDateAndTime) {
    connection->SetClock(std::make_shared<TickingClock>());
    // A stamp taken for each line would give 23:59:00, 23:59:01 and 23:59:02. The same second on
    // all three shows that the time is read once for the batch.
    connection->WriteLogLines("run.log", {{0, "one"}, {1, "two"}, {0, "three"}});
    EXPECT_EQ(ReadAll(LogFolder() / "run.log"),
              "12/31/2024 23:59:00 one\r\n12/31/2024 23:59:00     two\r\n"
              "12/31/2024 23:59:00 three\r\n");
}

TEST_F(ConnectionLogTest, LogFilesShowsTheFolderOnceItExists) {
    // The first %s takes the screen's title from the UI resource and the second the log path.
    connection->SetResApp(std::make_shared<FakeResource>(
        "App", std::map<long, std::string>{{26262, "No logs of %s in %s."}}));
    connection->SetResUI(
        std::make_shared<FakeResource>("UI", std::map<long, std::string>{{101, "Ship Orders"}}));
    EXPECT_FALSE(connection->ShowLogFolder());
    ASSERT_EQ(fakes.Shown().size(), 1U);
    EXPECT_EQ(fakes.Shown()[0].text, "No logs of Ship Orders in " + connection->getLogPath() + ".");
    EXPECT_EQ(fakes.Shown()[0].title, "Ship Orders");
    EXPECT_TRUE(desktop->shell.Requests().empty());

    connection->WriteLog(0, "run.log", "line");
    EXPECT_TRUE(connection->ShowLogFolder());
    ASSERT_EQ(desktop->shell.Requests().size(), 1U);
    EXPECT_EQ(desktop->shell.Requests()[0].target, platform::os::ShellTarget::kFolder);
    EXPECT_EQ(desktop->shell.Requests()[0].path, LogFolder().string());
    EXPECT_TRUE(desktop->shell.Requests()[0].arguments.empty());
}

TEST_F(ConnectionLogTest, TheLogButtonOpensTheFileOrSaysThereIsNone) {
    connection->SetResApp(std::make_shared<FakeResource>("App"));
    // With no such file the user gets a message by its resource number, and nothing is passed to
    // the shell.
    connection->OpenLogFile("run.log");
    EXPECT_EQ(fakes.errorDisplay->shown, std::vector<std::string>{"App:26154"});
    EXPECT_TRUE(desktop->shell.Requests().empty());

    connection->WriteLog(0, "run.log", "line");
    connection->OpenLogFile("run.log");
    ASSERT_EQ(desktop->shell.Requests().size(), 1U);
    EXPECT_EQ(desktop->shell.Requests()[0].target, platform::os::ShellTarget::kDocument);
    EXPECT_EQ(desktop->shell.Requests()[0].path, (LogFolder() / "run.log").string());
}

}  // namespace
}  // namespace qz::testing
