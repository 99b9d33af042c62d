// Speed of the Apply Documents engine: automatic application of 10,000 apply-from documents
// against 10,000 open schedules, and Process of the result into one receipt batch, beside the
// same at 1,000. Prints documents per second and the cost per document at both sizes (it
// should stay flat as the data grows: no walk over the schedules already paid).

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoTables.h"
#include "platform/base/DateTime.h"
#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/Schema.h"
#include "platform/store/View.h"
#include "screens/applydocuments/ApplyFromDocuments.h"
#include "screens/applydocuments/AutoApplication.h"
#include "screens/applydocuments/ReceiptBatchRun.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace platform::store;

namespace {

constexpr int kCustomers = 4;  // each holds a quarter of the documents and of the schedules

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Numbered(const char* prefix, int index) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%06d", prefix, index);
    return text;
}

void WriteFiscalYear(demo::DemoTables& tables) {
    demo::Row row = {{"FSCYEAR", std::string("2026")}, {"PERIODS", 12}, {"ACTIVE", 1}};
    for (int month = 1; month <= 12; ++month) {
        const std::string n = std::to_string(month);
        row["BGNDATE" + n] = Variant::FromDate(MakeDate(2026, month, 1));
        row["ENDDATE" + n] = Variant::FromDate(MakeDate(2026, month, DaysInMonth(2026, month)));
        row["PERDSTAT" + n] = 1;
    }
    tables.Insert("CS0002", row);
}

void WriteDocument(demo::DemoTables& tables, const std::string& customer, const std::string& number,
                   int type, std::int64_t cents) {
    tables.Insert("AR0036", {{"IDCUST", customer},
                             {"IDINVC", number},
                             {"TRXTYPETXT", type},
                             {"DATEINVC", Variant::FromDate(20261101)},
                             {"DATEDUE", Variant::FromDate(20261201)},
                             {"CODECURN", std::string("USD")},
                             {"AMTINVCTC", demo::Cents(cents)},
                             {"AMTDUETC", demo::Cents(cents)},
                             {"SWPAID", 0}});
}

// `count` receipts of 100.00 and `count` invoices of one 150.00 schedule each, spread over
// the customers, in one transaction.
void WriteCompany(Database& db, int count) {
    CreateSchema(db, Catalogue::Instance());
    demo::DemoTables tables(db);
    db.Exec("BEGIN");
    WriteFiscalYear(tables);
    for (int c = 0; c < kCustomers; ++c)
        tables.Insert("AR0024", {{"IDCUST", Numbered("C", c)},
                                 {"NAMECUST", Numbered("Customer ", c)},
                                 {"SWACTV", 1},
                                 {"CODECURN", std::string("USD")}});
    for (int i = 0; i < count; ++i) {
        const std::string customer = Numbered("C", i % kCustomers);
        WriteDocument(tables, customer, Numbered("RCP-", i), 11, -10000);
        const std::string invoice = Numbered("INV-", i);
        WriteDocument(tables, customer, invoice, 1, 15000);
        tables.Insert("AR0037", {{"IDCUST", customer},
                                 {"IDINVC", invoice},
                                 {"CNTPAYM", 1},
                                 {"SWPAID", 0},
                                 {"DATEDUE", Variant::FromDate(20261201)},
                                 {"TXTTRXTYPE", 1},
                                 {"AMTPAYMTC", demo::Cents(15000)},
                                 {"AMTDUETC", demo::Cents(15000)},
                                 {"DATEINVC", Variant::FromDate(20261101)}});
    }
    db.Exec("COMMIT");
}

struct Timings {
    double load = 0;       // the apply-from documents and their pending amounts
    double schedules = 0;  // the open schedules, each with its document and pending amount
    double apply = 0;      // Auto Apply of every row
    double process = 0;    // the receipt batch
    int entries = 0;
};

Timings Run(int count) {
    std::string pattern = (fs::temp_directory_path() / "qzapplybenchXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    Timings timings;
    {
        Database db(pattern + "/company.db", OpenMode::Create);
        WriteCompany(db, count);
        ErrorStack errors;
        RuleRegistry rules;
        business::RegisterBusinessRules(rules);
        CompanyDatabase company(db, errors, &rules);
        std::vector<std::unique_ptr<View>> views;
        for (const char* id :
             {"AR0036", "AR0024", "AR0037", "AR0450", "AR0041", "AR0042", "AR0044"})
            views.push_back(company.OpenView(id));
        views[4]->Compose({views[5].get()});
        views[5]->Compose({views[4].get(), nullptr, views[6].get(), nullptr, nullptr});
        views[6]->Compose({views[5].get(), nullptr, nullptr});

        qz::ApplyModel model;
        qz::ApplyReadCallbacks callbacks;
        callbacks.currencyDecimals = [](const std::string&) -> std::optional<int> { return 2; };
        qz::ApplyFromDocuments reader(
            {views[0].get(), views[1].get(), views[2].get(), views[3].get()}, model, callbacks);
        std::vector<qz::ApplyFromRef> rows;
        timings.load = Seconds([&] {
            views[0]->Browse("(SWPAID=0) and (TRXTYPETXT=11)", true);
            while (views[0]->Fetch()) {
                const qz::ApplyFromRow row = reader.AddApplyFromDocument();
                rows.push_back({row.customer, row.document});
            }
        });
        timings.schedules = Seconds([&] {
            for (int c = 0; c < kCustomers; ++c) reader.LoadOpenSchedules(Numbered("C", c));
        });
        timings.apply = Seconds([&] {
            qz::AutoApplication(model).AutoApplyAll(rows, qz::DocumentOrder::DocumentNumber, {});
        });
        qz::ReceiptRunResult result;
        timings.process = Seconds([&] {
            result = qz::ReceiptBatchRun({views[4].get(), views[5].get(), views[6].get()}, model)
                         .ProcessApplications({"Bench", "Bench", 20261130}, {});
        });
        if (result.ending != qz::ReceiptRunEnding::Completed)
            std::printf("  (the run ended with failures: %s)\n", result.failure.c_str());
        timings.entries = result.entries;
        views.clear();
    }
    fs::remove_all(pattern);
    return timings;
}

}  // namespace

int main() {
    const int sizes[2] = {1000, 10000};
    Timings runs[2];
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        std::printf("%d apply-from documents against %d open schedules\n", n, n);
        runs[s] = Run(n);
        const Timings& t = runs[s];
        std::printf("  load %.2f s, schedules read %.2f s\n", t.load, t.schedules);
        std::printf("  Auto Apply: %.3f s, %.0f documents/s\n", t.apply, n / t.apply);
        std::printf("  Process: %d entries, %.2f s, %.0f documents/s\n", t.entries, t.process,
                    n / t.process);
    }
    auto ratio = [&](double Timings::*phase) {
        return (runs[1].*phase / sizes[1]) / (runs[0].*phase / sizes[0]);
    };
    std::printf(
        "Cost per document at 10,000 against 1,000 (flat is 1.0x): load %.2fx, "
        "schedules %.2fx, Auto Apply %.2fx, Process %.2fx\n",
        ratio(&Timings::load), ratio(&Timings::schedules), ratio(&Timings::apply),
        ratio(&Timings::process));
    return 0;
}
