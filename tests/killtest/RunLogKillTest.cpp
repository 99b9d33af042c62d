// Kills qzdesk with SIGKILL at chosen writes or flushes of the company database (the LD_PRELOAD
// shim qz_kill_shim, built with the tests), runs the screen again, and checks with sqlite3 that
// the run log names every document written, once, and none that was not written; and that every
// purchase document is whole.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "platform/erp/Installation.h"
#include "testsupport/ScreenDeskRun.h"

namespace {

using testsupport::ScreenDeskRun;

// Which calls on the company database count: every write and flush, or only the flushes (the
// commits: a process killed there has its transaction in the WAL file, so it holds).
enum class KillOn { Write, Sync };

// A document a screen writes: the query of its keys and what names it in the run log.
struct NamedDocuments {
    std::string query;
    std::string pattern;  // first group: the key
};

struct ScreenCase {
    const char* name;
    const char* ui;
    const char* script;
    std::vector<NamedDocuments> documents;
};

const std::vector<ScreenCase>& Screens() {
    static const std::vector<ScreenCase> screens{
        {"ShipOrders",
         "QZ6101",
         "shiporders",
         {{"SELECT SHINUMBER FROM OESHIH", R"(: shipment (SH\d+))"},
          {"SELECT INVNUMBER FROM OEINVH", R"(invoice (IN\d+) created)"}}},
        {"ApplyDocuments",
         "QZ6104",
         "applydocuments",
         {{"SELECT CNTBTCH FROM ARBTA", R"(^.{20}Receipt batch (\d+) was created\.\r?$)"},
          {"SELECT IDCUST || ', ' || IDINVCMTCH FROM ARTCR WHERE RMITTYPE = 4",
           R"(^.{20}Customer (\S+, )document (\S+)\r?$)"}}},
        {"DeleteItems",
         "QZ6105",
         "deleteitems",
         {{"SELECT 'gone:' || ITEMNO FROM ICITEM", R"(Item Number (\S+) was deleted\.\r?$)"}}},
        {"CreditNotes",
         "QZ6106",
         "creditnotes",
         {{"SELECT CRDNUMBER FROM OECRDH", R"(Credit note (CN\d+) was created)"}}},
    };
    return screens;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A fresh demo copy, run once through the screen's demo script with the shim.
class ShimmedDesk {
  public:
    explicit ShimmedDesk(const char* ui) : desk_(ui) {}

    std::string DatabasePath() const {
        return platform::erp::Installation(desk_.Demo().Root())
            .CompanyDatabasePath(demo::DemoInstaller::kCompanyId);
    }
    // Runs the script; killed at the `at`-th call (0: never). Answers the exit code.
    int Run(const std::string& script, KillOn on, long at, const std::string& countFile = {}) {
        desk_.SetEnvironment({"LD_PRELOAD=" + std::string(QZ_KILL_SHIM),
                              "QZ_KILL_PATH=" + DatabasePath(),
                              std::string("QZ_KILL_ON=") + (on == KillOn::Sync ? "sync" : "write"),
                              "QZ_KILL_AT=" + std::to_string(at), "QZ_KILL_COUNT=" + countFile,
                              "ASAN_OPTIONS=verify_asan_link_order=0"});
        const int code = desk_.Run(script);
        desk_.SetEnvironment({});
        return code;
    }
    int RunAgain(const std::string& script) { return desk_.Run(script); }
    std::vector<std::string> Query(const std::string& sql) const { return Lines(desk_.Sql(sql)); }
    std::vector<std::string> LogLines() const { return desk_.Demo().LogLines(); }
    const std::string& Out() const { return desk_.Out(); }

  private:
    ScreenDeskRun desk_;
};

// How many counted calls a whole run makes.
long CountCalls(const ScreenCase& screen, const std::string& script, KillOn on) {
    ShimmedDesk desk(screen.ui);
    const std::string countFile = desk.DatabasePath() + ".count";
    EXPECT_EQ(desk.Run(script, on, 0, countFile), 0) << desk.Out();
    long count = 0;
    std::ifstream(countFile) >> count;
    return count;
}

// The keys the log names, each with how often.
std::map<std::string, int> Named(const std::vector<std::string>& log, const std::string& pattern) {
    std::map<std::string, int> named;
    const std::regex re(pattern);
    for (const std::string& line : log) {
        std::smatch match;
        if (!std::regex_search(line, match, re)) continue;
        std::string key;
        for (size_t i = 1; i < match.size(); ++i) key += match[i].str();
        ++named[key];
    }
    return named;
}

// How often each key is in the rows.
std::map<std::string, int> Keys(const std::vector<std::string>& rows) {
    std::map<std::string, int> keys;
    for (const std::string& row : rows) ++keys[row];
    return keys;
}

bool Removals(const std::map<std::string, int>& keys) {
    return !keys.empty() && keys.begin()->first.starts_with("gone:");
}

// How often the runs wrote each key: the rows the database holds now and did not before; for
// "gone:" keys, once each that it held and holds no longer.
std::map<std::string, int> Written(const std::map<std::string, int>& before,
                                   const std::map<std::string, int>& after) {
    std::map<std::string, int> written;
    if (Removals(before)) {
        for (const auto& [key, times] : before)
            if (!after.contains(key)) written[key.substr(5)] = 1;
        return written;
    }
    for (const auto& [key, times] : after) {
        const auto was = before.find(key);
        const int added = times - (was == before.end() ? 0 : was->second);
        if (added > 0) written[key] = added;
    }
    return written;
}

int Times(const std::map<std::string, int>& keys, const std::string& key) {
    const auto found = keys.find(key);
    return found == keys.end() ? 0 : found->second;
}

void ExpectLogMatchesDatabase(const ScreenCase& screen, const std::string& what, KillOn on,
                              long at) {
    ShimmedDesk desk(screen.ui);
    const std::string script = testsupport::DemoScriptText(screen.script);
    std::vector<std::map<std::string, int>> before;
    for (const NamedDocuments& documents : screen.documents)
        before.push_back(Keys(desk.Query(documents.query)));
    desk.Run(script, on, at);
    desk.RunAgain(script);
    const std::vector<std::string> log = desk.LogLines();
    for (size_t i = 0; i < screen.documents.size(); ++i) {
        const NamedDocuments& documents = screen.documents[i];
        const std::map<std::string, int> after = Keys(desk.Query(documents.query));
        const std::map<std::string, int> written = Written(before[i], after);
        // What a line may name: what is in the database (or was removed from it).
        const std::map<std::string, int>& committed = Removals(before[i]) ? written : after;
        const std::map<std::string, int> named = Named(log, documents.pattern);
        for (const auto& [key, times] : written) {
            EXPECT_EQ(Times(named, key), times) << what << ": " << key << " written " << times
                                                << " times, named " << Times(named, key);
        }
        for (const auto& [key, times] : named)
            EXPECT_GT(Times(committed, key), 0)
                << what << ": the log names " << key << ", not written";
    }
}

std::vector<long> Spread(long count, long points) {
    std::vector<long> at;
    if (count <= 0) return at;
    if (count <= points) {
        for (long n = 1; n <= count; ++n) at.push_back(n);
        return at;
    }
    for (long i = 1; i <= points; ++i) at.push_back(1 + (count - 1) * i / (points + 1));
    return at;
}

class RunLogKillTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override {
        ASSERT_EQ(ScreenDeskRun::Missing(), "");
        ASSERT_FALSE(testsupport::DemoScriptText(GetParam().script).empty());
    }
};

// Killed at a commit (its transaction holds, nothing after it ran) and at writes inside the
// run; the run again names what the killed one wrote.
TEST_P(RunLogKillTest, EveryDocumentWrittenIsNamedOnceAndNoOtherAfterAKill) {
    const ScreenCase& screen = GetParam();
    const std::string script = testsupport::DemoScriptText(screen.script);
    for (const KillOn on : {KillOn::Sync, KillOn::Write}) {
        const long count = CountCalls(screen, script, on);
        ASSERT_GT(count, 0);
        for (const long at : Spread(count, on == KillOn::Sync ? 3 : 2)) {
            const std::string what = std::string(on == KillOn::Sync ? "flush " : "write ") +
                                     std::to_string(at) + " of " + std::to_string(count);
            ExpectLogMatchesDatabase(screen, what, on, at);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RunLogKillTest, ::testing::ValuesIn(Screens()),
                         [](const auto& test) { return std::string(test.param.name); });

// Stock Reorder: a requisition or purchase order is there with all its lines or not at all,
// wherever the run was killed. Disabled until each purchase document is written in one
// transaction.
TEST(StockReorderKillTest, EveryPurchaseDocumentIsWholeAfterAKill) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const std::string script = testsupport::DemoScriptText("stockreorder");
    ASSERT_FALSE(script.empty());
    const std::string linesPerDocument =
        "SELECT 'RQ ' || h.RQNNUMBER || ' ' || (SELECT count(*) FROM PORQNL l WHERE l.RQNHSEQ = "
        "h.RQNHSEQ) FROM PORQNH h UNION ALL SELECT 'PO ' || h.PONUMBER || ' ' || (SELECT "
        "count(*) FROM POPORL l WHERE l.PORHSEQ = h.PORHSEQ) FROM POPORH1 h ORDER BY 1";
    const std::string linesWithoutDocument =
        "SELECT count(*) FROM PORQNL l WHERE NOT EXISTS (SELECT 1 FROM PORQNH h WHERE h.RQNHSEQ "
        "= l.RQNHSEQ)";
    ShimmedDesk whole("QZ6102");
    const std::vector<std::string> before = whole.Query(linesPerDocument);
    const std::string countFile = whole.DatabasePath() + ".count";
    ASSERT_EQ(whole.Run(script, KillOn::Write, 0, countFile), 0) << whole.Out();
    long count = 0;
    std::ifstream(countFile) >> count;
    ASSERT_GT(count, 0);
    const std::map<std::string, int> complete = Keys(whole.Query(linesPerDocument));
    for (const long at : Spread(count, 4)) {
        ShimmedDesk desk("QZ6102");
        desk.Run(script, KillOn::Write, at);
        for (const std::string& document : desk.Query(linesPerDocument))
            EXPECT_TRUE(complete.contains(document))
                << "write " << at << " of " << count << ": " << document << " is not whole";
        EXPECT_EQ(desk.Query(linesWithoutDocument), std::vector<std::string>{"0"});
    }
    EXPECT_FALSE(before.empty() && complete.empty());
}

}  // namespace
