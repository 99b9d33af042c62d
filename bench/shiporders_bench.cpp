// Speed of the Ship Orders screen on a demo installation at scale: Load of 32,767 orders into
// the grid, and Process with shipping, invoicing and the run log at the sizes given (1,000 and
// 10,000 orders by default), then three runs of 1,000 without and 1,000 with a credit
// approver, in turn. Prints orders per second, the cost per order at each size (it should stay
// flat as the run grows) and the ratio against plain SQLite doing each order's work once, run
// after ours on a page-for-page copy of the company database: the same reads of the order, its
// lines, the customer and the options, the same inserts, the same updates of the order's
// changed columns and the next numbers, with prepared statements (savepoints too), each order
// in a savepoint and a durable commit per group of orders as the run commits them, at the
// product's settings, and the run log's lines journalled and appended as the run does. The
// statements of both sides are counted by kind and printed per order (QZ_BENCH_STATEMENTS=1 lists
// ours). The tables of both grow run by run, so a later run's cost per order can be set against
// plain SQLite's at the same size.

#include <sodium.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <strings.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PerfControl.h"
#include "StatementRecorder.h"
#include "StatementReplay.h"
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

using bench::PerfControl;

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

// Statements stepped by every connection of the process, counted by kind while `counting`.
struct StatementCounts {
    bool counting = false;
    long select = 0, insert = 0, update = 0, remove = 0, savepoint = 0, commit = 0, other = 0;
    std::map<std::string, long> texts;  // each text, when QZ_BENCH_STATEMENTS is set
    long Total() const { return select + insert + update + remove + savepoint + commit + other; }
};
StatementCounts counts;

bool StartsWithWord(const char* sql, const char* word) {
    return strncasecmp(sql, word, std::strlen(word)) == 0;
}

int CountStatement(unsigned event, void*, void* p, void* text) {
    StatementRecorder::Trace(event, nullptr, p, text);
    if (event != SQLITE_TRACE_STMT) return 0;
    const char* sql = static_cast<const char*>(text);
    if (!counts.counting || sql == nullptr || StartsWithWord(sql, "--")) return 0;
    while (*sql == ' ' || *sql == '\n') ++sql;
    if (StartsWithWord(sql, "SELECT") || StartsWithWord(sql, "PRAGMA")) {
        ++counts.select;
    } else if (StartsWithWord(sql, "INSERT")) {
        ++counts.insert;
    } else if (StartsWithWord(sql, "UPDATE")) {
        ++counts.update;
    } else if (StartsWithWord(sql, "DELETE")) {
        ++counts.remove;
    } else if (StartsWithWord(sql, "SAVEPOINT") || StartsWithWord(sql, "RELEASE") ||
               StartsWithWord(sql, "ROLLBACK")) {
        ++counts.savepoint;
    } else if (StartsWithWord(sql, "BEGIN") || StartsWithWord(sql, "COMMIT")) {
        ++counts.commit;
    } else {
        ++counts.other;
    }
    static const bool listed = std::getenv("QZ_BENCH_STATEMENTS") != nullptr;
    if (listed) ++counts.texts[sql];
    return 0;
}

// Every connection the process opens counts its statements.
int TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, CountStatement, nullptr);
    return SQLITE_OK;
}

