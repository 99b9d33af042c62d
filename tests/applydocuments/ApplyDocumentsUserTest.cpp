// Receivables Apply Documents as a user at the desktop drives it: every control the user can
// reach, through the qzdesk program itself on a copy of the demo installation, and the receipt
// batch it wrote.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "platform/business/BusinessRules.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "testsupport/ControlCases.h"
#include "testsupport/DemoCounts.h"
#include "testsupport/OtherDesk.h"
#include "testsupport/ScreenDeskRun.h"

namespace applydesk {
namespace {

namespace counts = testsupport::democounts;
using testsupport::FinderShown;

using DeskProgram = testsupport::ScreenDeskRun;

constexpr const char* kScreen = "QZ6104";

class ApplyDocumentsUserTest : public testsupport::ControlCaseTest {};

TEST_P(ApplyDocumentsUserTest, ShowsTheUserWhatTheControlDid) { PlayOn(kScreen); }

const testsupport::ControlCase kCases[] = {
    // The screen as it opens: every document type ticked (nothing saved yet), Process waiting
    // for rows, Select All/None and Cancel hidden.
    {"Surface",
     "dump\n",
     {R"j({"kind":"CheckBox","name":"chkCreditNotes","caption":"Credit Notes","visible":true)j",
      R"j({"kind":"CommandButton","name":"cmdSelectAll","caption":"Select &All","visible":false)j",
      R"j({"kind":"CommandButton","name":"cmdCancel","caption":"&Cancel","visible":false)j",
      R"j({"kind":"CommandButton","name":"cmdProcess","caption":"&Process","visible":true,"enabled":false})j",
      R"j({"kind":"CommandButton","name":"cmdAutoApply","caption":"Auto Apply","visible":true,"enabled":false})j",
      R"j({"kind":"Menu","name":"mnuFile_ResetDefaults")j"}},
    // No document type ticked: nothing is listed.
    {"NoDocumentType",
     "click chkPrepayments\n"
     "click chkReceipts\n"
     "click chkUnappliedCash\n"
     "click chkCreditNotes\n"
     "click cmdLoad\n"
     "dump lblNumApplyFrom\n"
     "dump agDocuments\n",
     {R"j("Caption":"Documents: 0")j", R"j("Name":"agDocuments","Text":"","Enabled":"False")j"}},
    // A customer range, credit notes left out and the due-date order: the lower grid lists the
    // customer's schedules by due date, the pending amount held back by the first row's Apply.
    {"SelectByTypesAndOrder",
     "set cboItem(0) Customer Number\n"
     "set afeItemFrom(0) R2000\n"
     "set afeItemTo(0) R2000\n"
     "click chkCreditNotes\n"
     "set cbDocumentOrder Due Date\n"
     "click cmdLoad\n"
     "dump lblNumApplyFrom\n"
     "grid-click ag100017 2 0\n"
     "dump ag100017\n"
     "dump agDocuments\n",
     {R"j("Caption":"Documents: 3")j", R"j("Row0":"|1|Yes|No|R2000|UC-7001|)j",
      R"j("Row0":"Yes|No|R2000|INV-1004|1|09/15/2026|200.00|200.00|40.00|45.00|45.00|)j",
      R"j("Row1":"No|No|R2000|INV-1004|2|)j"},
     {"CRN-2001"}},
    // The document finder of a Select-By row offers the unpaid documents of the ticked types.
    {"DocumentFinder",
     "click chkReceipts\n"
     "set cboItem(0) Document Number\n"
     "finder afeItemFrom(0)\n"
     "click chkPrepayments\n"
     "click chkUnappliedCash\n"
     "click chkCreditNotes\n"
     "finder afeItemTo(0)\n",
     {R"j({"type":"event","event":"FinderShown","view":"AR0036","rows":6})j",
      R"j({"type":"event","event":"FinderShown","view":"AR0036","rows":0})j"}},
    // The customer finder of a Select-By row lists the company's customers; the one picked
    // fills the From box.
    {"CustomerFinder",
     "set cboItem(0) Customer Number\n"
     "pick R2000\n"
     "finder afeItemFrom(0)\n"
     "dump afeItemFrom(0)\n",
     {FinderShown("AR0024", counts::kCustomers) + R"j(,"chosen":["R2000"])j",
      R"j("Name":"afeItemFrom","Index":"0","Text":"R2000")j"}},
    // The Apply and Skip cells of the upper grid by click and by the keys Y, N and space.
    {"ApplyFromCellsAndKeys",
     "set cboItem(0) Customer Number\n"
     "set afeItemFrom(0) R2000\n"
     "set afeItemTo(0) R2000\n"
     "click cmdLoad\n"
     "grid-key ag100017 2 0 89\n"
     "dump ag100017\n"
     "grid-key ag100017 2 0 78\n"
     "grid-key ag100017 3 1 32\n"
     "grid-key ag100017 3 2 89\n"
     "grid-key ag100017 3 2 78\n"
     "grid-click ag100017 3 3\n"
     "grid-key ag100017 2 1 32\n"
     "dump ag100017\n",
     {R"j("Row0":"|1|Yes|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-40.00|-80.00|)j",
      R"j("Row0":"|1|No|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-40.00|0.00|)j",
      R"j("Row1":"|2|Yes|Yes|R2000|PPM-6002|)j", R"j("Row2":"|3|No|No|R2000|RCP-5002|)j",
      R"j("Row3":"|4|No|Yes|R2000|UC-7001|)j"}},
    // A document of a customer with no open schedules.
    {"NoSchedules",
     "set cboItem(0) Customer Number\n"
     "set afeItemFrom(0) R3000\n"
     "set afeItemTo(0) R3000\n"
     "click cmdLoad\n"
     "grid-click ag100017 2 0\n",
     {"Document CRN-2003: its customer has no open invoices, debit notes or interest charges."}},
    // A national account's receipt: its own customer has no schedules, its members' are listed
    // below, and ticking it applies to them.
    {"NationalAccountTick",
     "click cmdLoad\n"
     "grid-click ag100017 2 1\n"
     "dump lblNumApplyTo\n"
     "dump ag100017\n"
     "dump agDocuments\n",
     {R"j("Caption":"Documents: 16")j", R"j("Row1":"|2|Yes|No|NA1000|RCP-5001|NA1000|)j",
      R"j("Row0":"Yes|No|NA1001|INV-1001|1|)j"},
     {"its customer has no open invoices"}},
    // Amounts typed into the lower grid: above the limit, negative, not a number, then taken.
    {"TypedAmounts",
     "set cboItem(0) Customer Number\n"
     "set afeItemFrom(0) R2000\n"
     "set afeItemTo(0) R2000\n"
     "click cmdLoad\n"
     "grid-set agDocuments 9 0 9999\n"
     "grid-set agDocuments 9 0 -5\n"
     "grid-set agDocuments 9 0 abc\n"
     "grid-set agDocuments 9 0 25\n"
     "dump agDocuments\n"
     "dump ag100017\n"
     "grid-click agDocuments 0 0\n"
     "grid-key agDocuments 1 1 32\n"
     "grid-key agDocuments 0 2 89\n"
     "dump agDocuments\n",
     {"At most 160.00 can be applied; document INV-1004 allows no more.",
      "an amount to apply cannot be negative.", "abc is not an amount.",
      R"j("Row0":"Yes|No|R2000|INV-1004|1|09/15/2026|200.00|200.00|40.00|25.00|25.00|)j",
      R"j("Row0":"|1|Yes|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-40.00|-25.00|)j",
      R"j("Row1":"No|Yes|R2000|INV-1004|2|)j", R"j("Row2":"Yes|No|R2000|INV-1004|3|)j"}},
    // Ticking a schedule for RCP-5002 applies only what open batches leave of INV-1004/1.
    {"TickAppliesWhatIsLeft",
     "set cboItem(0) Customer Number\n"
     "set afeItemFrom(0) R2000\n"
     "set afeItemTo(0) R2000\n"
     "click cmdLoad\n"
     "grid-click ag100017 7 2\n"
     "grid-click agDocuments 0 0\n"
     "dump agDocuments\n"
     "dump ag100017\n",
     {R"j("Row0":"Yes|No|R2000|INV-1004|1|09/15/2026|200.00|200.00|40.00|160.00|160.00|)j",
      R"j("Row2":"|3|Yes|No|R2000|RCP-5002||11/18/2026|-300.00|-300.00|0.00|-160.00|)j"}},
    // The batch dialog: Cancel writes nothing; a date outside the fiscal calendar is refused.
    {"BatchDialog",
     "click cmdLoad\n"
     "click cmdProcess\n"
     "click cmdAutoApply\n"
     "form frmCreateBatch\n"
     "  dump\n"
     "  click cmdCancel\n"
     "end\n"
     "click cmdProcess\n"
     "form frmCreateBatch\n"
     "  set afecEntryDate 19990101\n"
     "  click cmdOK\n"
     "  set afecEntryDate 20261201\n"
     "  set txtBatchDesc December applications\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdProcess\n",
     {"Nothing has been applied yet.", R"j("name":"txtBatchDesc")j",
      "The date is not in an open fiscal period.", "Receipt batch 3 was created."}},
    // Drill-downs from both grids open the screens of the customer and the document.
    {"DrillDowns",
     "click cmdLoad\n"
     "grid-button ag100017 4 0\n"
     "grid-click ag100017 5 0\n"
     "grid-click agDocuments 3 0\n"
     "grid-button agDocuments 3 0\n",
     {R"j(Cannot start \"QZ6205\")j", R"j(Cannot start \"AR4500\")j"}},
    // Reset Defaults from the menu and the popup: Credit Notes unticked, the first order.
    {"ResetDefaults",
     "set cbDocumentOrder Document Date\n"
     "set cboItem(0) Customer Number\n"
     "menu mnuFile_ResetDefaults\n"
     "dump chkCreditNotes\n"
     "dump chkReceipts\n"
     "dump cbDocumentOrder\n"
     "dump cboItem(0)\n"
     "menu popmnuFile_ResetDefaults\n",
     {R"j("Name":"chkCreditNotes","Caption":"Credit Notes","Text":"","Value":"0")j",
      R"j("Name":"chkReceipts","Caption":"Receipts","Text":"","Value":"1")j",
      R"j("Name":"cbDocumentOrder","Text":"Document Number")j",
      R"j("Name":"cboItem","Index":"0","Text":"(None)")j",
      R"j("control":"mnuFile_ResetDefaults_Click")j"}},
    // Cancel during Load keeps the rows listed so far; the screen is usable again.
    {"CancelLoad",
     "cancel-after 5\n"
     "click cmdLoad\n"
     "dump lblNumApplyFrom\n"
     "dump cmdLoad\n"
     "dump cmdCancel\n",
     {R"j("Caption":"Documents: 3")j",
      R"j("Name":"cmdLoad","Caption":"&Load","Text":"","Enabled":"True","Visible":"True")j",
      R"j("Name":"cmdCancel","Caption":"&Cancel","Text":"","Enabled":"True","Visible":"False")j"}},
    // The Log button before and after a run, and the Additional Criteria button.
    {"LogAndCriteria",
     "click cmdOpenLog\n"
     "form frmCriteria\n"
     "  set txtCriteria IDCUST = \"R3000\"\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdCriteria\n"
     "click cmdLoad\n"
     "dump lblNumApplyFrom\n"
     "click cmdAutoApply\n"
     "grid-click ag100017 2 0\n"
     "dump ag100017\n",
     {"There is no log file yet.", R"j("control":"cmdCriteria_Click")j",
      R"j("Caption":"Documents: 1")j", R"j("Row0":"|1|No|No|R3000|CRN-2003|)j"}},
    // Help, About and Close from the menus and the popup menu; the Close button.
    {"Menus",
     "form frmAbout\n"
     "  click cmdOK\n"
     "end\n"
     "menu mnuHelp_About\n"
     "menu popmnuHelp_Web\n"
     "menu mnuHelp_Contents\n"
     "click APP_Close_Button\n",
     {R"j({"type":"event","event":"FormShown","form":"frmAbout")j",
      R"j("event":"ShellOpen","target":"address")j",
      R"j({"type":"event","event":"OnUIAppClosed"})j"}},
};

