// Ship Orders' additional criteria and From/To ranges through qzdesk as a user enters them.

#include <gtest/gtest.h>

#include "testsupport/ScreenDeskRun.h"

namespace shipcriteria {
namespace {

using testsupport::ScreenDeskRun;

// n conditions on the order total joined by OR; only the last (ORDTOTAL >= 0) selects orders.
std::string TotalsList(int n) {
    std::string text;
    for (int i = 1; i < n; ++i) text += "ORDTOTAL = -" + std::to_string(i) + " OR ";
    return text + "ORDTOTAL >= 0";
}

std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '(') + inner +
           std::string(static_cast<size_t>(depth), ')');
}

// Types the criteria into the dialog and presses OK, then loads.
std::string CriteriaThenLoad(const std::string& criteria) {
    return "form frmCriteria\n"
           "  set txtCriteria " +
           criteria +
           "\n"
           "  click cmdOK\n"
           "end\n"
           "click cmdCriteria\n"
           "set cboItem(0) Order Number\n"
           "click cmdLoad\n"
           "dump agOrders\n";
}

class ShipOrdersCriteriaDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    std::string LoadedRows(const std::string& script) {
        ScreenDeskRun desk("QZ6101");
        EXPECT_EQ(desk.Run(script), 0) << desk.Out();
        EXPECT_FALSE(desk.Printed("SELECT")) << desk.Out();
        return desk.Dumped("agOrders", "Rows");
    }
};

struct RefusedCriteria {
    const char* name;
    std::string criteria;
    const char* reason;
};

// The dialog refuses what a Load could not run, says why without any SQL, and the Load that
// follows loads as without criteria.
TEST_F(ShipOrdersCriteriaDeskTest, DialogRefusesCriteriaLoadCouldNotRun) {
    const std::string all =
        LoadedRows("set cboItem(0) Order Number\nclick cmdLoad\ndump agOrders\n");
    ASSERT_NE(all, "0");
    const RefusedCriteria cases[] = {
        {"nested 100 deep", Nested(100, "ORDTOTAL >= 0"), "nested deeper than 90 levels"},
        {"20000 conditions", TotalsList(20000), "more than 500 conditions"},
        {"unknown field", "NOSUCHFIELD = 1", "NOSUCHFIELD"},
    };
    for (const auto& c : cases) {
        ScreenDeskRun desk("QZ6101");
        EXPECT_EQ(desk.Run(CriteriaThenLoad(c.criteria)), 0) << c.name << "\n" << desk.Out();
        EXPECT_TRUE(desk.Printed(c.reason)) << c.name << "\n" << desk.Out().substr(0, 2000);
        EXPECT_FALSE(desk.Printed("SELECT")) << c.name;
        EXPECT_FALSE(desk.Printed("Expression tree")) << c.name;
        EXPECT_EQ(desk.Dumped("agOrders", "Rows"), all) << c.name;
    }
}

// Criteria at the limits the dialog allows load, inside the screen's own filter.
TEST_F(ShipOrdersCriteriaDeskTest, CriteriaTheDialogAcceptsLoad) {
    const std::string all =
        LoadedRows("set cboItem(0) Order Number\nclick cmdLoad\ndump agOrders\n");
    EXPECT_EQ(LoadedRows(CriteriaThenLoad(Nested(90, TotalsList(500)))), all);
}

// The From/To check compares as the database does (without case, "\" before the letters):
// From "\" To ORD000002 loads those orders; To "\P" lies before ORD000001 and is refused.
TEST_F(ShipOrdersCriteriaDeskTest, RangeCheckComparesAsTheDatabase) {
    EXPECT_EQ(LoadedRows("set cboItem(0) Order Number\n"
                         "set afeItemFrom(0) \\\n"
                         "set afeItemTo(0) ORD000002\n"
                         "click cmdLoad\n"
                         "dump agOrders\n"),
              "2");
    ScreenDeskRun desk("QZ6101");
    EXPECT_EQ(desk.Run("set cboItem(0) Order Number\n"
                       "set afeItemFrom(0) ORD000001\n"
                       "set afeItemTo(0) \\P\n"
                       "click cmdLoad\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("the From value is greater than the To value")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "0");
}

}  // namespace
}  // namespace shipcriteria
