#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "ShipOrdersFaultFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

// Ship Orders under stress: a run killed (SIGKILL) at several points, then the company checked
// (every document whole, quantities equal to their documents, no shipment left without its
// invoice, a log whose lines are whole and name every committed shipment); a database that
// stays busy.
namespace shipordertest {
namespace {

using platform::store::View;
using platform::store::ViewRules;

constexpr int kOrdersInRun = 3;

struct KillPoint {
    const char* name;
    const char* viewId;
    const char* hook;
    int call;  // 0 for the first call of the hook in the run
};

const KillPoint kKillPoints[] = {
    {"ShipmentWrittenNotCommitted", "OE0692", "OnAfterInsert", 0},
    {"ShipmentInsertedBeforeItsInvoice", "OE0420", "OnProcess", 0},
    {"InvoiceWrittenNotCommitted", "OE0420", "OnAfterInsert", 0},
    {"SecondOrderBeforeItsInvoice", "OE0420", "OnProcess", 1},
    {"ThirdOrderBeforeItsShipment", "OE0692", "OnBeforeInsert", 2},
};

// Ship Orders run by a child process with every order to be invoiced; the child is killed at
// the point. Answers the installation the child worked on (its folder stays behind).
std::string RunAndKill(const KillPoint& point) {
    DemoTemplateRoot();  // written once by this process, not by the child
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        platform::store::RuleRegistry demoRules;
        FaultyShipOrders faulty(
            [&](platform::store::RuleRegistry& rules) {
                testsupport::WrapViewRules(rules, demoRules, point.viewId, [&](ViewRules* inner) {
                    return std::make_shared<testsupport::HookFault>(
                        inner, point.hook, point.call, [] { kill(getpid(), SIGKILL); });
                });
            },
            [&](const std::string& root) {
                const std::string line = root + "\n";
                if (write(channel[1], line.data(), line.size()) < 0) _exit(2);
            });
        faulty.LoadAndTickForInvoices(kOrdersInRun);
        faulty.Process();
        _exit(3);  // the kill point was never reached
    }
    close(channel[1]);
    std::string root;
    char c = 0;
    while (read(channel[0], &c, 1) == 1 && c != '\n') root += c;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended with status " << status;
    return root;
}

// Reads the company database of an installation left behind by a killed run.
class Company {
  public:
    explicit Company(const std::string& root)
        : db_(platform::erp::Installation(root).CompanyDatabasePath(
                  demo::DemoInstaller::kCompanyId),
              platform::store::OpenMode::ReadOnly) {}
    std::vector<std::string> Query(const std::string& sql) {
        auto statement = db_.Prepare(sql);
        std::vector<std::string> values;
        while (statement.Step()) values.push_back(statement.Column(0).ToText());
        return values;
    }

