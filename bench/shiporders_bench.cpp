// Speed of the Ship Orders screen on a demo installation at scale: Load of 32,767 orders into
// the grid, and Process with shipping, invoicing and the run log at the sizes given (1,000 and
// 10,000 orders by default), then three runs of 1,000 without and 1,000 with a credit
// approver, in turn. Prints orders per second, the
// cost per order at each size (it should stay flat as the run grows) and the ratio against
// plain SQLite writing the same document rows, into tables with the same indexes and the same
// rows before them, in the same run with prepared statements and the same commits: each order
// (its shipment and invoice) in a savepoint, a commit per group of orders as the run commits
// them. The tables of both grow run by run, so a later run's cost per order can be set
// against plain SQLite's at the same size.

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deliverables/DeliverableRegistry.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/CreditApproverCheck.h"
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
#include "screens/shiporders/ShipOrdersScreen.h"
#include "screens/shiporders/ShippingRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScale = 52000;  // enough orders that at least 32,767 of them can ship
constexpr platform::Date kSessionDate = 20261217;
constexpr size_t kOrdersPerCommit = qz::ShippingRun::kOrdersPerCommit;
constexpr int kApproverPairs = 3;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the process so far (user and system): on a shared machine the wall time of
// a step that waits for no disk also counts the time other programs held the processors.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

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

// One document's rows as stored: the table and each column's value.
struct Row {
    std::string table;
    std::vector<sqlite3_value*> values;
};

// The rows one commit of the run wrote: an order's shipment and its invoice, with their lines.
using Document = std::vector<Row>;

void ReadRows(sqlite3* db, const std::string& table, const std::string& where, sqlite3_int64 key,
              Document& document) {
    sqlite3_stmt* statement = nullptr;
    const std::string select = "SELECT * FROM " + table + " WHERE " + where;
    sqlite3_prepare_v2(db, select.c_str(), -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, key);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row row{table, {}};
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row.values.push_back(sqlite3_value_dup(sqlite3_column_value(statement, i)));
        document.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
}

// The documents the run wrote after `fromShipment`, in the order it committed them: each
// shipment (header and lines) with its invoice (header and lines).
std::vector<Document> ReadDocuments(const std::string& dbPath, int fromShipment) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<sqlite3_int64> shipments;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT SHIUNIQ FROM OESHIH WHERE SHIUNIQ > ? ORDER BY SHIUNIQ", -1,
                       &list, nullptr);
    sqlite3_bind_int(list, 1, fromShipment);
    while (sqlite3_step(list) == SQLITE_ROW) shipments.push_back(sqlite3_column_int64(list, 0));
    sqlite3_finalize(list);
    std::vector<Document> documents;
    for (const sqlite3_int64 shipment : shipments) {
        Document order;
        ReadRows(db, "OESHIH", "SHIUNIQ = ?", shipment, order);
        ReadRows(db, "OESHID", "SHIUNIQ = ?", shipment, order);
        const std::string invoices =
            "INVUNIQ IN (SELECT i.INVUNIQ FROM OEINVH i JOIN OESHIH s ON s.SHINUMBER = "
            "i.SHINUMBER WHERE s.SHIUNIQ = ?)";
        ReadRows(db, "OEINVH", invoices, shipment, order);
        ReadRows(db, "OEINVD", invoices, shipment, order);
        documents.push_back(std::move(order));
    }
    sqlite3_close(db);
    return documents;
}

void FreeDocuments(std::vector<Document>& documents) {
    for (auto& document : documents)
        for (auto& row : document)
            for (sqlite3_value* value : row.values) sqlite3_value_free(value);
    documents.clear();
}

size_t RowCount(const std::vector<Document>& documents) {
    size_t rows = 0;
    for (const auto& document : documents) rows += document.size();
    return rows;
}

constexpr const char* kDocumentTables[] = {"OESHIH", "OESHID", "OEINVH", "OEINVD"};

