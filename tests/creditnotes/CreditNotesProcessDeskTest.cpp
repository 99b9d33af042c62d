// Process through qzdesk as a user runs it, with the credit notes read back from the company
// database by the stock sqlite3 program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/ScreenDeskRun.h"

namespace creditdesk {
namespace {

namespace fs = std::filesystem;
using testsupport::ScreenDeskRun;

constexpr const char* kNotesOfFirstTwo =
    "SELECT INVNUMBER || ' ' || CRDNUMBER || ' ' || CRDDATE FROM OECRDH "
    "WHERE INVNUMBER IN ('IN900001', 'IN900002') ORDER BY INVNUMBER;";

// The options given, then Load, the first invoice ticked with Y and Process answered Yes.
std::string CreditFirstInvoice(const std::string& options) {
    return options +
           "click cmdLoad\n"
           "grid-key ag100017 2 0 89\n"
           "answer yes\n"
           "click cmdProcess\n";
}

class CreditNotesProcessDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    ScreenDeskRun desk{"QZ6106"};
};

// The demo script credits the first two listed invoices; sqlite3 finds their notes.
TEST_F(CreditNotesProcessDeskTest, DemoScriptCreditsTwoInvoices) {
    const std::string script = testsupport::DemoScriptText("creditnotes");
    ASSERT_FALSE(script.empty()) << "no demo script";
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("A credit note was created for every ticked invoice.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT h.INVNUMBER || ' ' || h.CRDNUMBER FROM OECRDH h JOIN OEINVH i "
                       "ON i.INVNUMBER = h.INVNUMBER WHERE h.CRDDATE = i.INVDATE AND "
                       "h.INVNUMBER IN ('IN900001', 'IN900002') ORDER BY h.INVNUMBER;"),
              "IN900001 CN000001\nIN900002 CN000002\n");
}

// Load, tick two invoices and the one with nothing left to credit, Process: two notes on the
// chosen date, the third invoice stays ticked, and the next Load no longer lists the two.
TEST_F(CreditNotesProcessDeskTest, CreditsTickedInvoicesAndTheNextLoadDropsThem) {
    ASSERT_EQ(desk.Run("set afecCreditNoteDate 20261201\n"
                       "click cmdLoad\n"
                       "grid-click ag100017 2 0\n"
                       "grid-click ag100017 2 1\n"
                       "grid-click ag100017 2 2\n"
                       "answer yes\n"
                       "click cmdProcess\n"
                       "dump ag100017\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Some invoices were not credited. The run log tells which and why."))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Rows":"1","ActiveRow":"0")j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(
        R"j("event":"AfterCtlClick","form":"AccpacQZ6106UICtrl","control":"cmdProcess_Click")j"));
    EXPECT_EQ(desk.Sql(kNotesOfFirstTwo),
              "IN900001 CN000001 20261201\nIN900002 CN000002 20261201\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM OECRDH WHERE INVNUMBER = 'IN900004';"), "0\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM OECRDD d JOIN OECRDH h ON h.CRDUNIQ = d.CRDUNIQ "
                       "WHERE h.INVNUMBER = 'IN900001' AND d.LINETYPE = 1 AND d.RETURNTYPE <> 1;"),
              "0\n");

    ASSERT_EQ(desk.Run("click cmdLoad\ndump ag100017\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Rows":"1")j")) << desk.Out();
    EXPECT_TRUE(desk.Printed("|C00004|IN900004")) << desk.Out();
    EXPECT_FALSE(desk.Printed("IN900001")) << desk.Out();

    std::string log;
    for (const std::string& line : desk.Demo().LogLines()) log += line + "\n";
    for (const char* text :
         {"Return Type [Return To Stock]", "Credit note takes the invoice date [No]",
          "Credit Note Date [12/01/2026]",
          "Credit note CN000001 was created for customer C00001, invoice "
          "IN900001.",
          "    Nothing is left to credit on this invoice", "Some invoices were not credited."})
        EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
}

// Cancel during the first invoice: that invoice is credited, the run stops before the second,
// and neither a trailer nor a summary follows.
TEST_F(CreditNotesProcessDeskTest, CancelStopsBeforeTheNextInvoice) {
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-click ag100017 2 0\n"
                       "grid-click ag100017 2 1\n"
                       "answer yes\n"
                       "cancel-after 3\n"
                       "click cmdProcess\n"
                       "dump ag100017\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT group_concat(INVNUMBER) FROM OECRDH WHERE INVNUMBER IN "
                       "('IN900001', 'IN900002');"),
              "IN900001\n");
    EXPECT_TRUE(desk.Printed(R"j("Row0":"|1|No|C00001|IN900001)j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Row1":"|2|Yes|C00002|IN900002)j")) << desk.Out();
    for (const char* summary : {"credited.", "every ticked invoice"})
        EXPECT_FALSE(desk.Printed(summary)) << desk.Out();
    for (const std::string& line : desk.Demo().LogLines())
        EXPECT_EQ(line.find(std::string(80, '=')), std::string::npos) << line;
}

