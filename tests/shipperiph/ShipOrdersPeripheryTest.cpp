/*
 * Plays scripts on the Ship Orders screen through ScreenDeskRun and checks the events, message
 * boxes and PDF files they leave behind. PeripheryTest holds the run and the helpers that read its
 * output. FormsTest first ships and invoices one order, so that its tests have real document
 * numbers to enter in O/E Forms, and then plays a second script on the same desk. The finder
 * filters, the parameter strings and the print screen registry are checked in-process instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/printscreens/OrderEntryPrintScreen.h"
#include "platform/erp/Session.h"
#include "platform/erp/SystemSetup.h"
#include "platform/os/FileSystem.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "screens/shiporders/frmOEForms.h"
#include "shiporders/ShipOrdersFaultFixture.h"
#include "testsupport/ScreenDeskRun.h"

// O/E forms printing and the print screens on the demo company's Ship Orders screen, through
// qzdesk; the order import is played in ShipOrdersImportDeskTest.
namespace shipperiph {
namespace {

using qz::desktop::OrderEntryPrintScreen;
using testsupport::ScreenDeskRun;
namespace fs = std::filesystem;

class PeripheryTest : public ::testing::Test {
  protected:
    // Missing() must return an empty text; otherwise the assertion shows what it returned and the
    // test body is not run.
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    // Asks the print screen itself for the folder of the demo company and user ADMIN, so the tests
    // look where the program writes.
    std::string OutputFile(const std::string& name) const {
        return OrderEntryPrintScreen::OutputFolder(desk.Demo().Root(),
                                                   demo::DemoInstaller::kCompanyId, "ADMIN") +
               "/" + name;
    }
    std::vector<std::string> Launched() const { return desk.Lines(R"j("event":"LaunchScreen")j"); }
    // True when at least one message box line contains `part`; the rest of the message is not
    // compared.
    bool BoxShown(const std::string& part) const {
        for (const auto& box : desk.Lines(R"j({"type":"msgbox")j"))
            if (box.find(part) != std::string::npos) return true;
        return false;
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own desk and documents
    // made in one are not counted in another.
    ScreenDeskRun desk{"QZ6101"};
};

TEST_F(PeripheryTest, TheOEFormsButtonOpensTheDialog) {
    // The form block stands before the click that opens the dialog: it holds the steps to play
    // once the dialog is shown, so it has to be given first.
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "dump agOrders\n"
                       "form frmOEForms\n"
                       "end\n"
                       "click cmdOEForms\n"),
              0)
        << desk.Out();
    EXPECT_NE(desk.Dumped("agOrders", "Rows"), "0") << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j({"type":"event","event":"FormShown","form":"frmOEForms")j"))
        << desk.Out();
}

// The documents of one order shipped and invoiced by a run; the dialog is then played with
// their numbers.
class FormsTest : public PeripheryTest {
  protected:
    void SetUp() override {
        PeripheryTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function; without this check
        // the code below would still run on a desk that is not usable.
        if (HasFatalFailure()) return;
        // The demo company holds the documents of earlier shipments: look at the new ones.
        const std::string lastShipment =
            desk.Demo().Query("SELECT COALESCE(MAX(SHIUNIQ), 0) FROM OESHIH").at(0);
        // COALESCE turns the NULL of an empty table into 0, so the text can always be pasted into
        // the "greater than" conditions below.
        const std::string lastInvoice =
            desk.Demo().Query("SELECT COALESCE(MAX(INVUNIQ), 0) FROM OEINVH").at(0);
        // Ticks a single order and marks it for invoicing. The answer is queued before cmdProcess,
        // whose click brings up the question.
        ASSERT_EQ(desk.Run("click cmdLoad\n"
                           "grid-click agOrders 2 0\n"
                           "click cmdInvoiceAll\n"
                           "answer yes\n"
                           "click cmdProcess\n"),
                  0)
            << desk.Out();
        // Joins three columns into one text per row, which Split takes apart again in the same
        // order.
        const auto shipment = desk.Demo().Query(
            "SELECT SHINUMBER || '|' || CUSTOMER || '|' || ORDNUMBER FROM OESHIH WHERE SHIUNIQ > " +
            lastShipment);
        // Has to be fatal: the lines below read row 0, and more than one new shipment would leave
        // it unclear which one the tests use.
        ASSERT_EQ(shipment.size(), 1u) << desk.Out();
        const auto parts = Split(shipment[0]);
        shipment_ = parts[0];
        customer_ = parts[1];
        order_ = parts[2];
        // at(0) throws when the run made no invoice, so the test fails here and not later with an
        // empty number.
        invoice_ =
            desk.Demo().Query("SELECT INVNUMBER FROM OEINVH WHERE INVUNIQ > " + lastInvoice).at(0);
    }
    // Plays `dialog` in O/E Forms, its numbers set to these.
    int PlayForms(const std::string& order, const std::string& shipment, const std::string& invoice,
                  const std::string& dialog) {
        // The numbers are put in quotes so that an empty one still gives a complete set command
        // with "" as its value. The dialog steps must each end with a newline, since the closing
        // click follows directly.
        return desk.Run(
            "click cmdLoad\n"
            "form frmOEForms\n"
            "  set afecOrderNumber \"" +
            order + "\"\n  set afecShipmentNumber \"" + shipment +
            "\"\n  set afecInvoiceNumber \"" + invoice + "\"\n" + dialog +
            "  click cmdClose\n"
            "end\n"
            "click cmdOEForms\n");
    }
    // Cuts at each "|" and keeps empty parts: "a||b" gives "a", "" and "b". Text without a
    // separator comes back as one part, so index 0 always exists.
    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find('|', start)) != std::string::npos; start = at + 1)
            parts.push_back(text.substr(start, at - start));
        parts.push_back(text.substr(start));
        return parts;
    }

    std::string shipment_, customer_, order_, invoice_;
};

TEST_F(FormsTest, EachPrintButtonWritesItsDocumentThroughItsPrintScreen) {
    struct Case {
        const char* button;
        const char* uiClass;
        std::string file;
        std::string text;
    };
    // The order matters: the clicks are made from this list, and the launches are compared with it
    // by index.
    const std::vector<Case> cases = {
        {"cmdPrintOrderConfirmation", "AccpacOE1200UICtrl", "OECONF01-" + order_ + ".pdf",
         "Order Number: " + order_},
        {"cmdPrintShipmentPickingSlip", "AccpacOE1300UICtrl", "OEPICK01-" + shipment_ + ".pdf",
         "Shipment Number: " + shipment_},
        {"cmdPrintInvoice", "AccpacOE1400UICtrl", "OEINV01-" + invoice_ + ".pdf",
         "Invoice Number: " + invoice_},
    };
    std::string clicks;
    for (const Case& test : cases) clicks += std::string("  click ") + test.button + "\n";
    ASSERT_EQ(PlayForms(order_, shipment_, invoice_, clicks), 0) << desk.Out();
    const auto launched = Launched();
    // Fatal because the loop below indexes `launched` by case.
    ASSERT_EQ(launched.size(), 3u) << desk.Out();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        // The closing quote is part of the search, so a longer class name with the same beginning
        // does not match.
        EXPECT_NE(launched[i].find(std::string(R"j("class":")j") + test.uiClass + "\""),
                  std::string::npos)
            << launched[i];
        const std::string path = OutputFile(test.file);
        // A missing file reads as empty text, which fails the header check with its path shown.
        const std::string pdf = platform::os::ReadWholeFile(path).value_or("");
        EXPECT_EQ(pdf.rfind("%PDF-1.4", 0), 0u) << path;
        EXPECT_NE(pdf.find(test.text), std::string::npos) << test.button;
        EXPECT_TRUE(BoxShown("is in " + path)) << desk.Out();
    }
    // One report per document, no failure.
    EXPECT_EQ(desk.Lines(R"j({"type":"msgbox")j").size(), 3u) << desk.Out();
}

TEST_F(FormsTest, AnEmptyNumberIsReportedAndNothingIsPrinted) {
    // Only the shipment number is empty; the other two are valid, so the report must come from the
    // field that the clicked button uses.
    ASSERT_EQ(PlayForms(order_, "", invoice_, "  click cmdPrintShipmentPickingSlip\n"), 0)
        << desk.Out();
    EXPECT_TRUE(Launched().empty()) << desk.Out();
    EXPECT_TRUE(BoxShown("is missing")) << desk.Out();
}

TEST_F(FormsTest, ADocumentThatDoesNotExistIsReportedAndNoFileIsWritten) {
    // The number is filled in but matches no order, unlike the empty number above: the print
    // screen has to report it and leave no PDF behind.
    ASSERT_EQ(PlayForms("NOSUCH1", shipment_, invoice_, "  click cmdPrintOrderConfirmation\n"), 0)
        << desk.Out();
    EXPECT_TRUE(BoxShown("There is no Order Confirmation to print for Order Number NOSUCH1."))
        << desk.Out();
    EXPECT_FALSE(fs::exists(OutputFile("OECONF01-NOSUCH1.pdf")));
}

TEST_F(FormsTest, TheButtonOpensTheDialogOnTheActiveRow) {
    // No number is set in the dialog here, so the order printed must come from the grid's active
    // row.
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "dump agOrders\n"
                       "form frmOEForms\n"
                       "  click cmdPrintOrderConfirmation\n"
                       "  click cmdClose\n"
                       "end\n"
                       "click cmdOEForms\n"),
              0)
        << desk.Out();
    const std::string firstRow = desk.Dumped("agOrders", "Row0");
    // The fifth cell of the dumped row begins with the order number; nine characters cover numbers
    // such as ORD000001. A change in the grid's column order breaks this index.
    const std::string order = Split(firstRow).at(4).substr(0, 9);
    const auto launched = Launched();
    ASSERT_EQ(launched.size(), 1u) << desk.Out();
    // The search text ends in a backslash and an "n", the escaped line end in the event line. It
    // also closes the value, so a longer number would not match.
    EXPECT_NE(launched[0].find("SORTFROM=" + order + "\\n"), std::string::npos) << launched[0];
    EXPECT_TRUE(fs::exists(OutputFile("OECONF01-" + order + ".pdf")));
}

// The finders' filters are the dialog's own state, which no user reads: the dialog is set up
// in-process on the screen's shipment data source.
TEST_F(FormsTest, TheFindersListOnlyTheRowsCustomer) {
    shipordertest::FaultyShipOrders opened;
    auto& screen = opened.Screen();
    qz::frmOEForms form(opened.ui.Services());
    // The customer is set before the data source, and the second round below sets the source again
    // after changing the customer. Keep this order when adding checks.
    form.SetConAccpac(&screen.Connection());
    form.SetCustomer(customer_);
    form.SetAdsOESHIH(&screen.Surface().GetAs<platform::ui::AccpacDataSource>("adsOESHIH"));
    // The order finder also leaves out TYPE 4, which the invoice finder's filter does not. The
    // space before the closing quote is part of the expected text.
    EXPECT_EQ(form.GetAs<platform::ui::AccpacFieldEditControl>("afecOrderNumber").Finder().Filter,
              "(CUSTOMER=\"" + customer_ + " \") AND (TYPE!=4)");
    EXPECT_EQ(form.GetAs<platform::ui::AccpacFieldEditControl>("afecInvoiceNumber").Finder().Filter,
              "CUSTOMER=\"" + customer_ + " \"");
    // A double quote in the customer number reaches the finder escaped.
    form.SetCustomer("C\"1");
    form.SetAdsOESHIH(&screen.Surface().GetAs<platform::ui::AccpacDataSource>("adsOESHIH"));
    EXPECT_EQ(
        form.GetAs<platform::ui::AccpacFieldEditControl>("afecShipmentNumber").Finder().Filter,
        "CUSTOMER=\"C\\\"1 \"");
}

TEST(OEFormsParameters, PackTheDocumentAndTheLocationRange) {
    // The 6 is the length of the location field: the range ends at six Z's, so the upper bound
    // fills the field.
    const std::string slip = qz::frmOEForms::PickingSlipParameters("SH1", 6);
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(slip, "TOLOC"), "ZZZZZZ");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(slip, "FROMSHIP"), "SH1");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(slip, "MENUID"), "QZ6101");
    // "=" separates name from value and "\" is an escape character in the filters above; both must
    // come back unchanged from a packed value.
    const std::string invoice = qz::frmOEForms::InvoiceParameters("IN=1", "C\\1");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(invoice, "SORTFROM"), "IN=1");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(invoice, "CUSTOMER"), "C\\1");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(qz::frmOEForms::ConfirmationParameters("O1"),
                                                       "RPTFORM"),
              "OECONF01");
}

TEST(PrintScreens, AreRegisteredForTheDesktopAndUnknownClassesPrintNothing) {
    qz::desktop::ControlRegistry registry;
    OrderEntryPrintScreen::Register(registry);
    // The last id is in lower case on purpose: the registry must find it regardless of case.
    for (const char* uiId : {"OE1200", "OE1300", "oe1400"}) EXPECT_TRUE(registry.Has(uiId)) << uiId;
    // For an unknown class the result is nullopt, which differs from a screen that ran and
    // returned a value.
    EXPECT_EQ(OrderEntryPrintScreen::RunModal({"AccpacOE9999UICtrl", "", "", "", "", 0, 0}, {}),
              std::nullopt);
    // Both dots, the slash and the space each become "_", so a document number cannot lead out of
    // the output folder.
    EXPECT_EQ(qz::desktop::OrderFormPrinter::SafeFileName("../a b"), "___a_b");
}

}  // namespace
}  // namespace shipperiph
