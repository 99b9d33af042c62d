// Speed of the company database engine against plain SQLite doing the same work in the same
// run: a filtered browse over 100,000 orders and 10,000 documents of a header and five lines,
// one transaction each, the sides alternating over five rounds. Prints rows per second and the
// ratios of processor and wall time as min-median-max of the rounds (goals: browse within 1.5x,
// documents within 1.3x).

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/TableWriter.h"
#include "platform/store/Transaction.h"

using namespace platform;
using namespace platform::store;

namespace {

// Ids grow from these counts: 100,000 filled orders plus 2 x 5 x 10,000 documents reach 200,000,
// which still fits the six digits of OrderNumber. Past 999,999 the text order of the numbers would
// part from their numeric order.
constexpr int kOrders = 100000;
constexpr int kDocuments = 10000;
constexpr int kLinesPerDocument = 5;
constexpr int kRounds = 5;
// Orders 10000 to 89999 are 80,000, and FillOrders gives the 2024 date to the odd ones only, so
// 40,000 rows match. PlainBrowse binds the same four limits by hand; a change here has to be made
// there too, or the two sides read different rows.
const char* kFilter =
    "(ORDNUMBER>=\"ORD010000 \") AND (ORDNUMBER<=\"ORD089999 \") AND "
    "(ORDDATE>=20240101) AND (ORDDATE<=20241231)";

// Builds one column description; decimals stays 0 for every type but the Decimal columns.
FieldDef Field(int number, const char* name, FieldType type, int size, int decimals = 0) {
    FieldDef field;
    field.number = number;
    field.name = name;
    field.type = type;
    field.size = size;
    field.decimals = decimals;
    return field;
}

// The order of the fields matters: EngineDocuments reaches them by position from zero, so h[8] is
// TOTAL, whose field number is 9. The order of the keys matters as well, since EngineBrowse
// chooses one by its index.
ViewDef Header() {
    ViewDef v;
    v.viewId = "BB0520";
    v.table = "BBORDH";
    v.fields = {
        Field(1, "ORDUNIQ", FieldType::Int32, 4),     Field(2, "ORDNUMBER", FieldType::Text, 22),
        Field(3, "CUSTOMER", FieldType::Text, 12),    Field(4, "ORDDATE", FieldType::Date, 4),
        Field(5, "SALESPER1", FieldType::Text, 8),    Field(6, "DESC", FieldType::Text, 60),
        Field(7, "ONHOLD", FieldType::Bool, 2),       Field(8, "TYPE", FieldType::Int16, 2),
        Field(9, "TOTAL", FieldType::Decimal, 19, 3), Field(10, "LOCATION", FieldType::Text, 6)};
    v.keys = {{{"ORDUNIQ"}}, {{"ORDNUMBER"}}};
    return v;
}

// The lines of an order, tied to the header through headerView, which has to equal the viewId set
// in Header. The key joins ORDUNIQ with LINENUM, so line numbers may repeat between orders but not
// within one.
ViewDef Detail() {
    ViewDef v;
    v.viewId = "BB0500";
    v.table = "BBORDD";
    v.headerView = "BB0520";
    v.fields = {
        Field(1, "ORDUNIQ", FieldType::Int32, 4),     Field(2, "LINENUM", FieldType::Int32, 4),
        Field(3, "ITEM", FieldType::Text, 24),        Field(4, "QTY", FieldType::Decimal, 19, 4),
        Field(5, "PRICE", FieldType::Decimal, 19, 6), Field(6, "LOCATION", FieldType::Text, 6)};
    v.keys = {{{"ORDUNIQ", "LINENUM"}}};
    return v;
}

// Wall time and processor time (user and system) of one piece of work: on a shared machine the
// wall time of work that waits for no disk also counts the time other programs held the
// processors.
struct Timing {
    double wall = 0;
    double processor = 0;
};

// Runs the work once. The processor clock is started last and read first, so its interval lies
// inside the wall interval. The wall time comes from a steady clock, which a change of the system
// time during a round does not disturb.
Timing Seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    std::clock_t processorStart = std::clock();
    work();
    Timing timing;
    timing.processor = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    timing.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timing;
}

