#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/erp/Installation.h"
#include "shiporders/ShipOrdersFixture.h"
#include "testsupport/ProgramRun.h"

namespace applydesk {

namespace fs = std::filesystem;

// Plays scripts through the qzdesk program itself (qzdesk run --ui QZ6104) on one copy of the
// demo installation, so that a later script sees what an earlier one saved or wrote.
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
            {"run", "--root", demo_.Root(), "--company", "SAMLTD", "--user", user, "--ui", "QZ6104",
             "--script", (folder / "script.qzs").string()},
            {"QZ_PASSWORD=" + demo::DemoPassword(), "PATH=/usr/bin:/bin"}, folder);
        out_ = run.out + run.err;
        return run.exitCode;
    }
    const std::string& Out() const { return out_; }
    bool Printed(const std::string& part) const { return out_.find(part) != std::string::npos; }
    const shipordertest::DemoCopy& Demo() const { return demo_; }

    // The rows of a query on the company database, each row's columns joined by "|".
    std::vector<std::string> Query(const std::string& sql) const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(CompanyDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    std::string row;
                    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                        if (i > 0) row += "|";
                        const auto* text = sqlite3_column_text(statement, i);
                        row += text != nullptr ? reinterpret_cast<const char*>(text) : "";
                    }
                    rows.push_back(row);
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }

  private:
    std::string CompanyDatabase() const {
        return platform::erp::Installation(demo_.Root()).CompanyDatabasePath("SAMLTD");
    }

    shipordertest::DemoCopy demo_;
    std::string out_;
};

}  // namespace applydesk
