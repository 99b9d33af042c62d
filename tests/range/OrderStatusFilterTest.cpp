/*
 * Checks that the two Select-By rows on an order's print status become the right browse filter.
 * The engine's field and filter events are routed to OrderStatusFilter before the range fields are
 * created; a row is then chosen, its From value set, and the filter text compared.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "range/OrderStatusFilter.h"

namespace rangetest {
namespace {

using platform::Variant;

// Sets handled on success and otherwise leaves it as it came, so a field or clause that
// OrderStatusFilter declines stays with the engine. The handlers hold rm by reference and must not
// outlive it.
void HandOverOrderStatus(qz::RangeModule& rm) {
    rm.Events().OnFieldRange = [&rm](qz::Dictionary& record, bool& handled) {
        if (qz::OrderStatusFilter::FieldRange(rm, record)) handled = true;
    };
    rm.Events().OnFieldFilter = [&rm](std::int16_t& index, std::string& clause, bool& handled) {
        if (qz::OrderStatusFilter::FieldFilter(rm, index, clause)) handled = true;
    };
}

// Printed is print status 3; confirmed is 2 or 3. The fixture's texts read T<number>.
TEST_F(RangeTest, OrderStatusRowsSelectOnThePrintStatus) {
    const struct {
        const char* row;
        std::int16_t from;
        const char* expected;
    } cases[] = {
        {"T22702", 1, "(PRINTSTAT=3)"},
        {"T22702", 0, "(PRINTSTAT!=3)"},
        {"T22711", 1, "((PRINTSTAT=2) OR (PRINTSTAT=3))"},
        {"T22711", 0, "((PRINTSTAT!=2) AND (PRINTSTAT!=3))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.from));
        // A new screen for each case keeps the row and value of one case out of the filter of the
        // next.
        RangeScreen screen(folder_.Path());
        screen.Open(HandOverOrderStatus);
        screen.Choose(0, c.row);
        // 1 asks for the status and 0 for its opposite. For T22711 the opposite of "2 or 3" is
        // "not 2 and not 3", so the joining word changes along with the signs.
        screen.from[0]->SetValue(Variant(c.from));
        EXPECT_EQ(screen.rm.BrowseFilter(), c.expected);
    }
}

TEST_F(RangeTest, OrderStatusRowsListNotPrintedAndPrinted) {
    auto& screen = Screen();
    screen.Open(HandOverOrderStatus);
    for (const char* name : {"PRINTSTAT", "ORDERCONF"}) {
        SCOPED_TRACE(name);
        const auto field = screen.rm.FieldByName(name);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->dsField.IsFree());
        EXPECT_FALSE(field->showto);
        EXPECT_EQ(field->dsField.Value().ToInt32(), 0);
    }
    EXPECT_EQ(screen.rm.FieldByName("PRINTSTAT")->Description, "T22702");
    EXPECT_EQ(screen.rm.FieldByName("ORDERCONF")->Description, "T22711");
    screen.Choose(0, "T22711");
    // Setting the control by its list text must act like setting the number: T22694 gives the
    // filter of 1 and T22695 that of 0.
    qz::RangeModule::SetControlValue(*screen.from[0], "T22694");
    EXPECT_EQ(screen.rm.BrowseFilter(), "((PRINTSTAT=2) OR (PRINTSTAT=3))");
    qz::RangeModule::SetControlValue(*screen.from[0], "T22695");
    EXPECT_EQ(screen.rm.BrowseFilter(), "((PRINTSTAT!=2) AND (PRINTSTAT!=3))");
}

}  // namespace
}  // namespace rangetest