INSTANTIATE_TEST_SUITE_P(Controls, ApplyDocumentsUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

// Descriptions longer than their fields are cut as they are typed, so the batch is written.
TEST(ApplyDocumentsDeskTest, DescriptionsAreCutToTheirFields) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    const std::string longText(70, 'D');
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "click cmdAutoApply\n"
                       "form frmCreateBatch\n"
                       "  set txtBatchDesc " +
                       longText +
                       "\n"
                       "  set txtEntryDesc " +
                       longText +
                       "\n"
                       "  click cmdOK\n"
                       "end\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Receipt batch 3 was created.")) << desk.Out();
    EXPECT_EQ(desk.Demo().Query("SELECT BTCHDESC FROM ARBTA WHERE CNTBTCH = 3"),
              std::vector<std::string>{std::string(60, 'D')});
    EXPECT_EQ(desk.Demo().Query("SELECT DISTINCT TEXTRMIT FROM ARTCR WHERE CNTBTCH = 3"),
              std::vector<std::string>{std::string(60, 'D')});
}

// The document types and the order are saved by Load and come back at the next opening.
TEST(ApplyDocumentsDeskTest, ChoicesAreSavedPerUser) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    ASSERT_EQ(desk.Run("click chkCreditNotes\n"
                       "click chkReceipts\n"
                       "set cbDocumentOrder Due Date\n"
                       "click cmdLoad\n"),
              0)
        << desk.Out();
    ASSERT_EQ(desk.Run("dump chkCreditNotes\ndump chkReceipts\ndump chkPrepayments\n"
                       "dump cbDocumentOrder\n"),
              0)
        << desk.Out();
    for (const char* text :
         {R"j("Name":"chkCreditNotes","Caption":"Credit Notes","Text":"","Value":"0")j",
          R"j("Name":"chkReceipts","Caption":"Receipts","Text":"","Value":"0")j",
          R"j("Name":"chkPrepayments","Caption":"Prepayments","Text":"","Value":"1")j",
          R"j("Name":"cbDocumentOrder","Text":"Due Date")j"})
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
}

