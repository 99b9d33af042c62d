/*
 * Checks how a credit note is made from a posted invoice through the composed header and detail
 * views. Putting the invoice number on the header brings in the customer, the invoice date and the
 * lines still to be credited; nothing reaches the tables until Insert, which also gives the note
 * its number. CreditDesk stands for one user with a connection, rights and error stack of its own.
 * The tests then read the views or the tables OECRDH and OECRDD.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OrderEntryFixture.h"
#include "platform/business/CreditNoteRules.h"
#include "testsupport/InvoiceRows.h"

namespace businesstest {
namespace {

// Credit-note header (OE0240) and detail (OE0220) fields.
constexpr int kInvoiceNumber = 3;
constexpr int kCreditNumber = 4;
constexpr int kCustomer = 6;
constexpr int kCreditDate = 46;
constexpr int kLinesToCredit = 49;
constexpr int kDocumentType = 181;
// Detail fields start here. Field numbers count per view: 3 is the line type on a detail and the
// invoice number on the header.
constexpr int kLineType = 3;
constexpr int kReturnType = 45;
constexpr int kQuantityReturned = 33;
constexpr int kDiscount = 116;
constexpr int kAmount = 31;

// One desktop entering credit notes: the header and detail views composed, and the user's
// rights as the session would answer them.
class CreditDesk {
  public:
    // The rules are registered before the views are opened, and the views are composed with each
    // other because a put on the header has to fill the detail lines. Slots that are not used are
    // null.
    CreditDesk(const std::string& path, bool mayCredit)
        : db_(path, OpenMode::ReadWrite), company_(db_, errors, &rules_) {
        business::RegisterBusinessRules(rules_);
        // Says yes only to the credit note resource, and only for a user who may credit; any other
        // resource is denied.
        company_.SetRightCheck([mayCredit](const std::string& resource) {
            return mayCredit && resource == business::CreditNoteRules::kResource;
        });
        header = company_.OpenView("OE0240");
        lines = company_.OpenView("OE0220");
        header->Compose({lines.get(), nullptr, nullptr, nullptr});
        lines->Compose({header.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    }

    // Clears first, so that lines of a note that was not inserted do not stay. The invoice number
    // goes last, since that put fills the note and throws when the invoice cannot be credited.
    void Start(const std::string& invoice) {
        header->RecordClear();
        header->RecordGenerate(false);
        Desk::Put(*header, kDocumentType, 1);
        Desk::Put(*header, kInvoiceNumber, invoice);
    }
    // The number is read after Insert, because that is when the note gets it.
    std::string Credit(const std::string& invoice, Date date = 20261215) {
        Start(invoice);
        Desk::Put(*header, kCreditDate, Variant::FromDate(date));
        header->Insert();
        return Desk::Get(*header, kCreditNumber).ToText();
    }
    int LinesToCredit() { return Desk::Get(*header, kLinesToCredit).ToInt32(); }
    // The lines of the note being entered, by line type: (quantity returned or amount, discount).
    std::vector<std::pair<Decimal, Decimal>> Lines() {
        // Items have a quantity returned, other lines only an amount, so the first value depends
        // on the line type. Reading moves the detail view, so a caller that was on a certain line
        // has to find it again.
        std::vector<std::pair<Decimal, Decimal>> seen;
        lines->RecordClear();
        lines->Browse("", true);
        while (lines->Fetch()) {
            const bool item = Desk::Get(*lines, kLineType).ToInt32() == 1;
            seen.emplace_back(Desk::Get(*lines, item ? kQuantityReturned : kAmount).ToDecimal(),
                              Desk::Get(*lines, kDiscount).ToDecimal());
        }
        return seen;
    }
    // Looks for part of a message in the whole stack. This class does not empty the stack, so a
    // text from an earlier step can match as well.
    bool ErrorsMention(const std::string& text) const {
        for (const auto& entry : errors.Entries())
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    ErrorStack errors;
    std::unique_ptr<View> header, lines;

  private:
    Database db_;
    // Declared before company_, whose constructor takes its address.
    RuleRegistry rules_;
    CompanyDatabase company_;
};

// Posted invoice INV1 of customer C1: item A (4 at 2.50, 5 % off), item B (2 at 10) and a
// miscellaneous charge of 15 (10 % off); INV2 is not posted; INV3 has only a charge of 0.
class CreditNoteTest : public OrderEntryTest {
  protected:
    // The invoices are written before the desk opens its own connection to the same path. The last
    // value of AddInvoice is 2 for a posted invoice and 1 for one that is not.
    void SetUp() override {
        OrderEntryTest::SetUp();
        testsupport::AddInvoice(db_, 1, "INV1", 2);
        testsupport::AddInvoiceLine(db_, 1, 1, 1, "A", "4", "2.5", "10", "5");
        testsupport::AddInvoiceLine(db_, 1, 2, 1, "B", "2", "10", "20", "0");
        testsupport::AddInvoiceLine(db_, 1, 3, 2, "", "0", "0", "15", "10");
        testsupport::AddInvoice(db_, 2, "INV2", 1);
        testsupport::AddInvoiceLine(db_, 2, 1, 1, "A", "1", "2.5", "2.5", "0");
        testsupport::AddInvoice(db_, 3, "INV3", 2);
        testsupport::AddInvoiceLine(db_, 3, 1, 2, "", "0", "0", "0", "0");
        credit = std::make_unique<CreditDesk>(path_, true);
    }
    void TearDown() override {
        // The desk goes first, so its connection is gone before the base fixture cleans up.
        credit.reset();
        OrderEntryTest::TearDown();
    }
    int Count(const std::string& table) {
        return Scalar("SELECT COUNT(*) FROM " + table).ToInt32();
    }

    std::unique_ptr<CreditDesk> credit;
};

TEST_F(CreditNoteTest, NoteFromAnInvoiceTakesItsHeaderAndLinesWithTheirDiscounts) {
    credit->Start("INV1");
    EXPECT_EQ(Desk::Get(*credit->header, kCustomer).ToText(), "C1");
    // Field 45 of the header is the invoice date; kReturnType has the same number but belongs to
    // the detail view.
    EXPECT_EQ(Desk::Get(*credit->header, 45).ToDate(), testsupport::kInvoiceDate);
    const std::vector<std::pair<Decimal, Decimal>> expected = {
        {Dec("4"), Dec("5")}, {Dec("2"), Dec("0")}, {Dec("15"), Dec("10")}};
    EXPECT_EQ(credit->Lines(), expected);
    EXPECT_EQ(credit->LinesToCredit(), 3);
    EXPECT_EQ(Count("OECRDD"), 0);  // nothing is written before Insert
}

TEST_F(CreditNoteTest, InvoicesThatCannotBeCreditedAreRefused) {
    const struct {
        const char* invoice;
        const char* message;
    } cases[] = {{"INV9", "does not exist"}, {"INV2", "is not posted"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        EXPECT_THROW(credit->Start(c.invoice), PlatformError);
        EXPECT_TRUE(credit->ErrorsMention(c.message));
    }
}

// The total is 9.50 + 20 + 13.50 = 43, so each line is reduced by its own discount before the sum.
TEST_F(CreditNoteTest, InsertWritesTheNumberedNoteWithItsLinesForTheExistenceQuery) {
    EXPECT_EQ(credit->Credit("INV1"), "CN000001");
    EXPECT_EQ(Count("OECRDD"), 3);
    // 4 x 2.50 less 5 %, 20, 15 less 10 %.
    EXPECT_EQ(Scalar("SELECT CRDTOTAL FROM OECRDH").ToDecimal(), Dec("43"));
    EXPECT_EQ(
        Scalar("SELECT CRDNUMBER FROM OECRDH WHERE CUSTOMER='C1' AND INVNUMBER='INV1'").ToText(),
        "CN000001");
    EXPECT_EQ(Scalar("SELECT CRDDATE FROM OECRDH").ToInt32(), 20261215);
}

// The total is rounded to the decimals of the note's currency (the invoice's) as the company
// sets it up; a currency that is not set up keeps the total's own three.
TEST_F(CreditNoteTest, TotalIsRoundedToTheDecimalsOfTheNotesCurrency) {
    // Only USD is set up. The line comes to 15.55 - 1.16625 = 14.38375, which is 14.38 with two
    // decimals and 14.384 with three.
    Insert("CS0003", {{"CURID", "USD"}, {"DECIMALS", 2}});
    const struct {
        const char* currency;
        const char* total;
    } cases[] = {{"USD", "14.38"}, {"XXX", "14.384"}, {"", "14.384"}};
    // Counting starts at 11, clear of the invoices 1 to 3 from SetUp.
    int uniq = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        const std::string invoice = "INV" + std::to_string(++uniq);
        testsupport::AddInvoice(db_, uniq, invoice, 2);
        // A charge of 15.55 less 7.5 %: 1.16625 off.
        testsupport::AddInvoiceLine(db_, uniq, 1, 2, "", "0", "0", "15.55", "7.5");
        db_.Exec("UPDATE OEINVH SET CURRENCY = '" + std::string(c.currency) +
                 "' WHERE INVUNIQ = " + std::to_string(uniq));
        credit->Credit(invoice);
        EXPECT_EQ(
            Scalar("SELECT CRDTOTAL FROM OECRDH WHERE INVNUMBER = '" + invoice + "'").ToDecimal(),
            Dec(c.total));
    }
}

// Starting a second note is still allowed and shows 0 lines to credit; it is Insert that refuses,
// so the table keeps one header.
TEST_F(CreditNoteTest, CreditedInvoiceHasNothingLeftAndASecondNoteIsRefused) {
    credit->Credit("INV1");
    credit->Start("INV1");
    EXPECT_EQ(credit->LinesToCredit(), 0);
    Desk::Put(*credit->header, kCreditDate, Variant::FromDate(20261215));
    EXPECT_THROW(credit->header->Insert(), PlatformError);
    EXPECT_TRUE(credit->ErrorsMention("nothing left to credit"));
    EXPECT_EQ(Count("OECRDH"), 1);
}

// A charge of 0 does not count as a line to credit, even though the invoice is posted and has no
// note yet.
TEST_F(CreditNoteTest, InvoiceWithNothingToCreditReadsZero) {
    credit->Start("INV3");
    EXPECT_EQ(credit->LinesToCredit(), 0);
}

TEST_F(CreditNoteTest, PartlyCreditedLineKeepsWhatIsLeft) {
    Insert("OE0240", {{"CRDUNIQ", 7}, {"CRDNUMBER", "CN000007"}, {"INVNUMBER", "INV1"}});
    Insert("OE0220", {{"CRDUNIQ", 7},
                      {"LINENUM", 1},
                      {"LINETYPE", 1},
                      {"INVLINENUM", 1},
                      {"QTYRETURN", Dec("3")}});
    credit->Start("INV1");
    EXPECT_EQ(credit->Lines().front().first, Dec("1"));
}

TEST_F(CreditNoteTest, ClearingAnUninsertedNoteDropsItsLines) {
    credit->Start("INV1");
    credit->header->RecordClear();
    EXPECT_TRUE(credit->Lines().empty());
    EXPECT_EQ(credit->LinesToCredit(), 0);
}

TEST_F(CreditNoteTest, UserWithoutTheRightCannotInsertAndUsesNoNumber) {
    // The clerk is a second desk on the same database. After the refusal the first desk still gets
    // CN000001, so the failed Insert used up no number.
    CreditDesk clerk(path_, false);
    EXPECT_THROW(clerk.Credit("INV1"), PlatformError);
    EXPECT_TRUE(clerk.ErrorsMention("not allowed"));
    EXPECT_EQ(Count("OECRDH"), 0);
    EXPECT_EQ(Count("OECRDD"), 0);
    EXPECT_EQ(credit->Credit("INV1"), "CN000001");
}

TEST_F(CreditNoteTest, DatePutTakesADateValueNotDisplayText) {
    credit->Start("INV1");
    Desk::Put(*credit->header, kCreditDate, Variant::FromDate(20261220));
    EXPECT_EQ(Desk::Get(*credit->header, kCreditDate).ToDate(), 20261220);
    EXPECT_THROW(Desk::Put(*credit->header, kCreditDate, Variant(std::string("12/20/2026"))),
                 PlatformError);
    // A blank date may be put, but Insert refuses it; text in display form is refused at the put.
    Desk::Put(*credit->header, kCreditDate, Variant::FromDate(kBlankDate));
    EXPECT_THROW(credit->header->Insert(), PlatformError);
    EXPECT_TRUE(credit->ErrorsMention("credit note date"));
}

TEST_F(CreditNoteTest, LinePutsAreChecked) {
    credit->Start("INV1");
    credit->lines->RecordClear();
    // Moves to the charge, the only line of type 2. It takes no return type, and its discount may
    // be 100 but not more.
    credit->lines->Browse("LINETYPE = 2", true);
    ASSERT_TRUE(credit->lines->Fetch());
    EXPECT_THROW(Desk::Put(*credit->lines, kReturnType, 1), PlatformError);
    EXPECT_THROW(Desk::Put(*credit->lines, kDiscount, Dec("100.5")), PlatformError);
    Desk::Put(*credit->lines, kDiscount, Dec("100"));
    // Without Update the put would stay in the current record; Lines reads all lines anew and
    // finds the charge last.
    credit->lines->Update();
    EXPECT_EQ(credit->Lines().back().second, Dec("100"));
}

TEST_F(CreditNoteTest, OnlyCreditNotesAreMade) {
    // Start is not used here because it puts document type 1 itself.
    credit->header->RecordGenerate(false);
    EXPECT_THROW(Desk::Put(*credit->header, kDocumentType, 2), PlatformError);
}

}  // namespace
}  // namespace businesstest
