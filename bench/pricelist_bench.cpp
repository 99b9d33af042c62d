// Speed of pricing items through a scratch order line as Create Price List does: for each item,
// clear the line of an order header that holds customer, date and price list, put line type 1,
// the item and its unit (each verified: the rules read the item, its unit, the price list, the
// price rows and the customer's contracts), and read the price. Against plain SQLite running
// the same statements with the same values in the same order on the same database. 1,000 and
// 10,000 items (or the sizes given), the sides alternating over several rounds; prints the cost
// per item of processor and wall time as min-median-max, the ratio to plain SQLite and how the
// cost per item grows with the size.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
using platform::Variant;

namespace {

constexpr int kRounds = 5;
constexpr int kPriceDate = 20261215;
const char* const kCustomer = "C1";
const char* const kPriceList = "STD";

using Cost = bench::WorkTime;
using bench::Measure;

std::string ItemNumber(int index) {
    char text[24];
    std::snprintf(text, sizeof text, "P%06d", index);
    return text;
}

// `items` items in two categories, each with a price per stocking unit; every third sells by
// the case of 12 too (every sixth with a case price of its own); every tenth has an item
// contract of the customer (every twentieth expired); category ACC has a 10% contract.
void WriteCompany(Database& db, int items) {
    CreateSchema(db, Catalogue::Instance());
    db.Exec("BEGIN");
    db.Exec(
        "INSERT INTO ARCUS (IDCUST, NAMECUST, SWACTV, PRICLIST, CODECURN) "
        "VALUES ('C1', 'Bench Customer', 1, 'STD', 'USD')");
    db.Exec("INSERT INTO ICPCOD (PRICELIST, \"DESC\", PRICEDECS) VALUES ('STD', 'Standard', 2)");
    db.Exec(
        "INSERT INTO ICCUPR (CUSTNO, PRICEBY, ITEMNO, CATEGORY, PRICELIST, STARTDATE, EXPIRE, "
        "PRICETYPE, DISCPCT, FIXPRICE) VALUES ('C1', 1, '', 'ACC', '', 0, 0, 1, 10, 0)");
    Statement item = db.Prepare(
        "INSERT INTO ICITEM (ITEMNO, FMTITEMNO, \"DESC\", CATEGORY, STOCKUNIT, INACTIVE, "
        "SELLABLE, STOCKITEM) VALUES (?1, ?1, 'Bench item', ?2, 'EA', 0, 1, 1)");
    Statement unit = db.Prepare("INSERT INTO ICUNIT (ITEMNO, UNIT, CONVERSION) VALUES (?, ?, ?)");
    Statement price =
        db.Prepare("INSERT INTO ICPRICP (ITEMNO, PRICELIST, UNIT, UNITPRICE) VALUES (?, ?, ?, ?)");
    Statement contract = db.Prepare(
        "INSERT INTO ICCUPR (CUSTNO, PRICEBY, ITEMNO, CATEGORY, PRICELIST, STARTDATE, EXPIRE, "
        "PRICETYPE, DISCPCT, FIXPRICE) VALUES ('C1', 2, ?, '', 'STD', ?, ?, 2, 0, ?)");
    const auto run = [](Statement& statement, const std::vector<Variant>& values) {
        statement.BindAll(values);
        statement.Run();
        statement.Reset();
    };
    for (int i = 0; i < items; ++i) {
        const Variant number(ItemNumber(i));
        run(item, {number, Variant(i % 2 == 0 ? "FIN" : "ACC")});
        run(unit, {number, Variant("EA"), Variant(1)});
        run(price, {number, Variant(kPriceList), Variant("EA"), Variant(1.25 + i % 97)});
        if (i % 3 == 0) run(unit, {number, Variant("Case"), Variant(12)});
        if (i % 6 == 0) run(price, {number, Variant(kPriceList), Variant("Case"), Variant(11.5)});
        if (i % 10 == 0) {
            const bool expired = i % 20 == 0;
            run(contract, {number, Variant(expired ? 20250101 : 20260101),
                           Variant(expired ? 20251231 : 20261231), Variant(0.75)});
        }
    }
    db.Exec("COMMIT");
}

// The scratch order and its line, composed as the screen composes them.
struct Desk {
    explicit Desk(const std::string& path)
        : db(path, OpenMode::ReadWrite), company(db, errors, &rules) {
        platform::business::RegisterBusinessRules(rules);
        header = company.OpenView("OE0520");
        line = company.OpenView("OE0500");
        header->Compose({line.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        line->Compose({header.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        header->RecordClear();
        header->GetFields().ByNumber(3).Put(Variant(kCustomer));
        header->GetFields().ByNumber(40).Put(Variant::FromDate(kPriceDate));
        header->GetFields().ByNumber(31).Put(Variant(kPriceList));
    }
    double Price(const std::string& item) {
        line->RecordClear();
        Fields& fields = line->GetFields();
        fields.ByNumber(3).Put(Variant(1));
        fields.ByNumber(4).Put(Variant(item));
        fields.ByNumber(21).Put(Variant("EA"));
        return fields.ByNumber(23).Value().ToDouble();
    }

    RuleRegistry rules;
    Database db;
    platform::ErrorStack errors;
    CompanyDatabase company;
    std::unique_ptr<View> header, line;
};

// The statements the rules run for one item, in their order, prepared once.
class PlainPricing {
  public:
    explicit PlainPricing(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        item_ = Prepare(
            "SELECT ITEMNO, \"DESC\", CATEGORY, STOCKUNIT, DEFPRICLST, DEFKITNO, INACTIVE, "
            "SELLABLE, STOCKITEM, KITITEM FROM \"ICITEM\" WHERE ITEMNO = ? ORDER BY ITEMNO LIMIT "
            "1");
        list_ =
            Prepare("SELECT PRICELIST, \"DESC\", PRICEDECS FROM \"ICPCOD\" WHERE PRICELIST = ?");
        price_ = Prepare(
            "SELECT UNITPRICE FROM \"ICPRICP\" WHERE ITEMNO = ? AND PRICELIST = ? AND UNIT = ?");
        const std::string contracts =
            "SELECT STARTDATE, EXPIRE, PRICETYPE, DISCPCT, FIXPRICE FROM \"ICCUPR\" WHERE ";
        const std::string order =
            " ORDER BY STARTDATE DESC, EXPIRE DESC, ITEMNO, CATEGORY, PRICELIST";
        byItem_ = Prepare(contracts +
                          "CUSTNO = ? AND ITEMNO = ? AND PRICEBY = ? AND PRICELIST = ?" + order);
        byCategory_ = Prepare(contracts + "CUSTNO = ? AND CATEGORY = ? AND PRICEBY = ?" + order);
    }
    ~PlainPricing() {
        for (sqlite3_stmt* statement : {item_, list_, price_, byItem_, byCategory_})
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    PlainPricing(const PlainPricing&) = delete;
    PlainPricing& operator=(const PlainPricing&) = delete;

    // The item put and the unit put each read the item and price its stocking unit.
    double Price(const std::string& item) {
        double price = 0;
        for (int put = 0; put < 2; ++put) {
            Bind(item_, {item});
            std::string category;
            if (sqlite3_step(item_) == SQLITE_ROW)
                category = reinterpret_cast<const char*>(sqlite3_column_text(item_, 2));
            sqlite3_reset(item_);
            price = PriceOf(item, category);
        }
        return price;
    }

  private:
    double PriceOf(const std::string& item, const std::string& category) {
        Bind(list_, {kPriceList});
        sqlite3_step(list_);
        const int decimals = sqlite3_column_int(list_, 2);
        sqlite3_reset(list_);
        Bind(price_, {item, kPriceList, "EA"});
        double price = sqlite3_step(price_) == SQLITE_ROW ? sqlite3_column_double(price_, 0) : 0;
        sqlite3_reset(price_);
        Bind(byItem_, {kCustomer, item});
        sqlite3_bind_int(byItem_, 3, 2);
        sqlite3_bind_text(byItem_, 4, kPriceList, -1, SQLITE_STATIC);
        const bool byItem = Covering(byItem_, price);
        if (!byItem) {
            Bind(byCategory_, {kCustomer, category});
            sqlite3_bind_int(byCategory_, 3, 1);
            Covering(byCategory_, price);
        }
        // Half up, as the views' decimals round: the binary noise of the discount (22.25 x 0.9 is
        // 20.02499...) goes first, at a millionth of the last place.
        const double scale = decimals == 2 ? 100.0 : 1.0;
        const long long millionths = std::llround(price * scale * 1e6);
        return static_cast<double>((millionths + 500000) / 1000000) / scale;
    }
    // Reads every row; the first that covers the date prices.
    static bool Covering(sqlite3_stmt* statement, double& price) {
        bool found = false;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int start = sqlite3_column_int(statement, 0);
            const int expire = sqlite3_column_int(statement, 1);
            const bool covers =
                (start == 0 || start <= kPriceDate) && (expire == 0 || kPriceDate <= expire);
            if (found || !covers) continue;
            found = true;
            price = sqlite3_column_int(statement, 2) == 2
                        ? sqlite3_column_double(statement, 4)
                        : price * (100 - sqlite3_column_double(statement, 3)) / 100;
        }
        sqlite3_reset(statement);
        return found;
    }
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        return statement;
    }
    static void Bind(sqlite3_stmt* statement, const std::vector<std::string>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1,
                              SQLITE_TRANSIENT);
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* item_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    sqlite3_stmt* price_ = nullptr;
    sqlite3_stmt* byItem_ = nullptr;
    sqlite3_stmt* byCategory_ = nullptr;
};

std::string Spread(std::vector<double> values, int decimals) {
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.*f-%.*f-%.*f", decimals, values.front(), decimals,
                  values[values.size() / 2], decimals, values.back());
    return text;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct SizeResult {
    int items = 0;
    std::vector<double> viewCpu, viewWall, plainCpu, plainWall, ratio;  // microseconds per item
    bool same = true;
};

SizeResult RunSize(const fs::path& folder, int items) {
    const std::string path = (folder / ("company" + std::to_string(items) + ".db")).string();
    {
        Database db(path, OpenMode::Create);
        WriteCompany(db, items);
    }
    SizeResult result;
    result.items = items;
    Desk desk(path);
    PlainPricing plain(path);
    std::vector<double> viewPrices(static_cast<size_t>(items));
    std::vector<double> plainPrices(static_cast<size_t>(items));
    for (int round = 0; round < kRounds; ++round) {
        const Cost view = Measure([&] {
            for (int i = 0; i < items; ++i)
                viewPrices[static_cast<size_t>(i)] = desk.Price(ItemNumber(i));
        });
        const Cost sql = Measure([&] {
            for (int i = 0; i < items; ++i)
                plainPrices[static_cast<size_t>(i)] = plain.Price(ItemNumber(i));
        });
        const double per = 1e6 / items;
        result.viewCpu.push_back(view.cpu * per);
        result.viewWall.push_back(view.wall * per);
        result.plainCpu.push_back(sql.cpu * per);
        result.plainWall.push_back(sql.wall * per);
        result.ratio.push_back(view.cpu / sql.cpu);
    }
    for (int i = 0; i < items; ++i) {
        const double a = viewPrices[static_cast<size_t>(i)];
        const double b = plainPrices[static_cast<size_t>(i)];
        if (a < b - 0.005 || a > b + 0.005) result.same = false;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000};
    const fs::path folder = fs::temp_directory_path() / "qz-pricelist-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::printf(
        "Create Price List pricing: item and unit put on a scratch order line, %d rounds, sides "
        "alternating; microseconds per item as min-median-max\n",
        kRounds);
    std::vector<SizeResult> results;
    bool same = true;
    for (int items : sizes) {
        results.push_back(RunSize(folder, items));
        const SizeResult& r = results.back();
        same = same && r.same;
        std::printf("  %6d items  views: processor %s, wall %s\n", items,
                    Spread(r.viewCpu, 1).c_str(), Spread(r.viewWall, 1).c_str());
        std::printf("  %6d items  plain SQLite, same statements: processor %s, wall %s\n", items,
                    Spread(r.plainCpu, 1).c_str(), Spread(r.plainWall, 1).c_str());
        std::printf("  %6d items  processor time against plain SQLite: %sx%s\n", items,
                    Spread(r.ratio, 2).c_str(), r.same ? "" : "  (prices differ!)");
    }
    if (results.size() > 1) {
        std::printf("  cost per item at %d items over the cost at %d items: %.2fx (median)\n",
                    results.back().items, results.front().items,
                    Median(results.back().viewCpu) / Median(results.front().viewCpu));
    }
    fs::remove_all(folder);
    return same ? 0 : 1;
}
