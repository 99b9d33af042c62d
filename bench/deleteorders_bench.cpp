// Speed of deleting orders as Delete Orders' Process does: for each order, read its header by
// uniquifier through the order view set (13 views composed as the screen composes them), check
// its shipments and delete it through the header view (one transaction: header, lines, every
// record of the set, committed quantities given back at the item locations). Against plain
// SQLite doing the same reads, updates and deletes with prepared statements, one commit per
// order, on a copy of the same database with the same pragmas (WAL, synchronous FULL, foreign
// keys, temp_store MEMORY). Runs 1,000 and 10,000 orders (or the sizes given) and prints the
// cost per order, the ratio to plain SQLite and how the cost per order grows with the size.

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WorkTime.h"
#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/View.h"

namespace fs = std::filesystem;
using namespace platform::store;

namespace {

// The order view set in opening (and composing) order.
const char* const kOrderSet[] = {"OE0520", "OE0500", "OE0740", "OE0180", "OE0526",
                                 "OE0522", "OE0508", "OE0507", "OE0501", "OE0502",
                                 "OE0504", "OE0506", "OE0503"};
// The tables below the header that hold the bench's records.
const char* const kOrderTables[] = {"OEORDD", "OEORDHO", "OECOIN", "OEORDDO"};
// Must stay above kLinesPerOrder, or an order's lines would share an item: the item number is
// taken modulo this count.
constexpr int kItems = 200;
constexpr int kLinesPerOrder = 3;

using Cost = bench::WorkTime;
using bench::Measure;

// Orders 1..count: three item lines committing 2 each at WH1, an optional field, a comment
// and a line optional field; every tenth order has a shipment (it is read and refused).
void WriteCompany(const std::string& path, int count) {
    // Local to the function, so the database is closed by the time main copies the file for the
    // plain side.
    Database db(path, OpenMode::Create);
    CreateSchema(db, Catalogue::Instance());
    // One transaction around all inserts; otherwise SQLite would commit each row by itself and
    // filling 10,000 orders would take far longer.
    db.Exec("BEGIN");
    Statement location =
        db.Prepare("INSERT INTO ICILOC (ITEMNO, LOCATION, QTYCOMMIT) VALUES (?, 'WH1', ?)");
    for (int i = 0; i < kItems; ++i) {
        location.Bind(1, platform::Variant("ITEM" + std::to_string(i)));
        // Starts each location above what its orders can give back: an order takes an item at most
        // once, for 2, so at most count * 2 is returned against count * 3 held. With 1,000 orders
        // a location holds 3000 and each item has 15 lines, 30 in all, so the floor at zero is not
        // reached.
        location.Bind(2, platform::Variant(static_cast<std::int32_t>(count * kLinesPerOrder)));
        location.Run();
        location.Reset();
    }
    // ?1 is bound once and used twice: order 7 gets ORDUNIQ 7 and ORDNUMBER 'ORD7'. The plain side
    // rebuilds that text to look for shipments, so the two must keep the same form.
    Statement header = db.Prepare(
        "INSERT INTO OEORDH (ORDUNIQ, ORDNUMBER, CUSTOMER, TYPE, ORDDATE, COMPLETE, NUMSHPMENT) "
        "VALUES (?1, 'ORD' || ?1, 'C1', 1, 20250515, 1, ?2)");
    Statement line = db.Prepare(
        "INSERT INTO OEORDD (ORDUNIQ, LINENUM, LINETYPE, ITEM, LOCATION, QTYORDERED, UNITCONV, "
        "QTYCOMMIT) VALUES (?, ?, 1, ?, 'WH1', 2, 1, 2)");
    Statement optional =
        db.Prepare("INSERT INTO OEORDHO (ORDUNIQ, OPTFIELD, VALUE) VALUES (?, 'REGION', 'N')");
    Statement lineOptional = db.Prepare(
        "INSERT INTO OEORDDO (ORDUNIQ, LINENUM, OPTFIELD, VALUE) VALUES (?, 1, 'REGION', 'S')");
    Statement comment = db.Prepare(
        "INSERT INTO OECOIN (ORDUNIQ, UNIQUIFIER, COINTYPE, COIN) VALUES (?, 1, 1, 'x')");
    for (int order = 1; order <= count; ++order) {
        const platform::Variant key(static_cast<std::int32_t>(order));
        header.Bind(1, key);
        // With 1,000 orders, 100 carry a shipment and stay, and 900 are deleted.
        header.Bind(2, platform::Variant(static_cast<std::int32_t>(order % 10 == 0 ? 1 : 0)));
        header.Run();
        header.Reset();
        for (int l = 1; l <= kLinesPerOrder; ++l) {
            line.Bind(1, key);
            line.Bind(2, platform::Variant(static_cast<std::int32_t>(l)));
            // Neighbouring orders start 7 items apart and wrap at kItems: order 1 takes ITEM8 to
            // ITEM10, order 28 takes ITEM197 to ITEM199, and the first line of order 57 (399 + 1 =
            // 400) is back at ITEM0.
            line.Bind(3, platform::Variant("ITEM" + std::to_string((order * 7 + l) % kItems)));
            line.Run();
            line.Reset();
        }
        for (Statement* record : {&optional, &lineOptional, &comment}) {
            record->Bind(1, key);
            record->Run();
            record->Reset();
        }
    }
    db.Exec("COMMIT");
}

// Ours: the order view set of one desk, composed as its views declare.
int DeleteThroughViews(const std::string& path, int count) {
    Database db(path, OpenMode::ReadWrite);
    platform::ErrorStack errors;
    RuleRegistry rules;
    platform::business::RegisterBusinessRules(rules);
    CompanyDatabase company(db, errors, &rules);
    // Declared after the database, error stack, rules and company, so the views are destroyed
    // before them.
    std::vector<std::unique_ptr<View>> views;
    for (const char* id : kOrderSet) views.push_back(company.OpenView(id));
    // Composing waits until the whole set is open, since a view may name partners that come later
    // in the list.
    for (auto& view : views) {
        std::vector<View*> partners;
        for (const std::string& name : view->Def().composes) {
            // Stays null when the declared name is empty or not in the set. The null is pushed all
            // the same, so every partner keeps the position its view declared.
            View* partner = nullptr;
            for (auto& other : views)
                if (!name.empty() && other->ViewId() == name) partner = other.get();
            partners.push_back(partner);
        }
        view->Compose(partners);
    }
    // Relies on OE0520 being first in kOrderSet.
    View& header = *views[0];
    // Both fields are looked up once, before the loop, and the references serve every order, which
    // keeps the lookup by name out of the cost per order.
    Field& uniquifier = header.GetFields().ByName("ORDUNIQ");
    Field& shipments = header.GetFields().ByName("NUMSHPMENT");
    int deleted = 0;
    for (int order = 1; order <= count; ++order) {
        header.SetOrder(0);
        uniquifier.PutWithoutVerification(platform::Variant(static_cast<std::int32_t>(order)));
        // A missing order or one with shipments is passed over before any write. The plain side
        // applies the same test, so the two counts can be compared.
        if (!header.Read() || shipments.Value().ToInt32() > 0) continue;
        header.Delete();
        ++deleted;
        // Keeps messages of one order from piling up over the run.
        errors.Clear();
    }
    return deleted;
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // A statement that can't be prepared ends the program with status 2, apart from the 1 that
    // main returns when the two sides differ.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        std::exit(2);
    }
    return statement;
}

