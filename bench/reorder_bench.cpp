// Speed of the Stock Reorder engines on a demo company at scale: the reorder calculation over
// 100,000 item-vendor-location rows against plain SQLite reading the same rows with one query,
// decoding what the calculation uses and calculating the same quantities, in the same run; and
// the creation of 1,000 purchase-order lines. Prints rows per second, processor time and the
// cost per row at two sizes of each (it should stay flat as the data grows).

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoMasterData.h"
#include "demo/DemoStocking.h"
#include "demo/DemoTables.h"
#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/View.h"
#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderDocuments.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace platform::store;

namespace {

constexpr int kItems = 50000;  // two locations in use each: 100,000 item-vendor-location rows
// Both engines calculate for this one date, so they look for the same seasons; the purchase orders
// are created with it too.
constexpr int kRunDate = 20261217;

// The steady clock does not jump when the system time is adjusted, so a difference between two
// readings is elapsed time.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The index is padded to six digits so that text order is number order: R000999 sorts before
// R001000. Load and PlainSqlite rely on this when they select items with "up to this number".
std::string ItemNumber(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "R%06d", index);
    return text;
}

// Locations, items and the demo's stocking data for them, in one transaction.
void WriteCompany(Database& db) {
    // The tables must exist before DemoTables inserts into them.
    CreateSchema(db, Catalogue::Instance());
    demo::DemoTables tables(db);
    // Without one transaction around the inserts SQLite would commit each of them separately,
    // which would dominate the time to build the company.
    db.Exec("BEGIN");
    for (const std::string& location : demo::DemoMasterData::Locations())
        tables.Insert("IC0370", {{"LOCATION", location}, {"DESC", "Warehouse " + location}});
    std::vector<demo::DemoItem> items;
    for (int i = 0; i < kItems; ++i) {
        // The fifth value runs from 100 to 999 and starts again every 900 items: item 0 gets 100,
        // item 899 gets 999, item 900 gets 100.
        demo::DemoItem item{
            ItemNumber(i), "Reorder item " + std::to_string(i), "GEN", "EA", 100 + i % 900, true};
        // VENDTYPE matters to the comparison: the plain query keeps an item vendor row only where
        // its type equals the one on the item.
        tables.Insert("IC0310", {{"ITEMNO", item.number},
                                 {"FMTITEMNO", item.number},
                                 {"DESC", item.description},
                                 {"STOCKUNIT", item.unit},
                                 {"VENDTYPE", 1}});
        items.push_back(item);
    }
    // Stocking data is written for the items collected above, so this comes after the loop and
    // before the commit.
    demo::DemoStocking(tables, items).Write();
    db.Exec("COMMIT");
}