// With the set-date box ticked the note takes the invoice's own date, carried as a date value;
// a price adjustment adds the percentage to the lines' discounts.
TEST_F(CreditNotesProcessDeskTest, InvoiceDateAndPriceAdjustment) {
    ASSERT_EQ(desk.Run(CreditFirstInvoice("set afecCreditNoteDate 20261201\n"
                                          "click chkSetCreditNoteDate\n"
                                          "set afecReturnType Price Adjustment\n"
                                          "set afecDiscountPercentage 10\n")),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("A credit note was created for every ticked invoice.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT CRDDATE FROM OECRDH WHERE INVNUMBER = 'IN900001';"),
              desk.Sql("SELECT INVDATE FROM OEINVH WHERE INVNUMBER = 'IN900001';"));
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM OECRDD d JOIN OECRDH h ON h.CRDUNIQ = d.CRDUNIQ "
                       "WHERE h.INVNUMBER = 'IN900001' AND d.LINETYPE = 1 AND d.RETURNTYPE <> 3;"),
              "0\n");
}

// The return type offers only its first three entries: another is refused and the value stays.
TEST_F(CreditNotesProcessDeskTest, ReturnTypeOffersOnlyItsFirstThreeEntries) {
    EXPECT_EQ(desk.Run("set afecReturnType Replace Item\ndump afecReturnType\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j({"type":"msgbox","title":"Error","text":"Return Type: )j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(
        R"j("Name":"afecReturnType","Caption":"Return Type","Text":"Return To Stock","Value":"1")j"))
        << desk.Out();
}

// The options are the user's own: the next opening shows them as they were left.
TEST_F(CreditNotesProcessDeskTest, OptionsAreSavedPerUser) {
    ASSERT_EQ(desk.Run("set afecReturnType Price Adjustment\n"
                       "click chkSetCreditNoteDate\n"
                       "click chkDiscountMiscellaneousCharges\n"
                       "click cmdLoad\n"),
              0)
        << desk.Out();
    ASSERT_EQ(desk.Run("dump afecReturnType\n"
                       "dump chkSetCreditNoteDate\n"
                       "dump afecCreditNoteDate\n"
                       "dump chkDiscountMiscellaneousCharges\n"),
              0)
        << desk.Out();
    for (
        const char* text :
        {R"j("Name":"afecReturnType","Caption":"Return Type","Text":"Price Adjustment")j",
         R"j("Name":"chkSetCreditNoteDate","Caption":"Credit note takes the invoice date","Text":"","Value":"1")j",
         R"j("Name":"chkDiscountMiscellaneousCharges","Caption":"Discount Miscellaneous Charges","Text":"","Value":"1","Enabled":"True","Visible":"True")j"})
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Enabled":"True","Visible":"False","Left":"3750")j"))
        << desk.Out();
    ASSERT_EQ(desk.Run("dump afecReturnType\n", "CLERK"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Text":"Return To Stock")j")) << desk.Out();
}

// A company without Order Entry never opens the screen.
TEST_F(CreditNotesProcessDeskTest, CompanyWithoutOrderEntryStaysClosed) {
    ASSERT_EQ(desk.SystemSql("UPDATE SYAPP SET ACTIVE = 0 WHERE PGMID = 'OE';"), "");
    EXPECT_EQ(desk.Run("dump cmdLoad\n"), 1) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("text":"Order Entry is not active in this company.")j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j({"type":"event","event":"OnUIAppClosed"})j")) << desk.Out();
}

// When whether an invoice has a credit note cannot be told, the invoice is not listed (so it
// can never be credited twice) and the Load warns once.
TEST_F(CreditNotesProcessDeskTest, InvoicesThatCannotBeCheckedAreLeftOut) {
    ASSERT_EQ(desk.Sql("ALTER TABLE OECRDH RENAME COLUMN CRDNUMBER TO OLDNUMBER;"), "");
    ASSERT_EQ(desk.Run("click cmdLoad\ndump ag100017\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed(
        R"j("text":"4 invoices were left out: whether they have a credit note could not be checked.","icon":"Exclamation")j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Rows":"0")j")) << desk.Out();
}

// With the family's customer and invoice screens switched off, the platform's open instead
// (the demo installation registers neither, so the launch says which it tried).
TEST_F(CreditNotesProcessDeskTest, SwitchedOffFamilyScreensOpenThePlatformsOwn) {
    const fs::path ini =
        fs::path(desk.Demo().Root()) / "SharedData" / "COMPANY" / "VantrellProductivityTools.ini";
    std::ifstream in(ini);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (const std::string key : {"QZ6205=Yes", "QZ6206=Yes"})
        text.replace(text.find(key), key.size(), key.substr(0, 7) + "No");
    std::ofstream(ini) << text;
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-click ag100017 3 0\n"
                       "grid-button ag100017 4 0\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j(Cannot start \"AR1300\"!)j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j(Cannot start \"OE1900\"!)j")) << desk.Out();
}

