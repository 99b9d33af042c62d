#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The table-of-controls shape of a screen's end-to-end tests: each case plays its script
// through qzdesk on a fresh copy of the demo installation and checks what the user was shown.
namespace testsupport {

// A script and the texts its output must (and must not) hold.
struct ControlCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;
    std::vector<std::string> unexpected = {};
};

// A case's test name: its name.
std::string ControlCaseName(const ::testing::TestParamInfo<ControlCase>& info);

// The cases the batch screens share, named as the case names them:
// "CancelLoad": Cancel during Load stops it and the screen is usable again;
ControlCase CancelLoadCase();
// "Menus": Help, About, Customize and Close from the menus and the popup menu;
ControlCase MenusCase();
// "CloseButton": the Close button closes the screen.
ControlCase CloseButtonCase();
// "SelectByRows": choosing each Select-By field in its row shows the row's From and To;
// (None) in the last row hides them again; `more` plays before the dump.
ControlCase SelectByRowsCase(const std::vector<std::string>& fields, const std::string& more = "");

// The line a finder prints when it shows `rows` rows of the view, up to the rows:
// {"type":"event","event":"FinderShown","view":VIEW,"rows":N
std::string FinderShown(const std::string& view, int rows);

// The base of a screen's table of control cases:
//   class XUserTest : public testsupport::ControlCaseTest {};
//   TEST_P(XUserTest, ShowsTheUserWhatTheControlDid) { PlayOn("QZ61xx"); }
//   INSTANTIATE_TEST_SUITE_P(Controls, XUserTest, ::testing::ValuesIn(kCases),
//                            testsupport::ControlCaseName);
class ControlCaseTest : public ::testing::TestWithParam<ControlCase> {
  protected:
    // Plays the case's script on the screen `ui`: qzdesk ends well, every expected text is
    // printed and no unexpected one.
    void PlayOn(const std::string& ui);
};

}  // namespace testsupport