// A database of plain SQLite holding the company's document tables (shipments and invoices,
// with their indexes) and their rows as they are before the first run. Each run's documents
// are added to it, so its tables grow as the company's do: each insert maintains keys of the
// same size.
std::string CreatePlainDatabase(const std::string& companyDb, const std::string& folder) {
    const std::string path = folder + "/plain.db";
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "ATTACH '" + companyDb + "' AS company");
    std::string tables;
    for (const char* table : kDocumentTables)
        tables += std::string(tables.empty() ? "'" : ", '") + table + "'";
    std::vector<std::string> schema;
    sqlite3_stmt* ddl = nullptr;
    sqlite3_prepare_v2(db,
                       ("SELECT sql FROM company.sqlite_master WHERE sql IS NOT NULL AND "
                        "tbl_name IN (" +
                        tables + ") ORDER BY type DESC")
                           .c_str(),
                       -1, &ddl, nullptr);
    while (sqlite3_step(ddl) == SQLITE_ROW)
        schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(ddl, 0)));
    sqlite3_finalize(ddl);
    for (const std::string& sql : schema) Exec(db, sql);
    for (const char* table : kDocumentTables)
        Exec(db, std::string("INSERT INTO main.") + table + " SELECT * FROM company." + table);
    Exec(db, "DETACH company");
    sqlite3_close(db);
    return path;
}

// Plain SQLite adding the same rows to the plain database with prepared statements, committed
// as the run commits them, at the product's synchronous setting (FULL). Returns the wall time
// and sets `cpuSeconds` to the processor time.
double PlainSqlite(const std::string& path, const std::vector<Document>& documents,
                   double& cpuSeconds) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "PRAGMA synchronous=FULL");
    std::map<std::string, sqlite3_stmt*> inserts;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    const auto insertFor = [&](const Row& row) {
        sqlite3_stmt*& insert = inserts[row.table];
        if (insert == nullptr) {
            std::string sql = "INSERT INTO " + row.table + " VALUES (";
            for (size_t v = 0; v < row.values.size(); ++v) sql += v > 0 ? ",?" : "?";
            sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &insert, nullptr);
        }
        return insert;
    };
    const double cpuBefore = CpuSeconds();
    const double seconds = Seconds([&] {
        for (size_t d = 0; d < documents.size(); ++d) {
            if (d % kOrdersPerCommit == 0) {
                sqlite3_step(begin);
                sqlite3_reset(begin);
            }
            // Each order in a savepoint, as the run keeps each order whole.
            Exec(db, "SAVEPOINT document");
            for (const Row& row : documents[d]) {
                sqlite3_stmt* insert = insertFor(row);
                for (size_t v = 0; v < row.values.size(); ++v)
                    sqlite3_bind_value(insert, static_cast<int>(v) + 1, row.values[v]);
                if (sqlite3_step(insert) != SQLITE_DONE) {
                    std::fprintf(stderr, "insert into %s: %s\n", row.table.c_str(),
                                 sqlite3_errmsg(db));
                    std::exit(1);
                }
                sqlite3_reset(insert);
            }
            Exec(db, "RELEASE document");
            if (d % kOrdersPerCommit == kOrdersPerCommit - 1 || d + 1 == documents.size()) {
                if (sqlite3_step(commit) != SQLITE_DONE) {
                    std::fprintf(stderr, "commit: %s\n", sqlite3_errmsg(db));
                    std::exit(1);
                }
                sqlite3_reset(commit);
            }
        }
    });
    cpuSeconds = CpuSeconds() - cpuBefore;
    for (auto& [table, insert] : inserts) sqlite3_finalize(insert);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
    return seconds;
}

}  // namespace