// Statements per order of each kind.
std::string PerOrder(const StatementCounts& c, int orders) {
    char text[256];
    const double n = orders;
    std::snprintf(text, sizeof text,
                  "%.1f statements per order (%.1f reads, %.1f inserts, %.1f updates, %.1f "
                  "deletes, %.1f savepoint, %.2f begin/commit, %.1f other)",
                  c.Total() / n, c.select / n, c.insert / n, c.update / n, c.remove / n,
                  c.savepoint / n, c.commit / n, c.other / n);
    return text;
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

// One row as stored: the table, its columns' names and values.
struct Row {
    std::string table;
    std::vector<std::string> columns;
    std::vector<sqlite3_value*> values;
};

// What one order of the run came to: its shipment and invoice (headers and lines, as written),
// and its order header and lines as the run left them.
struct Document {
    std::string orderNumber;
    std::string customer;
    std::string shipmentNumber;
    std::string invoiceNumber;
    std::vector<Row> inserted;
    Row order;
    std::vector<Row> lines;  // by line number
};

void ReadRows(sqlite3* db, const std::string& table, const std::string& where, sqlite3_int64 key,
              std::vector<Row>& rows) {
    sqlite3_stmt* statement = nullptr;
    const std::string select = "SELECT * FROM " + table + " WHERE " + where;
    sqlite3_prepare_v2(db, select.c_str(), -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, key);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row row{table, {}, {}};
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            row.columns.emplace_back(sqlite3_column_name(statement, i));
            row.values.push_back(sqlite3_value_dup(sqlite3_column_value(statement, i)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
}

std::string Text(const Row& row, const char* column) {
    for (size_t c = 0; c < row.columns.size(); ++c) {
        if (row.columns[c] == column) {
            const unsigned char* text = sqlite3_value_text(row.values[c]);
            return text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
    }
    return "";
}

// The documents the run wrote after `fromShipment`, in the order it committed them, with the
// orders as the run left them.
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
        Document document;
        ReadRows(db, "OESHIH", "SHIUNIQ = ?", shipment, document.inserted);
        ReadRows(db, "OESHID", "SHIUNIQ = ?", shipment, document.inserted);
        const std::string invoices =
            "INVUNIQ IN (SELECT i.INVUNIQ FROM OEINVH i JOIN OESHIH s ON s.SHINUMBER = "
            "i.SHINUMBER WHERE s.SHIUNIQ = ?)";
        ReadRows(db, "OEINVH", invoices, shipment, document.inserted);
        ReadRows(db, "OEINVD", invoices, shipment, document.inserted);
        const std::string order = "ORDUNIQ = (SELECT ORDUNIQ FROM OESHIH WHERE SHIUNIQ = ?)";
        std::vector<Row> header;
        ReadRows(db, "OEORDH", order, shipment, header);
        ReadRows(db, "OEORDD", order + " ORDER BY LINENUM", shipment, document.lines);
        document.order = std::move(header.at(0));
        document.orderNumber = Text(document.order, "ORDNUMBER");
        document.customer = Text(document.order, "CUSTOMER");
        document.shipmentNumber = Text(document.inserted.front(), "SHINUMBER");
        for (const Row& row : document.inserted)
            if (row.table == "OEINVH") document.invoiceNumber = Text(row, "INVNUMBER");
        documents.push_back(std::move(document));
    }
    sqlite3_close(db);
    return documents;
}

void FreeRow(Row& row) {
    for (sqlite3_value* value : row.values) sqlite3_value_free(value);
    row.values.clear();
}

void FreeDocuments(std::vector<Document>& documents) {
    for (auto& document : documents) {
        for (auto& row : document.inserted) FreeRow(row);
        for (auto& row : document.lines) FreeRow(row);
        FreeRow(document.order);
    }
    documents.clear();
}

size_t RowCount(const std::vector<Document>& documents) {
    size_t rows = 0;
    for (const auto& document : documents) rows += document.inserted.size();
    return rows;
}

// A copy of the company database, page for page, before the first run: the same tables, indexes
// and rows. Each run's work is done to it again, so its tables grow as the company's do.
std::string CreatePlainDatabase(const std::string& companyDb, const std::string& folder) {
    const std::string path = folder + "/plain.db";
    fs::remove(path);
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    sqlite3_open_v2(companyDb.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(path.c_str(), &copy);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    sqlite3_close(source);
    Exec(copy, "PRAGMA journal_mode=WAL");
    sqlite3_close(copy);
    return path;
}

bool SameValue(sqlite3_value* a, sqlite3_value* b) {
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b)) return false;
    switch (type) {
        case SQLITE_INTEGER:
            return sqlite3_value_int64(a) == sqlite3_value_int64(b);
        case SQLITE_FLOAT:
            return sqlite3_value_double(a) == sqlite3_value_double(b);
        case SQLITE_NULL:
            return true;
        default: {
            const int size = sqlite3_value_bytes(a);
            return size == sqlite3_value_bytes(b) &&
                   std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b),
                               static_cast<size_t>(size)) == 0;
        }
    }
}