// The demo script: Load, Auto Apply, one application taken back by hand, Process; then the
// batch, its entries and their lines as the company database holds them.
TEST(ApplyDocumentsDeskTest, DemoScriptWritesOneReceiptBatch) {
    const std::string script = testsupport::DemoScriptText("applydocuments");
    ASSERT_EQ(DeskProgram::Missing(), "");
    ASSERT_FALSE(script.empty()) << "no demo script";
    DeskProgram desk(kScreen);
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("Receipt batch 3 was created.")) << desk.Out();
    // The screen loads again: what was written shows as pending, nothing as applied.
    EXPECT_TRUE(desk.Printed(
        R"j("Row0":"|1|No|No|NA1000|PPM-6001|NA1000|11/05/2026|-250.00|-250.00|-150.00|0.00|)j"))
        << desk.Out();
    const auto& demo = desk.Demo();
    EXPECT_EQ(demo.Query("SELECT BTCHDESC || '|' || CNTENTRY || '|' || BTCHSTTS FROM ARBTA "
                         "WHERE CNTBTCH = 3"),
              std::vector<std::string>{"Applied at the desk|6|1"});
    EXPECT_EQ(
        demo.Query("SELECT IDCUST || '|' || IDINVCMTCH || '|' || RMITTYPE FROM ARTCR "
                   "WHERE CNTBTCH = 3 ORDER BY CNTITEM"),
        (std::vector<std::string>{"NA1000|PPM-6001|4", "NA1000|RCP-5001|4", "R2000|CRN-2001|4",
                                  "R2000|PPM-6002|4", "R2000|RCP-5002|4", "R2000|UC-7001|4"}));
    // The first schedule of INV-1001 was taken back by hand before Process.
    const auto lines = demo.Query(
        "SELECT l.IDCUST || '|' || l.IDINVC || '|' || l.CNTPAYM || '|' || l.AMTPAYM FROM ARTCP l "
        "JOIN ARTCR e ON e.CNTBTCH = l.CNTBTCH AND e.CNTITEM = l.CNTITEM "
        "WHERE l.CNTBTCH = 3 AND e.IDINVCMTCH = 'PPM-6001' ORDER BY l.CNTLINE");
    EXPECT_EQ(lines, (std::vector<std::string>{"NA1001|INV-1001|10|100", "NA1001|INV-1001|11|50"}));
    // A second Process finds nothing left to write.
    ASSERT_EQ(desk.Run("click cmdLoad\nclick cmdProcess\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("Nothing has been applied yet.")) << desk.Out();
    EXPECT_EQ(demo.Count("ARBTA"), 2) << "the batch written earlier and this one";
}

// A typed amount takes the decimals of the schedule's currency, as the grid shows it: one
// with more is refused and nothing is applied; the amount written is the one shown.
TEST(ApplyDocumentsDeskTest, TypedAmountsTakeTheCurrencyDecimals) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    ASSERT_EQ(desk.Run("set cboItem(0) Customer Number\n"
                       "set afeItemFrom(0) R2000\n"
                       "set afeItemTo(0) R2000\n"
                       "click cmdLoad\n"
                       "grid-set agDocuments 9 0 25.555\n"
                       "dump agDocuments\n"
                       "dump ag100017\n"
                       "grid-set agDocuments 9 0 25.5\n"
                       "form frmCreateBatch\n"
                       "  click cmdOK\n"
                       "end\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    for (const char* text :
         {"25.555 has more decimals than its currency takes (2).",
          R"j("Row0":"No|No|R2000|INV-1004|1|09/15/2026|200.00|200.00|40.00|0.00|0.00|)j",
          R"j("Row0":"|1|No|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-40.00|0.00|)j",
          "Receipt batch 3 was created."})
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
    EXPECT_EQ(desk.Demo().Query("SELECT IDINVC || '/' || CNTPAYM || ':' || AMTPAYM FROM ARTCP "
                                "WHERE CNTBTCH = 3"),
              std::vector<std::string>{"INV-1004/1:25.5"});
}

