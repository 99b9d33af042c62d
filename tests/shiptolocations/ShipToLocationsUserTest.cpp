#include <gtest/gtest.h>

#include <string>

#include "testsupport/ScreenDeskRun.h"

namespace {

using testsupport::ScreenDeskRun;

// Extended Ship-To Locations played through qzdesk on a demo copy whose company runs the notes
// application.
class ShipToLocationsUserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(ScreenDeskRun::Missing(), "");
        desk.Demo().RunNotesApplication();
        customer = desk.Sql("SELECT IDCUST FROM ARCSP ORDER BY IDCUST, IDCUSTSHPT LIMIT 1;");
        customer = customer.substr(0, customer.find('\n'));
        code = desk.Sql("SELECT IDCUSTSHPT FROM ARCSP WHERE IDCUST = '" + customer +
                        "' ORDER BY IDCUSTSHPT LIMIT 1;");
        code = code.substr(0, code.find('\n'));
        ASSERT_FALSE(customer.empty());
    }

    ScreenDeskRun desk{"QZ6108"};
    std::string customer;
    std::string code;
};

TEST_F(ShipToLocationsUserTest, HostsTheShipToScreenAndRedirectsItsCommands) {
    ASSERT_EQ(desk.Run("dump\n"
                       "set fecARCSP_Idcust " +
                       customer +
                       "\n"
                       "dump vlARCSP\n"
                       "click cmdOpen\n"
                       "click cmdNew\n"
                       "click cmdClose\n"),
              0)
        << desk.Out();
    // The hosted screen's controls and the Extended menu, whose entry shows the whole name.
    EXPECT_TRUE(desk.Printed("{\"kind\":\"ListView\",\"name\":\"vlARCSP\"")) << desk.Out();
    EXPECT_TRUE(
        desk.Printed("\"name\":\"mnuExtended\",\"caption\":\"&Extended Menu\","
                     "\"visible\":true"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"name\":\"mnuExt(0)\",\"caption\":\"Ship-To Locations\""))
        << desk.Out();
    // The customer's notes, with the key as one argument and the handle never printed.
    EXPECT_TRUE(desk.Printed("\"event\":\"ShellOpen\",\"target\":\"program\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("MemoDesk.exe\",\"arguments\":[\"(object handle)\",\"1\",\"" +
                             customer + "\","))
        << desk.Out();
    // Open and New open the family's ship-to screen with the customer and location.
    const std::string launch =
        "\"class\":\"AccpacQZ6207UICtrl\",\"parameters\":\"CUSTOMER=" + customer +
        "\\nSHIPTO=" + code + "\\n\"";
    const auto first = desk.Out().find(launch);
    ASSERT_NE(first, std::string::npos) << desk.Out();
    EXPECT_NE(desk.Out().find(launch, first + 1), std::string::npos) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"ui\":\"QZ6207\",\"key\":\"" + customer + "/" + code + "\""));
    // The hosted screen's Close closes the screen.
    EXPECT_TRUE(desk.Printed("{\"type\":\"event\",\"event\":\"OnUIAppClosed\"}")) << desk.Out();
}

TEST_F(ShipToLocationsUserTest, TheExtendedMenuOpensTheLevelsPopup) {
    ASSERT_EQ(desk.Run("menu mnuExt(0)\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"event\":\"OnPopupOpened\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"event\":\"OnPopupClosed\"")) << desk.Out();
}

// The finder searches the typed words and puts the chosen ship-to location into the hosted
// screen; words found nowhere leave both grids empty.
TEST_F(ShipToLocationsUserTest, TheFinderFindsAndChoosesAShipToLocation) {
    std::string name = desk.Sql("SELECT NAMELOCN FROM ARCSP WHERE IDCUST = '" + customer +
                                "' AND IDCUSTSHPT = '" + code + "';");
    name = name.substr(0, name.find('\n'));
    ASSERT_FALSE(name.empty());
    ASSERT_EQ(desk.Run("dump btnCustomerFinder\n"
                       "form frmCustomerFinder\n"
                       "dump\n"
                       "set txtSearchWords zzqqxx\n"
                       "click cmdLoad\n"
                       "dump agARCSP\n"
                       "set txtSearchWords " +
                       name +
                       "\n"
                       "click cmdLoad\n"
                       "dump agARCSP\n"
                       "grid-click agARCSP 0 0\n"
                       "click cmdSelect\n"
                       "end\n"
                       "click btnCustomerFinder\n"
                       "dump fecARCSP_Idcust\n"),
              0)
        << desk.Out();
    // Once the hosted screen is open the finder button lies over the hosted customer field's
    // caption, with that caption.
    EXPECT_TRUE(
        desk.Printed("\"Name\":\"btnCustomerFinder\",\"Caption\":\"Customer No.\",\"Text\":"
                     "\"\",\"Enabled\":\"True\",\"Visible\":\"True\",\"Left\":\"120\","
                     "\"Top\":\"120\",\"Width\":\"1350\",\"Height\":\"315\""))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"form\":\"frmCustomerFinder\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"name\":\"agARCUS\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"Rows\":\"0\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"Row0\":\"" + customer + "|" + code + "|1|" + name)) << desk.Out();
    EXPECT_TRUE(desk.Printed(
        "\"Name\":\"fecARCSP_Idcust\",\"Caption\":\"Customer No.\",\"Text\":\"" + customer))
        << desk.Out();
}

