/*
 * Builds the scripts that several screens' tests have in common and plays a case on a screen. Each
 * builder pairs commands with fragments of the output they must produce; PlayOn runs the script
 * through a desk and looks for every fragment. The fragments are matched as text, so they must
 * follow the output's spelling and field order exactly.
 */
#include "testsupport/ControlCases.h"

#include "testsupport/ScreenDeskRun.h"

namespace testsupport {

std::string ControlCaseName(const ::testing::TestParamInfo<ControlCase>& info) {
    return info.param.name;
}

// Raw strings with the delimiter j keep the JSON quotes readable without backslashes.
std::string FinderShown(const std::string& view, int rows) {
    return R"j({"type":"event","event":"FinderShown","view":")j" + view + R"j(","rows":)j" +
           std::to_string(rows);
}

ControlCase CancelLoadCase() {
    return {
        "CancelLoad",
        "cancel-after 1\n"
        "click cmdLoad\n"
        "dump cmdLoad\n"
        "dump cmdCancel\n",
        {R"j("Name":"cmdLoad","Caption":"&Load","Text":"","Enabled":"True","Visible":"True")j",
         R"j("Name":"cmdCancel","Caption":"&Cancel","Text":"","Enabled":"True","Visible":"False")j"}};
}

ControlCase MenusCase() {
    return {"Menus",
            "form frmAbout\n"
            "  click cmdOK\n"
            "end\n"
            "menu mnuHelp_About\n"
            "menu mnuHelp_Web\n"
            "menu popmnuHelp_Web\n"
            "menu mnuHelp_Contents\n"
            "menu popmnuHelp_Contents\n"
            "menu mnuFile_Customize\n"
            "menu popmnuFile_Close\n",
            {R"j({"type":"event","event":"FormShown","form":"frmAbout")j",
             R"j("event":"ShellOpen","target":"address")j",
             R"j({"type":"event","event":"OnUIAppClosed"})j"}};
}

ControlCase CloseButtonCase() {
    return {"CloseButton",
            "click APP_Close_Button\n",
            {R"j({"type":"event","event":"OnUIAppClosed"})j"}};
}

// Needs at least two fields, because the checks name both the last row and the one before it. With
// three fields, rows 0 to 2 are set and row 2 goes back to (None), so From(0) and To(1) must be
// visible and From(2) hidden.
ControlCase SelectByRowsCase(const std::vector<std::string>& fields, const std::string& more) {
    const auto Row = [](std::size_t row) { return "(" + std::to_string(row) + ")"; };
    std::string script;
    for (std::size_t row = 0; row < fields.size(); ++row)
        script += "set cboItem" + Row(row) + " " + fields[row] + "\n";
    const std::size_t last = fields.size() - 1;
    script += "set cboItem" + Row(last) + " (None)\n" + more + "dump\n";
    const std::string edit = R"j({"kind":"AccpacFieldEditControl","name":")j";
    return {"SelectByRows",
            script,
            {edit + "afeItemFrom(0)\",\"caption\":\"\",\"visible\":true",
             edit + "afeItemTo" + Row(last - 1) + "\",\"caption\":\"\",\"visible\":true",
             edit + "afeItemFrom" + Row(last) + "\",\"caption\":\"\",\"visible\":false"}};
}

void ControlCaseTest::PlayOn(const std::string& ui) {
    // A non-empty answer says what is missing; the test stops here and shows it instead of failing
    // on the run.
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const ControlCase& test = GetParam();
    ScreenDeskRun desk(ui);
    // A bad exit code does not end the test, so missing texts are reported too, together with the
    // output.
    EXPECT_EQ(desk.Run(test.script), 0) << desk.Out();
    for (const std::string& text : test.expected)
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
    for (const std::string& text : test.unexpected)
        EXPECT_FALSE(desk.Printed(text)) << text << "\n" << desk.Out();
}

}  // namespace testsupport