// The message boxes among the lines qzdesk printed.
std::vector<std::string> MessageBoxes(const std::string& out) {
    std::vector<std::string> boxes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(R"j("type":"msgbox")j") != std::string::npos) boxes.push_back(line);
    return boxes;
}

// A customer whose currency the company does not know stops the load at its first document:
// one message box names the failure and the documents loaded before it, which stay listed.
TEST(ApplyDocumentsDeskTest, ALoadStoppedByAnUnknownCurrencySaysSoOnce) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    ASSERT_EQ(desk.Sql("UPDATE ARCUS SET CODECURN = 'ZZZ' WHERE IDCUST = 'R2000'"), "");
    ASSERT_EQ(desk.Run("click cmdLoad\ndump lblNumApplyFrom\ndump ag100017\n"), 0) << desk.Out();
    const std::vector<std::string> boxes = MessageBoxes(desk.Out());
    ASSERT_EQ(boxes.size(), 1u) << desk.Out();
    for (const char* text :
         {"Customer R2000: its currency ZZZ is not found.", "The load stopped after 3 documents."})
        EXPECT_NE(boxes[0].find(text), std::string::npos) << text << "\n" << boxes[0];
    for (const char* text :
         {R"j("Caption":"Documents: 3")j", R"j("Row0":"|1|No|No|NA1000|PPM-6001|)j",
          R"j("Row1":"|2|No|No|NA1000|RCP-5001|)j", R"j("Row2":"|3|No|No|NA1003|CRN-2002|)j"})
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
    EXPECT_FALSE(desk.Printed("|R2000|")) << desk.Out();
}