// A double click on a row chooses it as Select does, from either grid; on an address cell it
// opens the map and the finder stays open.
TEST_F(ShipToLocationsUserTest, ADoubleClickOnARowChoosesIt) {
    std::string name = desk.Sql("SELECT NAMELOCN FROM ARCSP WHERE IDCUST = '" + customer +
                                "' AND IDCUSTSHPT = '" + code + "';");
    name = name.substr(0, name.find('\n'));
    std::string other = desk.Sql("SELECT IDCUST FROM ARCUS WHERE IDCUST <> '" + customer +
                                 "' ORDER BY IDCUST DESC LIMIT 1;");
    other = other.substr(0, other.find('\n'));
    ASSERT_FALSE(other.empty());
    ASSERT_EQ(desk.Run("form frmCustomerFinder\n"
                       "set txtSearchWords \"" +
                       name +
                       "\"\n"
                       "click cmdLoad\n"
                       "grid-dblclick agARCSP TEXTSTRE1 0\n"
                       "dump cmdSelect\n"
                       "grid-dblclick agARCSP NAMELOCN 0\n"
                       "end\n"
                       "click btnCustomerFinder\n"
                       "dump fecARCSP_Idcust\n"
                       "form frmCustomerFinder\n"
                       "set txtSearchWords " +
                       other +
                       "\n"
                       "click cmdLoad\n"
                       "dump agARCUS\n"
                       "grid-dblclick agARCUS NAMECUST 0\n"
                       "end\n"
                       "click btnCustomerFinder\n"
                       "dump fecARCSP_Idcust\n"),
              0)
        << desk.Out();
    EXPECT_FALSE(desk.Printed("\"type\":\"error\"")) << desk.Out();
    const auto map =
        desk.Out().find("\"target\":\"address\",\"path\":\"https://www.google.com/maps/");
    ASSERT_NE(map, std::string::npos) << desk.Out();
    // The finder was still open after the map: Select was there to dump.
    EXPECT_GT(desk.Out().find("\"Name\":\"cmdSelect\""), map) << desk.Out();
    const std::string field =
        "\"Name\":\"fecARCSP_Idcust\",\"Caption\":\"Customer No.\",\"Text\":\"";
    const auto first = desk.Out().find(field + customer);
    ASSERT_NE(first, std::string::npos) << desk.Out();
    // The customer grid's first row, chosen by the second double click.
    const std::string row0 = "\"Row0\":\"";
    const auto row = desk.Out().find(row0, first);
    ASSERT_NE(row, std::string::npos) << desk.Out();
    const std::string found =
        desk.Out().substr(row + row0.size(), desk.Out().find('|', row) - row - row0.size());
    EXPECT_EQ(found, other);
    EXPECT_NE(desk.Out().find(field + found, row), std::string::npos) << desk.Out();
}

