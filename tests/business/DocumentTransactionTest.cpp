/*
 * Checks when lines added to an already inserted requisition become visible to other connections.
 * A new line waits in the buyer's open transaction: the header's update commits it, a refused
 * update discards it, and clearing the header commits it as well. Stored rows are read through a
 * separate connection, so the tests see only committed lines.
 */
#include "PurchaseFixture.h"

namespace businesstest {
namespace {

// A requisition written with line A; later lines are added to it as the reorder screen adds them.
class DocumentTransactionTest : public PurchaseTest {
  protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        buyer->StartRequisition();
        buyer->AddRequisitionLine("A", "1");
        buyer->requisition->Insert();
    }
    std::string StoredLines() {
        return Scalar("SELECT GROUP_CONCAT(ITEMNO || OQORDERED) FROM PORQNL").ToText();
    }
};

TEST_F(DocumentTransactionTest, ALaterLineIsStoredWithTheHeaderUpdate) {
    buyer->AddRequisitionLine("B", "2");
    EXPECT_EQ(StoredLines(), "A1");  // another connection does not see it yet
    buyer->requisition->Update();
    EXPECT_EQ(StoredLines(), "A1,B2");
}

TEST_F(DocumentTransactionTest, ARefusedHeaderUpdateDropsTheLineWrittenForIt) {
    View& header = *buyer->requisition;
    buyer->AddRequisitionLine("B", "2");
    // Skipping verification lets the zero date into the header, so the refusal comes from Update
    // and not from the assignment.
    header.GetFields().ByNumber(10).PutWithoutVerification(Variant::FromDate(0));
    EXPECT_THROW(header.Update(), PlatformError);
    EXPECT_EQ(StoredLines(), "A1");

    Desk::Put(header, 10, Variant::FromDate(20261215));
    // Quantity 3 instead of 2 tells this line from the dropped one.
    buyer->AddRequisitionLine("B", "3");
    header.Update();
    EXPECT_EQ(StoredLines(), "A1,B3");
    EXPECT_EQ(Count("PORQNH WHERE DATE = 20261215"), 1);
}

TEST_F(DocumentTransactionTest, LinesAreKeptWhenTheHeaderMovesOnWithoutAnUpdate) {
    buyer->AddRequisitionLine("B", "2");
    buyer->requisition->RecordClear();
    EXPECT_EQ(StoredLines(), "A1,B2");
}

}  // namespace
}  // namespace businesstest