// Auto Apply applies without asking the container first and tells it nothing afterwards;
// Load and Process do both.
TEST(ApplyDocumentsDeskTest, AutoApplyRaisesNoClickEvents) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "click cmdAutoApply\n"
                       "dump ag100017\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("control":"cmdLoad_Click")j")) << desk.Out();
    EXPECT_FALSE(desk.Printed("cmdAutoApply_Click")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Row0":"|1|Yes|)j")) << desk.Out();
}

// Amounts typed into the Applied cell of INV-1004/1 for CRN-2001 (40.00 of its 120.00 and
// 40.00 of the schedule's 200.00 pending in an open batch: 80.00 and 160.00 left), one after
// the other: what the user is told, or the amount the cell then shows.
struct TypedAmount {
    const char* typed;
    const char* told;     // nullptr: taken
    const char* applied;  // the cell afterwards
};

const TypedAmount kTypedAmounts[] = {
    {"25", nullptr, "25.00"},
    {"1,0", "1,0 is not an amount.", "25.00"},
    {"1,0,0", "1,0,0 is not an amount.", "25.00"},
    {"0.00001", "0.00001 has more decimals than its currency takes (2).", "25.00"},
    {"25.555", "25.555 has more decimals than its currency takes (2).", "25.00"},
    {"2.5.0", "2.5.0 is not an amount.", "25.00"},
    {"abc", "abc is not an amount.", "25.00"},
    {"-5", "Document INV-1004: an amount to apply cannot be negative.", "25.00"},
    {"120.00", "At most 80.00 can be applied; document CRN-2001 allows no more.", "25.00"},
    {"80.01", "At most 80.00 can be applied; document CRN-2001 allows no more.", "25.00"},
    {"1,000", "At most 160.00 can be applied; document INV-1004 allows no more.", "25.00"},
    {"80", nullptr, "80.00"},
    {"40.5", nullptr, "40.50"},
    {"0", nullptr, "0.00"},
};