  private:
    platform::store::Database db_;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShipOrdersKillTest : public ::testing::TestWithParam<KillPoint> {
  protected:
    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
    void TearDown() override {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(fs::path(root_).parent_path(), ignored);
    }
    std::string root_;
};

TEST_P(ShipOrdersKillTest, KilledRunLeavesEveryDocumentWholeAndLogged) {
    root_ = RunAndKill(GetParam());
    ASSERT_FALSE(root_.empty());
    Company before(DemoTemplateRoot());
    Company after(root_);
    const auto oldShipments = before.Query("SELECT SHINUMBER FROM OESHIH");
    const std::set<std::string> old(oldShipments.begin(), oldShipments.end());

    // Every shipment made by the run has its invoice, and every invoice its shipment.
    std::vector<std::string> made;
    for (const auto& number : after.Query("SELECT SHINUMBER FROM OESHIH"))
        if (old.count(number) == 0) made.push_back(number);
    for (const auto& number : made) {
        EXPECT_EQ(after
                      .Query("SELECT COUNT(*) FROM OEINVH i JOIN OESHIH s ON s.SHINUMBER = "
                             "i.SHINUMBER AND s.INVNUMBER = i.INVNUMBER WHERE s.SHINUMBER = '" +
                             number + "'")
                      .at(0),
                  "1")
            << "shipment " << number << " left without its invoice";
    }
    EXPECT_EQ(after
                  .Query("SELECT COUNT(*) FROM OEINVH i LEFT JOIN OESHIH s ON s.SHINUMBER = "
                         "i.SHINUMBER WHERE s.SHINUMBER IS NULL")
                  .at(0),
              "0");
    // Every document whole: a header has its lines, an invoice the lines of its shipment.
    EXPECT_EQ(after
                  .Query("SELECT COUNT(*) FROM OESHIH h WHERE NOT EXISTS (SELECT 1 FROM OESHID "
                         "d WHERE d.SHIUNIQ = h.SHIUNIQ)")
                  .at(0),
              before
                  .Query("SELECT COUNT(*) FROM OESHIH h WHERE NOT EXISTS (SELECT 1 FROM OESHID "
                         "d WHERE d.SHIUNIQ = h.SHIUNIQ)")
                  .at(0));
    EXPECT_EQ(after
                  .Query("SELECT COUNT(*) FROM OEINVH i JOIN OESHIH s ON s.SHINUMBER = "
                         "i.SHINUMBER WHERE (SELECT TOTAL(QTYSHIPPED) FROM OEINVD WHERE INVUNIQ = "
                         "i.INVUNIQ) <> (SELECT TOTAL(QTYSHIPPED) FROM OESHID WHERE SHIUNIQ = "
                         "s.SHIUNIQ)")
                  .at(0),
              "0");
    // Quantities shipped to date grew by exactly what the new shipments ship.
    const std::string shippedByLine =
        "SELECT d.ORDUNIQ || '/' || d.LINENUM || '=' || (d.QTYSHPTODT - IFNULL((SELECT "
        "TOTAL(s.QTYSHIPPED) FROM OESHID s JOIN OESHIH h ON h.SHIUNIQ = s.SHIUNIQ WHERE "
        "h.ORDUNIQ = d.ORDUNIQ AND s.ORDLINENUM = d.LINENUM AND s.LINETYPE = 1), 0)) FROM OEORDD d "
        "WHERE d.LINETYPE = 1 ORDER BY 1";
    EXPECT_EQ(after.Query(shippedByLine), before.Query(shippedByLine));

    // The log is readable: whole CR LF lines, each starting with its date; it names every
    // shipment the run committed.
    std::string log;
    const fs::path folder =
        platform::erp::Installation(root_).CompanyFolder(demo::DemoInstaller::kCompanyId);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".log") log += ReadAll(entry.path());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << line;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line.front()))) << line;
    }
    for (const auto& number : made)
        EXPECT_NE(log.find("shipment " + number), std::string::npos) << number << "\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Points, ShipOrdersKillTest, ::testing::ValuesIn(kKillPoints),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class ShipOrdersFaultTest : public ShipOrdersFaultFixture {};

TEST_F(ShipOrdersFaultTest, BusyDatabaseIsToldAsSuchAndShipsNothing) {
    OpenWithRules("OE0692", [](ViewRules* inner) {
        return std::make_shared<testsupport::HookFault>(inner, "OnBeforeInsert", 0, [] {
            throw platform::PlatformError(platform::errors::kDatabaseBusy, "Database",
                                          platform::store::kBusyMessage);
        });
    });
    const int before = Faulty().Demo().Count("OESHIH");
    Faulty().LoadAndTick(1);
    ASSERT_GT(Faulty().Rows(), 0);
    const std::string order = Faulty().Cell(Faulty().Screen().OrderColumn(), 0);
    Faulty().Process();
    EXPECT_EQ(Faulty().Demo().Count("OESHIH"), before);
    const auto log = Faulty().Logged();
    EXPECT_TRUE(HasLine(log, order + ": the company database is busy; the order was not shipped"))
        << ::testing::PrintToString(log);
    EXPECT_FALSE(HasLine(log, platform::store::kBusyMessage)) << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace shipordertest
