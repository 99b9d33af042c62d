// Create Order Entry Credit Notes as a user at the desktop drives it: every control the user
// can reach, through the qzdesk program itself on a copy of the demo installation.

#include "testsupport/ControlCases.h"
#include "testsupport/DemoCounts.h"

namespace creditdesk {
namespace {

namespace counts = testsupport::democounts;
using testsupport::FinderShown;

class CreditNotesUserTest : public testsupport::ControlCaseTest {};

TEST_P(CreditNotesUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ6106"); }

// The demo company's posted invoices: IN900001 (C00001), IN900002 (C00002), IN900003 (C00003,
// credited already) and IN900004 (C00004, nothing left to credit); IN900005 is not posted.
const testsupport::ControlCase kCases[] = {
    // The screen as it opens: selection, options as they apply, buttons waiting for rows.
    {"Surface",
     "dump\n",
     {R"j({"type":"dump","form":"AccpacQZ6106UICtrl")j",
      R"j({"kind":"ComboBox","name":"cboItem(6)")j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecReturnType","caption":"Return Type","visible":true,"enabled":true})j",
      R"j({"kind":"CheckBox","name":"chkSetCreditNoteDate","caption":"Credit note takes the invoice date","visible":true)j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecCreditNoteDate","caption":"Credit Note Date","visible":true)j",
      R"j({"kind":"CheckBox","name":"chkDiscountMiscellaneousCharges","caption":"Discount Miscellaneous Charges","visible":false)j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecDiscountPercentage","caption":"Discount Percentage","visible":false)j",
      R"j({"kind":"CommandButton","name":"cmdSelectAll","caption":"Select &All","visible":false)j",
      R"j({"kind":"CommandButton","name":"cmdProcess","caption":"&Process","visible":true,"enabled":false})j",
      R"j({"kind":"CommandButton","name":"cmdOpenLog","caption":"Open Lo&g","visible":true,"enabled":true})j",
      R"j({"kind":"Menu","name":"mnuFile_ResetDefaults","caption":"&Reset Defaults","visible":true)j",
      R"j({"kind":"Menu","name":"mnuFile_LogFiles","caption":"&Log Files...","visible":true)j"},
     {R"j("type":"msgbox")j"}},
    // Load lists the posted invoices without a credit note.
    {"LoadListsInvoicesWithoutCreditNote",
     "click cmdLoad\n"
     "dump ag100017\n"
     "dump cmdProcess\n",
     {R"j("Rows":"3")j", R"j("Row0":"|1|No|C00001|IN900001)j", "|C00002|IN900002",
      "|C00004|IN900004", R"j("Columns":"|Row|Include|Customer Number|Invoice Number|)j",
      R"j("Name":"cmdProcess","Caption":"&Process","Text":"","Enabled":"True")j"},
     {"IN900003", "IN900005"}},
    // A Select-By row narrows the list; (None) hides its From and To again.
    {"SelectByRows",
     "set cboItem(0) Invoice Number\n"
     "set afeItemFrom(0) IN900002\n"
     "set afeItemTo(0) IN900002\n"
     "set cboItem(1) Customer Number\n"
     "set cboItem(1) (None)\n"
     "click cmdLoad\n"
     "dump afeItemFrom(1)\n"
     "dump ag100017\n",
     {R"j("Rows":"1")j", "|C00002|IN900002",
      R"j("Name":"afeItemFrom","Index":"1","Text":"","Value":"","Enabled":"True","Visible":"False")j"},
     {"IN900001"}},
    // The finders of a Select-By row: customers, and the invoices themselves.
    {"SelectByFinders",
     "set cboItem(0) Customer Number\n"
     "pick\n"
     "finder afeItemFrom(0)\n"
     "set cboItem(1) Invoice Number\n"
     "pick IN900002\n"
     "finder afeItemTo(1)\n"
     "dump afeItemTo(1)\n",
     {FinderShown("AR0024", counts::kCustomers) + "}", R"j("event":"FinderShown","view":"OE0420")j",
      R"j("Name":"afeItemTo","Index":"1","Text":"IN900002)j"}},
    // Additional Criteria apply to the next Load.
    {"Criteria",
     "form frmCriteria\n"
     "  set txtCriteria CUSTOMER = \"C00004\"\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdCriteria\n"
     "click cmdLoad\n"
     "dump ag100017\n",
     {R"j("control":"cmdCriteria_Click")j", R"j("Rows":"1")j", "|C00004|IN900004"},
     {"IN900001"}},
    // Ticks by click, space, Y and N in the Include column; keys with a modifier or in another
    // column change nothing.
    {"IncludeKeysAndClicks",
     "click cmdLoad\n"
     "grid-click ag100017 2 0\n"
     "grid-key ag100017 2 1 89\n"
     "grid-key ag100017 2 2 32\n"
     "grid-key ag100017 2 2 32\n"
     "grid-key ag100017 2 2 89 shift\n"
     "grid-key ag100017 2 2 89 ctrl\n"
     "grid-key ag100017 3 2 89\n"
     "grid-key ag100017 2 0 78\n"
     "grid-key ag100017 2 0 89\n"
     "dump lblRecordsSelected\n"
     "dump ag100017\n",
     {R"j("Caption":"2 O/E Invoices selected")j", R"j("Row2":"|3|No|C00004)j"}},
    // Return type 3 shows the discount options; the set-date box hides the chosen date.
    {"OptionsShownAsTheyApply",
     "set afecCreditNoteDate 20261201\n"
     "set afecReturnType Price Adjustment\n"
     "dump chkDiscountMiscellaneousCharges\n"
     "dump afecDiscountPercentage\n"
     "click chkSetCreditNoteDate\n"
     "dump afecCreditNoteDate\n"
     "set afecReturnType Return Damaged\n"
     "click chkSetCreditNoteDate\n"
     "dump chkDiscountMiscellaneousCharges\n"
     "dump afecCreditNoteDate\n",
     {R"j("Name":"chkDiscountMiscellaneousCharges","Caption":"Discount Miscellaneous Charges","Text":"","Value":"0","Enabled":"True","Visible":"True")j",
      R"j("Name":"afecDiscountPercentage","Caption":"Discount Percentage","Text":"0")j",
      R"j("Name":"afecCreditNoteDate","Caption":"Credit Note Date","Text":"12/01/2026","Value":"20261201","Enabled":"True","Visible":"False")j",
      R"j("Name":"chkDiscountMiscellaneousCharges","Caption":"Discount Miscellaneous Charges","Text":"","Value":"0","Enabled":"True","Visible":"False")j",
      R"j("Name":"afecCreditNoteDate","Caption":"Credit Note Date","Text":"12/01/2026","Value":"20261201","Enabled":"True","Visible":"True")j"}},
    // Process with nothing ticked says so; no question is asked.
    {"ProcessNothingTicked",
     "click cmdLoad\n"
     "click cmdProcess\n",
     {R"j("text":"No invoices are ticked.")j"},
     {R"j("text":"Create a credit note for each ticked invoice?")j",
      R"j("event":"AfterCtlClick","form":"AccpacQZ6106UICtrl","control":"cmdProcess_Click")j"}},
    // Return type 3 needs a percentage above 0 and at most 100.
    {"PercentageZeroRefused",
     "set afecReturnType Price Adjustment\n"
     "click cmdLoad\n"
     "grid-click ag100017 2 0\n"
     "click cmdProcess\n",
     {R"j("text":"Discount Percentage must be greater than 0 and at most 100.")j"},
     {R"j("text":"Create a credit note for each ticked invoice?")j"}},
    {"PercentageAbove100Refused",
     "set afecReturnType Price Adjustment\n"
     "set afecDiscountPercentage 100.01\n"
     "click cmdLoad\n"
     "grid-click ag100017 2 0\n"
     "click cmdProcess\n",
     {R"j("text":"Discount Percentage must be greater than 0 and at most 100.")j"},
     {R"j("text":"Create a credit note for each ticked invoice?")j"}},
    {"Percentage100Accepted",
     "set afecReturnType Price Adjustment\n"
     "set afecDiscountPercentage 100\n"
     "click cmdLoad\n"
     "grid-click ag100017 2 0\n"
     "answer no\n"
     "click cmdProcess\n"
     "dump cmdProcess\n",
     {R"j("text":"Create a credit note for each ticked invoice?","icon":"Question","buttons":"YesNo","default":"No","answer":"No")j",
      R"j("Name":"cmdProcess","Caption":"&Process","Text":"","Enabled":"True","Visible":"True")j"},
     {"must be greater than 0",
      R"j("event":"AfterCtlClick","form":"AccpacQZ6106UICtrl","control":"cmdProcess_Click")j"}},
    // The drill-downs open the product family's screens as the shared settings file says.
    {"DrillDownCustomerAndInvoice",
     "click cmdLoad\n"
     "grid-button ag100017 3 0\n"
     "grid-click ag100017 4 1\n",
     {R"j(Cannot start \"QZ6205\"!)j", R"j(Cannot start \"QZ6206\"!)j"}},
    testsupport::CancelLoadCase(),
    // Reset Defaults from the menu and the popup: options back, the chosen date kept.
    {"ResetDefaults",
     "set afecReturnType Price Adjustment\n"
     "set afecDiscountPercentage 12\n"
     "click chkDiscountMiscellaneousCharges\n"
     "set afecCreditNoteDate 20261201\n"
     "click chkSetCreditNoteDate\n"
     "set cboItem(0) Customer Number\n"
     "menu mnuFile_ResetDefaults\n"
     "dump afecReturnType\n"
     "dump afecDiscountPercentage\n"
     "dump chkSetCreditNoteDate\n"
     "dump afecCreditNoteDate\n"
     "dump cboItem(0)\n"
     "menu popmnuFile_ResetDefaults\n",
     {R"j("Name":"afecReturnType","Caption":"Return Type","Text":"Return To Stock")j",
      R"j("Name":"afecDiscountPercentage","Caption":"Discount Percentage","Text":"0","Value":"0","Enabled":"True","Visible":"False")j",
      R"j("Name":"chkSetCreditNoteDate","Caption":"Credit note takes the invoice date","Text":"","Value":"0")j",
      R"j("Name":"afecCreditNoteDate","Caption":"Credit Note Date","Text":"12/01/2026","Value":"20261201","Enabled":"True","Visible":"True")j",
      R"j("Name":"cboItem","Index":"0","Text":"(None)")j",
      R"j("control":"mnuFile_ResetDefaults_Click")j"}},
    // The Log button before any run, and the Log Files menu entries.
    {"LogButtonAndMenu",
     "click cmdOpenLog\n"
     "menu mnuFile_LogFiles\n"
     "menu popmnuFile_LogFiles\n",
     {R"j("text":"There is no log file yet.")j", R"j("control":"mnuFile_LogFiles_Click")j"}},
    testsupport::MenusCase(),
    testsupport::CloseButtonCase(),
};

INSTANTIATE_TEST_SUITE_P(Controls, CreditNotesUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

}  // namespace
}  // namespace creditdesk
