#include "CreditNoteFixture.h"
#include "screens/creditnotes/CreditNotesScreen.h"

namespace creditnotetest {
namespace {

TEST_F(CreditNoteTest, SetOpensElevenViewsComposedAsEachDeclares) {
    for (const std::string& id : OECreditNote::ViewIds()) EXPECT_NE(set.view(id), nullptr) << id;
    EXPECT_EQ(OECreditNote::ViewIds().size(), 11u);
    View& header = *set.view("OE0240");
    // OE0220, OE0140, OE0242 and the customers' view, which is not in the set.
    EXPECT_EQ(header.Composed(), (std::vector<View*>{set.view("OE0220"), set.view("OE0140"),
                                                     set.view("OE0242"), nullptr}));
    EXPECT_EQ(set.view("OE0222")->Composed(),
              (std::vector<View*>{set.view("OE0220"), set.view("OE0224"), set.view("OE0225")}));
    EXPECT_EQ(set.view("AR0024"), nullptr);
}

TEST_F(CreditNoteTest, ClosedSetHandsOutNoViewsAndClosesOnce) {
    set.CLOSE_();
    EXPECT_EQ(set.view("OE0240"), nullptr);
    set.CLOSE_();
    OECreditNote never;
    never.CLOSE_();
    EXPECT_EQ(never.view("OE0240"), nullptr);
}

TEST_F(CreditNoteTest, ViewThatCannotBeOpenedKeepsTheViewsOpenedBefore) {
    OECreditNote partial;
    ui::ViewOpener open = Opener();
    const ui::ViewOpener failing = [&open](const std::string& id) {
        if (id == "OE0226") throw PlatformError(errors::kViewError, id, "no such view");
        return open(id);
    };
    EXPECT_THROW(partial.OPEN_(failing), PlatformError);
    EXPECT_NE(partial.view("OE0140"), nullptr);
    EXPECT_EQ(partial.view("OE0226"), nullptr);
    partial.CLOSE_();
    EXPECT_EQ(partial.view("OE0140"), nullptr);
}

}  // namespace
}  // namespace creditnotetest

namespace creditnotetest {
namespace {

// The existence query names the header's columns and binds the customer and the invoice
// number: no value of an invoice is ever part of the statement.
TEST_F(CreditNoteTest, ExistenceQueryBindsTheCustomerAndTheInvoiceNumber) {
    EXPECT_EQ(qz::CreditNotesScreen::CreditNoteExistsStatement(set.view("OE0240")->GetFields()),
              "SELECT [CRDNUMBER] FROM [OECRDH] WHERE [CUSTOMER]=? AND [INVNUMBER]=?");
}

}  // namespace
}  // namespace creditnotetest
