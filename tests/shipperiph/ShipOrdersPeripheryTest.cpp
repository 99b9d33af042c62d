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
#include "shiporders/ShipOrdersFixture.h"

// O/E forms printing and the print screens on the demo company's Ship Orders screen; the order
// import is played through qzdesk in ShipOrdersImportDeskTest.
namespace shipordertest {
namespace {

using qz::desktop::OrderEntryPrintScreen;

void GrantImportRight(const std::string& root) {
    platform::store::Database systemDb(platform::erp::Installation(root).SystemDatabasePath(),
                                       platform::store::OpenMode::ReadWrite);
    platform::erp::GrantResource(systemDb, "CS", "61A", "ADMIN", "QZIMPORT");
}

// The demo administrator holds the import right: take it away.
void RevokeImportRight(const std::string& root) {
    platform::store::Database systemDb(platform::erp::Installation(root).SystemDatabasePath(),
                                       platform::store::OpenMode::ReadWrite);
    systemDb.Exec("DELETE FROM CSSEC WHERE RESOURCEID = 'QZIMPORT'");
}

// Opens the print screens as the desktop's modal screen host does, and keeps the requests.
class PrintLauncher : public qz::Globals::LaunchTarget {
  public:
    PrintLauncher(platform::erp::Session& session, std::string root, platform::ui::UiServices* ui)
        : session_(session), root_(std::move(root)), ui_(ui) {}
    void FireCloseSplashScreen() override {}
    platform::erp::Session& UISession() override { return session_; }
    std::string ServerName() const override { return root_; }
    long hWnd() const override { return 0; }
    void FireOnLaunchObject(const std::string&, const std::string&, const std::string&) override {}
    std::string RunModalScreen(const qz::Globals::ModalScreenRequest& request) override {
        requests.push_back(request);
        return OrderEntryPrintScreen::RunModal(request, {root_, ui_, nullptr})
            .value_or("not a print screen");
    }
    std::vector<qz::Globals::ModalScreenRequest> requests;

  private:
    platform::erp::Session& session_;
    std::string root_;
    platform::ui::UiServices* ui_;
};

class PeripheryTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(WithImportRight()); }
    virtual bool WithImportRight() const { return true; }
    void Open(bool withImportRight) {
        ASSERT_TRUE(fs::exists(ProjectResources())) << "no resources folder";
        ShipOrdersHarness::Options options;
        options.beforeShow = withImportRight ? GrantImportRight : RevokeImportRight;
        harness_ = std::make_unique<ShipOrdersHarness>(options);
        ASSERT_TRUE(Harness().Screen().UIAppIsOpen())
            << ::testing::PrintToString(Harness().BoxTexts());
    }
    ShipOrdersHarness& Harness() { return *harness_; }
    void Load() {
        Harness().Click("cmdLoad");
        Harness().ui.messageLoop.RunUntilIdle();
    }
    std::string OutputFile(const std::string& name) {
        return OrderEntryPrintScreen::OutputFolder(Harness().Demo().Root(),
                                                   demo::DemoInstaller::kCompanyId, "ADMIN") +
               "/" + name;
    }

    std::unique_ptr<ShipOrdersHarness> harness_;
};

TEST_F(PeripheryTest, TheOEFormsButtonOpensTheDialog) {
    Load();
    ASSERT_GT(Harness().Rows(), 0);
    Harness().Click("cmdOEForms");
    const auto& shown = Harness().ui.modalForms.Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "frmOEForms"), shown.end());
}

class FormsTest : public PeripheryTest {
  protected:
    bool WithImportRight() const override { return false; }
    void SetUp() override {
        PeripheryTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Load();
        ASSERT_GT(Harness().Rows(), 0);
        Harness().Grid().UserClickCell(qz::RangeModule::kColumnInclude, 0);
        Harness().Click("cmdInvoiceAll");
        // The demo company holds the documents of earlier shipments: look at the new ones.
        const std::string lastShipment =
            Harness().Demo().Query("SELECT COALESCE(MAX(SHIUNIQ), 0) FROM OESHIH").at(0);
        const std::string lastInvoice =
            Harness().Demo().Query("SELECT COALESCE(MAX(INVUNIQ), 0) FROM OEINVH").at(0);
        Harness().Process();
        const auto shipment = Harness().Demo().Query(
            "SELECT SHINUMBER || '|' || CUSTOMER || '|' || ORDNUMBER FROM OESHIH WHERE SHIUNIQ > " +
            lastShipment);
        ASSERT_EQ(shipment.size(), 1u) << ::testing::PrintToString(Harness().BoxTexts());
        const auto parts = Split(shipment[0]);
        shipment_ = parts[0];
        customer_ = parts[1];
        order_ = parts[2];
        invoice_ = Harness()
                       .Demo()
                       .Query("SELECT INVNUMBER FROM OEINVH WHERE INVUNIQ > " + lastInvoice)
                       .at(0);
        auto& screen = Harness().Screen();
        launcher_ =
            std::make_unique<PrintLauncher>(*screen.Connection().Session()->Platform(),
                                            Harness().Demo().Root(), Harness().ui.Services());
        form_ = std::make_unique<qz::frmOEForms>(Harness().ui.Services());
        form_->SetConAccpac(&screen.Connection());
        form_->SetCustomer(customer_);
        form_->SetAdsOESHIH(&screen.Surface().GetAs<platform::ui::AccpacDataSource>("adsOESHIH"));
        form_->SetLauncher(launcher_.get());
        form_->SetNumbers(order_, shipment_, invoice_);
    }
    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find('|', start)) != std::string::npos; start = at + 1)
            parts.push_back(text.substr(start, at - start));
        parts.push_back(text.substr(start));
        return parts;
    }

    std::string shipment_, customer_, order_, invoice_;
    std::unique_ptr<PrintLauncher> launcher_;
    std::unique_ptr<qz::frmOEForms> form_;
};

