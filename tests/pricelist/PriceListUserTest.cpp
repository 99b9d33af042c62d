// Create Price List as a user at the desktop drives it: every control the user can reach,
// through the qzdesk program itself on a copy of the demo installation.

#include "testsupport/ControlCases.h"

namespace pricelistdesk {
namespace {

class PriceListUserTest : public testsupport::ControlCaseTest {};

TEST_P(PriceListUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ6103"); }

// Narrows a Load to three items: FG-10003, FG-10004 and FG-10006.
const char* const kThreeItems =
    "set afecCustomer C00001\n"
    "set cboItem(0) Item Number\n"
    "set afeItemFrom(0) FG-10003\n"
    "set afeItemTo(0) FG-10006\n"
    "set afecIncludeUnits Stocking unit only\n";

std::string WithThreeItems(const std::string& more) { return kThreeItems + more; }

const testsupport::ControlCase kCases[] = {
    // The screen as it opens: header, selection, workbook commands and no log.
    {"Surface",
     "dump\n",
     {R"j({"type":"dump","form":"AccpacQZ6103UICtrl")j",
      R"j({"kind":"Frame","name":"frmCustomer","caption":"Customer","visible":true,"enabled":true})j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecCustomer","caption":"Customer Number","visible":true,"enabled":true})j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecPriceListCode","caption":"Price List Code","visible":true,"enabled":true})j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecStartDate","caption":"Price Date","visible":true,"enabled":true})j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecIncludeUnits","caption":"Units","visible":true,"enabled":true})j",
      R"j({"kind":"CommandButton","name":"APP_Save_Button","caption":"&Save","visible":true,"enabled":false})j",
      R"j({"kind":"CommandButton","name":"cmdOpen","caption":"&Open...","visible":true,"enabled":true})j",
      R"j({"kind":"CommandButton","name":"cmdRefresh","caption":"&Refresh","visible":true,"enabled":false})j",
      R"j({"kind":"AccpacGrid","name":"agItems","caption":"","visible":true,"enabled":false})j",
      R"j({"kind":"Menu","name":"mnuFile_Open","caption":"&Open...","visible":true,"enabled":true})j",
      R"j({"kind":"Menu","name":"mnuFile_Save","caption":"&Save","visible":true,"enabled":true})j",
      R"j({"kind":"Menu","name":"mnuFile_LogFiles","caption":"","visible":false)j"},
     {R"j("type":"msgbox")j"}},
    // A customer brings its name and the price list its orders take; the grid takes edits.
    {"CustomerChosen",
     "set afecCustomer C00001\n"
     "dump afecCustomerName\n"
     "dump agItems\n",
     {R"j("Name":"afecCustomerName","Text":"Evergreen Electric")j",
      R"j("Name":"agItems","Text":"","Enabled":"True")j"}},
    // An unknown customer is refused and the last valid one comes back.
    {"UnknownCustomerRefused",
     "set afecCustomer C00001\n"
     "set afecCustomer NOSUCH\n"
     "dump afecCustomer\n",
     {R"j("text":"Customer Number NOSUCH does not exist.")j",
      R"j("Name":"afecCustomer","Caption":"Customer Number","Text":"C00001")j"}},
    // Load needs a customer: no rows, no done message.
    {"LoadWithoutCustomer",
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j("text":"Customer Number is missing.")j", R"j("Rows":"0")j"},
     {"Load finished."}},
    // An unknown price list is refused; a blank one is allowed.
    {"UnknownPriceListRefused",
     "set afecPriceListCode NOPE\n"
     "dump afecPriceListCode\n",
     {R"j("text":"Price List Code NOPE does not exist.")j",
      R"j("Name":"afecPriceListCode","Caption":"Price List Code","Text":"")j"}},
    // Load prices one row per item in its stocking unit and says it is done.
    {"LoadStockingUnits",
     WithThreeItems("click cmdLoad\n"
                    "dump agItems\n"
                    "dump cmdRefresh\n"),
     {R"j("text":"Load finished.")j", R"j("Rows":"3")j", "|FG-10003|", "|FG-10004|", "|FG-10006|",
      R"j("Name":"cmdRefresh","Caption":"&Refresh","Text":"","Enabled":"True")j"}},
    // The prices follow the rules: an item contract valid at the price date (with its period),
    // an expired one ignored, a kit item priced with its default kit.
    {"PricesFollowTheRules",
     WithThreeItems("click cmdLoad\n"
                    "dump agItems\n"),
     {R"j("Row0":"|1|No|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|190.77|Yes|01/01/2026|12/31/2026")j",
      R"j("Row1":"|2|No|FG-10004|Copper Cable|||Pair|318.66|No||")j",
      R"j("Row2":"|3|No|FG-10006|Deluxe Toolbox|||Pair|306.60|No||")j"}},
    // Every unit: the stocking unit first, a unit's own price, else the stocking price times
    // its conversion.
    {"EveryUnit",
     "set afecCustomer C00001\n"
     "set cboItem(0) Item Number\n"
     "set afeItemFrom(0) RM-10001\n"
     "set afeItemTo(0) RM-10001\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j("Rows":"3")j",
      R"j("Row0":"|1|No|RM-10001|Steel Bracket|C1-1|Our Steel Bracket|Pair|287.64|)j",
      R"j("Row1":"|2|No|RM-10001|Steel Bracket|C1-1|Our Steel Bracket|Case|3,164.04|)j",
      R"j("Row2":"|3|No|RM-10001|Steel Bracket|C1-1|Our Steel Bracket|Pallet|41,420.16|)j"}},
    // Items that could not be priced are counted in the done message.
    {"UnpricedItemsCounted",
     "set afecCustomer C00001\n"
     "set cboItem(0) Item Number\n"
     "set afeItemFrom(0) XD-10001\n"
     "set afeItemTo(0) XD-10003\n"
     "click cmdLoad\n",
     {R"j("text":"Load finished. 3 item units could not be priced.")j"}},
    // A header the scratch order refuses is shown, and Load says nothing of being done.
    {"RefusedHeaderIsNotDone",
     "set afecCustomer C00001\n"
     "set afecStartDate \"\"\n"
     "click cmdLoad\n",
     {R"j("text":"An order date is required.")j",
      R"j("event":"AfterCtlClick","form":"AccpacQZ6103UICtrl","control":"cmdLoad_Click")j"},
     {"Load finished."}},
    // A typed price goes through the order line: the line's decimals, a negative one refused.
    {"EditPrice",
     WithThreeItems("click cmdLoad\n"
                    "grid-set agItems 8 1 300.5\n"
                    "grid-set agItems 8 0 -1\n"
                    "dump agItems\n"),
     {R"j("text":"A unit price cannot be negative.")j",
      R"j("Row0":"|1|No|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|190.77|)j",
      R"j("Row1":"|2|No|FG-10004|Copper Cable|||Pair|300.50|No||")j"}},
    // A unit the line takes prices the row in it; one it refuses leaves the row not priced,
    // with the reason, never the earlier price. The same for an item that cannot be sold.
    {"RefusedUnitOrItemIsNotPriced",
     WithThreeItems("click cmdLoad\n"
                    "grid-set agItems 7 1 Case\n"
                    "grid-set agItems 7 2 Dozen\n"
                    "grid-set agItems 3 0 RM-10005\n"
                    "dump agItems\n"),
     {R"j("text":"Unit Dozen is not a unit of measure of item FG-10006.")j",
      R"j("Row0":"|1|No|RM-10005||||Box|Not priced: Item RM-10005 is not sellable.|No||")j",
      R"j("Row1":"|2|No|FG-10004|Copper Cable|||Case|3,823.92|No||")j",
      R"j("Row2":"|3|No|FG-10006|Deluxe Toolbox|||Dozen|Not priced: Unit Dozen is not a unit of measure of item FG-10006.|No||")j"},
     {"190.77", "306.60"}},
    // Refresh prices the rows again for the header now shown: the wholesale list, its three
    // decimals, and no item contract of the standard list.
    {"RefreshForAnotherPriceList",
     WithThreeItems("click cmdLoad\n"
                    "set afecPriceListCode WHL\n"
                    "click cmdRefresh\n"
                    "dump agItems\n"),
     {R"j("text":"Refresh finished.")j",
      R"j("Row0":"|1|No|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|324.309|No||")j",
      R"j("Row1":"|2|No|FG-10004|Copper Cable|||Pair|)j"}},
    // The contract column flips between Yes and No by click and by key; No empties the dates.
    {"ContractClicksAndKeys",
     WithThreeItems("click cmdLoad\n"
                    "grid-click agItems 9 0\n"
                    "grid-key agItems 9 1 89\n"
                    "grid-key agItems 9 2 89 ctrl\n"
                    "dump agItems\n"),
     {R"j("Row0":"|1|No|FG-10003)j", R"j("Columns":"|Row|)j"}},
    // Insert adds a blank row; Delete asks first, Yes the default, and removes it.
    {"InsertAndDeleteRows",
     WithThreeItems("click cmdLoad\n"
                    "grid-key agItems 3 0 45\n"
                    "dump agItems\n"
                    "answer yes\n"
                    "grid-key agItems 3 3 46\n"
                    "dump agItems\n"),
     {R"j("Rows":"4")j",
      R"j("text":"Delete Item Number  ?","icon":"Question","buttons":"YesNo","default":"Yes","answer":"Yes")j",
      R"j("Rows":"3")j"}},
    // Settings: switching the workbooks off hides Open and Save at once.
    {"SettingsHideWorkbookCommands",
     "form frmSettings\n"
     "  click chkExcelIntegration\n"
     "  click cmdSave\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "dump cmdOpen\n"
     "dump mnuFile_Save\n",
     {R"j({"type":"event","event":"FormShown","form":"frmSettings")j",
      R"j("Name":"cmdOpen","Caption":"&Open...","Text":"","Enabled":"True","Visible":"False")j",
      R"j("Name":"mnuFile_Save","Caption":"&Save","Text":"","Enabled":"True","Visible":"False")j"}},
    // Cancel in Settings stores nothing.
    {"SettingsCancelled",
     "form frmSettings\n"
     "  click chkExcelIntegration\n"
     "  click cmdCancel\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "dump cmdOpen\n",
     {R"j("Name":"cmdOpen","Caption":"&Open...","Text":"","Enabled":"True","Visible":"True")j"}},
    // Reset Defaults empties the grid and the header.
    {"ResetDefaults",
     WithThreeItems("click cmdLoad\n"
                    "menu mnuFile_ResetDefaults\n"
                    "dump agItems\n"
                    "dump afecCustomer\n"
                    "dump cboItem(0)\n"),
     {R"j("Rows":"0")j", R"j("Name":"afecCustomer","Caption":"Customer Number","Text":"")j",
      R"j("Name":"cboItem","Index":"0","Text":"(None)")j"}},
    // A changed list asks before Reset Defaults; Cancel keeps everything.
    {"ResetDefaultsAsksFirst",
     WithThreeItems("click cmdLoad\n"
                    "grid-click agItems 9 0\n"
                    "answer cancel\n"
                    "menu mnuFile_ResetDefaults\n"
                    "dump agItems\n"),
     {R"j("text":"The price list has changed. Save it first?","icon":"Question","buttons":"YesNoCancel","default":"Yes","answer":"Cancel")j",
      R"j("Rows":"3")j"}},
    {"CancelLoad",
     "set afecCustomer C00001\n"
     "cancel-after 1\n"
     "click cmdLoad\n"
     "dump cmdLoad\n"
     "dump cmdCancel\n",
     {R"j("Name":"cmdLoad","Caption":"&Load","Text":"","Enabled":"True","Visible":"True")j",
      R"j("Name":"cmdCancel","Caption":"&Cancel","Text":"","Enabled":"True","Visible":"False")j"}},
    testsupport::MenusCase(),
    testsupport::CloseButtonCase(),
};

INSTANTIATE_TEST_SUITE_P(Controls, PriceListUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

}  // namespace
}  // namespace pricelistdesk