void Run(sqlite3_stmt* statement) {
    // Steps to the end and drops any rows, so the cost of reading them is still paid. The reset
    // then lets the statement be bound and run again.
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
}

// Plain SQLite: the same reads, the committed quantities given back and the same rows deleted,
// one commit per order.
int DeleteWithPlainSqlite(const std::string& path, int count) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Set before the first BEGIN, because SQLite ignores a change of foreign_keys inside a
    // transaction. Apart from WAL, which the file remembers, these settings hold for this
    // connection only.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA temp_store=MEMORY; "
                 "PRAGMA synchronous=FULL",
                 nullptr, nullptr, nullptr);
    // IMMEDIATE takes the write lock at the start, so the reads that open the transaction need no
    // upgrade at the first update.
    sqlite3_stmt* begin = Prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = Prepare(db, "COMMIT");
    sqlite3_stmt* read = Prepare(db, "SELECT * FROM OEORDH WHERE ORDUNIQ = ?");
    sqlite3_stmt* again = Prepare(db, "SELECT ORDNUMBER, NUMSHPMENT FROM OEORDH WHERE ORDUNIQ = ?");
    sqlite3_stmt* shipped = Prepare(db, "SELECT 1 FROM OESHIH WHERE ORDNUMBER = ? LIMIT 1");
    sqlite3_stmt* lines = Prepare(db,
                                  "SELECT ITEM, LOCATION, QTYCOMMIT * UNITCONV FROM OEORDD WHERE "
                                  "ORDUNIQ = ? AND LINETYPE = 1 AND QTYCOMMIT > 0");
    sqlite3_stmt* giveBack = Prepare(db,
                                     "UPDATE ICILOC SET QTYCOMMIT = MAX(QTYCOMMIT - ?, 0) WHERE "
                                     "ITEMNO = ? AND LOCATION = ?");
    sqlite3_stmt* removeHeader = Prepare(db, "DELETE FROM OEORDH WHERE ORDUNIQ = ?");
    std::vector<sqlite3_stmt*> removeRecords;
    for (const char* id : kOrderSet) {
        // Taking the tables from the catalogue keeps this side in step with kOrderSet. Each id
        // must be found there and each table must have an ORDUNIQ column. The header is left out
        // because removeHeader deletes it.
        const ViewDef* def = Catalogue::Instance().Find(id);
        if (def->table == "OEORDH") continue;
        removeRecords.push_back(Prepare(db, "DELETE FROM " + def->table + " WHERE ORDUNIQ = ?"));
    }
    int shipmentColumn = 0;
    // The read is a SELECT *, so the position of NUMSHPMENT is found by name; column names are
    // available before the first step.
    for (int c = 0; c < sqlite3_column_count(read); ++c)
        if (std::string(sqlite3_column_name(read, c)) == "NUMSHPMENT") shipmentColumn = c;
    int deleted = 0;
    for (int order = 1; order <= count; ++order) {
        sqlite3_bind_int(read, 1, order);
        const bool found = sqlite3_step(read) == SQLITE_ROW;
        const bool listedShipped = found && sqlite3_column_int(read, shipmentColumn) > 0;
        // Both results are already in plain variables. The reset ends this read before BEGIN
        // IMMEDIATE opens the order's own transaction.
        sqlite3_reset(read);
        if (!found || listedShipped) continue;
        Run(begin);
        sqlite3_bind_int(again, 1, order);
        Run(again);
        // The string is a temporary that dies with this call, so SQLITE_TRANSIENT makes SQLite
        // take its own copy.
        sqlite3_bind_text(shipped, 1, ("ORD" + std::to_string(order)).c_str(), -1,
                          SQLITE_TRANSIENT);
        Run(shipped);
        sqlite3_bind_int(lines, 1, order);
        // The lines must be read before their rows are deleted below. Updating ICILOC inside the
        // loop is fine for the open cursor, which walks OEORDD. Each bench line returns 2 x 1 = 2,
        // so an order returns 6.
        while (sqlite3_step(lines) == SQLITE_ROW) {
            sqlite3_bind_value(giveBack, 1, sqlite3_column_value(lines, 2));
            sqlite3_bind_value(giveBack, 2, sqlite3_column_value(lines, 0));
            sqlite3_bind_value(giveBack, 3, sqlite3_column_value(lines, 1));
            Run(giveBack);
        }
        sqlite3_reset(lines);
        sqlite3_bind_int(removeHeader, 1, order);
        Run(removeHeader);
        for (sqlite3_stmt* remove : removeRecords) {
            sqlite3_bind_int(remove, 1, order);
            Run(remove);
        }
        Run(commit);
        ++deleted;
    }
    // Statements go before the connection, since sqlite3_close refuses to close while any is left.
    for (sqlite3_stmt* statement : removeRecords) sqlite3_finalize(statement);
    for (sqlite3_stmt* statement :
         {begin, commit, read, again, shipped, lines, giveBack, removeHeader})
        sqlite3_finalize(statement);
    sqlite3_close(db);
    return deleted;
}