// Plain SQLite doing each order's work once, with prepared statements: reading the order
// header, the customer, the options record and the order's lines, checking the new numbers are
// free and taking the next uniquifiers, inserting the shipment and the invoice, and updating the
// changed columns of the order's lines and header and the options' next numbers; each order in
// a savepoint, a durable commit per group of orders as the run commits them; settings as the
// product sets them (WAL, synchronous FULL, foreign keys, temp_store MEMORY). The run log as the
// run keeps it: each order's two lines journalled in the group's transaction (the last group's
// lines deleted), then appended to the log file, opened once, in one write per group.
// The credit approver's checks as the product makes them, on the system database: the
// approver's password checked for each document (its row read, the typed password held against
// the last match by a keyed digest, the full hash verified only once), then whether another
// connection changed the rights (PRAGMA data_version).
class PlainApprover {
  public:
    PlainApprover(const std::string& systemDb, std::string user, std::string password)
        : user_(std::move(user)), password_(std::move(password)) {
        if (sodium_init() < 0) Fail("the crypto library");
        sqlite3_open(systemDb.c_str(), &db_);
        sqlite3_prepare_v2(db_, "SELECT PWHASH, ACTIVE FROM SYUSER WHERE USERID = ?1", -1, &row_,
                           nullptr);
        sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &dataVersion_, nullptr);
        crypto_generichash_keygen(key_.data());
    }
    ~PlainApprover() {
        sqlite3_finalize(row_);
        sqlite3_finalize(dataVersion_);
        sqlite3_close(db_);
    }
    void Check() {
        sqlite3_bind_text(row_, 1, user_.data(), static_cast<int>(user_.size()), SQLITE_STATIC);
        if (sqlite3_step(row_) != SQLITE_ROW) Fail("the approver's row");
        const std::string hash = reinterpret_cast<const char*>(sqlite3_column_text(row_, 0));
        const bool active = sqlite3_column_int(row_, 1) != 0;
        sqlite3_reset(row_);
        const auto digest = Digest();
        if (hash != matchedHash_ || sodium_memcmp(digest.data(), matched_.data(), digest.size())) {
            if (crypto_pwhash_str_verify(hash.c_str(), password_.data(), password_.size()) != 0)
                Fail("the approver's password");
            matchedHash_ = hash;
            matched_ = digest;
        }
        if (!active) Fail("the approver is inactive");
        sqlite3_step(dataVersion_);
        sqlite3_reset(dataVersion_);
    }

  private:
    using Hash = std::array<unsigned char, crypto_generichash_BYTES>;
    Hash Digest() const {
        Hash digest{};
        crypto_generichash(digest.data(), digest.size(),
                           reinterpret_cast<const unsigned char*>(password_.data()),
                           password_.size(), key_.data(), key_.size());
        return digest;
    }
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "plain approver check failed: %s\n", what);
        std::exit(1);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* row_ = nullptr;
    sqlite3_stmt* dataVersion_ = nullptr;
    std::string user_;
    std::string password_;
    std::array<unsigned char, crypto_generichash_KEYBYTES> key_{};
    std::string matchedHash_;
    Hash matched_{};
};

