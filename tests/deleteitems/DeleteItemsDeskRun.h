#pragma once

#include <filesystem>
#include <string>

#include "demo/DemoInstaller.h"
#include "platform/erp/Installation.h"
#include "stockreorder/StockReorderDeskRun.h"

namespace deleteitemsdesk {

namespace fs = std::filesystem;

// Plays scripts through qzdesk run --ui QZ6105 on one copy of the demo installation, and reads
// that copy's company database with the sqlite3 program.
class DeskProgram : public reorderdesk::DeskProgram {
  public:
    DeskProgram() : reorderdesk::DeskProgram("QZ6105") {}

    static bool SqliteAvailable() { return fs::exists(kSqlite); }
    // What sqlite3 prints for the statement, one line per row.
    std::string Sqlite(const std::string& sql) const {
        const std::string database = platform::erp::Installation(Demo().Root())
                                         .CompanyDatabasePath(demo::DemoInstaller::kCompanyId);
        return testsupport::RunProgram(kSqlite, {"-readonly", database, sql},
                                       {"PATH=/usr/bin:/bin"},
                                       fs::path(Demo().Root()).parent_path())
            .out;
    }

  private:
    static constexpr const char* kSqlite = "/usr/bin/sqlite3";
};

}  // namespace deleteitemsdesk