// Arguments: the sizes of the runs without an approver (1,000 and 10,000 when none are given);
// three pairs of runs of 1,000, without and with a credit approver, follow them.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::pair<int, bool>> runs;
    for (int i = 1; i < argc; ++i) runs.emplace_back(std::atoi(argv[i]), false);
    if (runs.empty()) runs = {{1000, false}, {10000, false}};
    const size_t sizedRuns = runs.size();
    // Runs of 1,000 without and with a credit approver, in turn, so both meet the same machine.
    for (int pair = 0; pair < kApproverPairs; ++pair) {
        runs.emplace_back(1000, false);
        runs.emplace_back(1000, true);
    }
    std::string pattern = (fs::temp_directory_path() / "qzshipbenchXXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    const std::string root = folder + "/demo";
    std::printf("Writing the demo installation (%d orders)...\n", kScale);
    demo::DemoInstaller({root, kScale}).Install();
    const std::string resources = platform::erp::Installation(root).ResourcesFolder();
    fs::create_directories(resources);
    fs::copy(QZ_SOURCE_DIR "/resources", resources,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string companyDb = platform::erp::Installation(root).CompanyDatabasePath("SAMLTD");
    {
        // Credit limits and holds would refuse most orders; the run should ship them.
        sqlite3* db = nullptr;
        sqlite3_open(companyDb.c_str(), &db);
        Exec(db, "UPDATE ARCUS SET AMTCRLIMT = 0, SWHOLD = 0");
        sqlite3_close(db);
    }
    const std::string plainDb = CreatePlainDatabase(companyDb, folder);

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
    const double cpuBeforeLoad = CpuSeconds();
    const double load = Seconds([&] {
        screen->Surface().Get("cmdLoad").Click();
        ui.messageLoop.RunUntilIdle();
    });
    const double loadCpu = CpuSeconds() - cpuBeforeLoad;
    std::printf("Load: %d orders in %.2f s, %.0f orders/s (processor time %.2f s)\n",
                grid.RowCount(), load, grid.RowCount() / load, loadCpu);

    int offset = 0;
    struct Cost {
        double wall;
        double cpu;
    };
    std::vector<Cost> perOrder;
    std::vector<Cost> plainPerOrder;
    for (const auto& [size, withApprover] : runs) {
        if (offset + size > grid.RowCount()) break;
        screen->Surface().GetByKey("afecApprovedBy").Enter(withApprover ? "APPR" : "");
        screen->Surface().GetByKey("txtPassword").Enter(withApprover ? demo::DemoPassword() : "");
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
        const double cpuBeforeRun = CpuSeconds();
        const double run = Seconds([&] {
            screen->Surface().Get("cmdProcess").Click();
            ui.messageLoop.RunUntilIdle();
        });
        const double runCpu = CpuSeconds() - cpuBeforeRun;
        events.refuse = false;
        auto documents = ReadDocuments(companyDb, lastShipment);
        int shipped = 0;
        for (const auto& document : documents) shipped += document[0].table == "OESHIH" ? 1 : 0;
        const size_t rows = RowCount(documents);
        double plainCpu = 0;
        const double plain = PlainSqlite(plainDb, documents, plainCpu);
        FreeDocuments(documents);
        perOrder.push_back({run / size * 1e6, runCpu / size * 1e6});
        plainPerOrder.push_back({plain / size * 1e6, plainCpu / size * 1e6});
        std::printf(
            "Process %d orders (%d shipped and invoiced): %.2f s, %.0f orders/s, %.0f us per "
            "order (processor time %.0f us per order); "
            "plain SQLite writing the same %zu rows in the same commits: %.3f s (processor time "
            "%.0f us per order); ratio %.1fx%s\n",
            size, shipped, run, size / run, run / size * 1e6, runCpu / size * 1e6, rows, plain,
            plainCpu / size * 1e6, run / plain, withApprover ? " (with a credit approver)" : "");
        offset += size;
    }
    // Ratios of the cost per order, wall and processor time: the last sized run against the
    // first, and the runs with an approver against the runs without that came just before.
    const auto ratio = [](const char* what, Cost cost, Cost base) {
        std::printf("%s: %.2fx wall, %.2fx processor time\n", what, cost.wall / base.wall,
                    cost.cpu / base.cpu);
    };
    if (sizedRuns >= 2 && perOrder.size() >= sizedRuns) {
        const std::string growth = "Cost per order at " +
                                   std::to_string(runs[sizedRuns - 1].first) + " against " +
                                   std::to_string(runs[0].first) + " (flat is 1.0x)";
        ratio(growth.c_str(), perOrder[sizedRuns - 1], perOrder[0]);
        ratio((growth + ", plain SQLite").c_str(), plainPerOrder[sizedRuns - 1], plainPerOrder[0]);
    }
    Cost with{0, 0}, without{0, 0};
    for (size_t run = sizedRuns; run + 1 < perOrder.size(); run += 2) {
        without = {without.wall + perOrder[run].wall, without.cpu + perOrder[run].cpu};
        with = {with.wall + perOrder[run + 1].wall, with.cpu + perOrder[run + 1].cpu};
    }
    if (with.wall > 0)
        ratio("Cost per order with a credit approver against without", with, without);
    screen->CloseUIApp();
    screen->Terminate();
    screen.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