TEST(ApplyDocumentsDeskTest, TypedAmountsAreNumbersWithinWhatIsLeft) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    std::string script =
        "set cboItem(0) Customer Number\n"
        "set afeItemFrom(0) R2000\n"
        "set afeItemTo(0) R2000\n"
        "click cmdLoad\n";
    for (const TypedAmount& amount : kTypedAmounts)
        script += std::string("grid-set agDocuments 9 0 ") + amount.typed + "\ndump agDocuments\n";
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    // What was shown between one dump of the grid and the next belongs to one typed amount.
    std::vector<std::string> said(1);
    std::vector<std::string> rows;
    std::istringstream lines(desk.Out());
    for (std::string line; std::getline(lines, line);) {
        if (line.find(R"j("type":"msgbox")j") != std::string::npos) said.back() += line;
        if (line.find(R"j("control":"agDocuments")j") == std::string::npos) continue;
        rows.push_back(line);
        said.emplace_back();
    }
    const std::string before = R"j(|09/15/2026|200.00|200.00|40.00|)j";
    ASSERT_EQ(rows.size(), std::size(kTypedAmounts)) << desk.Out();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TypedAmount& amount = kTypedAmounts[i];
        if (amount.told == nullptr) {
            EXPECT_EQ(said[i], "") << amount.typed;
        } else {
            EXPECT_NE(said[i].find(amount.told), std::string::npos) << amount.typed << said[i];
        }
        EXPECT_NE(rows[i].find(before + amount.applied + "|"), std::string::npos)
            << amount.typed << "\n"
            << rows[i];
    }
}

