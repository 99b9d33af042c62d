#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/DemoTemplate.h"

namespace testsupport {

// Plays scripts through the qzdesk program itself (qzdesk run --ui <screen> --user <user>) on
// one copy of the demo installation, so that a later script sees what an earlier one saved or
// created, and reads that copy's databases back with the stock sqlite3 program.
class ScreenDeskRun {
  public:
    explicit ScreenDeskRun(std::string ui, std::string user = "ADMIN");

    static std::filesystem::path Program();
    // What an end-to-end test lacks of qzdesk, sqlite3 and the project's resources, by name (""
    // when nothing): a test asserts it empty, so that a missing program fails it.
    static std::string Missing();

    // Answers qzdesk's exit code; Out() holds what it printed (standard output, then errors).
    int Run(const std::string& script);
    // The same as another user of the company.
    int Run(const std::string& script, const std::string& user);
    // NAME=value entries that the next runs get besides the password and the path.
    void SetEnvironment(std::vector<std::string> extra) { environment_ = std::move(extra); }
    const std::string& Out() const { return out_; }
    // While Run plays in another thread: whether qzdesk has printed `part` so far.
    bool PrintedSoFar(const std::string& part) const;
    bool Printed(const std::string& part) const { return out_.find(part) != std::string::npos; }
    // The printed lines that hold `part`.
    std::vector<std::string> Lines(const std::string& part) const;
    // A property of a control's last dump, as text ("" when there is none).
    std::string Dumped(const std::string& control, const std::string& property) const;
    // The cells of a grid's last dump, row by row ("Row0", "Row1"... split at "|").
    std::vector<std::vector<std::string>> DumpedCells(const std::string& grid) const;
    // The column of a grid's last dump titled `title` (-1 when there is none).
    int DumpedColumn(const std::string& grid, const std::string& title) const;

    // What sqlite3 prints for the statement on the demo company's database ("|" between
    // columns, one row a line, then any error).
    std::string Sql(const std::string& statement) const;
    // The same on the installation's system database.
    std::string SystemSql(const std::string& statement) const;
    // Saves a property of the run's user, as an earlier session of the screen would have, under
    // the keys of the first property the screen saved (a Load saves the options).
    void SaveProperty(const std::string& keyword, const std::string& value) const;
    const DemoCopy& Demo() const { return demo_; }

  private:
    static bool Available();
    static bool SqliteAvailable();
    std::string SqlOn(const std::string& database, const std::string& statement) const;
    std::filesystem::path Folder() const;

    std::string ui_;
    std::string user_;
    DemoCopy demo_;
    std::string out_;
    std::vector<std::string> environment_;
};

// The project folder (empty without QZ_TEST_DATA).
std::filesystem::path ProjectFolder();

// The text of the demo script demo/<name>.qzs of the project ("" without the project folder).
std::string DemoScriptText(const std::string& name);

}  // namespace testsupport