// Folds what is left into one number, meant for comparing the two databases and not for taking
// apart. After 1,000 orders the 100 kept ones hold 300 lines and 300 other records, and 600,000 -
// 900 x 6 = 594,600 stays committed, which gives 600,594,600.
long Remaining(const std::string& path) {
    Database db(path, OpenMode::ReadOnly);
    long rows = 0;
    for (const char* table : kOrderTables) {
        Statement count = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
        count.Step();
        rows += count.Column(0).ToInt64();
    }
    Statement committed = db.Prepare("SELECT TOTAL(QTYCOMMIT) FROM ICILOC");
    committed.Step();
    return rows * 1000000 + committed.Column(0).ToInt64();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000};
    const fs::path folder = fs::temp_directory_path() / "qz-deleteorders-bench";
    int status = 0;
    std::vector<Cost> ours, plain;
    for (int size : sizes) {
        // Each size starts in an empty folder; copy_file fails if its target already exists.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string engineDb = (folder / "engine.db").string();
        const std::string plainDb = (folder / "plain.db").string();
        WriteCompany(engineDb, size);
        // Copied before either side runs, so both start from the same rows.
        fs::copy_file(engineDb, plainDb);
        int byViews = 0, byPlain = 0;
        // Opening the database and preparing views or statements falls inside the measured time on
        // both sides, so a small size carries more of that fixed cost per order.
        const Cost engine = Measure([&] { byViews = DeleteThroughViews(engineDb, size); });
        const Cost sqlite = Measure([&] { byPlain = DeleteWithPlainSqlite(plainDb, size); });
        if (byViews != byPlain || Remaining(engineDb) != Remaining(plainDb)) status = 1;
        // Microseconds per order over all orders, the refused ones included, while the printed
        // orders/s counts deleted ones only: 0.9 s for 1,000 orders is 900 us per order and 900 /
        // 0.9 = 1,000 orders/s.
        ours.push_back({engine.wall / size * 1e6, engine.cpu / size * 1e6});
        plain.push_back({sqlite.wall / size * 1e6, sqlite.cpu / size * 1e6});
        std::printf(
            "Delete Orders, %d orders (%d deleted, the others have a shipment):\n"
            "  through the order view set %8.3f s  %7.0f orders/s  %6.0f us per order "
            "(processor %5.0f us)\n"
            "  plain SQLite               %8.3f s  %7.0f orders/s  %6.0f us per order "
            "(processor %5.0f us)\n"
            "  ratio %.2fx wall, %.2fx processor time%s\n",
            size, byViews, engine.wall, byViews / engine.wall, ours.back().wall, ours.back().cpu,
            sqlite.wall, byPlain / sqlite.wall, plain.back().wall, plain.back().cpu,
            engine.wall / sqlite.wall, engine.cpu / std::max(sqlite.cpu, 1e-9),
            status != 0 ? "  THE TWO SIDES DIFFER" : "");
    }
    // Compares the last size given with the first; a ratio near 1 means the cost per order doesn't
    // grow. The 1e-9 floor avoids a division by zero when the processor time measured is nil.
    if (ours.size() > 1) {
        std::printf(
            "cost per order at %d against %d: ours %.2fx wall, %.2fx processor; plain SQLite "
            "%.2fx wall, %.2fx processor\n",
            sizes.back(), sizes.front(), ours.back().wall / ours.front().wall,
            ours.back().cpu / std::max(ours.front().cpu, 1e-9),
            plain.back().wall / plain.front().wall,
            plain.back().cpu / std::max(plain.front().cpu, 1e-9));
    }
    fs::remove_all(folder);
    return status;
}