class PlainSide {
  public:
    PlainSide(const std::string& path, const std::string& logPath) {
        sqlite3_open(path.c_str(), &db_);
        Exec(db_, "PRAGMA synchronous=FULL");
        Exec(db_, "PRAGMA foreign_keys=ON");
        Exec(db_, "PRAGMA temp_store=MEMORY");
        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
        savepoint_ = Prepare("SAVEPOINT document");
        release_ = Prepare("RELEASE document");
        order_ = Prepare("SELECT * FROM OEORDH WHERE ORDNUMBER = ?");
        customer_ = Prepare("SELECT * FROM ARCUS WHERE IDCUST = ?");
        options_ = Prepare("SELECT * FROM OEOPT WHERE OPTIONID >= ? ORDER BY OPTIONID LIMIT 1");
        lines_ = Prepare("SELECT * FROM OEORDD WHERE ORDUNIQ = ? ORDER BY LINENUM");
        lastShipment_ = Prepare("SELECT COALESCE(MAX(SHIUNIQ), 0) FROM OESHIH");
        lastInvoice_ = Prepare("SELECT COALESCE(MAX(INVUNIQ), 0) FROM OEINVH");
        shipmentUsed_ = Prepare("SELECT 1 FROM OESHIH WHERE SHINUMBER = ?");
        invoiceUsed_ = Prepare("SELECT 1 FROM OEINVH WHERE INVNUMBER = ?");
        numbers_ = Prepare(
            "UPDATE OEOPT SET SHINEXT = SHINEXT + 1, INVNEXT = INVNEXT + 1 WHERE OPTIONID = ?");
        Exec(db_,
             "CREATE TABLE IF NOT EXISTS QZRUNLOG (ID INTEGER PRIMARY KEY, COMPUTER TEXT NOT "
             "NULL, PROCESS INTEGER NOT NULL, LOGFILE TEXT NOT NULL, LOGLEVEL INTEGER NOT NULL, "
             "LINE TEXT NOT NULL)");
        journalLine_ = Prepare(
            "INSERT INTO QZRUNLOG (COMPUTER, PROCESS, LOGFILE, LOGLEVEL, LINE) VALUES (?1, ?2, "
            "?3, ?4, ?5)");
        journalDone_ = Prepare("DELETE FROM QZRUNLOG WHERE ID = ?1");
        logName_ = fs::path(logPath).filename().string();
        log_ = std::fopen(logPath.c_str(), "ab");
    }
    ~PlainSide() {
        for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
        if (log_ != nullptr) std::fclose(log_);
    }

    // Returns the wall time and sets `cpuSeconds` to the processor time. With an approver, each
    // order's shipment and invoice have the approver checked, as the product's credit check does.
    double Run(const std::vector<Document>& documents, PlainApprover* approver,
               double& cpuSeconds) {
        const double cpuBefore = CpuSeconds();
        const double seconds = Seconds([&] {
            for (size_t d = 0; d < documents.size(); ++d) {
                if (d % kOrdersPerCommit == 0) Step(begin_);
                Step(savepoint_);
                if (approver != nullptr) approver->Check();
                Order(documents[d]);
                if (approver != nullptr) approver->Check();
                Step(release_);
                LogLines(documents[d]);
                if (d % kOrdersPerCommit == kOrdersPerCommit - 1 || d + 1 == documents.size()) {
                    JournalLog();
                    Step(commit_);
                    AppendLog();
                }
            }
        });
        cpuSeconds = CpuSeconds() - cpuBefore;
        return seconds;
    }

  private:
    struct LogLine {
        int level;
        std::string text;
    };

    // The order's progress and result lines, as the run writes them.
    void LogLines(const Document& document) {
        held_.push_back({0, "Shipping Order Number " + document.orderNumber + "..."});
        held_.push_back({1, "Order Number " + document.orderNumber + ": shipment " +
                                document.shipmentNumber + " and invoice " + document.invoiceNumber +
                                " created."});
    }

    // In the group's transaction: the last group's lines (in their file now) go, this group's
    // are journalled.
    void JournalLog() {
        for (const sqlite3_int64 id : journalled_) {
            sqlite3_bind_int64(journalDone_, 1, id);
            Step(journalDone_);
        }
        journalled_.clear();
        for (const LogLine& line : held_) {
            BindText(journalLine_, 1, computer_);
            sqlite3_bind_int64(journalLine_, 2, 1);
            BindText(journalLine_, 3, logName_);
            sqlite3_bind_int(journalLine_, 4, line.level);
            BindText(journalLine_, 5, line.text);
            Step(journalLine_);
            journalled_.push_back(sqlite3_last_insert_rowid(db_));
        }
    }

