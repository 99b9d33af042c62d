// Speed of the Ship Orders screen on a demo installation at scale: Load of 32,767 orders into
// the grid, and Process of 1,000 and of 10,000 orders with shipping, invoicing and the run log.
// Prints orders per second, the cost per order at both sizes (it should stay flat as the run
// grows) and the ratio against plain SQLite writing the same document rows in the same run,
// one transaction per order.

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deliverables/DeliverableRegistry.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/ErpScreenServices.h"
#include "frame/ScreenEvents.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/MessageLoop.h"
#include "range/RangeModule.h"
#include "screens/shiporders/CreditApproverCheck.h"
#include "screens/shiporders/ShipOrdersScreen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScale = 52000;  // enough orders that at least 32,767 of them can ship
constexpr platform::Date kSessionDate = 20261217;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), message != nullptr ? message : "?");
        sqlite3_free(message);
        std::exit(1);
    }
}

// The container refuses the reload after a run, so a run's cost is the run's alone.
class RefuseReload : public qz::ScreenEvents {
  public:
    void BeforeCtlClick(const std::string&, const std::string& control,
                        std::int32_t& status) override {
        if (refuse && control == "cmdLoad_Click") status = 1;
    }
    bool refuse = false;
};

// One document as its rows: table name and the values of each row.
struct Row {
    std::string table;
    std::vector<std::string> values;  // SQL literals
};

std::vector<Row> ReadDocuments(const std::string& dbPath, int fromShipment) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<Row> rows;
    const auto read = [&](const std::string& table, const std::string& where) {
        sqlite3_stmt* statement = nullptr;
        std::string select = "SELECT * FROM " + table + " WHERE " + where;
        sqlite3_prepare_v2(db, select.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Row row{table, {}};
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                row.values.push_back(text != nullptr ? text : "");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
    };
    const std::string shipments = "SHIUNIQ > " + std::to_string(fromShipment);
    read("OESHIH", shipments);
    read("OESHID", shipments);
    read("OEINVH", "SHINUMBER IN (SELECT SHINUMBER FROM OESHIH WHERE " + shipments + ")");
    read("OEINVD",
         "INVUNIQ IN (SELECT INVUNIQ FROM OEINVH WHERE SHINUMBER IN (SELECT SHINUMBER FROM OESHIH "
         "WHERE " +
             shipments + "))");
    sqlite3_close(db);
    return rows;
}

