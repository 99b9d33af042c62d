/*
 * Lets two desks, each with its own connection to the same database file, ship the same order, and
 * checks that the order lines never receive more than was ordered. Both desks fill their shipments
 * before either inserts, so the later insert works from quantities that are out of date and has to
 * be checked against the rows as they stand then. The cases run one after the other, against a
 * held write lock, and on two threads at once.
 */
#include <chrono>
#include <future>
#include <thread>

#include "OrderEntryFixture.h"
#include "platform/store/Transaction.h"

namespace businesstest {
namespace {

using TwoDesksTest = OrderEntryTest;

TEST_F(TwoDesksTest, SecondDeskShippingWhatTheFirstShippedMeanwhileIsRefusedAndWritesNothing) {
    // Opened on the fixture's path, so it shares the stored rows with `desk` but keeps its own
    // views and its own error list.
    Desk other(path_);
    desk->StartShipment("ORD1");
    desk->ShipAll();
    other.StartShipment("ORD1");
    other.ShipAll();

    EXPECT_EQ(desk->InsertShipment(), "SH000001");
    EXPECT_THROW(other.InsertShipment(), PlatformError);
    // The first shipment took everything, so the message differs from the one given when a part of
    // the order is still open.
    EXPECT_TRUE(other.ErrorsMention("nothing remains to ship"));

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHID").ToInt32(), 3);
    // Only the first insert moved the counter, from 1 to 2; the refused one used up no number.
    EXPECT_EQ(Scalar("SELECT SHINEXT FROM OEOPT").ToInt32(), 2);
    EXPECT_EQ(OrderLine(1, "QTYSHPTODT"), Dec("10"));
    EXPECT_EQ(OrderLine(2, "QTYSHPTODT"), Dec("4"));
}

// `first` and `second` are the quantities the two desks enter, and `shipped` is the order line's
// total after both inserts were tried.
struct SplitCase {
    const char* name;
    const char* first;
    const char* second;
    bool secondShips;
    const char* shipped;
};

class SplitShipmentTest : public OrderEntryTest, public ::testing::WithParamInterface<SplitCase> {};

// Order ORD2 has one line of 10; both desks entered their shipment before either inserted.
TEST_P(SplitShipmentTest, SecondDeskShipsOnlyWhatRemains) {
    AddOrder(2, "ORD2", {});
    AddLine(2, 1, 1, "A", "10", "1");
    Desk other(path_);
    desk->StartShipment("ORD2");
    desk->SetQuantity(1, GetParam().first);
    other.StartShipment("ORD2");
    other.SetQuantity(1, GetParam().second);
    desk->InsertShipment();
    if (GetParam().secondShips) {
        EXPECT_EQ(other.InsertShipment(), "SH000002");
    } else {
        EXPECT_THROW(other.InsertShipment(), PlatformError);
        EXPECT_TRUE(other.ErrorsMention("another shipment of this order was entered meanwhile"));
    }
    EXPECT_EQ(Scalar("SELECT QTYSHPTODT FROM OEORDD WHERE ORDUNIQ = 2").ToDecimal(),
              Dec(GetParam().shipped));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(), GetParam().secondShips ? 2 : 1);
}

// Of the 10 ordered, 7 + 3 just fits and both ship. 7 + 4 would make 11, so the second is refused
// as a whole instead of being cut to the 3 that remain, and the line stays at 7.
INSTANTIATE_TEST_SUITE_P(Cases, SplitShipmentTest,
                         ::testing::Values(SplitCase{"Fits", "7", "3", true, "10"},
                                           SplitCase{"TooMuch", "7", "4", false, "7"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Another connection holds the write lock; the insert waits for it instead of failing.
TEST_F(TwoDesksTest, BusyDatabaseIsWaitedFor) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    std::promise<void> locked;
    std::thread holder([&] {
        Database db(path_, OpenMode::ReadWrite);
        Transaction transaction(db);
        db.Exec("UPDATE ARCUS SET NAMECUST = 'Busy'");
        // Signalled only after the update has run, so the lock is already held when the main
        // thread goes on to its insert.
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.Commit();
    });
    locked.get_future().wait();
    std::string number;
    // Catching the exception here matters for more than the report: leaving the test before the
    // join would destroy a joinable thread and terminate the process.
    EXPECT_NO_THROW(number = desk->InsertShipment());
    holder.join();
    EXPECT_EQ(number, "SH000001");
    // The other connection's change is still there after the shipment is stored, so neither write
    // displaced the other.
    EXPECT_EQ(Scalar("SELECT NAMECUST FROM ARCUS").ToText(), "Busy");
    EXPECT_EQ(OrderLine(1, "QTYSHPTODT"), Dec("10"));
}

// Two desktops ship the whole order at the same time: exactly one shipment is made.
TEST_F(TwoDesksTest, SimultaneousRunsNeverShipMoreThanOrdered) {
    Desk other(path_);
    desk->StartShipment("ORD1");
    desk->ShipAll();
    other.StartShipment("ORD1");
    other.ShipAll();
    // Turns a refusal into false. Another kind of exception is not caught here; the future keeps
    // it and get() throws it in the test.
    auto ship = [](Desk& d) {
        try {
            d.InsertShipment();
            return true;
        } catch (const PlatformError&) {
            return false;
        }
    };
    // std::launch::async forces a thread for each desk, and std::ref passes the desk itself, since
    // std::async would otherwise copy its arguments.
    auto first = std::async(std::launch::async, ship, std::ref(*desk));
    auto second = std::async(std::launch::async, ship, std::ref(other));
    // Which desk wins is left to timing, so the test counts successes instead of naming the
    // winner. Both results are fetched before the tables are read, so both inserts have ended by
    // then.
    const int made = (first.get() ? 1 : 0) + (second.get() ? 1 : 0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(), 1);
    EXPECT_EQ(OrderLine(1, "QTYSHPTODT"), Dec("10"));
    EXPECT_EQ(OrderLine(2, "QTYSHPTODT"), Dec("4"));
}

}  // namespace
}  // namespace businesstest
