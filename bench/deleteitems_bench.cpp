// Speed of the Delete Items reference probe: 10,000 items probed over every table of the
// shipped where-used rules (10 tables), item by item (as Process does before each deletion) and
// in batches (as Load does), against plain SQLite asking the same statements, prepared once on a
// connection opened as ours is, item by item (an item's tables in one read transaction, and each
// statement its own read) and answering the same question with one anti-join per table, in the
// same run on the same database, over several rounds. In a round the item-by-item probe and plain
// SQLite's with an item's tables in one read take turns every few hundred items, each going first
// in every other turn. Prints items per second of processor and wall time and the ratios, each as
// min-median-max of the rounds.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PerfControl.h"
#include "WorkTime.h"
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

using bench::PerfControl;

constexpr int kItems = 10000;
constexpr int kRounds = 7;
constexpr size_t kSlice = 250;  // items each side probes in its turn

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

// Plain SQLite asking the same statements item by item as the probe does (each table in turn,
// stopping at the first that holds the item and reading the value it holds), prepared once, on
// a connection opened as the product opens its own; in one read transaction per item when
// `together`.
class PlainProbe {
  public:
    PlainProbe(const std::string& path, const std::vector<qz::ProbeTable>& plan) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const qz::ProbeTable& table : plan) {
            const std::string column = qz::ItemReferenceProbe::QuoteIdentifier(table.rule->sField);
            const std::string from = "SELECT " + column + " FROM " +
                                     qz::ItemReferenceProbe::QuoteIdentifier(table.rule->sName) +
                                     " WHERE " + column;
            one_.push_back(Prepare(from + " = ? LIMIT 1"));
            two_.push_back(Prepare(from + " IN (?, ?) LIMIT 1"));
        }
        begin_ = Prepare("BEGIN");
        commit_ = Prepare("COMMIT");
    }
    ~PlainProbe() {
        for (sqlite3_stmt* statement : one_) sqlite3_finalize(statement);
        for (sqlite3_stmt* statement : two_) sqlite3_finalize(statement);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        sqlite3_close(db_);
    }
    PlainProbe(const PlainProbe&) = delete;
    PlainProbe& operator=(const PlainProbe&) = delete;

    // The items of [first, last) that no table holds.
    int Free(const std::vector<qz::ProbeItem>& items, size_t first, size_t last, bool together) {
        int free = 0;
        for (size_t i = first; i < last; ++i) {
            if (together) Run(begin_);
            free += Held(items[i]) ? 0 : 1;
            if (together) Run(commit_);
        }
        return free;
    }

  private:
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        return statement;
    }
    static void Run(sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    bool Held(const qz::ProbeItem& item) {
        const bool both = item.formatted != item.item;
        for (size_t t = 0; t < one_.size(); ++t) {
            sqlite3_stmt* statement = both ? two_[t] : one_[t];
            sqlite3_bind_text(statement, 1, item.item.data(), static_cast<int>(item.item.size()),
                              SQLITE_STATIC);
            if (both) {
                sqlite3_bind_text(statement, 2, item.formatted.data(),
                                  static_cast<int>(item.formatted.size()), SQLITE_STATIC);
            }
            const bool held = sqlite3_step(statement) == SQLITE_ROW &&
                              sqlite3_column_text(statement, 0) != nullptr;
            sqlite3_reset(statement);
            if (held) return true;
        }
        return false;
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> one_, two_;  // by the stored form, and by both forms
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

using Timing = bench::WorkTime;
using bench::Measure;

// "min-median-max" of the values.
std::string Spread(std::vector<double> values, int decimals = 0) {
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.*f-%.*f-%.*f", decimals, values.front(), decimals,
                  values[values.size() / 2], decimals, values.back());
    return text;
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

    // Our item-by-item probe and plain SQLite's with an item's tables in one read transaction
    // take turns slice by slice, each going first in every other slice, so that both meet the
    // machine as it is (the machine is shared); the other sides take their turn once a round.
    PlainProbe plainProbe(path, plan);
    int freeByItem = 0, freeByBatch = 0, freeByJoin = 0, freePlain = 0, freeTogether = 0;
    std::vector<double> byItem, byBatch, byJoin, plain, together;  // items/s of processor time
    std::vector<double> byItemWall, plainWall, togetherWall;       // items/s of wall time
    std::vector<double> itemRatio, togetherRatio;                  // processor time
    std::vector<double> togetherWallRatio;                         // wall time
    for (int round = 0; round < kRounds; ++round) {
        freeByItem = freeByBatch = freeTogether = 0;
        Timing item, inOne;
        qz::ItemReferenceProbe probe(link, plan);
        for (size_t first = 0; first < items.size(); first += kSlice) {
            const size_t last = std::min(items.size(), first + kSlice);
            const auto ours = [&] {
                PerfControl("enable", "ours");
                const Timing time = Measure([&] {
                    for (size_t i = first; i < last; ++i)
                        freeByItem += probe.Probe(items[i]).InUse() ? 0 : 1;
                });
                PerfControl("disable", "ours");
                item.cpu += time.cpu;
                item.wall += time.wall;
            };
            const auto theirs = [&] {
                PerfControl("enable", "plain");
                const Timing time =
                    Measure([&] { freeTogether += plainProbe.Free(items, first, last, true); });
                PerfControl("disable", "plain");
                inOne.cpu += time.cpu;
                inOne.wall += time.wall;
            };
            if ((first / kSlice + static_cast<size_t>(round)) % 2 == 0) {
                ours();
                theirs();
            } else {
                theirs();
                ours();
            }
        }
        const Timing alone =
            Measure([&] { freePlain = plainProbe.Free(items, 0, items.size(), false); });
        const Timing batch = Measure([&] {
            qz::ItemReferenceProbe batches(link, plan);
            for (const qz::ProbeResult& result : batches.ProbeBatch(items))
                freeByBatch += result.InUse() ? 0 : 1;
        });
        const Timing join = Measure([&] { freeByJoin = AntiJoin(path, plan); });
        byItem.push_back(kItems / item.cpu);
        byItemWall.push_back(kItems / item.wall);
        plain.push_back(kItems / alone.cpu);
        plainWall.push_back(kItems / alone.wall);
        together.push_back(kItems / inOne.cpu);
        togetherWall.push_back(kItems / inOne.wall);
        byBatch.push_back(kItems / batch.cpu);
        byJoin.push_back(kItems / join.cpu);
        itemRatio.push_back(item.cpu / alone.cpu);
        togetherRatio.push_back(item.cpu / inOne.cpu);
        togetherWallRatio.push_back(item.wall / inOne.wall);
    }

    std::printf(
        "Delete Items probe: %d items over %zu tables, %d rounds (item by item: the two sides "
        "taking turns every %zu items); items/s of processor time (wall time) as "
        "min-median-max of the rounds\n",
        kItems, plan.size(), kRounds, kSlice);
    std::printf("  item by item (Process)              %s (%s)  %d unreferenced\n",
                Spread(byItem).c_str(), Spread(byItemWall).c_str(), freeByItem);
    std::printf("  plain SQLite, one read per item      %s (%s)  %d unreferenced\n",
                Spread(together).c_str(), Spread(togetherWall).c_str(), freeTogether);
    std::printf("  plain SQLite, a read per statement   %s (%s)  %d unreferenced\n",
                Spread(plain).c_str(), Spread(plainWall).c_str(), freePlain);
    std::printf("  in batches of %zu (Load)            %s  %d unreferenced\n",
                qz::ItemReferenceProbe::kBatchSize, Spread(byBatch).c_str(), freeByBatch);
    std::printf("  plain SQLite anti-joins              %s  %d unreferenced\n",
                Spread(byJoin).c_str(), freeByJoin);
    std::printf(
        "  item by item against the same statements prepared once, an item's tables in one read "
        "transaction: %sx processor time (%sx wall); against a read per statement: %sx\n",
        Spread(togetherRatio, 2).c_str(), Spread(togetherWallRatio, 2).c_str(),
        Spread(itemRatio, 2).c_str());
    fs::remove_all(folder);
    return freeByItem == freeByJoin && freeByBatch == freeByJoin && freePlain == freeByJoin &&
                   freeTogether == freeByJoin
               ? 0
               : 1;
}