// prefix followed by the number (appended, which GCC's -Wrestrict accepts at -O3).
std::string Numbered(const char* prefix, long number) {
    std::string text(prefix);
    text.append(std::to_string(number));
    return text;
}

// Zero padding makes text comparison agree with numeric order, which the range filter and the sort
// by ORDNUMBER rely on: 42 gives ORD000042, which sorts before ORD010000. The buffer holds any
// int, as the longest result has 14 characters and a terminator.
std::string OrderNumber(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "ORD%06d", i);
    return text;
}

std::string Pragma(sqlite3* db, const char* name) {
    sqlite3_stmt* stmt = nullptr;
    std::string value = "?";
    sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text != nullptr) value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    // SQLite answers synchronous as a number.
    if (value == "0") return "OFF";
    if (value == "1") return "NORMAL";
    if (value == "2") return "FULL";
    if (value == "3") return "EXTRA";
    return value;
}

// "min-median-max" of the values.
std::string Spread(std::vector<double> values, const char* format) {
    std::sort(values.begin(), values.end());
    std::string text;
    for (double value : {values.front(), values[values.size() / 2], values.back()}) {
        char number[32];
        std::snprintf(number, sizeof number, format, value);
        text += (text.empty() ? "" : "-") + std::string(number);
    }
    return text;
}

// Rows per second of processor time (of wall time) and the ratios of the rounds, each as
// min-median-max.
void Report(const char* what, long rows, const std::vector<Timing>& engine,
            const std::vector<Timing>& plain) {
    std::vector<double> engineRate, plainRate, engineWall, plainWall, ratio, wallRatio;
    for (size_t r = 0; r < engine.size(); ++r) {
        engineRate.push_back(rows / engine[r].processor);
        plainRate.push_back(rows / plain[r].processor);
        engineWall.push_back(rows / engine[r].wall);
        plainWall.push_back(rows / plain[r].wall);
        // The ratio is taken within a round before the spread is formed, so a slow spell that hits
        // both sides of a round largely cancels out. Above 1 the engine is the slower side. The
        // median ratio need not equal the ratio of the median rates.
        ratio.push_back(engine[r].processor / plain[r].processor);
        wallRatio.push_back(engine[r].wall / plain[r].wall);
    }
    std::printf(
        "%s: rows/s of processor time (wall): engine %s (%s), plain %s (%s); ratio %sx "
        "processor time, %sx wall\n",
        what, Spread(engineRate, "%.0f").c_str(), Spread(engineWall, "%.0f").c_str(),
        Spread(plainRate, "%.0f").c_str(), Spread(plainWall, "%.0f").c_str(),
        Spread(ratio, "%.2f").c_str(), Spread(wallRatio, "%.2f").c_str());
}

// Loads the orders that both sides browse, all in one transaction so that the load does not pay
// for a commit per row.
void FillOrders(Database& db, const ViewDef& header) {
    Transaction transaction(db);
    TableWriter writer(db, header);
    // Odd orders are dated 20240101 and even ones 20230101, so the date range drops every second
    // row of the number range. Customers run from C0 to C499, with 200 orders each.
    for (int i = 1; i <= kOrders; ++i) {
        writer.Insert({{"ORDUNIQ", i},
                       {"ORDNUMBER", OrderNumber(i)},
                       {"CUSTOMER", Numbered("C", i % 500)},
                       {"ORDDATE", 20230101 + (i % 2) * 10000},
                       {"DESC", Numbered("Order number ", i)},
                       {"TYPE", 1},
                       {"TOTAL", "1234.567"},
                       {"LOCATION", "1"}});
    }
    transaction.Commit();
}

