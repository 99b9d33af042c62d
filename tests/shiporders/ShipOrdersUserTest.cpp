// Ship Orders as a user at the desktop drives it: every control the user can reach, through
// the qzdesk program itself on a copy of the demo installation.

#include "testsupport/ControlCases.h"
#include "testsupport/DemoCounts.h"

namespace shipordertest {
namespace {

namespace counts = testsupport::democounts;
using testsupport::FinderShown;

class ShipOrdersUserTest : public testsupport::ControlCaseTest {};

TEST_P(ShipOrdersUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ6101"); }

const testsupport::ControlCase kCases[] = {
    // Every control of the screen, as the user sees it.
    {"Surface",
     "dump\n",
     {R"j({"type":"dump","form":"AccpacQZ6101UICtrl")j",
      R"j({"kind":"CommandButton","name":"cmdLoad","caption":"&Load","visible":true,"enabled":true})j",
      R"j({"kind":"ComboBox","name":"cboItem(6)")j",
      R"j({"kind":"Menu","name":"mnuFile_Settings")j",
      R"j({"kind":"CommandButton","name":"cmdProcess","caption":"&Process","visible":true,"enabled":false})j"}},
    // Choosing a field shows the row's From and To; (None) hides them again; Tab moves on.
    testsupport::SelectByRowsCase({"Order Number", "Customer Number", "Order Date", "Ship Via Code",
                                   "Territory", "Tax Group", "Terms Code"},
                                  "key cboItem(0) 9\n"),
    // A row's range filters Load; after Reset Defaults and a change of field the row still
    // works, and its finder buttons list the field's records.
    {"SelectByFiltersLoad",
     "set cboItem(0) Order Number\n"
     "set afeItemFrom(0) ORD000001\n"
     "set afeItemTo(0) ORD000002\n"
     "click cmdLoad\n"
     "dump agOrders\n"
     "menu mnuFile_ResetDefaults\n"
     "set cboItem(0) Customer Number\n"
     "pick\n"
     "finder afeItemFrom(0)\n"
     "pick\n"
     "finder afeItemTo(0)\n"
     "set cboItem(0) Order Date\n"
     "dump afeItemFrom(0)\n",
     {R"j("Rows":"2")j", FinderShown("AR0024", counts::kCustomers) + "}",
      R"j("Name":"afeItemFrom","Index":"0","Text":)j"}},
    // Load with a chosen row, tick, invoice and process; the grid's keys and cell buttons.
    {"LoadTickAndProcess",
     "set cboItem(0) Order Number\n"
     "click cmdLoad\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectNone\n"
     "grid-click agOrders 2 0\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectAll\n"
     "click cmdInvoiceNone\n"
     "click cmdInvoiceAll\n"
     "grid-key agOrders 3 0 32 shift\n"
     "grid-key agOrders 4 0 46 ctrl\n"
     "answer yes\n"
     "click cmdProcess\n"
     "dump lblRecordsSelected\n",
     {R"j("control":"cmdSelectAll_Click")j", R"j("Caption":"1 O/E Orders selected")j",
      "Ship the selected orders?", "finished"}},
    {"CellButtons",
     "set cboItem(0) Order Number\n"
     "click cmdLoad\n"
     "grid-button agOrders 19 0\n"
     "grid-button agOrders 29 0\n"
     "grid-button agOrders 33 0\n"
     "grid-button agOrders 4 0\n"
     "grid-button agOrders 9 0\n",
     {R"j("event":"ShellOpen","target":"address","path":"https://www.google.com/maps/search/)j",
      R"j("event":"ShellOpen","target":"address","path":"mailto:)j",
      R"j("event":"LaunchScreen","class":"AccpacOE1100UICtrl")j"},
     {"could not be started"}},
    // Settings: changed and saved, then opened again from the popup menu and cancelled.
    {"Settings",
     "form frmSettings\n"
     "  dump\n"
     "  set afecMonthsPrior 3\n"
     "  click cmdSave\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "form frmSettings\n"
     "  dump afecMonthsPrior\n"
     "  click cmdCancel\n"
     "end\n"
     "menu popmnuFile_Settings\n",
     {R"j({"type":"event","event":"FormShown","form":"frmSettings")j",
      R"j({"kind":"CommandButton","name":"cmdSave")j", R"j("DisplayValue":"3")j"}},
    // The Field Settings dialog and its buttons.
    {"FieldSettings",
     "form frmRangeFieldSettings\n"
     "  dump\n"
     "  click cmdNone\n"
     "  click cmdAll\n"
     "  set lstInclude Order Date\n"
     "  click cmdExclude\n"
     "  set lstExclude Order Date\n"
     "  click cmdInclude\n"
     "  click cmdUp\n"
     "  click cmdDown\n"
     "  click cmdSave\n"
     "end\n"
     "click cmdFieldSettings\n"
     "form frmRangeFieldSettings\n"
     "  click cmdCancel\n"
     "end\n"
     "click cmdFieldSettings\n",
     {R"j({"type":"event","event":"FormShown","form":"frmRangeFieldSettings")j",
      R"j({"kind":"ListBox","name":"lstInclude")j"},
     {R"j("event":"Unhandled")j"}},
    // Criteria: refused text, then accepted; the button's tooltip shows it; Cancel keeps it.
    {"Criteria",
     "form frmCriteria\n"
     "  dump\n"
     "  set txtCriteria ((\n"
     "  click cmdOK\n"
     "  set txtCriteria ORDTOTAL >= 0\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdCriteria\n"
     "dump cmdCriteria\n"
     "form frmCriteria\n"
     "  click cmdCancel\n"
     "end\n"
     "click cmdCriteria\n",
     {R"j({"kind":"TextBox","name":"txtCriteria")j", "Filter error",
      R"j("control":"cmdCriteria_Click")j", R"j("ToolTipText":"ORDTOTAL >= 0")j"}},
    // Specific items: the option shows the field, its finder button opens the list.
    {"SpecificItems",
     "click optSepecificItems\n"
     "dump afecItemZoom\n"
     "form frmItems\n"
     "  dump\n"
     "  click optListedItems\n"
     "  grid-set agItems 0 0 A1-103/0\n"
     "  file\n"
     "  click cmdImport\n"
     "  click cmdClear\n"
     "  click optAllItems\n"
     "  click cmdClose\n"
     "end\n"
     "finder afecItemZoom\n"
     "click optAllItems\n",
     {R"j("ViewFinderButton":"True")j",
      R"j({"type":"event","event":"FormShown","form":"frmItems")j",
      R"j({"kind":"AccpacGrid","name":"agItems")j"}},
    // O/E Forms after a load, with its buttons and menus.
    {"OEForms",
     "set cboItem(0) Order Number\n"
     "click cmdLoad\n"
     "form frmOEForms\n"
     "  dump\n"
     "  click cmdPrintOrderConfirmation\n"
     "  click cmdPrintShipmentPickingSlip\n"
     "  click cmdPrintInvoice\n"
     "  menu mnuHelp_Contents\n"
     "  menu mnuHelp_Web\n"
     "  form frmAbout\n"
     "    click cmdOK\n"
     "  end\n"
     "  menu mnuHelp_About\n"
     "  menu mnuFile_Close\n"
     "end\n"
     "click cmdOEForms\n"
     "form frmOEForms\n"
     "  click cmdClose\n"
     "end\n"
     "click cmdOEForms\n",
     {R"j({"type":"event","event":"FormShown","form":"frmOEForms")j",
      R"j({"kind":"CommandButton","name":"cmdPrintInvoice")j"}},
    // The O/E Forms dialog of a C00001 order: its title, and finders that list only that
    // customer's orders, shipments and invoices.
    {"OEFormsFindersOfTheRowsCustomer",
     "set cboItem(0) Order Number\n"
     "set afeItemFrom(0) ORD000004\n"
     "set afeItemTo(0) ORD000004\n"
     "click cmdLoad\n"
     "form frmOEForms\n"
     "  pick ORD000005\n"
     "  finder afecOrderNumber\n"
     "  pick SH000038\n"
     "  finder afecShipmentNumber\n"
     "  pick\n"
     "  finder afecInvoiceNumber\n"
     "  dump afecOrderNumber\n"
     "  dump afecShipmentNumber\n"
     "end\n"
     "click cmdOEForms\n",
     {R"j({"type":"event","event":"FormShown","form":"frmOEForms","caption":"SAMLTD - O/E Forms"})j",
      FinderShown("OE0520", counts::kFirstCustomersOrders) + ",",
      FinderShown("OE0692", counts::kFirstCustomersShipments) + ",",
      FinderShown("OE0420", counts::kFirstCustomersInvoices) + "}",
      R"j("Name":"afecOrderNumber","Caption":"Order Number","Text":"ORD000005")j",
      R"j("Name":"afecShipmentNumber","Caption":"Shipment Number","Text":"SH000038")j"},
     {"Specific Items"}},
    // The location field's finder lists the locations and puts the chosen one in.
    {"LocationFinder",
     "set cboLocation Specific location\n"
     "pick WH2\n"
     "finder afecLocation\n"
     "dump afecLocation\n",
     {FinderShown("IC0370", counts::kLocations) + ",",
      R"j("Name":"afecLocation","Caption":"Location","Text":"WH2")j"}},
    // The About box: its links underline under the mouse and open their pages.
    {"AboutAndHelp",
     "form frmAbout\n"
     "  dump\n"
     "  mouse txtHomePage 100 100\n"
     "  dump txtHomePage\n"
     "  mouse frmProduct 10 2500\n"
     "  wait 200\n"
     "  dump txtLatestVersion\n"
     "  click txtLatestVersion\n"
     "  click txtHomePage\n"
     "  click cmdOK\n"
     "end\n"
     "menu mnuHelp_About\n"
     "menu popmnuHelp_About\n"
     "menu mnuHelp_Web\n"
     "menu popmnuHelp_Web\n"
     "menu mnuHelp_Contents\n"
     "menu popmnuHelp_Contents\n",
     {R"j("Underline":"True")j", R"j({"type":"event","event":"FormShown","form":"frmAbout")j",
      R"j("event":"ShellOpen","target":"address")j"}},
    // Options, the location field, dates, approval, Reset Defaults and the File menu.
    {"OptionsAndFileMenu",
     "click chkOnlyShipOrdersThatHaveBeenPrepaid\n"
     "set cboOrderDetailQuantities Outstanding on backordered lines\n"
     "set cboLocation Specific location\n"
     "set afecLocation ZZZZZ\n"
     "focus cmdLoad\n"
     "set afecShipmentDate 20261201\n"
     "set afecInvoiceDate 20261201\n"
     "set afecApprovedBy ADMIN\n"
     "set txtPassword secret\n"
     "dump txtPassword\n"
     "menu mnuFile_ResetDefaults\n"
     "menu popmnuFile_ResetDefaults\n"
     "dump cboLocation\n"
     "menu mnuFile_PrintSetup\n"
     "menu popmnuFile_PrintSetup\n"
     "menu mnuFile_Customize\n"
     "menu popmnuFile_Customize\n"
     "menu mnuFile_LogFiles\n"
     "menu popmnuFile_LogFiles\n"
     "click cmdOpenLog\n"
     "menu popmnuFile_Close\n",
     {"Location ZZZZZ does not exist.", R"j("Text":"******")j",
      R"j("control":"mnuFile_ResetDefaults_Click")j", R"j("control":"cmdOpenLog_Click")j",
      R"j({"type":"event","event":"OnUIAppClosed"})j"}},
    testsupport::CloseButtonCase(),
    {"CancelDuringARun",
     "set cboItem(0) Order Number\n"
     "click cmdLoad\n"
     "click cmdSelectAll\n"
     "answer yes\n"
     "cancel-after 1\n"
     "click cmdProcess\n"
     "close\n",
     {R"j({"type":"close","allowed":true})j"}},
    // Once a run has written its log, Log Files opens the log folder and shows no message.
    {"LogFilesAfterARun",
     "click cmdLoad\n"
     "grid-click agOrders 2 0\n"
     "answer yes\n"
     "click cmdProcess\n"
     "menu mnuFile_LogFiles\n",
     {R"j("event":"ShellOpen","target":"folder")j", R"j("control":"mnuFile_LogFiles_Click")j"},
     {"which cannot be opened"}},
};

INSTANTIATE_TEST_SUITE_P(Controls, ShipOrdersUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

}  // namespace
}  // namespace shipordertest
