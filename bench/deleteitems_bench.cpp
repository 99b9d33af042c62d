// Speed of the Delete Items reference probe: 10,000 items probed over every table of the
// shipped where-used rules (8 tables), item by item (as Process does before each deletion) and
// in batches (as Load does), against plain SQLite answering the same question with one
// anti-join per table, in the same run on the same database. Prints items per second and the
// ratios.

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/DBLink.h"
#include "frame/FrameFakes.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Organizations.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "screens/deleteitems/DeleteApplication.h"
#include "screens/deleteitems/ItemReferenceProbe.h"

namespace fs = std::filesystem;
using namespace platform::store;

namespace {

constexpr int kItems = 10000;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Number(const char* prefix, int index) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%06d", prefix, index);
    return text;
}

// Items B000000.. (shown as B-000000..); about half of them are referenced somewhere, many by
// several lines, some by their formatted number only.
void WriteCompany(Database& db) {
    CreateSchema(db, Catalogue::Instance());
    db.Exec("BEGIN");
    Statement item = db.Prepare("INSERT INTO ICITEM (ITEMNO, FMTITEMNO) VALUES (?, ?)");
    Statement order = db.Prepare("INSERT INTO OEORDD (ORDUNIQ, LINENUM, ITEM) VALUES (?, ?, ?)");
    Statement shipment = db.Prepare("INSERT INTO OESHID (SHIUNIQ, LINENUM, ITEM) VALUES (?, ?, ?)");
    Statement invoice = db.Prepare("INSERT INTO OEINVD (INVUNIQ, LINENUM, ITEM) VALUES (?, ?, ?)");
    Statement purchase =
        db.Prepare("INSERT INTO POPORL (PORHSEQ, PORLREV, ITEMNO) VALUES (?, ?, ?)");
    Statement requisition =
        db.Prepare("INSERT INTO PORQNL (RQNHSEQ, RQNLREV, ITEMNO) VALUES (?, ?, ?)");
    Statement reorder =
        db.Prepare("INSERT INTO ICREOR (ITEMNO, LOCATION, REORDFOR) VALUES (?, 'WH1', 1)");
    auto line = [](Statement& statement, int document, int number, const std::string& value) {
        statement.Bind(1, platform::Variant(static_cast<std::int32_t>(document)));
        statement.Bind(2, platform::Variant(static_cast<std::int32_t>(number)));
        statement.Bind(3, platform::Variant(value));
        statement.Run();
        statement.Reset();
    };
    for (int i = 0; i < kItems; ++i) {
        const std::string stored = Number("B", i);
        const std::string formatted = Number("B-", i);
        item.Bind(1, platform::Variant(stored));
        item.Bind(2, platform::Variant(formatted));
        item.Run();
        item.Reset();
        if (i % 10 == 0) {
            for (int l = 0; l < 5; ++l) line(order, i, l, stored);
        }
        if (i % 10 == 1) line(order, i, 0, formatted);
        if (i % 10 == 2) line(shipment, i, 0, stored);
        if (i % 10 == 3) line(invoice, i, 0, stored);
        if (i % 10 == 4) line(purchase, i, 0, stored);
        if (i % 10 == 5) line(requisition, i, 0, stored);
        if (i % 10 == 6) {
            reorder.Bind(1, platform::Variant(stored));
            reorder.Run();
            reorder.Reset();
        }
    }
    db.Exec("COMMIT");
}

// The company's read/write link for the bench's connection.
struct Link : qz::testing::FakeLink {
    Link(const std::string& path, const RuleRegistry& rules)
        : db(path, OpenMode::ReadWrite), company(db, errors, &rules) {}
    platform::ui::ViewOpener ViewOpener() override {
        return [this](const std::string& viewId) { return company.OpenView(viewId); };
    }
    Database db;
    platform::ErrorStack errors;
    CompanyDatabase company;
};

// Items that no table of the plan holds, by one anti-join per table in plain SQLite.
int AntiJoin(const std::string& path, const std::vector<qz::ProbeTable>& plan) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "CREATE TEMP TABLE FREE AS SELECT ITEMNO, FMTITEMNO FROM ICITEM", nullptr,
                 nullptr, nullptr);
    for (const qz::ProbeTable& table : plan) {
        const std::string column = qz::ItemReferenceProbe::QuoteIdentifier(table.rule->sField);
        const std::string sql = "DELETE FROM FREE WHERE EXISTS (SELECT 1 FROM " +
                                qz::ItemReferenceProbe::QuoteIdentifier(table.rule->sName) +
                                " t WHERE t." + column + " IN (FREE.ITEMNO, FREE.FMTITEMNO))";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM FREE", -1, &count, nullptr);
    sqlite3_step(count);
    const int free = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return free;
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "qz-deleteitems-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "company.db").string();
    {
        Database db(path, OpenMode::Create);
        WriteCompany(db);
    }

    RuleRegistry rules;
    platform::business::RegisterBusinessRules(rules);
    qz::testing::FakePlatform fakes;
    qz::AccpacConnection connection(fakes.Services());
    connection.SetSession(fakes.managers->session);
    connection.SetCompanyDBLinkRW(std::make_shared<Link>(path, rules));
    qz::DBLink link;
    link.OPEN_(connection);

    qz::DeleteApplication catalogue;
    catalogue.LoadXML(QZ_DELETE_ITEMS_RULES);
    std::vector<platform::erp::ActiveApplication> active;
    for (const char* code : {"IC", "OE", "PO"}) active.push_back({code, "61A", code, true});
    const std::vector<qz::ProbeTable> plan = qz::PlanProbeTables(catalogue, "61A", active);

    std::vector<qz::ProbeItem> items;
    for (int i = 0; i < kItems; ++i) items.push_back({Number("B", i), Number("B-", i)});

    int freeByItem = 0, freeByBatch = 0, freeByJoin = 0;
    const double byItem = Seconds([&] {
        qz::ItemReferenceProbe probe(link, plan);
        for (const qz::ProbeItem& item : items) freeByItem += probe.Probe(item).InUse() ? 0 : 1;
    });
    const double byBatch = Seconds([&] {
        qz::ItemReferenceProbe probe(link, plan);
        for (const qz::ProbeResult& result : probe.ProbeBatch(items)) {
            freeByBatch += result.InUse() ? 0 : 1;
        }
    });
    const double byJoin = Seconds([&] { freeByJoin = AntiJoin(path, plan); });

    std::printf("Delete Items probe: %d items over %zu tables\n", kItems, plan.size());
    std::printf("  item by item (Process)   %8.3f s  %10.0f items/s  %d unreferenced\n", byItem,
                kItems / byItem, freeByItem);
    std::printf("  in batches of %zu (Load)  %8.3f s  %10.0f items/s  %d unreferenced\n",
                qz::ItemReferenceProbe::kBatchSize, byBatch, kItems / byBatch, freeByBatch);
    std::printf("  plain SQLite anti-joins  %8.3f s  %10.0f items/s  %d unreferenced\n", byJoin,
                kItems / byJoin, freeByJoin);
    std::printf("  ratio item by item / anti-join %.1fx, batches / anti-join %.1fx\n",
                byItem / byJoin, byBatch / byJoin);
    fs::remove_all(folder);
    return freeByItem == freeByJoin && freeByBatch == freeByJoin ? 0 : 1;
}