    // After the commit: the group's lines, each "date time" and its indent, in one write.
    void AppendLog() {
        std::string text;
        for (const LogLine& line : held_) {
            char stamp[32];
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            text.append(stamp, std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S ", &local));
            text.append(static_cast<size_t>(line.level) * 4, ' ');
            text += line.text;
            text += "\r\n";
        }
        held_.clear();
        if (log_ == nullptr) return;
        std::fwrite(text.data(), 1, text.size(), log_);
        std::fflush(log_);
    }

    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt*& statement = statements_[sql];
        if (statement == nullptr &&
            sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
            std::exit(1);
        }
        return statement;
    }

    void Step(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            std::fprintf(stderr, "%s: %s\n", sqlite3_sql(statement), sqlite3_errmsg(db_));
            std::exit(1);
        }
        sqlite3_reset(statement);
    }

    static void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }

    // Reads every row and column of the statement, as a program reading the record would.
    static int ReadAll(sqlite3_stmt* statement) {
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                (void)sqlite3_column_value(statement, c);
            ++rows;
        }
        sqlite3_reset(statement);
        return rows;
    }

    // UPDATE table SET the columns of `after` that differ from the row `read` stands on.
    void UpdateChanged(sqlite3_stmt* read, const Row& after, const char* key) {
        std::vector<size_t> changed;
        for (size_t c = 0; c < after.values.size(); ++c)
            if (!SameValue(sqlite3_column_value(read, static_cast<int>(c)), after.values[c]))
                changed.push_back(c);
        if (changed.empty()) return;
        std::string sql = "UPDATE " + after.table + " SET ";
        for (size_t i = 0; i < changed.size(); ++i)
            sql += (i > 0 ? ", " : "") + after.columns[changed[i]] + " = ?";
        sql += std::string(" WHERE ") + key;
        sqlite3_stmt* update = Prepare(sql);
        int index = 1;
        for (size_t c : changed) sqlite3_bind_value(update, index++, after.values[c]);
        for (size_t c = 0; c < after.columns.size(); ++c)
            if (after.columns[c] == "ORDUNIQ" ||
                (after.table == "OEORDD" && after.columns[c] == "LINENUM"))
                sqlite3_bind_value(update, index++, after.values[c]);
        Step(update);
    }

    sqlite3_stmt* InsertFor(const Row& row) {
        std::string sql = "INSERT INTO " + row.table + " VALUES (";
        for (size_t v = 0; v < row.values.size(); ++v) sql += v > 0 ? ",?" : "?";
        return Prepare(sql + ")");
    }

    void Insert(const Row& row) {
        sqlite3_stmt* insert = InsertFor(row);
        for (size_t v = 0; v < row.values.size(); ++v)
            sqlite3_bind_value(insert, static_cast<int>(v) + 1, row.values[v]);
        Step(insert);
    }

    // Reads every column of the row the statement stands on.
    static void Touch(sqlite3_stmt* statement) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            (void)sqlite3_column_value(statement, c);
    }

    void StepToRow(sqlite3_stmt* statement, const std::string& what) {
        if (sqlite3_step(statement) != SQLITE_ROW) {
            std::fprintf(stderr, "%s not found\n", what.c_str());
            std::exit(1);
        }
        Touch(statement);
    }

    // Each record read once: the order, its customer, the options, the numbers; the
    // documents inserted; the order's lines updated as they are read, then its header and the
    // options' next numbers.
    void Order(const Document& document) {
        BindText(order_, 1, document.orderNumber);
        StepToRow(order_, "order " + document.orderNumber);
        const sqlite3_int64 orderKey = sqlite3_column_int64(order_, 0);
        BindText(customer_, 1, document.customer);
        ReadAll(customer_);
        sqlite3_bind_text(options_, 1, "", 0, SQLITE_STATIC);
        StepToRow(options_, "options");
        ReadAll(lastShipment_);
        BindText(shipmentUsed_, 1, document.shipmentNumber);
        ReadAll(shipmentUsed_);
        ReadAll(lastInvoice_);
        BindText(invoiceUsed_, 1, document.invoiceNumber);
        ReadAll(invoiceUsed_);
        for (const Row& row : document.inserted) Insert(row);
        sqlite3_bind_int64(lines_, 1, orderKey);
        for (const Row& line : document.lines) {
            StepToRow(lines_, "line of " + document.orderNumber);
            UpdateChanged(lines_, line, "ORDUNIQ = ? AND LINENUM = ?");
        }
        sqlite3_reset(lines_);
        UpdateChanged(order_, document.order, "ORDUNIQ = ?");
        sqlite3_reset(order_);
        sqlite3_bind_value(numbers_, 1, sqlite3_column_value(options_, 0));
        Step(numbers_);
        sqlite3_reset(options_);
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    sqlite3_stmt* begin_;
    sqlite3_stmt* commit_;
    sqlite3_stmt* savepoint_;
    sqlite3_stmt* release_;
    sqlite3_stmt* order_;
    sqlite3_stmt* customer_;
    sqlite3_stmt* options_;
    sqlite3_stmt* lines_;
    sqlite3_stmt* lastShipment_;
    sqlite3_stmt* lastInvoice_;
    sqlite3_stmt* shipmentUsed_;
    sqlite3_stmt* invoiceUsed_;
    sqlite3_stmt* numbers_;
    sqlite3_stmt* journalLine_;
    sqlite3_stmt* journalDone_;
    std::string computer_ = "computer";
    std::string logName_;
    std::FILE* log_ = nullptr;
    std::vector<LogLine> held_;
    std::vector<sqlite3_int64> journalled_;
};