// The finder's grids show the fields' descriptions as headings and their display texts; the
// address and e-mail cells open the map and a new mail; a changed search or filter empties what
// no longer matches it; its menus work and File > Close closes it.
TEST_F(ShipToLocationsUserTest, TheFinderShowsTheFieldsAndOpensItsLinks) {
    std::string name = desk.Sql("SELECT NAMELOCN FROM ARCSP WHERE IDCUST = '" + customer +
                                "' AND IDCUSTSHPT = '" + code + "';");
    name = name.substr(0, name.find('\n'));
    const std::string address =
        desk.Sql("SELECT TEXTSTRE1 || '|' || NAMECITY || '|' || EMAIL FROM ARCSP WHERE IDCUST = '" +
                 customer + "' AND IDCUSTSHPT = '" + code + "';");
    const std::string street = address.substr(0, address.find('|'));
    const std::string email =
        address.substr(address.rfind('|') + 1, address.find('\n') - address.rfind('|') - 1);
    ASSERT_EQ(desk.Run("form frmCustomerFinder\n"
                       "dump\n"
                       "set txtSearchWords \"" +
                       name +
                       "\"\n"
                       "click cmdLoad\n"
                       "dump agARCSP\n"
                       "grid-button agARCSP 4 0\n"
                       "grid-button agARCSP 13 0\n"
                       "click chkActiveShipToLocationsOnly\n"
                       "dump agARCSP\n"
                       "set txtSearchWords zz\n"
                       "dump agARCUS\n"
                       "dump cmdSelect\n"
                       "menu mnuHelp_Web\n"
                       "menu mnuHelp_About\n"
                       "menu mnuFile_Close\n"
                       "end\n"
                       "click btnCustomerFinder\n"),
              0)
        << desk.Out();
    for (const char* shown :
         {"\"name\":\"lblSearch\",\"caption\":\"Search:\"",
          "\"name\":\"cmdLoad\",\"caption\":\"Fin&d\"",
          "\"name\":\"chkActiveCustomersOnly\",\"caption\":\"Active Customers Only\"",
          "\"name\":\"cmdSelect\",\"caption\":\"&Select\"",
          "\"FormShown\",\"form\":\"frmCustomerFinder\",\"caption\":\"SAMLTD - Q/Z Extended "
          "Ship-To Locations\"",
          "\"Columns\":\"Customer Number|Ship-To Location Code|Active|Location Name|Address Line "
          "1|"})
        EXPECT_TRUE(desk.Printed(shown)) << shown << desk.Out();
    EXPECT_TRUE(desk.Printed("\"Row0\":\"" + customer + "|" + code + "|1|" + name + "|" + street))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"target\":\"address\",\"path\":\"https://www.google.com/maps/"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"path\":\"mailto:" + email + "\"")) << desk.Out();
    // Ticking the filter empties the ship-to grid; a changed search empties both and leaves
    // nothing to select.
    EXPECT_TRUE(desk.Printed("\"Name\":\"agARCSP\",\"Text\":\"\",\"Enabled\":\"False\""))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"Name\":\"agARCUS\",\"Text\":\"\",\"Enabled\":\"False\""))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(
        "\"Name\":\"cmdSelect\",\"Caption\":\"&Select\",\"Text\":\"\",\"Enabled\":\"False\""))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"path\":\"https://qz.example.com/\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"FormShown\",\"form\":\"frmAbout\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"FormClosed\",\"form\":\"frmCustomerFinder\"")) << desk.Out();
}

// Closed and opened again in the same desktop, the screen hosts a new ship-to screen that works
// as the first did: the finder button over its customer field, a customer's list, its menu.
TEST_F(ShipToLocationsUserTest, OpensAgainInTheSameDesktop) {
    ASSERT_EQ(desk.Run("close\n"
                       "reopen\n"
                       "dump btnCustomerFinder\n"
                       "set fecARCSP_Idcust " +
                       customer +
                       "\n"
                       "dump vlARCSP\n"
                       "reopen\n"
                       "dump mnuExt(0)\n"),
              0)
        << desk.Out();
    const std::string reopened = "{\"type\":\"reopen\",\"opened\":true}";
    const auto first = desk.Out().find(reopened);
    ASSERT_NE(first, std::string::npos) << desk.Out();
    EXPECT_NE(desk.Out().find(reopened, first + 1), std::string::npos) << desk.Out();
    EXPECT_TRUE(
        desk.Printed("\"Name\":\"btnCustomerFinder\",\"Caption\":\"Customer No.\","
                     "\"Text\":\"\",\"Enabled\":\"True\",\"Visible\":\"True\""))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("\"Name\":\"vlARCSP\",\"Text\":\"" + code + "\"")) << desk.Out();
    EXPECT_TRUE(
        desk.Printed("\"Name\":\"mnuExt\",\"Index\":\"0\",\"Caption\":\"Ship-To "
                     "Locations\""))
        << desk.Out();
}

// The desktop cannot close the screen while its finder is open; afterwards the hosted screen's
// answer lets it close.
TEST_F(ShipToLocationsUserTest, TheScreenStaysOpenWhileTheFinderIs) {
    ASSERT_EQ(desk.Run("form frmCustomerFinder\n"
                       "close\n"
                       "end\n"
                       "click btnCustomerFinder\n"
                       "close\n"),
              0)
        << desk.Out();
    const std::string refused = "{\"type\":\"close\",\"allowed\":false}";
    const std::string allowed = "{\"type\":\"close\",\"allowed\":true}";
    ASSERT_TRUE(desk.Printed(refused)) << desk.Out();
    EXPECT_GT(desk.Out().find(allowed), desk.Out().find(refused)) << desk.Out();
}

// The demo script plays to its end without a failed command and closes the screen.
TEST_F(ShipToLocationsUserTest, TheDemoScriptPlays) {
    const std::string script = testsupport::DemoScriptText("shipto");
    ASSERT_FALSE(script.empty()) << "no project folder";
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_FALSE(desk.Printed("\"type\":\"error\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"name\":\"vlARCSP\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("\"class\":\"AccpacQZ6207UICtrl\"")) << desk.Out();
    EXPECT_TRUE(desk.Printed("{\"type\":\"event\",\"event\":\"OnUIAppClosed\"}")) << desk.Out();
}

}  // namespace