// Plain SQLite writing the same rows into tables of the same shape, one transaction per order.
double PlainSqlite(const std::string& companyDb, const std::string& folder,
                   const std::vector<Row>& rows, int orders) {
    const std::string path = folder + "/plain.db";
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "ATTACH '" + companyDb + "' AS company");
    for (const char* table : {"OESHIH", "OESHID", "OEINVH", "OEINVD"})
        Exec(db, std::string("CREATE TABLE ") + table + " AS SELECT * FROM company." + table +
                     " WHERE 0");
    Exec(db, "DETACH company");
    const size_t perOrder =
        orders > 0 ? (rows.size() + static_cast<size_t>(orders) - 1) / static_cast<size_t>(orders)
                   : 1;
    const double seconds = Seconds([&] {
        for (size_t i = 0; i < rows.size(); i += perOrder) {
            Exec(db, "BEGIN IMMEDIATE");
            for (size_t j = i; j < std::min(rows.size(), i + perOrder); ++j) {
                std::string sql = "INSERT INTO " + rows[j].table + " VALUES (";
                for (size_t v = 0; v < rows[j].values.size(); ++v) {
                    char* quoted = sqlite3_mprintf("%Q", rows[j].values[v].c_str());
                    sql += (v > 0 ? "," : "") + std::string(quoted);
                    sqlite3_free(quoted);
                }
                Exec(db, sql + ")");
            }
            Exec(db, "COMMIT");
        }
    });
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "qzshipbenchXXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    const std::string root = folder + "/demo";
    std::printf("Writing the demo installation (%d orders)...\n", kScale);
    demo::DemoInstaller({root, kScale}).Install();
    const std::string resources = platform::erp::Installation(root).ResourcesFolder();
    fs::create_directories(resources);
    fs::copy(QZ_SOURCE_DIR "/resources", resources, fs::copy_options::recursive);
    const std::string companyDb = platform::erp::Installation(root).CompanyDatabasePath("SAMLTD");
    {
        // Credit limits and holds would refuse most orders; the run should ship them.
        sqlite3* db = nullptr;
        sqlite3_open(companyDb.c_str(), &db);
        Exec(db, "UPDATE ARCUS SET AMTCRLIMT = 0, SWHOLD = 0");
        sqlite3_close(db);
    }

    platform::ui::HeadlessServices ui;
    platform::store::RuleRegistry rules;
    platform::business::RegisterBusinessRules(
        rules, {qz::MakeCreditApproverCheck(platform::erp::Installation(root), "SAMLTD")});
    auto control = qz::CreateControlByUiId(
        "QZ6101", qz::MakeErpScreenServices(root, ui.Services(), {}, &rules));
    std::unique_ptr<qz::ShipOrdersScreen> screen(
        dynamic_cast<qz::ShipOrdersScreen*>(control.release()));
    RefuseReload events;
    screen->SetEventSink(&events);
    platform::erp::SignOnRegistry signOn{platform::erp::Installation(root)};
    const auto ticket = signOn.SignOn("SAMLTD", "ADMIN", demo::DemoPassword(), kSessionDate);
    screen->SetObjectHandle(ticket.objectHandle);
    screen->SetServerName(root);
    screen->SetSessionID(ticket.signonId);
    screen->Show();
    ui.messageLoop.RunUntilIdle();
    if (!screen->UIAppIsOpen()) {
        std::fprintf(stderr, "The screen did not open.\n");
        return 1;
    }
    auto& grid = screen->Surface().GetAs<platform::ui::AccpacGrid>("agOrders");
    const double load = Seconds([&] {
        screen->Surface().Get("cmdLoad").Click();
        ui.messageLoop.RunUntilIdle();
    });
    std::printf("Load: %d orders in %.2f s, %.0f orders/s\n", grid.RowCount(), load,
                grid.RowCount() / load);

    int offset = 0;
    std::vector<double> perOrder;
    for (int size : {1000, 10000}) {
        if (offset + size > grid.RowCount()) break;
        for (int row = offset; row < offset + size; ++row)
            screen->ApplOE()->SetIncluded(qz::RangeModule::kColumnInclude, row, true);
        screen->Surface().Get("cmdInvoiceAll").Click();
        sqlite3* db = nullptr;
        sqlite3_open(companyDb.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(SHIUNIQ), 0) FROM OESHIH", -1, &statement,
                           nullptr);
        sqlite3_step(statement);
        const int lastShipment = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        events.refuse = true;
        ui.messageBoxes.Queue(platform::ui::MsgResult::Yes);
        const double run = Seconds([&] {
            screen->Surface().Get("cmdProcess").Click();
            ui.messageLoop.RunUntilIdle();
        });
        events.refuse = false;
        const auto rows = ReadDocuments(companyDb, lastShipment);
        int shipped = 0;
        for (const auto& row : rows) shipped += row.table == "OESHIH" ? 1 : 0;
        const double plain = PlainSqlite(companyDb, folder, rows, shipped);
        perOrder.push_back(run / size * 1e6);
        std::printf(
            "Process %d orders (%d shipped and invoiced): %.2f s, %.0f orders/s, %.0f us per "
            "order; "
            "plain SQLite writing the same %zu rows: %.3f s; ratio %.1fx\n",
            size, shipped, run, size / run, run / size * 1e6, rows.size(), plain, run / plain);
        offset += size;
    }
    if (perOrder.size() == 2) {
        std::printf("Cost per order at 10,000 against 1,000: %.2fx (flat is 1.0x)\n",
                    perOrder[1] / perOrder[0]);
    }
    screen->CloseUIApp();
    screen->Terminate();
    screen.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