// Shipment and order cells open the platform's screens (their family screens are switched off
// in the demo) with the record's key.
TEST_F(CreditNotesProcessDeskTest, ShipmentAndOrderDrillDowns) {
    const std::string shipment =
        desk.Sql("SELECT SHINUMBER || '|' || SHIUNIQ FROM OESHIH LIMIT 1;");
    const std::string order = desk.Sql("SELECT ORDNUMBER || '|' || ORDUNIQ FROM OEORDH LIMIT 1;");
    const auto split = [](const std::string& row) {
        const auto bar = row.find('|');
        return std::make_pair(row.substr(0, bar), row.substr(bar + 1, row.find('\n') - bar - 1));
    };
    const auto [shipmentNumber, shipmentKey] = split(shipment);
    const auto [orderNumber, orderKey] = split(order);
    ASSERT_EQ(desk.Sql("UPDATE OEINVH SET SHINUMBER = '" + shipmentNumber + "', ORDNUMBER = '" +
                       orderNumber + "' WHERE INVNUMBER = 'IN900001';"),
              "");
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-button ag100017 7 0\n"
                       "grid-click ag100017 9 0\n"
                       "grid-click ag100017 7 1\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("event":"LaunchScreen","class":"AccpacOE2200UICtrl")j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("KEY=" + shipmentKey)) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("event":"LaunchScreen","class":"AccpacOE1100UICtrl")j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("KEY=" + orderKey)) << desk.Out();
}

}  // namespace
}  // namespace creditdesk

namespace creditdesk {
namespace {

// Plays the screen through qzdesk and reads the company back with sqlite3; both must be there.
class CreditNotesStrictDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
    testsupport::ScreenDeskRun desk{"QZ6106"};
};

// The return type takes only the values of its list (1 to 3), or an entry's text; any other
// value is refused with a message box naming it and the return type stays as it was.
TEST_F(CreditNotesStrictDeskTest, ReturnTypeTakesOnlyTheValuesOfItsList) {
    for (const char* value : {"4", "0", "7"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(desk.Run(std::string("set afecReturnType ") + value + "\ndump afecReturnType\n"),
                  0)
            << desk.Out();
        EXPECT_TRUE(desk.Printed(R"j("type":"msgbox","title":"Error","text":"Return Type: )j" +
                                 std::string(value) + " is not one of its values"))
            << desk.Out();
        EXPECT_EQ(desk.Dumped("afecReturnType", "Value"), "1") << desk.Out();
    }
    ASSERT_EQ(desk.Run("set afecReturnType 3\ndump afecReturnType\n"), 0) << desk.Out();
    EXPECT_EQ(desk.Dumped("afecReturnType", "Text"), "Price Adjustment") << desk.Out();
}

// A price adjustment of 7.5 % credits amounts of three decimals; the note's total is rounded
// to the two decimals of its currency (USD).
TEST_F(CreditNotesStrictDeskTest, CreditNoteTotalHasTheDecimalsOfItsCurrency) {
    ASSERT_EQ(desk.Run(CreditFirstInvoice("set afecReturnType Price Adjustment\n"
                                          "set afecDiscountPercentage 7.5\n")),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("A credit note was created for every ticked invoice.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT CRDTOTAL = ROUND(CRDTOTAL, 2) FROM OECRDH WHERE INVNUMBER = "
                       "'IN900001';"),
              "1\n")
        << desk.Sql("SELECT CRDTOTAL FROM OECRDH WHERE INVNUMBER = 'IN900001';");
}

// The invoice headers' optional fields come from their own view, OE0422, bound and active.
TEST_F(CreditNotesStrictDeskTest, OptionalFieldSourceIsTheInvoiceOptionalFieldView) {
    ASSERT_EQ(desk.Run("dump adsOEINVHO\n"), 0) << desk.Out();
    EXPECT_EQ(desk.Dumped("adsOEINVHO", "ViewID"), "OE0422") << desk.Out();
    EXPECT_EQ(desk.Dumped("adsOEINVHO", "Active"), "True") << desk.Out();
}

// The existing-credit-note query binds the invoice's customer and number: an invoice number
// with a backslash and a quote still finds its credit note, so the invoice is not listed.
TEST_F(CreditNotesStrictDeskTest, InvoiceWithABackslashAndAQuoteFindsItsCreditNote) {
    ASSERT_EQ(desk.Sql("UPDATE OEINVH SET INVNUMBER = 'IN9\\0''3' WHERE INVNUMBER = 'IN900003';"
                       "UPDATE OECRDH SET INVNUMBER = 'IN9\\0''3' WHERE INVNUMBER = 'IN900003';"),
              "");
    ASSERT_EQ(desk.Run("click cmdLoad\ndump ag100017\n"), 0) << desk.Out();
    EXPECT_FALSE(desk.Printed("IN9\\\\0'3")) << desk.Out();
    EXPECT_EQ(desk.Dumped("ag100017", "Rows"), "3") << desk.Out();
}

}  // namespace
}  // namespace creditdesk