// A grid's rows as plain code keeps them: every row's cells in one block allocated in bulk,
// each cell's text formatted into a buffer that is reused.
class PlainGrid {
  public:
    PlainGrid(size_t rows, size_t columns) : columns_(columns) {
        cells_.reserve(rows * columns);
        text_.reserve(rows * columns * 12);
    }
    // Formats the row's first `columns_` columns (blank cells past the statement's).
    void AddRow(sqlite3_stmt* row) {
        const int count = sqlite3_column_count(row);
        for (size_t c = 0; c < columns_; ++c) {
            const int column = static_cast<int>(c);
            char buffer[64];
            const char* text = buffer;
            size_t size = 0;
            switch (column < count ? sqlite3_column_type(row, column) : SQLITE_NULL) {
                case SQLITE_INTEGER:
                    size = static_cast<size_t>(std::snprintf(buffer, sizeof buffer, "%lld",
                                                             sqlite3_column_int64(row, column)));
                    break;
                case SQLITE_FLOAT:
                    size = static_cast<size_t>(std::snprintf(buffer, sizeof buffer, "%.2f",
                                                             sqlite3_column_double(row, column)));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
                    size = static_cast<size_t>(sqlite3_column_bytes(row, column));
            }
            cells_.push_back({text_.size(), size});
            text_.append(text, size);
        }
    }
    size_t Rows() const { return columns_ > 0 ? cells_.size() / columns_ : 0; }

  private:
    size_t columns_;
    std::vector<std::pair<size_t, size_t>> cells_;  // offset and size in text_
    std::string text_;
};

