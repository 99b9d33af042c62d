// Every form of the built screens as the user meets it, through the qzdesk program: each
// visible control has a size and lies inside its form, Tab walks the form as it is laid out,
// access keys are unique per form and every text the screen asks for is in its resources.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "testsupport/ScreenDeskRun.h"

namespace qz::testing::screenforms {
namespace {

// Layouts fills this by position from the groups of its control pattern, so the fields must keep
// the order of those groups.
struct PlacedControl {
    std::string name;
    std::string kind;
    std::string caption;
    bool visible = false;
    bool tabStop = false;
    int tabIndex = 0;
    long left = 0, top = 0, width = 0, height = 0;
};

struct FormLayout {
    std::string form;
    long width = 0, height = 0;
    std::vector<PlacedControl> controls;
};

// Reads the output in two passes: the first pattern finds each layout line and takes its control
// list whole, the second picks the controls out of that list. Forms and controls keep the order in
// which they were printed, and other output lines are passed over.
std::vector<FormLayout> Layouts(const std::string& out) {
    // The dot does not match a newline, so the greedy list group stays on its own line and reaches
    // to the last closing bracket there. The j delimiter is needed because the pattern itself
    // contains a parenthesis followed by a quote.
    static const std::regex line(
        R"j(\{"type":"layout","form":"([^"]*)","width":(-?\d+),"height":(-?\d+),"controls":\[(.*)\]\})j");
    // The keys must come in exactly this order. The caption group steps over escaped characters,
    // so a quote inside a caption does not end it; the caption is kept in its escaped form.
    static const std::regex control(
        R"j(\{"name":"([^"]*)","kind":"([^"]*)","caption":"((?:[^"\\]|\\.)*)","visible":(true|false),"tabStop":(true|false),"tabIndex":(-?\d+),"left":(-?\d+),"top":(-?\d+),"width":(-?\d+),"height":(-?\d+)\})j");
    std::vector<FormLayout> layouts;
    for (auto at = std::sregex_iterator(out.begin(), out.end(), line); at != std::sregex_iterator();
         ++at) {
        FormLayout layout{(*at)[1], std::stol((*at)[2]), std::stol((*at)[3]), {}};
        // The iterator below points into this string, so it needs a named copy that outlives the
        // loop.
        const std::string list = (*at)[4];
        for (auto c = std::sregex_iterator(list.begin(), list.end(), control);
             c != std::sregex_iterator(); ++c) {
            const auto& m = *c;
            layout.controls.push_back({m[1], m[2], m[3], m[4] == "true", m[5] == "true",
                                       std::stoi(m[6]), std::stol(m[7]), std::stol(m[8]),
                                       std::stol(m[9]), std::stol(m[10])});
        }
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

// Menu entries are left out of the placement and tab checks, though AccessKeyClashes still counts
// the visible ones.
bool Placed(const PlacedControl& c) { return c.kind != "Menu" && c.visible; }

// Visible controls of no size, or reaching outside the form.
std::vector<std::string> PlacementFaults(const FormLayout& layout) {
    std::vector<std::string> faults;
    for (const PlacedControl& c : layout.controls) {
        // A horizontal or vertical line can have no height or no width, so lines are exempt.
        if (!Placed(c) || c.kind == "Line") continue;
        if (c.width <= 0 || c.height <= 0) faults.push_back(c.name + " has no size");
        // Touching the edge is allowed: in a form 9000 wide, a control at left 8000 may be 1000
        // wide, while 1001 is reported.
        if (c.left < 0 || c.top < 0 || c.left + c.width > layout.width ||
            c.top + c.height > layout.height) {
            faults.push_back(c.name + " lies outside the form");
        }
    }
    return faults;
}

// Tab stops out of reading order: each next stop lies on a lower row, or on the same row
// (tops within a row's height) further right.
std::vector<std::string> TabOrderFaults(const FormLayout& layout) {
    // Tops that differ by up to this much count as one row, so controls of slightly different
    // height may stand side by side.
    constexpr long kSameRow = 150;
    std::vector<const PlacedControl*> stops;
    for (const PlacedControl& c : layout.controls) {
        // The pointers stay valid because the layout is not changed while they are in use.
        if (Placed(c) && c.tabStop) stops.push_back(&c);
    }
    // A stable sort keeps stops with the same tab index in the order the layout lists them.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    std::vector<std::string> faults;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const PlacedControl& a = *stops[i - 1];
        const PlacedControl& b = *stops[i];
        const bool sameRow = std::abs(b.top - a.top) <= kSameRow;
        // With a at top 1000, left 2000: b at top 1100, left 500 is on the same row and further
        // left, a fault; at top 1200 it is a lower row and fine at any left; at top 800 it is a
        // higher row, a fault. Equal lefts on one row are a fault too.
        if (sameRow ? b.left <= a.left : b.top < a.top) {
            faults.push_back("Tab goes from " + a.name + " back to " + b.name);
        }
    }
    return faults;
}

// The access key of a caption: the letter after a single "&".
char AccessKey(const std::string& caption) {
    // Stopping one short of the end lets the next character be read without a check; a lone "&" at
    // the end gives no key. The first single "&" decides.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // Upper case makes "&save" and "&Send" meet on the same key.
        if (caption[i + 1] != '&') return static_cast<char>(std::toupper(caption[i + 1]));
        // A doubled "&" stands for the character itself, so both are skipped: "Q&&A &Save" gives
        // S, not A.
        ++i;
    }
    return 0;
}

std::vector<std::string> AccessKeyClashes(const FormLayout& layout) {
    std::map<char, std::vector<std::string>> holders;
    for (const PlacedControl& c : layout.controls) {
        // Labels are not counted as holders of a key, and a hidden control cannot clash.
        if (c.kind == "Label" || !c.visible) continue;
        // 0 means the caption has no access key.
        if (char key = AccessKey(c.caption)) holders[key].push_back(c.name);
    }
    std::vector<std::string> clashes;
    for (const auto& [key, names] : holders) {
        if (names.size() < 2) continue;
        // Two holders of S give a text such as "Alt+S: cmdSave cmdSend".
        std::string text = std::string("Alt+") + key + ":";
        for (const auto& name : names) text += " " + name;
        clashes.push_back(text);
    }
    return clashes;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += "\n  " + part;
    return text;
}

// The forms are listed in the order the script lays them out, since SetUp compares the two lists
// as they stand.
struct ScreenForms {
    const char* ui;
    const char* script;  // shows every form, each laid out in its block
    std::vector<std::string> forms;
};

// Each form block stands ahead of the menu, click or finder command that opens the form, so the
// block is ready when the form appears. A new form needs both its block in the script and its name
// in the list.
const ScreenForms kScreens[] = {
    {"QZ6101",
     "layout\n"
     "form frmSettings\n  layout\nend\nmenu mnuFile_Settings\n"
     "form frmRangeFieldSettings\n  layout\nend\nclick cmdFieldSettings\n"
     "form frmCriteria\n  layout\nend\nclick cmdCriteria\n"
     "click optSepecificItems\n"
     "form frmItems\n  layout\nend\nfinder afecItemZoom\n"
     "click optAllItems\nset cboItem(0) Order Number\nclick cmdLoad\n"
     "form frmOEForms\n  layout\nend\nclick cmdOEForms\n"
     "form frmAbout\n  layout\nend\nmenu mnuHelp_About\n",
     {"AccpacQZ6101UICtrl", "frmSettings", "frmRangeFieldSettings", "frmCriteria", "frmItems",
      "frmOEForms", "frmAbout"}},
    {"QZ6102",
     "layout\n"
     "form frmSettings\n  layout\nend\nmenu mnuFile_Settings\n"
     "form frmCriteria\n  layout\nend\nclick cmdCriteria\n"
     "form frmAbout\n  layout\nend\nmenu mnuHelp_About\n",
     {"AccpacQZ6102UICtrl", "frmSettings", "frmCriteria", "frmAbout"}},
    {"QZ6104",
     "layout\n"
     "form frmCriteria\n  layout\nend\nclick cmdCriteria\n"
     "click cmdLoad\nclick cmdAutoApply\n"
     "form frmCreateBatch\n  layout\n  click cmdCancel\nend\nclick cmdProcess\n"
     "form frmAbout\n  layout\nend\nmenu mnuHelp_About\n",
     {"AccpacQZ6104UICtrl", "frmCriteria", "frmCreateBatch", "frmAbout"}},
    {"QZ6105",
     "layout\n"
     "form frmCriteria\n  layout\nend\nclick cmdCriteria\n"
     "form frmAbout\n  layout\nend\nmenu mnuHelp_About\n",
     {"AccpacQZ6105UICtrl", "frmCriteria", "frmAbout"}},
    {"QZ6106",
     "layout\n"
     "form frmCriteria\n  layout\nend\nclick cmdCriteria\n"
     "form frmAbout\n  layout\nend\nmenu mnuHelp_About\n",
     {"AccpacQZ6106UICtrl", "frmCriteria", "frmAbout"}},
};

class ScreenFormsUserTest : public ::testing::TestWithParam<ScreenForms> {
  protected:
    void SetUp() override {
        ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
        testsupport::ScreenDeskRun desk(GetParam().ui);
        desk.Run(GetParam().script);
        out_ = desk.Out();
        layouts_ = Layouts(out_);
        std::vector<std::string> shown;
        for (const auto& layout : layouts_) shown.push_back(layout.form);
        // The tests below loop over the layouts and would pass on an empty list, so a form that
        // was not shown has to stop them here.
        ASSERT_EQ(shown, GetParam().forms) << out_;
    }
    std::string out_;
    std::vector<FormLayout> layouts_;
};

TEST_P(ScreenFormsUserTest, EveryVisibleControlHasASizeInsideItsForm) {
    for (const auto& layout : layouts_) {
        EXPECT_TRUE(PlacementFaults(layout).empty())
            << layout.form << ":" << Joined(PlacementFaults(layout));
    }
}

TEST_P(ScreenFormsUserTest, TabWalksEachFormAsItIsLaidOut) {
    for (const auto& layout : layouts_) {
        EXPECT_TRUE(TabOrderFaults(layout).empty())
            << layout.form << ":" << Joined(TabOrderFaults(layout));
    }
}

TEST_P(ScreenFormsUserTest, AccessKeysAreUniquePerForm) {
    for (const auto& layout : layouts_) {
        EXPECT_TRUE(AccessKeyClashes(layout).empty())
            << layout.form << ":" << Joined(AccessKeyClashes(layout));
    }
}

// Searches everything the script printed, not just the layout lines, so a text missing outside a
// form's layout counts as well.
TEST_P(ScreenFormsUserTest, EveryTextAskedForIsInTheResources) {
    EXPECT_EQ(out_.find(R"j("event":"TextMissing")j"), std::string::npos) << out_;
}

// The screen id serves as the test name, so each id may appear only once in kScreens.
std::string ScreenName(const ::testing::TestParamInfo<ScreenForms>& screen) {
    return screen.param.ui;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFormsUserTest, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
}  // namespace qz::testing::screenforms