// Another desk's receipt batch on its own connection: one apply-document entry, written
// through the receipt views and held uncommitted until Commit.
class OtherBatchDesk : public testsupport::OtherDesk {
  public:
    explicit OtherBatchDesk(const std::string& root) : OtherDesk(root) {
        platform::business::RegisterBusinessRules(rules_);
        company_ = std::make_unique<platform::store::CompanyDatabase>(Db(), errors_, &rules_);
        for (const char* id : {"AR0041", "AR0042", "AR0044"})
            views_.push_back(company_->OpenView(id));
        views_[0]->Compose({views_[1].get()});
        views_[1]->Compose({views_[0].get(), nullptr, views_[2].get(), nullptr, nullptr});
        views_[2]->Compose({views_[1].get(), nullptr, nullptr});
    }
    void Apply(const char* customer, const char* from, const char* to, int payment,
               const char* amount) {
        platform::store::View& batch = *views_[0];
        platform::store::View& entry = *views_[1];
        platform::store::View& line = *views_[2];
        batch.RecordGenerate(true);
        Put(batch, "DATEBTCH", platform::Variant::FromDate(20261130));
        Put(batch, "BTCHDESC", "Other desk");
        batch.Update();
        entry.RecordGenerate(false);
        Put(entry, "RMITTYPE", 4);
        Put(entry, "IDCUST", customer);
        Put(entry, "IDINVCMTCH", from);
        Put(entry, "DATERMIT", platform::Variant::FromDate(20261130));
        entry.Process();
        line.RecordGenerate(false);
        Put(line, "IDCUST", customer);
        Put(line, "IDINVC", to);
        Put(line, "CNTPAYM", payment);
        Put(line, "AMTPAYM", *platform::Decimal::Parse(amount));
        line.Insert();
        entry.Insert();
    }

  private:
    static void Put(platform::store::View& view, const char* field,
                    const platform::Variant& value) {
        view.GetFields().ByName(field).Put(value);
    }

    platform::ErrorStack errors_;
    platform::store::RuleRegistry rules_;
    std::unique_ptr<platform::store::CompanyDatabase> company_;
    std::vector<std::unique_ptr<platform::store::View>> views_;
};

