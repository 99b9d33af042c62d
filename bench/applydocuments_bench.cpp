// Speed of the Apply Documents engine: automatic application of 10,000 apply-from documents
// against 10,000 open schedules, and Process of the result into one receipt batch, beside the
// same at 1,000. Prints documents per second and the cost per document at both sizes (it
// should stay flat as the data grows: no walk over the schedules already paid), and beside
// each phase plain SQLite stepping the same statements with the same values, rows and commits
// on a page-for-page copy of the company database taken before the run, at the product's
// settings, wall and processor time. The statements are recorded in a second, untimed run of
// ours on another copy, so the timed run carries no tracing.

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

#include "StatementRecorder.h"
#include "StatementReplay.h"
#include "WorkTime.h"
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

using Time = bench::WorkTime;
using bench::Measure;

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

enum Phase { kLoad, kSchedules, kApply, kProcess, kPhases };
const char* const kPhaseNames[kPhases] = {"load", "schedules read", "Auto Apply", "Process"};

struct Timings {
    Time phase[kPhases];  // load: the apply-from documents and their pending amounts;
                          // schedules: each with its document and pending amount
    int entries = 0;
};

// A page-for-page copy of the database at `path`.
void CopyDatabase(sqlite3* source, const std::string& path) {
    sqlite3* copy = nullptr;
    sqlite3_open(path.c_str(), &copy);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    sqlite3_exec(copy, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(copy);
}

// Our run over `count` documents in a new folder. Recording: each phase's statements are
// recorded and `plainCopy` names a copy of the company database as it was before the run.
Timings Run(int count, bool recording, const std::string& folder, std::string* plainCopy) {
    Timings timings;
    StatementRecorder& recorder = StatementRecorder::Instance();
    const auto phase = [&](Phase which, const std::function<void()>& work) {
        if (recording) recorder.Start(which);
        timings.phase[which] = Measure(work);
        recorder.Stop();
    };
    {
        Database db(folder + "/company.db", OpenMode::Create);
        WriteCompany(db, count);
        if (plainCopy != nullptr) {
            *plainCopy = folder + "/plain.db";
            CopyDatabase(db.Handle(), *plainCopy);
        }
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
        phase(kLoad, [&] {
            views[0]->Browse("(SWPAID=0) and (TRXTYPETXT=11)", true);
            while (views[0]->Fetch()) {
                const qz::ApplyFromRow row = reader.AddApplyFromDocument();
                rows.push_back({row.customer, row.document});
            }
        });
        phase(kSchedules, [&] {
            for (int c = 0; c < kCustomers; ++c) reader.LoadOpenSchedules(Numbered("C", c));
        });
        phase(kApply, [&] {
            qz::AutoApplication(model).AutoApplyAll(rows, qz::DocumentOrder::DocumentNumber, {});
        });
        qz::ReceiptRunResult result;
        phase(kProcess, [&] {
            result = qz::ReceiptBatchRun({views[4].get(), views[5].get(), views[6].get()}, model)
                         .ProcessApplications({"Bench", "Bench", 20261130}, {});
        });
        if (result.ending != qz::ReceiptRunEnding::Completed)
            std::printf("  (the run ended with failures: %s)\n", result.failure.c_str());
        timings.entries = result.entries;
        views.clear();
    }
    return timings;
}

std::string NewFolder() {
    std::string pattern = (fs::temp_directory_path() / "qzapplybenchXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::exit(1);
    return pattern;
}

// Ours timed; then ours recorded on a fresh company and plain SQLite stepping the recording on
// the copy taken before that run, phase by phase.
void Compare(int count, Timings& ours, Timings& plain) {
    const std::string timed = NewFolder();
    ours = Run(count, false, timed, nullptr);
    fs::remove_all(timed);
    const std::string recorded = NewFolder();
    std::string plainPath;
    StatementRecorder::Instance().Clear();
    Run(count, true, recorded, &plainPath);
    {
        StatementReplay replay(plainPath);
        const auto& statements = StatementRecorder::Instance().Statements();
        for (int which = 0; which < kPhases; ++which)
            plain.phase[which] = Measure([&] { replay.Run(statements, which); });
    }
    std::vector<long> counts(kPhases, 0);
    for (const auto& statement : StatementRecorder::Instance().Statements())
        ++counts[static_cast<size_t>(statement.phase)];
    for (int which = 0; which < kPhases; ++which) {
        const Time& o = ours.phase[which];
        const Time& p = plain.phase[which];
        if (counts[static_cast<size_t>(which)] == 0) {
            std::printf("  %s: %.3f s (processor %.3f s), %.0f documents/s; no statements\n",
                        kPhaseNames[which], o.wall, o.cpu, count / o.wall);
            continue;
        }
        std::printf(
            "  %s: %.3f s (processor %.3f s), %.0f documents/s; plain SQLite, the same %ld "
            "statements: %.3f s (processor %.3f s); ratio %.2fx processor time, %.2fx wall\n",
            kPhaseNames[which], o.wall, o.cpu, count / o.wall, counts[static_cast<size_t>(which)],
            p.wall, p.cpu, p.cpu > 0 ? o.cpu / p.cpu : 0.0, p.wall > 0 ? o.wall / p.wall : 0.0);
    }
    StatementRecorder::Instance().Clear();
    fs::remove_all(recorded);
}

}  // namespace

int main() {
    StatementRecorder::Install();
    const int sizes[2] = {1000, 10000};
    Timings runs[2], plain[2];
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        std::printf("%d apply-from documents against %d open schedules\n", n, n);
        Compare(n, runs[s], plain[s]);
        std::printf("  Process: %d entries\n", runs[s].entries);
    }
    const auto growth = [&](const Timings* t, int which) {
        return (t[1].phase[which].cpu / sizes[1]) / (t[0].phase[which].cpu / sizes[0]);
    };
    std::printf("Processor time per document at 10,000 against 1,000 (flat is 1.0x):");
    for (int which = 0; which < kPhases; ++which)
        if (which == kApply) {
            std::printf(" %s %.2fx,", kPhaseNames[which], growth(runs, which));
        } else {
            std::printf(" %s %.2fx (plain %.2fx)%s", kPhaseNames[which], growth(runs, which),
                        growth(plain, which), which + 1 < kPhases ? "," : "\n");
        }
    return 0;
}