TEST_F(FormsTest, EachPrintButtonWritesItsDocumentThroughItsPrintScreen) {
    struct Case {
        const char* button;
        const char* uiClass;
        std::string file;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"cmdPrintOrderConfirmation", "AccpacOE1200UICtrl", "OECONF01-" + order_ + ".pdf",
         "Order Number: " + order_},
        {"cmdPrintShipmentPickingSlip", "AccpacOE1300UICtrl", "OEPICK01-" + shipment_ + ".pdf",
         "Shipment Number: " + shipment_},
        {"cmdPrintInvoice", "AccpacOE1400UICtrl", "OEINV01-" + invoice_ + ".pdf",
         "Invoice Number: " + invoice_},
    };
    const std::size_t boxesBefore = Harness().BoxTexts().size();
    for (const Case& test : cases) {
        form_->Get(test.button).Click();
        ASSERT_FALSE(launcher_->requests.empty()) << test.button;
        EXPECT_EQ(launcher_->requests.back().className, test.uiClass);
        const std::string path = OutputFile(test.file);
        const std::string pdf = platform::os::ReadWholeFile(path).value_or("");
        EXPECT_EQ(pdf.rfind("%PDF-1.4", 0), 0u) << path;
        EXPECT_NE(pdf.find(test.text), std::string::npos) << test.button;
        EXPECT_TRUE(Harness().BoxShown("is in " + path))
            << ::testing::PrintToString(Harness().BoxTexts());
    }
    EXPECT_EQ(launcher_->requests.size(), 3u);
    EXPECT_EQ(Harness().BoxTexts().size(), boxesBefore + 3);  // one report per document, no failure
}

TEST_F(FormsTest, AnEmptyNumberIsReportedAndNothingIsPrinted) {
    form_->SetNumbers(order_, "", invoice_);
    form_->Get("cmdPrintShipmentPickingSlip").Click();
    EXPECT_TRUE(launcher_->requests.empty());
    EXPECT_TRUE(Harness().BoxShown("is missing")) << ::testing::PrintToString(Harness().BoxTexts());
}

TEST_F(FormsTest, ADocumentThatDoesNotExistIsReportedAndNoFileIsWritten) {
    form_->SetNumbers("NOSUCH1", shipment_, invoice_);
    form_->Get("cmdPrintOrderConfirmation").Click();
    EXPECT_TRUE(
        Harness().BoxShown("There is no Order Confirmation to print for Order Number NOSUCH1."))
        << ::testing::PrintToString(Harness().BoxTexts());
    EXPECT_FALSE(fs::exists(OutputFile("OECONF01-NOSUCH1.pdf")));
}

TEST_F(FormsTest, TheFindersListOnlyTheRowsCustomer) {
    EXPECT_EQ(form_->GetAs<platform::ui::AccpacFieldEditControl>("afecOrderNumber").Finder().Filter,
              "(CUSTOMER=\"" + customer_ + " \") AND (TYPE!=4)");
    EXPECT_EQ(
        form_->GetAs<platform::ui::AccpacFieldEditControl>("afecInvoiceNumber").Finder().Filter,
        "CUSTOMER=\"" + customer_ + " \"");
    // A double quote in the customer number reaches the finder escaped.
    form_->SetCustomer("C\"1");
    form_->SetAdsOESHIH(
        &Harness().Screen().Surface().GetAs<platform::ui::AccpacDataSource>("adsOESHIH"));
    EXPECT_EQ(
        form_->GetAs<platform::ui::AccpacFieldEditControl>("afecShipmentNumber").Finder().Filter,
        "CUSTOMER=\"C\\\"1 \"");
}

TEST_F(FormsTest, TheButtonOpensTheDialogOnTheActiveRow) {
    ASSERT_GT(Harness().Rows(), 0);
    const std::string order = Harness().Orders().at(0);
    Harness().ui.modalForms.Queue("frmOEForms", [](platform::ui::Form& form) {
        form.Get("cmdPrintOrderConfirmation").Click();
        form.Get("cmdClose").Click();
    });
    qz::frmOEForms::OpenForActiveRow(Harness().Screen(), launcher_.get());
    ASSERT_EQ(launcher_->requests.size(), 1u) << ::testing::PrintToString(Harness().BoxTexts());
    EXPECT_EQ(
        qz::desktop::OrderFormPrinter::Parameter(launcher_->requests[0].parameters, "SORTFROM"),
        order);
    EXPECT_TRUE(fs::exists(OutputFile("OECONF01-" + order + ".pdf")));
}

TEST(OEFormsParameters, PackTheDocumentAndTheLocationRange) {
    const std::string slip = qz::frmOEForms::PickingSlipParameters("SH1", 6);
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(slip, "TOLOC"), "ZZZZZZ");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(slip, "FROMSHIP"), "SH1");
    EXPECT_EQ(qz::desktop::OrderFormPrinter::Parameter(slip, "MENUID"), "QZ6101");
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
    for (const char* uiId : {"OE1200", "OE1300", "oe1400"}) EXPECT_TRUE(registry.Has(uiId)) << uiId;
    EXPECT_EQ(OrderEntryPrintScreen::RunModal({"AccpacOE9999UICtrl", "", "", "", "", 0, 0}, {}),
              std::nullopt);
    EXPECT_EQ(qz::desktop::OrderFormPrinter::SafeFileName("../a b"), "___a_b");
}

}  // namespace
}  // namespace shipordertest
