// The Settings dialogs of the screens through qzdesk as a user works them, with what each saved
// for the user read back by the stock sqlite3 program: a value the dialog refuses keeps it open
// on the last good one, Cancel and the close box store nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/ScreenDeskRun.h"

namespace settingsdialogs {
namespace {

using testsupport::ScreenDeskRun;

struct SettingsCase {
    const char* name;
    const char* ui;
    std::string script;
    std::vector<std::string> printed;
    // The user's saved settings of the dialog afterwards: the keywords of the SQL list, as
    // "KEYWORD=value" lines.
    const char* keywords;
    const char* saved;
};

const SettingsCase kCases[] = {
    // Ship Orders: text the months field does not take is refused there; Save keeps the last
    // number.
    {"ShipOrdersRefusedMonths",
     "QZ6101",
     "form frmSettings\n"
     "  set afecMonthsPrior 4\n"
     "  set afecMonthsPrior abc\n"
     "  dump afecMonthsPrior\n"
     "  click cmdSave\n"
     "end\n"
     "menu mnuFile_Settings\n",
     {R"j("text":"MONTHSPRIOR: \"abc\" is not a number.")j", R"j("DisplayValue":"4")j"},
     "'MNP'",
     "MNP=4\n"},
    // Delete Orders: a number below 0 is refused and the dialog stays; the next number saves.
    {"DeleteOrdersRefusedThenSaved",
     "QZ6107",
     "form frmSettings\n"
     "  set afecMonthsPrior -2\n"
     "  click cmdSave\n"
     "  set afecMonthsPrior 2\n"
     "  click cmdSave\n"
     "end\n"
     "menu mnuFile_Settings\n",
     {"The number of months cannot be less than 0."},
     "'agOrders.MNP'",
     "agOrders.MNP=2\n"},
    // Delete Orders: the close box stores nothing; the next opening shows the number as before.
    {"DeleteOrdersCloseBox",
     "QZ6107",
     "form frmSettings\n"
     "  set afecMonthsPrior 2\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "form frmSettings\n"
     "  dump afecMonthsPrior\n"
     "  click cmdCancel\n"
     "end\n"
     "menu mnuFile_Settings\n",
     {R"j("Name":"afecMonthsPrior","Text":"6")j"},
     "'agOrders.MNP'",
     ""},
    // Stock Reorder: Cancel and the close box keep both choices as they were.
    {"StockReorderCancelAndCloseBox",
     "QZ6102",
     "form frmSettings\n"
     "  click chkExcelIntegration\n"
     "  click chkDisplayBoth\n"
     "  click cmdCancel\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "form frmSettings\n"
     "  click chkDisplayBoth\n"
     "end\n"
     "menu popmnuFile_Settings\n"
     "form frmSettings\n"
     "  dump chkExcelIntegration\n"
     "  dump chkDisplayBoth\n"
     "  click cmdCancel\n"
     "end\n"
     "menu mnuFile_Settings\n",
     {R"j("Name":"chkExcelIntegration","Caption":"Save and open worksheets as workbooks","Text":"","Value":"1")j",
      R"j("Name":"chkDisplayBoth","Caption":"Show both the requisition and the purchase order number","Text":"","Value":"0")j"},
     "'agItems.IEX', 'agItems.DYB'",
     ""},
    // Create Price List: the close box keeps the spreadsheet choice.
    {"PriceListCloseBox",
     "QZ6103",
     "form frmSettings\n"
     "  click chkExcelIntegration\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "form frmSettings\n"
     "  dump chkExcelIntegration\n"
     "  click cmdCancel\n"
     "end\n"
     "menu mnuFile_Settings\n",
     {R"j("Name":"chkExcelIntegration","Caption":"Save and open price lists as workbooks","Text":"","Value":"1")j"},
     "'agItems.IEX'",
     ""},
};

class SettingsDialogsUserTest : public ::testing::TestWithParam<SettingsCase> {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
};

TEST_P(SettingsDialogsUserTest, KeepsOrSavesWhatTheUserChose) {
    const SettingsCase& c = GetParam();
    ScreenDeskRun desk(c.ui);
    ASSERT_EQ(desk.Run(c.script), 0) << desk.Out();
    for (const std::string& text : c.printed) EXPECT_TRUE(desk.Printed(text)) << text;
    EXPECT_EQ(desk.Lines(R"j("event":"FormShown","form":"frmSettings")j").size(),
              desk.Lines(R"j("event":"FormClosed","form":"frmSettings")j").size())
        << desk.Out();
    EXPECT_EQ(desk.SystemSql(std::string("SELECT KEYWORD || '=' || VALUE FROM SYPROP WHERE "
                                         "USERID = 'ADMIN' AND KEYWORD IN (") +
                             c.keywords + ") ORDER BY KEYWORD;"),
              c.saved)
        << desk.Out();
}

std::string CaseName(const ::testing::TestParamInfo<SettingsCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsDialogsUserTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace settingsdialogs
