// Delete Items as a user at the desktop drives it: every control the user can reach, through
// the qzdesk program itself on a copy of the demo installation.

#include "testsupport/ControlCases.h"

namespace deleteitemsdesk {
namespace {

class DeleteItemsUserTest : public testsupport::ControlCaseTest {};

TEST_P(DeleteItemsUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ6105"); }

const testsupport::ControlCase kCases[] = {
    // The screen as it opens: the selection, the grid and the buttons that wait for rows.
    {"Surface",
     "dump\n",
     {R"j({"type":"dump","form":"AccpacQZ6105UICtrl")j",
      R"j({"kind":"ComboBox","name":"cboItem(6)")j",
      R"j({"kind":"CommandButton","name":"cmdLoad","caption":"&Load","visible":true,"enabled":true})j",
      R"j({"kind":"CommandButton","name":"cmdProcess","caption":"&Process","visible":true,"enabled":false})j",
      R"j({"kind":"CommandButton","name":"cmdSelectAll","caption":"Select &All","visible":true,"enabled":false})j",
      R"j({"kind":"CommandButton","name":"cmdOpenLog","caption":"Open Lo&g","visible":true,"enabled":true})j",
      R"j({"kind":"CommandButton","name":"cmdCancel","caption":"&Cancel","visible":false)j",
      R"j({"kind":"Menu","name":"mnuFile_ResetDefaults","caption":"&Reset Defaults","visible":true)j",
      R"j({"kind":"Menu","name":"mnuFile_LogFiles","caption":"&Log Files...","visible":true)j",
      R"j({"kind":"Menu","name":"mnuFile_Import","caption":"&Import...","visible":true)j",
      // The screen prints nothing: the File menu and its popup twin have no Print Setup.
      R"j({"kind":"Menu","name":"mnuFile_PrintSetup","caption":"&Print Setup...","visible":false)j",
      R"j({"kind":"Menu","name":"mnuFile_s1","caption":"-","visible":false)j",
      R"j({"kind":"Menu","name":"popmnuFile_PrintSetup","caption":"&Print Setup...","visible":false)j",
      R"j({"kind":"Menu","name":"popmnuFile_s1","caption":"-","visible":false)j"},
     {R"j("type":"msgbox")j"}},
    // Choosing a Select-By field shows the row's From and To; (None) hides them again.
    testsupport::SelectByRowsCase({"Item Number", "Category", "Account Set"}),
    // The finder of an item row lists the items; a range lists only its items, ticked.
    {"ItemRangeAndFinder",
     "set cboItem(0) Item Number\n"
     "pick\n"
     "finder afeItemFrom(0)\n"
     "set afeItemFrom(0) XD-10002\n"
     "set afeItemTo(0) XD-10011\n"
     "click cmdLoad\n"
     "dump agItems\n"
     "dump cmdProcess\n",
     {R"j("event":"FinderShown","view":"IC0310")j", R"j("Rows":"2")j",
      R"j("Row0":"|1|Yes|XD-10002|)j", R"j("Row1":"|2|Yes|XD-10003|)j",
      R"j("Name":"cmdProcess","Caption":"&Process","Text":"","Enabled":"True")j"},
     {"|XD-10001", "|XD-10011"}},
    // A selection whose items are all in use leaves an empty grid and Process disabled.
    {"NothingUnreferenced",
     "set cboItem(0) Item Number\n"
     "set afeItemFrom(0) XD-10011\n"
     "set afeItemTo(0) XD-10015\n"
     "click cmdLoad\n"
     "dump agItems\n"
     "dump cmdProcess\n",
     {R"j("Rows":"0")j",
      R"j("Name":"cmdProcess","Caption":"&Process","Text":"","Enabled":"False")j"}},
    // Additional Criteria: a refused text, then one the next Load applies; Cancel keeps it.
    {"Criteria",
     "form frmCriteria\n"
     "  set txtCriteria ((\n"
     "  click cmdOK\n"
     "  set txtCriteria DESC = \"Unused item\"\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdCriteria\n"
     "dump cmdCriteria\n"
     "form frmCriteria\n"
     "  click cmdCancel\n"
     "end\n"
     "click cmdCriteria\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {"Filter error", R"j("control":"cmdCriteria_Click")j",
      R"j("ToolTipText":"DESC = \"Unused item\"")j", R"j("Row0":"|1|Yes|XD-10002|)j",
      R"j("Rows":"2")j"},
     {"|XD-10001"}},
    // Ticks: a click on the Include cell, Select None and Select All.
    {"GridTicks",
     "set cboItem(0) Item Number\n"
     "set afeItemFrom(0) XD-10001\n"
     "set afeItemTo(0) XD-10002\n"
     "click cmdLoad\n"
     "dump lblRecordsSelected\n"
     "grid-click agItems 2 0\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectNone\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectAll\n"
     "dump lblRecordsSelected\n",
     {R"j("Caption":"2 I/C Items selected")j", R"j("Caption":"1 I/C Items selected")j",
      R"j("Caption":"0 I/C Items selected")j", R"j("control":"cmdSelectNone_Click")j",
      R"j("control":"cmdSelectAll_Click")j"}},
    // Space toggles the Delete cell, N unticks and Y ticks; the count follows.
    {"IncludeKeys",
     "click cmdLoad\n"
     "grid-key agItems 2 0 32\n"
     "grid-key agItems 2 1 78\n"
     "grid-key agItems 2 2 78\n"
     "grid-key agItems 2 2 89\n"
     "dump agItems\n",
     {R"j("Row0":"|1|No|XD-10001|)j", R"j("Row1":"|2|No|XD-10002|)j",
      R"j("Row2":"|3|Yes|XD-10003|)j"}},
    // The item cell and its button open the family's item screen on the row's item.
    {"ItemDrillDown",
     "click cmdLoad\n"
     "grid-click agItems 3 0\n"
     "grid-button agItems 3 1\n",
     {R"j({"type":"event","event":"LaunchScreen","class":"AccpacQZ6201UICtrl","parameters":"ITEMNO=XD-10001\n"})j",
      R"j({"type":"event","event":"LaunchScreen","class":"AccpacQZ6201UICtrl","parameters":"ITEMNO=XD-10002\n"})j"}},
    // Process with nothing ticked says so and asks nothing.
    {"ProcessNothingTicked",
     "click cmdLoad\n"
     "click cmdSelectNone\n"
     "click cmdProcess\n",
     {"No items are selected for deletion."},
     {R"j("title":"Confirm")j"}},
    // No to the question before any deletion: nothing is deleted or logged, and the run raises
    // no AfterCtlClick.
    {"ProcessAnsweredNo",
     "click cmdLoad\n"
     "answer no\n"
     "click cmdProcess\n"
     "dump agItems\n"
     "click cmdOpenLog\n",
     {R"j("title":"Confirm")j", R"j("default":"No","answer":"No")j", R"j("Row0":"|1|Yes|)j",
      "There is no log file yet."},
     {R"j("event":"AfterCtlClick","form":"AccpacQZ6105UICtrl","control":"cmdProcess_Click")j"}},
    // An item the platform refuses to delete (on hand at a location) stays ticked; the summary
    // points to the log, which the Log button opens.
    {"RefusedItemStaysTicked",
     "set cboItem(0) Item Number\n"
     "set afeItemFrom(0) XD-10021\n"
     "set afeItemTo(0) XD-10021\n"
     "click cmdLoad\n"
     "answer yes\n"
     "click cmdProcess\n"
     "dump agItems\n"
     "click cmdOpenLog\n",
     {"Delete the selected items?", "see the log for details", R"j("Row0":"|1|Yes|XD-10021|)j",
      R"j("event":"ShellOpen","target":"document")j"}},
    // Cancel during Process leaves at once: no summary, the rows stay shown.
    {"CancelProcess",
     "click cmdLoad\n"
     "answer yes\n"
     "cancel-after 2\n"
     "click cmdProcess\n"
     "dump agItems\n"
     "dump cmdCancel\n",
     {R"j("Rows":"4")j",
      R"j("Name":"cmdCancel","Caption":"&Cancel","Text":"","Enabled":"True","Visible":"False")j"},
     {"Q/Z Delete Items finished"}},
    // The Log button before any run: there is no log yet.
    {"OpenLogWithoutRun", "click cmdOpenLog\n", {"There is no log file yet."}},
    testsupport::CancelLoadCase(),
    // Reset Defaults from the menu and the popup: every Select-By row back to none, no rows.
    {"ResetDefaults",
     "set cboItem(0) Category\n"
     "click cmdLoad\n"
     "menu mnuFile_ResetDefaults\n"
     "dump cboItem(0)\n"
     "dump agItems\n"
     "menu popmnuFile_ResetDefaults\n",
     {R"j("Name":"cboItem","Index":"0","Text":"(None)")j", R"j("Rows":"0")j",
      R"j("control":"mnuFile_ResetDefaults_Click")j"}},
    testsupport::MenusCase(),
    testsupport::CloseButtonCase(),
};

INSTANTIATE_TEST_SUITE_P(Controls, DeleteItemsUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

}  // namespace
}  // namespace deleteitemsdesk