// Two desks apply CRN-2001 at once. This desk loads while the other desk's batch is written but
// not yet committed, so it sees 80.00 of the credit note left and applies it to INV-1004/1; the
// other desk commits its 80.00 before this desk's Process writes. The entry of CRN-2001 fails
// with its reason in the log and keeps its application; RCP-5002's entry is written; the open
// batches apply no more than any balance.
TEST(ApplyDocumentsDeskTest, AnEntryAnotherDeskOvertookFailsAndKeepsItsApplications) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk(kScreen);
    auto other = std::make_unique<OtherBatchDesk>(desk.Demo().Root());
    other->Apply("R2000", "CRN-2001", "INV-1004", 2, "80");
    // The other desk commits once this desk has applied, before its Process can write.
    ASSERT_EQ(testsupport::RunCommittingAt(desk, std::move(other),
                                           "set cboItem(0) Customer Number\n"
                                           "set afeItemFrom(0) R2000\n"
                                           "set afeItemTo(0) R2000\n"
                                           "click cmdLoad\n"
                                           "grid-set agDocuments 9 0 80\n"
                                           "grid-click ag100017 7 2\n"
                                           "grid-click agDocuments 0 2\n"
                                           "dump ag100017\n"
                                           "form frmCreateBatch\n"
                                           "  set txtBatchDesc This desk\n"
                                           "  click cmdOK\n"
                                           "end\n"
                                           "click cmdProcess\n"
                                           "dump ag100017\n"
                                           "grid-click ag100017 7 0\n"
                                           "dump agDocuments\n"
                                           "grid-set agDocuments 9 0 10\n"
                                           "grid-set agDocuments 9 0 0\n"
                                           "dump ag100017\n",
                                           R"j("control":"ag100017")j"),
              0)
        << desk.Out();
    for (const char* text :
         {// Before Process: as loaded, 80.00 of CRN-2001 seemed left.
          R"j("Row0":"|1|Yes|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-40.00|-80.00|)j",
          R"j(Receipt batch 4 was created.\r\nSome entries could not be written. See the log)j",
          // After: the other desk's 80.00 shows as pending, this desk's 80.00 is kept.
          R"j("Row0":"|1|Yes|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-120.00|-80.00|)j",
          R"j("Row2":"|3|No|No|R2000|RCP-5002||11/18/2026|-300.00|-300.00|-100.00|0.00|)j",
          // The lower grid still shows where CRN-2001's 80.00 goes.
          R"j("Row0":"Yes|No|R2000|INV-1004|1|09/15/2026|200.00|200.00|40.00|80.00|80.00|)j",
          // Nothing more can be applied from it; it can be taken back.
          "At most 0.00 can be applied; document CRN-2001 allows no more.",
          R"j("Row0":"|1|No|No|R2000|CRN-2001||11/12/2026|-120.00|-120.00|-120.00|0.00|)j"})
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
    EXPECT_NE(desk.Demo().LogText().find(
                  "from document CRN-2001, more than the 0.00 left of its balance of "
                  "120.00 once open batches are counted."),
              std::string::npos)
        << desk.Demo().LogText();
    EXPECT_EQ(desk.Sql("SELECT e.IDINVCMTCH || ':' || l.IDINVC || '/' || l.CNTPAYM || ':' || "
                       "l.AMTPAYM FROM ARTCP l JOIN ARTCR e ON e.CODEPYMTYP = l.CODEPYMTYP AND "
                       "e.CNTBTCH = l.CNTBTCH AND e.CNTITEM = l.CNTITEM WHERE l.CNTBTCH = 4"),
              "RCP-5002:INV-1004/3:100\n");
    // What the open batches apply from and to each document, and its balance.
    EXPECT_EQ(
        desk.Sql("SELECT d.IDINVC || ':' || SUM(l.AMTPAYM) || '/' || ABS(d.AMTDUETC) FROM ARTCP l "
                 "JOIN ARTCR e ON e.CODEPYMTYP = l.CODEPYMTYP AND e.CNTBTCH = l.CNTBTCH AND "
                 "e.CNTITEM = l.CNTITEM JOIN ARBTA b ON b.CODEPYMTYP = e.CODEPYMTYP AND "
                 "b.CNTBTCH = e.CNTBTCH AND b.BTCHSTTS = 1 JOIN AROBL d ON d.IDCUST = e.IDCUST "
                 "AND d.IDINVC = e.IDINVCMTCH WHERE e.IDCUST = 'R2000' GROUP BY d.IDINVC "
                 "ORDER BY d.IDINVC"),
        "CRN-2001:120/120\nRCP-5002:100/300\n");
    EXPECT_EQ(desk.Sql("SELECT s.IDINVC || '/' || s.CNTPAYM || ':' || SUM(l.AMTPAYM) || '/' || "
                       "s.AMTDUETC FROM ARTCP l JOIN ARBTA b ON b.CODEPYMTYP = l.CODEPYMTYP AND "
                       "b.CNTBTCH = l.CNTBTCH AND b.BTCHSTTS = 1 JOIN AROBS s ON s.IDCUST = "
                       "l.IDCUST AND s.IDINVC = l.IDINVC AND s.CNTPAYM = l.CNTPAYM WHERE "
                       "l.IDCUST = 'R2000' GROUP BY s.IDINVC, s.CNTPAYM ORDER BY 1"),
              "INV-1004/1:40/200\nINV-1004/2:80/200\nINV-1004/3:100/100\n");
}

}  // namespace
}  // namespace applydesk
