#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "platform/erp/Installation.h"
#include "shiporders/ShipOrdersFixture.h"
#include "testsupport/ProgramRun.h"

namespace deleteitemsdesk {

namespace fs = std::filesystem;

// Plays scripts through the qzdesk program itself (qzdesk run --ui QZ6105) on one copy of the
// demo installation, so that a later script sees what an earlier one deleted.
class DeskProgram {
  public:
    static fs::path Program() { return testsupport::BuiltProgram("desktop/qzdesk"); }
    static bool Available() {
        return !shipordertest::ProjectResources().empty() && fs::exists(Program());
    }

    // Answers qzdesk's exit code; Out() holds what it printed.
    int Run(const std::string& script, const std::string& user = "ADMIN") {
        const fs::path folder = fs::path(demo_.Root()).parent_path();
        std::ofstream(folder / "script.qzs") << script;
        const testsupport::ProgramRun run = testsupport::RunProgram(
            Program(),
            {"run", "--root", demo_.Root(), "--company", "SAMLTD", "--user", user, "--ui", "QZ6105",
             "--script", (folder / "script.qzs").string()},
            {"QZ_PASSWORD=" + demo::DemoPassword(), "PATH=/usr/bin:/bin"}, folder);
        out_ = run.out + run.err;
        return run.exitCode;
    }
    const std::string& Out() const { return out_; }
    bool Printed(const std::string& part) const { return out_.find(part) != std::string::npos; }

    // What the sqlite3 program prints for the statement on the demo company's database, one
    // line per row.
    std::string Sqlite(const std::string& sql) const {
        const fs::path folder = fs::path(demo_.Root()).parent_path();
        const std::string database = platform::erp::Installation(demo_.Root())
                                         .CompanyDatabasePath(demo::DemoInstaller::kCompanyId);
        return testsupport::RunProgram("/usr/bin/sqlite3", {"-readonly", database, sql},
                                       {"PATH=/usr/bin:/bin"}, folder)
            .out;
    }
    static bool SqliteAvailable() { return fs::exists("/usr/bin/sqlite3"); }

    const shipordertest::DemoCopy& Demo() const { return demo_; }

  private:
    shipordertest::DemoCopy demo_;
    std::string out_;
};

}  // namespace deleteitemsdesk
