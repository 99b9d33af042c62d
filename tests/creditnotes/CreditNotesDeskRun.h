#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "platform/erp/Installation.h"
#include "testsupport/DemoTemplate.h"
#include "testsupport/ProgramRun.h"

namespace creditdesk {

namespace fs = std::filesystem;

// Plays scripts through the qzdesk program itself (qzdesk run --ui QZ6106) on one copy of the
// demo installation, so that a later script sees what an earlier one saved or created, and
// reads the company database back with the stock sqlite3 program.
class DeskProgram {
  public:
    static fs::path Program() { return testsupport::BuiltProgram("desktop/qzdesk"); }
    static fs::path Sqlite() { return "/usr/bin/sqlite3"; }
    static bool Available() { return fs::exists(Program()) && fs::exists(Sqlite()); }

    // Answers qzdesk's exit code; Out() holds what it printed.
    int Run(const std::string& script, const std::string& user = "ADMIN") {
        std::ofstream(Folder() / "script.qzs") << script;
        const testsupport::ProgramRun run = testsupport::RunProgram(
            Program(),
            {"run", "--root", demo_.Root(), "--company", "SAMLTD", "--user", user, "--ui", "QZ6106",
             "--script", (Folder() / "script.qzs").string()},
            {"QZ_PASSWORD=" + demo::DemoPassword(), "PATH=/usr/bin:/bin"}, Folder());
        out_ = run.out + run.err;
        return run.exitCode;
    }
    const std::string& Out() const { return out_; }
    bool Printed(const std::string& part) const { return out_.find(part) != std::string::npos; }

    // What sqlite3 prints for the statement on the demo company's database ("|" between
    // columns, one row a line).
    std::string Sql(const std::string& statement) const {
        return SqlOn(CompanyDatabase(), statement);
    }
    // The same on the installation's system database.
    std::string SystemSql(const std::string& statement) const {
        return SqlOn(platform::erp::Installation(demo_.Root()).SystemDatabasePath(), statement);
    }
    std::string CompanyDatabase() const {
        return platform::erp::Installation(demo_.Root())
            .CompanyDatabasePath(demo::DemoInstaller::kCompanyId);
    }
    const testsupport::DemoCopy& Demo() const { return demo_; }

  private:
    std::string SqlOn(const std::string& database, const std::string& statement) const {
        const testsupport::ProgramRun run = testsupport::RunProgram(
            Sqlite(), {database, statement}, {"PATH=/usr/bin:/bin"}, Folder());
        return run.out + run.err;
    }
    fs::path Folder() const { return fs::path(demo_.Root()).parent_path(); }

    testsupport::DemoCopy demo_;
    std::string out_;
};

// A script and the texts its output must (and must not) hold.
struct UserCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;
    std::vector<std::string> unexpected = {};
};

inline std::string CaseName(const ::testing::TestParamInfo<UserCase>& info) {
    return info.param.name;
}

}  // namespace creditdesk
