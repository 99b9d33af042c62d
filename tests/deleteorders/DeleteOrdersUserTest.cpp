// Delete Orders as a user at the desktop drives it: every control the user can reach, through
// the qzdesk program itself on a copy of the demo installation. The demo lists three old
// unshipped orders of customer R3000 (ORDX00001 to ORDX00003, rows 0 to 2); ORDX00004 is shipped,
// ORDX00005 a quote and ORDX00006 recent.

#include "testsupport/ControlCases.h"

namespace deleteordersdesk {
namespace {

class DeleteOrdersUserTest : public testsupport::ControlCaseTest {};

TEST_P(DeleteOrdersUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ6107"); }

const testsupport::ControlCase kCases[] = {
    // The screen as it opens: the order date row is chosen, Field Settings, Settings and
    // Import are offered.
    {"Surface",
     "dump\n"
     "dump cboItem(0)\n",
     {R"j({"kind":"CommandButton","name":"cmdFieldSettings","caption":"Field &Settings...","visible":true,"enabled":true})j",
      R"j({"kind":"Menu","name":"mnuFile_Settings","caption":"&Settings...","visible":true,"enabled":true})j",
      R"j({"kind":"Menu","name":"mnuFile_Import","caption":"&Import...","visible":true,"enabled":true})j",
      R"j({"kind":"AccpacFieldEditControl","name":"afeItemTo(0)","caption":"","visible":true)j",
      R"j("Name":"cboItem","Index":"0","Text":"Order Date")j"},
     {R"j("type":"msgbox")j",
      R"j("name":"mnuFile_PrintSetup","caption":"&Print Setup...","visible":true)j"}},
    // Load lists the old unshipped orders, ticked, under the Include title; never the quote,
    // the shipped order or the recent one.
    {"LoadListsOldOrders",
     "click cmdLoad\n"
     "dump agOrders\n",
     {R"j("Rows":"3")j", R"j("Columns":"|Row|Include|Order Number|Order Type|Order Date|)j",
      R"j("Row0":"|1|Yes|ORDX00001 )j", R"j("Row2":"|3|Yes|ORDX00003 )j"},
     {"ORDX00004", "ORDX00005", "ORDX00006"}},
    // An order number range, typed and through the finder, lists only its orders.
    {"OrderNumberRangeAndFinder",
     "set cboItem(1) Order Number\n"
     "pick\n"
     "finder afeItemFrom(1)\n"
     "set afeItemFrom(1) ORDX00002\n"
     "set afeItemTo(1) ORDX00003\n"
     "click cmdLoad\n"
     "dump agOrders\n",
     {R"j("event":"FinderShown","view":"OE0520")j", R"j("Rows":"2")j",
      R"j("Row0":"|1|Yes|ORDX00002 )j", R"j("Row1":"|2|Yes|ORDX00003 )j"}},
    // Choosing a Select-By field shows the row's From and To; (None) hides them again.
    testsupport::SelectByRowsCase({"Order Number", "Customer Number", "Order Type"}),
    // The Order Type row offers a type at once (the first, Active) and Load lists the orders of
    // the type shown: ORDX00003 is active, ORDX00001 standing.
    {"OrderTypeRow",
     "set cboItem(1) Order Type\n"
     "dump afeItemFrom(1)\n"
     "click cmdLoad\n"
     "dump agOrders\n"
     "set afeItemFrom(1) Standing\n"
     "click cmdLoad\n"
     "dump agOrders\n",
     {R"j("Name":"afeItemFrom","Index":"1","Text":"Active")j", R"j("Rows":"1")j",
      R"j("Row0":"|1|Yes|ORDX00003 )j", R"j("Row0":"|1|Yes|ORDX00001 )j"},
     {R"j("Name":"afeItemFrom","Index":"1","Text":"0")j", R"j("Rows":"0")j"}},
    // The Field Settings dialog opens from its button; Cancel keeps the offered fields.
    {"FieldSettings",
     "form frmRangeFieldSettings\n"
     "  click cmdCancel\n"
     "end\n"
     "click cmdFieldSettings\n",
     {R"j({"type":"event","event":"FormShown","form":"frmRangeFieldSettings")j"}},
    // Order Type chosen through Field Settings as the only Select-By field: its row shows a type
    // of the list (the first, Active) and Load lists active orders only (ORDX00001 is standing).
    {"FieldSettingsOrderType",
     "form frmRangeFieldSettings\n"
     "  click cmdNone\n"
     "  set lstExclude Order Type\n"
     "  click cmdInclude\n"
     "  click cmdSave\n"
     "end\n"
     "click cmdFieldSettings\n"
     "set cboItem(0) Order Type\n"
     "dump afeItemFrom(0)\n"
     "click cmdLoad\n"
     "dump agOrders\n",
     {R"j("Name":"afeItemFrom","Index":"0","Text":"Active")j", "|ORDX00003             |Active|"},
     {R"j("Name":"afeItemFrom","Index":"0","Text":"0")j", R"j("Rows":"0")j", "|Standing|"}},
    // Settings: the dialog shows the months prior; a number below 0 is refused and the dialog
    // stays; Cancel from the popup menu and the close box change nothing.
    {"SettingsDialog",
     "form frmSettings\n"
     "  dump afecMonthsPrior\n"
     "  set afecMonthsPrior -1\n"
     "  click cmdSave\n"
     "  dump afecMonthsPrior\n"
     "  click cmdCancel\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "form frmSettings\n"
     "  click cmdCancel\n"
     "end\n"
     "menu popmnuFile_Settings\n"
     "menu mnuFile_Settings\n",
     {R"j("FormShown","form":"frmSettings","caption":"Settings Q/Z Delete Orders - SAMLTD")j",
      R"j("Name":"afecMonthsPrior","Text":"6")j", "The number of months cannot be less than 0.",
      R"j("Name":"afecMonthsPrior","Text":"-1")j",
      R"j("event":"AfterCtlClick","form":"AccpacQZ6107UICtrl","control":"mnuFile_Settings_Click")j"}},
    // Ticks: a click on the Include cell, space, N and Y on it, Select None and Select All.
    {"GridTicks",
     "click cmdLoad\n"
     "grid-click agOrders 2 0\n"
     "dump lblRecordsSelected\n"
     "grid-key agOrders 2 0 32\n"
     "grid-key agOrders 2 1 78\n"
     "dump lblRecordsSelected\n"
     "grid-key agOrders 2 1 89\n"
     "click cmdSelectNone\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectAll\n"
     "dump lblRecordsSelected\n",
     {R"j("Caption":"2 O/E Orders selected")j", R"j("Caption":"0 O/E Orders selected")j",
      R"j("Caption":"3 O/E Orders selected")j", R"j("control":"cmdSelectNone_Click")j",
      R"j("control":"cmdSelectAll_Click")j"},
     {R"j("Caption":"1 O/E Orders selected")j"}},
    // The Delete key asks first, defaulting to No; No keeps the row and the order.
    {"DeleteKeyAnsweredNo",
     "click cmdLoad\n"
     "answer no\n"
     "grid-key agOrders 3 0 46\n"
     "dump agOrders\n",
     {R"j("text":"Delete Order Number ORDX00001?","icon":"Question","buttons":"YesNo","default":"No","answer":"No")j",
      R"j("Rows":"3")j", R"j("Row0":"|1|Yes|ORDX00001 )j"}},
    // The order number cell and its button open the order screen on the row's order.
    {"DrillDown",
     "click cmdLoad\n"
     "grid-click agOrders 3 0\n"
     "grid-button agOrders 3 2\n",
     {R"j("event":"LaunchScreen","class":"AccpacOE1100UICtrl","parameters":"KEY=9000001\n")j",
      R"j("ui":"OE1100","key":"9000001","ORDNUMBER":"ORDX00001")j",
      R"j("ui":"OE1100","key":"9000003","ORDNUMBER":"ORDX00003")j"}},
    // Process with nothing ticked says so and asks nothing.
    {"ProcessNothingTicked",
     "click cmdLoad\n"
     "click cmdSelectNone\n"
     "click cmdProcess\n",
     {"No order is selected."},
     {"Delete the selected orders?"}},
    // No to the question: nothing is deleted or logged, and no AfterCtlClick.
    {"ProcessAnsweredNo",
     "click cmdLoad\n"
     "answer no\n"
     "click cmdProcess\n"
     "dump agOrders\n"
     "click cmdOpenLog\n",
     {R"j("text":"Delete the selected orders?")j", R"j("default":"No","answer":"No")j",
      R"j("Rows":"3")j", "There is no log file yet."},
     {R"j("event":"AfterCtlClick","form":"AccpacQZ6107UICtrl","control":"cmdProcess_Click")j"}},
    // Cancel during Process leaves at once: no summary, no reload.
    {"CancelProcess",
     "click cmdLoad\n"
     "answer yes\n"
     "cancel-after 2\n"
     "click cmdProcess\n"
     "dump cmdCancel\n",
     {R"j("Name":"cmdCancel","Caption":"&Cancel","Text":"","Enabled":"True","Visible":"False")j"},
     {"Q/Z Delete Orders finished"}},
    // Additional Criteria: the next Load applies it.
    {"Criteria",
     "form frmCriteria\n"
     "  set txtCriteria ORDNUMBER = \"ORDX00002\"\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdCriteria\n"
     "click cmdLoad\n"
     "dump agOrders\n",
     {R"j("control":"cmdCriteria_Click")j", R"j("Rows":"1")j", R"j("Row0":"|1|Yes|ORDX00002 )j"}},
    // The Log button before any run: there is no log yet; File > Log Files opens the folder.
    {"OpenLogWithoutRun",
     "click cmdOpenLog\n"
     "menu mnuFile_LogFiles\n"
     "menu popmnuFile_LogFiles\n",
     {"There is no log file yet.", "The log files of Q/Z Delete Orders are kept in the folder"}},
    testsupport::CancelLoadCase(),
    // Reset Defaults from the menu and the popup: the rows go, the order date row comes back.
    {"ResetDefaults",
     "set cboItem(0) Customer Number\n"
     "click cmdLoad\n"
     "menu mnuFile_ResetDefaults\n"
     "dump cboItem(0)\n"
     "dump agOrders\n"
     "menu popmnuFile_ResetDefaults\n",
     {R"j("Name":"cboItem","Index":"0","Text":"Order Date")j", R"j("Rows":"0")j",
      R"j("control":"mnuFile_ResetDefaults_Click")j"}},
    testsupport::MenusCase(),
    testsupport::CloseButtonCase(),
};

INSTANTIATE_TEST_SUITE_P(Controls, DeleteOrdersUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

}  // namespace
}  // namespace deleteordersdesk