// Returns the number of rows fetched, which main prints beside the plain count to show that both
// sides did the same work.
long EngineBrowse(CompanyDatabase& company, const ViewDef& header) {
    auto view = company.OpenView(header);
    // Index 1 is the second key of Header, ORDNUMBER, the same order as the ORDER BY in
    // PlainBrowse.
    view->SetOrder(1);
    view->RecordClear();
    view->Browse(kFilter, true);
    long rows = 0;
    Fields& fields = view->GetFields();
    while (view->Fetch()) {
        // Each field is read and its value dropped, so the time covers handing out the values and
        // not just stepping through the rows.
        for (int i = 0; i < fields.Count(); ++i) (void)fields[i].Value();
        ++rows;
    }
    return rows;
}

// The plain counterpart of EngineBrowse: same range, same order, same ten columns. Preparing the
// statement is part of the measured time, as opening the view is on the engine side.
long PlainBrowse(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT ORDUNIQ, ORDNUMBER, CUSTOMER, ORDDATE, SALESPER1, \"DESC\", ONHOLD, TYPE, TOTAL, "
        "LOCATION "
        "FROM BBORDH WHERE ORDNUMBER >= ? AND ORDNUMBER <= ? AND ORDDATE >= ? AND ORDDATE <= ? "
        "ORDER BY ORDNUMBER",
        -1, &stmt, nullptr);
    // Parameters count from 1, whereas the result columns below count from 0. The texts are
    // literals that outlive the statement, so SQLite need not copy them.
    sqlite3_bind_text(stmt, 1, "ORD010000", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "ORD089999", -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 3, 20240101);
    sqlite3_bind_int(stmt, 4, 20241231);
    long rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Every column, as the engine reads every field.
        for (int i : {1, 2, 4, 5, 9}) {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            std::string value(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        for (int i : {0, 3, 6, 7}) {
            // Volatile keeps the compiler from dropping the unused value.
            volatile sqlite3_int64 number = sqlite3_column_int64(stmt, i);
            (void)number;
        }
        volatile double total = sqlite3_column_double(stmt, 8);
        (void)total;
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Documents numbered from firstId + 1.
void EngineDocuments(CompanyDatabase& company, const ViewDef& header, const ViewDef& detail,
                     int firstId) {
    auto orders = company.OpenView(header);
    auto lines = company.OpenView(detail);
    // The views are joined before any record is built, and the same pair serves all the documents.
    orders->Compose({lines.get()});
    Fields& h = orders->GetFields();
    Fields& d = lines->GetFields();
    for (int i = 1; i <= kDocuments; ++i) {
        orders->RecordClear();
        // The unique id and the order number come from the same value, so a firstId range used
        // twice would collide on both keys.
        h[0].Put(firstId + i);
        h[1].Put(OrderNumber(firstId + i));
        h[2].Put("C100");
        h[3].Put(20240301);
        h[8].Put("500.125");
        for (int line = 0; line < kLinesPerDocument; ++line) {
            // Cleared for each line so that nothing carries over from the one before. ORDUNIQ and
            // LINENUM are not put here, while PlainDocuments has to bind both itself.
            lines->RecordClear();
            d[2].Put(Numbered("ITEM", line));
            d[3].Put(5);
            d[4].Put("19.99");
            d[5].Put("1");
            lines->Insert();
        }
        // The header is inserted after its five lines, whereas the plain side writes the header
        // row first.
        orders->Insert();
    }
}

// The same rows as EngineDocuments: every column of the header (the engine writes the cleared
// fields too), one transaction per document, every statement prepared once as the engine's
// statement cache keeps them.
void PlainDocuments(sqlite3* db, int firstId) {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO BBORDH (ORDUNIQ, ORDNUMBER, CUSTOMER, ORDDATE, SALESPER1, "
        "\"DESC\", ONHOLD, TYPE, TOTAL, LOCATION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &header, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO BBORDD (ORDUNIQ, LINENUM, ITEM, QTY, PRICE, LOCATION) VALUES "
                       "(?, ?, ?, ?, ?, ?)",
                       -1, &line, nullptr);
    for (int i = 1; i <= kDocuments; ++i) {
        int id = firstId + i;
        // Takes the write lock at the start of the document rather than at its first insert. The
        // reset after each step lets the prepared statement run again in the next pass.
        sqlite3_step(begin);
        sqlite3_reset(begin);
        std::string number = OrderNumber(id);
        sqlite3_bind_int(header, 1, id);
        // SQLite makes its own copy here because the string ends with this pass while the
        // statement lives on; the constant texts below are bound without a copy.
        sqlite3_bind_text(header, 2, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 3, "C100", -1, SQLITE_STATIC);
        sqlite3_bind_int(header, 4, 20240301);
        sqlite3_bind_text(header, 5, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 6, "", -1, SQLITE_STATIC);
        sqlite3_bind_int(header, 7, 0);
        sqlite3_bind_int(header, 8, 0);
        sqlite3_bind_double(header, 9, 500.125);
        sqlite3_bind_text(header, 10, "", -1, SQLITE_STATIC);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int n = 1; n <= kLinesPerDocument; ++n) {
            std::string item = Numbered("ITEM", n - 1);
            sqlite3_bind_int(line, 1, id);
            sqlite3_bind_int(line, 2, n);
            sqlite3_bind_text(line, 3, item.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(line, 4, 5);
            sqlite3_bind_double(line, 5, 19.99);
            sqlite3_bind_text(line, 6, "1", -1, SQLITE_STATIC);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(header);
    sqlite3_finalize(line);
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qzbenchXXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the directory, so it needs a
    // writable buffer, and the real path is known only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    std::filesystem::path dir = pattern;
    int status = 0;
    try {
        const ViewDef header = Header();
        const ViewDef detail = Detail();
        // Declared inside the try block so that the database object is gone, after success or an
        // exception, before the directory is removed at the end.
        Database db((dir / "bench.db").string(), OpenMode::Create);
        // Both sides share the connection, so both commit at the product's synchronous setting.
        CreateTable(db, header);
        CreateTable(db, detail);
        FillOrders(db, header);
        ErrorStack errors;
        CompanyDatabase company(db, errors);
        std::printf("journal %s, synchronous %s (one connection for both sides)\n",
                    Pragma(db.Handle(), "journal_mode").c_str(),
                    Pragma(db.Handle(), "synchronous").c_str());

        // The sides alternate over the rounds, so each meets the machine as the other does.
        long engineRows = 0, plainRows = 0;
        PlainBrowse(db.Handle());  // warms the page cache for both
        std::vector<Timing> engineBrowse, plainBrowse, engineWrite, plainWrite;
        for (int round = 0; round < kRounds; ++round) {
            engineBrowse.push_back(Seconds([&] { engineRows = EngineBrowse(company, header); }));
            plainBrowse.push_back(Seconds([&] { plainRows = PlainBrowse(db.Handle()); }));
            // Each round takes 20,000 fresh ids, the engine the first half and the plain side the
            // second: round 0 uses 100001 to 110000 and 110001 to 120000, and round 1 starts at
            // 120001. All lie above ORD089999, so the written documents never enter the browse and
            // its row count stays the same in every round.
            const int first = kOrders + 2 * round * kDocuments;
            engineWrite.push_back(
                Seconds([&] { EngineDocuments(company, header, detail, first); }));
            plainWrite.push_back(Seconds([&] { PlainDocuments(db.Handle(), first + kDocuments); }));
        }
        std::printf("browse: %ld rows (plain %ld), %d rounds, sides alternating\n", engineRows,
                    plainRows, kRounds);
        Report("browse+fetch under a two-range filter", engineRows, engineBrowse, plainBrowse);
        // Rows are counted per round: 10,000 documents of one header and five lines make 60,000.
        Report("documents of 1+5 rows, one transaction each", kDocuments * (1L + kLinesPerDocument),
               engineWrite, plainWrite);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_store failed: %s\n", e.what());
        status = 1;
    }
    // Reached on success and after a caught exception alike, so the database files do not pile up
    // in the temporary directory.
    std::filesystem::remove_all(dir);
    return status;
}