// Load again, recording its statements on the company database (untimed: the first Load was
// timed without recording), then plain SQLite stepping the same statements on the copy taken
// before any run, in one read transaction, formatting as many cells per browsed row as the grid
// has.
void ComparePlainLoad(platform::ui::Control& load, platform::ui::MessageLoop& loop,
                      platform::ui::AccpacGrid& grid, const std::string& companyDb,
                      const std::string& folder, double ourWall, double ourCpu) {
    StatementRecorder& recorder = StatementRecorder::Instance();
    recorder.OnlyFile(companyDb);
    recorder.Clear();
    recorder.Start(0);
    load.Click();
    loop.RunUntilIdle();
    recorder.Stop();
    if (std::getenv("QZ_BENCH_STATEMENTS") != nullptr)
        for (const auto& statement : recorder.Statements())
            std::printf("%8ld rows  %.150s\n", statement.rows, statement.sql->c_str());
    const size_t rows = static_cast<size_t>(grid.RowCount());
    const size_t columns = static_cast<size_t>(grid.ColumnCount());
    StatementReplay replay(folder + "/plain.db");
    std::unique_ptr<PlainGrid> cells;
    // The rows of the browse become grid rows; the one-column reads of the order's index ahead
    // of the browse are stepped only.
    replay.OnRow([&](sqlite3_stmt* row) {
        if (sqlite3_column_count(row) > 1) cells->AddRow(row);
    });
    double plainCpu = 0;
    double plainWall = 0;
    // Twice, the first to warm the page cache as our first Load found it warm.
    for (int round = 0; round < 2; ++round) {
        cells = std::make_unique<PlainGrid>(rows, columns);
        const double cpuBefore = CpuSeconds();
        plainWall = Seconds([&] { replay.Run(recorder.Statements(), 0); });
        plainCpu = CpuSeconds() - cpuBefore;
    }
    std::printf(
        "Load, plain SQLite: the same %zu statements, %zu rows of %zu cells formatted: %.2f s "
        "(processor time %.2f s); ratio %.2fx processor time, %.2fx wall\n",
        recorder.Statements().size(), cells->Rows(), columns, plainWall, plainCpu,
        ourCpu / plainCpu, ourWall / plainWall);
    recorder.Clear();
}

}  // namespace

// Arguments: the sizes of the runs without an approver (1,000 and 10,000 when none are given);
// three pairs of runs of 1,000, without and with a credit approver, follow them.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection));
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
    PlainSide plainSide(CreatePlainDatabase(companyDb, folder), folder + "/plain.log");
    PlainApprover plainApprover(platform::erp::Installation(root).SystemDatabasePath(), "APPR",
                                demo::DemoPassword());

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
    ComparePlainLoad(screen->Surface().Get("cmdLoad"), ui.messageLoop, grid, companyDb, folder,
                     load, loadCpu);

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
        counts = StatementCounts{};
        counts.counting = true;
        const double cpuBeforeRun = CpuSeconds();
        PerfControl("enable", "ours");
        const double run = Seconds([&] {
            screen->Surface().Get("cmdProcess").Click();
            ui.messageLoop.RunUntilIdle();
        });
        PerfControl("disable", "ours");
        const double runCpu = CpuSeconds() - cpuBeforeRun;
        const StatementCounts ours = counts;
        counts.counting = false;
        for (const auto& [text, count] : ours.texts)
            std::printf("%8.2f  %s\n", static_cast<double>(count) / size, text.c_str());
        events.refuse = false;
        auto documents = ReadDocuments(companyDb, lastShipment);
        int shipped = 0;
        for (const auto& document : documents)
            shipped += document.inserted[0].table == "OESHIH" ? 1 : 0;
        const size_t rows = RowCount(documents);
        double plainCpu = 0;
        counts = StatementCounts{};
        counts.counting = true;
        PerfControl("enable", "plain");
        const double plain =
            plainSide.Run(documents, withApprover ? &plainApprover : nullptr, plainCpu);
        PerfControl("disable", "plain");
        counts.counting = false;
        const StatementCounts plainCounts = counts;
        counts.texts.clear();
        FreeDocuments(documents);
        perOrder.push_back({run / size * 1e6, runCpu / size * 1e6});
        plainPerOrder.push_back({plain / size * 1e6, plainCpu / size * 1e6});
        std::printf(
            "Process %d orders (%d shipped and invoiced): %.2f s, %.0f orders/s, %.0f us per "
            "order (processor time %.0f us per order); plain SQLite doing the same work (%zu "
            "rows written) in the same commits: %.3f s, %.0f us per order (processor time %.0f "
            "us per order); ratio %.2fx processor time, %.2fx wall%s\n",
            size, shipped, run, size / run, run / size * 1e6, runCpu / size * 1e6, rows, plain,
            plain / size * 1e6, plainCpu / size * 1e6, runCpu / plainCpu, run / plain,
            withApprover ? " (with a credit approver)" : "");
        std::printf("  ours:  %s\n  plain: %s\n", PerOrder(ours, size).c_str(),
                    PerOrder(plainCounts, size).c_str());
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