// Each view of both engines on one company connection, composed as the screen composes them.
struct Views {
    // The order of this list is a contract: Compose below and the two accessors pick views by
    // position. IC0340 is opened twice, at 0 and 2, because the calculation takes two separate
    // views of it.
    explicit Views(CompanyDatabase& company) {
        for (const char* id : {"IC0340", "IC0310", "IC0340", "IC0370", "IC0290", "IC0374", "IC0599",
                               "IC0600", "PO0760", "PO0770", "PO0620", "PO0630"})
            open.push_back(company.OpenView(id));
        // Views are linked in pairs, each composed with the other: 6 with 7, 8 with 9, 10 with 11.
        // A nullptr holds the place of a view that is not opened here, so the positions in each
        // list must be kept.
        open[6]->Compose({open[7].get(), nullptr});
        open[7]->Compose({open[6].get()});
        open[8]->Compose({nullptr, open[9].get(), nullptr, nullptr, nullptr});
        open[9]->Compose({open[8].get(), nullptr, nullptr, nullptr, nullptr});
        open[10]->Compose({nullptr, open[11].get(), nullptr, nullptr, nullptr});
        open[11]->Compose({open[10].get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    }
    // Hands out plain pointers in the order ReorderViews is initialised; this object keeps
    // ownership, so it must outlive the calculation.
    qz::ReorderViews Calculation() {
        return {open[0].get(), open[1].get(), open[2].get(), open[3].get(),
                open[4].get(), open[5].get(), open[6].get(), open[7].get()};
    }
    qz::DocumentViews Documents() {
        return {open[8].get(), open[9].get(), open[10].get(), open[11].get()};
    }
    // Owns the views. Adding one in the middle would shift the positions used above.
    std::vector<std::unique_ptr<View>> open;
};

struct LoadRun {
    int visited = 0;  // item-vendor-location rows calculated
    // Rows handed to the row callback, which depends on `includeItems`.
    int listed = 0;
    double seconds = 0;
};

// The calculation over the items up to `lastItem`, with every row listed or only those to order.
LoadRun Load(Views& views, int lastItem, bool includeItems) {
    qz::ReorderOptions options;
    options.runDate = kRunDate;
    options.includeItems = includeItems;
    qz::ReorderSelection selection;
    // For `lastItem` 12499 the clause reads (ITEMNO<="R012499 "), which sets the size of the run.
    selection.itemVendorClause = "(ITEMNO<=\"" + ItemNumber(lastItem) + " \")";
    LoadRun run;
    qz::ReorderCallbacks callbacks;
    // The callback only counts, so the time measured is the calculation's and not that of a grid.
    // It holds a reference to `run`, which outlives the call.
    callbacks.row = [&run](const qz::ReorderRow&) { ++run.listed; };
    qz::ReorderCalculation calculation(views.Calculation(), options);
    qz::ReorderLoadResult result;
    // Only the load is inside the wall time; building the calculation object is not.
    run.seconds = Seconds([&] { result = calculation.LoadReorderRows(selection, callbacks); });
    // An early end does not stop the benchmark, but its figures then do not stand for the full set
    // of rows, hence the notice.
    if (result.ending != qz::ReorderEnding::Completed)
        std::printf("  (the calculation ended early: %d)\n", static_cast<int>(result.ending));
    return run;
}

// Processor time of the process so far (user and system).
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Integers are converted without passing through a double. Anything else is read as a double, and
// SQLite gives 0 for NULL, so a caller that must tell NULL from zero has to check the column type
// first.
Decimal DecimalColumn(sqlite3_stmt* query, int column) {
    return sqlite3_column_type(query, column) == SQLITE_INTEGER
               ? Decimal::FromInt(sqlite3_column_int64(query, column))
               : Decimal::FromDouble(sqlite3_column_double(query, column));
}

// SQLite returns a null pointer for NULL, which must not reach the string constructor. The text is
// copied because SQLite's pointer does not survive the next step.
std::string TextColumn(sqlite3_stmt* query, int column) {
    const unsigned char* text = sqlite3_column_text(query, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Plain SQLite reading the same item vendor, item, item location, reorder and season rows
// with one query, decoding what the calculation uses into the same types and calculating the
// same quantity and extended cost. Sets `cpuSeconds` to the processor time.
double PlainSqlite(const std::string& path, int lastItem, int& rows, int& listed,
                   double& cpuSeconds) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The run date in the form that compares with STARTDATE and ENDDATE.
    const std::string day = std::to_string(qz::RunDateFilterValue(kRunDate));
    // The decoding below reads columns by position, 0 for VENDTYPE to 19 for REORDQTY, so a change
    // to the list must be made in both places. The left joins keep rows that have no reorder
    // record or no season on the day. REORDFOR 2 matches whatever the location, while 1 needs the
    // row's own location.
    const std::string sql =
        "SELECT v.VENDTYPE, v.VENDNUM, v.VENDITEM, v.CURRENCY, v.COST, v.CONVERSION, "
        "v.BUYUNIT, v.MINQTY, i.ITEMNO, i.FMTITEMNO, i.\"DESC\", i.STOCKUNIT, l.LOCATION, "
        "l.QTYONHAND, l.QTYONORDER, l.QTYSALORDR, l.QTYCOMMIT, s.MINQTY, s.MAXQTY, s.REORDQTY "
        "FROM ICITMV v "
        "JOIN ICITEM i ON i.ITEMNO = v.ITEMNO AND i.VENDTYPE = v.VENDTYPE AND i.INACTIVE = 0 "
        "JOIN ICILOC l ON l.ITEMNO = v.ITEMNO AND l.ACTIVE = 1 "
        "LEFT JOIN ICREOR r ON r.ITEMNO = v.ITEMNO AND (r.REORDFOR = 2 OR "
        "(r.REORDFOR = 1 AND r.LOCATION = l.LOCATION)) "
        "LEFT JOIN ICREORD s ON s.ITEMNO = r.ITEMNO AND s.LOCATION = r.LOCATION AND "
        "s.REORDFOR = r.REORDFOR AND s.STARTDATE <= " +
        day + " AND s.ENDDATE >= " + day +
        " WHERE v.ITEMNO <= ? AND v.VENDTYPE >= 1 ORDER BY v.VENDTYPE, v.VENDNUM, v.ITEMNO, "
        "l.LOCATION";
    sqlite3_stmt* query = nullptr;
    rows = listed = 0;
    const double cpuBefore = CpuSeconds();
    // Preparing, binding and finalizing are timed along with the reading, so the plain side bears
    // its whole cost.
    const double seconds = Seconds([&] {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
        const std::string last = ItemNumber(lastItem);
        sqlite3_bind_text(query, 1, last.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) {
            // Counted before the rows without a season or quantity are skipped, because main
            // divides by the number of rows read.
            ++rows;
            qz::ReorderRow row;
            row.vendorType = static_cast<std::int16_t>(sqlite3_column_int(query, 0));
            row.vendor = TextColumn(query, 1);
            row.vendorItem = TextColumn(query, 2);
            row.currency = TextColumn(query, 3);
            row.cost = DecimalColumn(query, 4);
            row.conversion = DecimalColumn(query, 5);
            row.vendorUnit = TextColumn(query, 6);
            row.vendorMinimum = DecimalColumn(query, 7);
            row.item = TextColumn(query, 8);
            row.formattedItem = TextColumn(query, 9);
            row.description = TextColumn(query, 10);
            row.stockingUnit = TextColumn(query, 11);
            row.location = TextColumn(query, 12);
            row.onHand = DecimalColumn(query, 13);
            row.onPurchaseOrder = DecimalColumn(query, 14);
            row.onSalesOrder = DecimalColumn(query, 15);
            row.committed = DecimalColumn(query, 16);
            // The quantity on sales orders is decoded but takes no part: 10 on hand, 5 on purchase
            // order and 3 committed give 12.
            row.available = row.onHand + row.onPurchaseOrder - row.committed;
            // A left join without a match leaves the season's columns NULL. Decoded, they would
            // turn into zero quantities and look like a real season.
            if (sqlite3_column_type(query, 17) == SQLITE_NULL) continue;  // no season
            row.minimum = DecimalColumn(query, 17);
            row.maximum = DecimalColumn(query, 18);
            row.reorderQuantity = DecimalColumn(query, 19);
            const auto quantity = qz::CalculateReorderQuantity(
                {row.minimum, row.maximum, row.reorderQuantity, row.available, row.conversion,
                 row.vendorMinimum, true});
            // No value means there is no quantity to extend, so the row stays out of `listed`.
            if (!quantity) continue;
            row.qtyToOrder = row.qtyOrdered = quantity->quantity;
            row.extended = row.qtyToOrder * row.cost;
            // Only quantities above zero count, to set against our run that lists only the rows to
            // order.
            listed += quantity->quantity.Sign() > 0 ? 1 : 0;
        }
        // The statement has to be finalized before the connection can close.
        sqlite3_finalize(query);
    });
    cpuSeconds = CpuSeconds() - cpuBefore;
    sqlite3_close(db);
    return seconds;
}

// One purchase order of `lines` lines for vendor V1000, items from `firstItem` at WH1.
double CreateOrder(Views& views, int firstItem, int lines) {
    std::vector<qz::ReorderRow> rows;
    for (int i = 0; i < lines; ++i) {
        qz::ReorderRow row;
        row.item = row.formattedItem = ItemNumber(firstItem + i);
        row.vendor = "V1000";
        row.location = "WH1";
        row.vendorUnit = "EA";
        row.qtyOrdered = Decimal::FromInt(1 + i % 7);
        row.included = true;
        rows.push_back(row);
    }
    qz::CreationOptions options;
    options.documentType = qz::DocumentType::PurchaseOrder;
    options.runDate = kRunDate;
    qz::ReorderDocuments documents(views.Documents(), options);
    qz::CreationResult result;
    // CreateDocuments records the order number in the rows themselves, which is what the check
    // below reads.
    const double seconds = Seconds([&] { result = documents.CreateDocuments(rows, {}); });
    for (const qz::ReorderRow& row : rows)
        if (row.purchaseOrder.empty()) std::printf("  (a line was not created)\n");
    return seconds;
}

}  // namespace

int main() {
    // mkdtemp replaces the six X's in place, so from then on `pattern` holds the name of the real
    // folder, used for the database path and for the removal at the end.
    std::string pattern = (fs::temp_directory_path() / "qzreorderbenchXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string path = pattern + "/company.db";
    Database db(path, OpenMode::Create);
    std::printf("Writing %d items with their stocking data...\n", kItems);
    WriteCompany(db);

    ErrorStack errors;
    RuleRegistry rules;
    business::RegisterBusinessRules(rules);
    // The company works on `db`, `errors` and `rules`, so they are declared before it and outlive
    // it; the views come after it for the same reason.
    CompanyDatabase company(db, errors, &rules);
    Views views(company);

    std::printf("Reorder calculation (rows listed: only those to order), sides alternating\n");
    double perRow[2] = {0, 0};
    // These are indexes of the last item, hence the minus one: 50,000 / 4 - 1 = 12,499 takes
    // 12,500 items, which at two locations each is 25,000 rows.
    const int sizes[2] = {kItems / 4 - 1, kItems - 1};
    for (int s = 0; s < 2; ++s) {
        const double cpuBefore = CpuSeconds();
        const LoadRun run = Load(views, sizes[s], false);
        const double cpu = CpuSeconds() - cpuBefore;
        int rows = 0, listed = 0;
        double plainCpu = 0;
        const double plain = PlainSqlite(path, sizes[s], rows, listed, plainCpu);
        // The divisor is the row count of the plain query, for the same items.
        perRow[s] = cpu / rows;
        std::printf(
            "  %6d item-vendor-location rows (%d listed, plain %d): %.2f s, %.0f rows/s "
            "(processor time %.2f s); plain SQLite decoding and calculating the same %.3f s, "
            "%.0f rows/s (processor time %.3f s); ratio %.1fx processor time, %.1fx wall\n",
            rows, run.listed, listed, run.seconds, rows / run.seconds, cpu, plain, rows / plain,
            plainCpu, cpu / plainCpu, run.seconds / plain);
    }
    std::printf("  Processor time per row at 100,000 against 25,000: %.2fx (flat is 1.0x)\n",
                perRow[1] / perRow[0]);

    std::printf("Purchase-order creation, one vendor\n");
    // The two orders use separate items, 0 to 249 and 1,000 to 1,999.
    const double small = CreateOrder(views, 0, 250);
    const double large = CreateOrder(views, 1000, 1000);
    std::printf("  250 lines: %.2f s, %.0f lines/s\n", small, 250 / small);
    std::printf("  1,000 lines: %.2f s, %.0f lines/s\n", large, 1000 / large);
    // If 250 lines took 0.5 s and 1,000 took 2 s, both would cost 0.002 s a line and the ratio
    // would be 1.0x.
    std::printf("  Cost per line at 1,000 against 250: %.2fx (flat is 1.0x)\n",
                (large / 1000) / (small / 250));
    // The database is closed before the folder that holds its file is removed.
    db.Close();
    fs::remove_all(pattern);
    return 0;
}
