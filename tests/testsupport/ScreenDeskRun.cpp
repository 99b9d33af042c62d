/*
 * Run writes the script beside the demo copy, starts qzdesk on that copy and keeps its output in
 * out_. Lines and Dumped search that text, and DumpedCells and DumpedColumn build on Dumped to
 * read a grid. PrintedSoFar reads the output file instead, because out_ is set only after the
 * program has ended. The SQL methods send sqlite3's output to the same files as a run, so they
 * belong before or after a run, not beside it.
 */
#include "testsupport/ScreenDeskRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "platform/erp/Installation.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "testsupport/ProgramRun.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSqlite = "/usr/bin/sqlite3";
constexpr const char* kPath = "PATH=/usr/bin:/bin";

}  // namespace

ScreenDeskRun::ScreenDeskRun(std::string ui, std::string user)
    : ui_(std::move(ui)), user_(std::move(user)) {}

fs::path ScreenDeskRun::Program() { return BuiltProgram("desktop/qzdesk"); }

bool ScreenDeskRun::Available() { return fs::exists(Program()); }

bool ScreenDeskRun::SqliteAvailable() { return fs::exists(kSqlite); }

std::string ScreenDeskRun::Missing() {
    std::string missing;
    if (!Available()) missing += "qzdesk ";
    if (!SqliteAvailable()) missing += "sqlite3 ";
    // The empty folder is tested first, as "resources" alone would be looked up in the current
    // directory.
    if (ProjectFolder().empty() || !fs::exists(ProjectFolder() / "resources"))
        missing += "resources ";
    return missing;
}

int ScreenDeskRun::Run(const std::string& script) { return Run(script, user_); }

int ScreenDeskRun::Run(const std::string& script, const std::string& user) {
    const fs::path path = Folder() / "script.qzs";
    // The unnamed stream closes here, so the script is complete on disk before qzdesk opens it.
    std::ofstream(path) << script;
    std::vector<std::string> environment{"QZ_PASSWORD=" + demo::DemoPassword(), kPath};
    environment.insert(environment.end(), environment_.begin(), environment_.end());
    const ProgramRun run =
        RunProgram(Program(),
                   {"run", "--root", demo_.Root(), "--company", demo::DemoInstaller::kCompanyId,
                    "--user", user, "--ui", ui_, "--script", path.string()},
                   environment, Folder());
    // Errors follow the whole of the standard output, so the order in which the two were printed
    // is not kept.
    out_ = run.out + run.err;
    return run.exitCode;
}

bool ScreenDeskRun::PrintedSoFar(const std::string& part) const {
    // The file is read afresh at each call; while it does not exist the text is empty and the cue
    // counts as not printed.
    std::ifstream file(Folder() / "out.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str().find(part) != std::string::npos;
}

std::vector<std::string> ScreenDeskRun::Lines(const std::string& part) const {
    std::vector<std::string> found;
    std::istringstream in(out_);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

std::string ScreenDeskRun::Dumped(const std::string& control, const std::string& property) const {
    // Searching from the end finds the control's latest dump when a script dumped it several
    // times.
    const auto at = out_.rfind("\"control\":\"" + control + "\"");
    if (at == std::string::npos) return {};
    const std::string key = "\"" + property + "\":\"";
    const auto from = out_.find(key, at);
    // The property has to stand on the same line as the control, or it would be taken from a later
    // dump of another control. On a last line without a newline the search gives npos, which lets
    // any position pass.
    if (from == std::string::npos || from > out_.find('\n', at)) return {};
    const auto start = from + key.size();
    return out_.substr(start, out_.find('"', start) - start);
}

namespace {

// Empty parts are kept so that columns stay in place: "a||b" gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('|', start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::vector<std::vector<std::string>> ScreenDeskRun::DumpedCells(const std::string& grid) const {
    std::vector<std::vector<std::string>> rows;
    // The leading zero turns a missing dump into 0 rows instead of an exception; "012" still reads
    // as 12, since stoi works in base ten.
    const int count = std::stoi("0" + Dumped(grid, "Rows"));
    for (int row = 0; row < count; ++row)
        rows.push_back(SplitAtBars(Dumped(grid, "Row" + std::to_string(row))));
    return rows;
}

int ScreenDeskRun::DumpedColumn(const std::string& grid, const std::string& title) const {
    const std::vector<std::string> titles = SplitAtBars(Dumped(grid, "Columns"));
    for (std::size_t column = 0; column < titles.size(); ++column)
        if (titles[column] == title) return static_cast<int>(column);
    return -1;
}

std::string ScreenDeskRun::Sql(const std::string& statement) const {
    return SqlOn(platform::erp::Installation(demo_.Root())
                     .CompanyDatabasePath(demo::DemoInstaller::kCompanyId),
                 statement);
}

std::string ScreenDeskRun::SystemSql(const std::string& statement) const {
    return SqlOn(platform::erp::Installation(demo_.Root()).SystemDatabasePath(), statement);
}

void ScreenDeskRun::SaveProperty(const std::string& keyword, const std::string& value) const {
    platform::store::Database db(platform::erp::Installation(demo_.Root()).SystemDatabasePath(),
                                 platform::store::OpenMode::ReadWrite);
    // The SELECT copies the key columns from the user's property with the lowest rowid and puts in
    // the new keyword and value. A user without properties gives no row to copy, so nothing is
    // inserted.
    auto insert = db.Prepare(
        "INSERT OR REPLACE INTO SYPROP (APPID, APPVER, KEYWORD, PGMID1, PGMID2, USERID, "
        "COMPANYID, KIND, VALUE) SELECT APPID, APPVER, ?1, PGMID1, PGMID2, USERID, COMPANYID, "
        "2, ?2 FROM SYPROP WHERE USERID = ?3 ORDER BY rowid LIMIT 1");
    insert.BindAll(
        {platform::Variant(keyword), platform::Variant(value), platform::Variant(user_)});
    insert.Step();
}

std::string ScreenDeskRun::SqlOn(const std::string& database, const std::string& statement) const {
    const ProgramRun run = RunProgram(kSqlite, {database, statement}, {kPath}, Folder());
    return run.out + run.err;
}

// The script and output files lie next to the installation, not in it, and go away with the demo
// copy's temporary folder.
fs::path ScreenDeskRun::Folder() const { return fs::path(demo_.Root()).parent_path(); }

fs::path ProjectFolder() {
    const char* data = std::getenv("QZ_TEST_DATA");
    // The project is two levels above the data folder: /p/tests/data gives /p.
    return data == nullptr ? fs::path() : fs::path(data).parent_path().parent_path();
}

std::string DemoScriptText(const std::string& name) {
    if (ProjectFolder().empty()) return {};
    std::ifstream file(ProjectFolder() / "demo" / (name + ".qzs"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace testsupport
