/*
 * Checks how screen layouts are read from module resources and applied to controls. Raw bytes are
 * decoded to lines and parsed into entries and problems, so a bad line is reported while the good
 * ones still count. The anchor tests record the margins of a control at one surface size and apply
 * them at another, always in that order. The resource tests write small modules into a scratch
 * folder and run the system manager over them for sizes, positions, the template font and the
 * standard error box.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/erp/ResourceModule.h"
#include "platform/sdk/ACCPACLayoutManager.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/LayoutResource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ScriptedMessageBoxes.h"
#include "platform/ui/TabbedContainer.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UserControl.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace platform;
using namespace platform::sdk;

// Builds little-endian UTF-16: the mark FF FE, then each character as its byte and a zero, so a
// becomes 61 00. This holds for plain ASCII text; a multi-byte character would come out as several
// separate ones.
Bytes Utf16(const std::string& text) {
    Bytes bytes{0xFF, 0xFE};
    for (char c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

TEST(LayoutResourceTest, DecodesUtf16AndUtf8Lines) {
    // The line end after b=2 must not add an empty third line. The UTF-8 text below has no mark
    // and no final line end, and its last line must still be returned.
    EXPECT_EQ(layout::DecodeLines(Utf16("a=1\r\nb=2\r\n")),
              (std::vector<std::string>{"a=1", "b=2"}));
    const std::string utf8 = "x,y\nz,w";
    EXPECT_EQ(layout::DecodeLines(Bytes(utf8.begin(), utf8.end())),
              (std::vector<std::string>{"x,y", "z,w"}));
}

TEST(LayoutResourceTest, LinesWithTheWrongNumberOfPartsAreReportedWithTheirPlace) {
    struct Case {
        std::string line;
        bool accepted;
        std::string problem;  // part of the report
    };
    const Case cases[] = {
        {"cmdLoad,Left,150", true, ""},
        {"txtFrom,Top,300,1", true, ""},
        {"cmdLoad,Left", false, "line 1: 2 parts, expected 3 or 4"},
        {"a,b,c,d,e", false, "line 1: 5 parts"},
        {"txtFrom,Top,300,x", false, "\"x\" is not a control index"},
        {"txtFrom,Top,300,-2", false, "\"-2\" is not a control index"},
    };
    for (const auto& c : cases) {
        const auto parsed = layout::ParsePositions({c.line}, 1002);
        // A line gives either one entry or one problem, never both.
        EXPECT_EQ(parsed.entries.size(), c.accepted ? 1u : 0u) << c.line;
        if (!c.accepted) {
            ASSERT_EQ(parsed.problems.size(), 1u) << c.line;
            EXPECT_NE(parsed.problems[0].find("layout resource 1002"), std::string::npos)
                << parsed.problems[0];
            EXPECT_NE(parsed.problems[0].find(c.problem), std::string::npos) << parsed.problems[0];
        }
    }
    // The short second line is reported with its own number, and the good first line is still
    // kept.
    const auto sizes = layout::ParseSizes({"ScaleWidth,9000", "ScaleHeight"}, 1001);
    EXPECT_EQ(sizes.entries.size(), 1u);
    ASSERT_EQ(sizes.problems.size(), 1u);
    EXPECT_NE(sizes.problems[0].find("line 2: 1 parts, expected 2"), std::string::npos);
}

TEST(LayoutResourceTest, IndexFindsTheFirstLineOfTheClass) {
    const std::vector<std::string> index = {"Other=900", "accpacqz6101uictrl=x=1",
                                            "AccpacQZ6101UICtrl=1001", "AccpacQZ6101UICtrl=2001"};
    // Class names match without regard to case. The lower-case line has two equals signs and is
    // passed over, so the answer is 1001, the first usable line, and not 2001 further down.
    EXPECT_EQ(layout::FindSizeResource(index, "ACCPACQZ6101UICTRL"), 1001);
    EXPECT_EQ(layout::FindSizeResource(index, "AccpacQZ6102UICtrl"), std::nullopt);
    std::vector<std::string> problems;
    // The class is found but its value is not a number: there is no result, and the reason goes
    // into the list the caller may pass.
    EXPECT_EQ(layout::FindSizeResource({"AccpacQZ6101UICtrl=ten"}, "AccpacQZ6101UICtrl", &problems),
              std::nullopt);
    EXPECT_EQ(problems.size(), 1u);
}

// One set of flags with the place a button must end up. Each case starts at left 1000, top 1000,
// width 1200 and height 400, on a surface that grows by 2000 across and 1000 down.
struct AnchorCase {
    const char* name;
    long flags;
    double left, top, width, height;  // after growing from 6000 x 4000 to 8000 x 5000
};

class AnchorLayoutTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayoutTest, KeepsMarginsByItsFlags) {
    const auto& c = GetParam();
    ui::UserControl surface("ctl");
    auto& button = surface.Add<ui::CommandButton>("cmd");
    button.Move(1000, 1000, 1200, 400);  // right margin 3800, bottom margin 2600
    // The margins start at 0 and are filled in by RecordMargins.
    LayoutTable table{{&button, c.flags, 0, 0}};
    // Must run at the old size, before ApplyLayout. The right margin is 6000 - 1000 - 1200 = 3800
    // and the bottom margin 4000 - 1000 - 400 = 2600.
    ACCPACLayoutManager::RecordMargins(0, 6000, 0, 4000, table);
    EXPECT_EQ(table[0].rightMargin, 3800);
    EXPECT_EQ(table[0].bottomMargin, 2600);
    // Works from the recorded margins. With flags 2 the left edge stays and the width becomes 8000
    // - 1000 - 3800 = 3200; with flags 3 the width stays and the left edge becomes 8000 - 3800 -
    // 1200 = 3000.
    ACCPACLayoutManager::ApplyLayout(0, 8000, 0, 5000, table);
    EXPECT_EQ(button.Left(), c.left);
    EXPECT_EQ(button.Top(), c.top);
    EXPECT_EQ(button.Width(), c.width);
    EXPECT_EQ(button.Height(), c.height);
}

// The results agree with the names when the letters are read as left, top, right and bottom, with
// T for an edge that keeps its margin. Two opposite edges stretch the control, a right or bottom
// edge alone moves it, and none leaves it in place. The names also become part of the test names.
INSTANTIATE_TEST_SUITE_P(Tags, AnchorLayoutTest,
                         ::testing::Values(AnchorCase{"none", 0, 1000, 1000, 1200, 400},
                                           AnchorCase{"TFTF", 2, 1000, 1000, 3200, 400},
                                           AnchorCase{"FFTF", 3, 3000, 1000, 1200, 400},
                                           AnchorCase{"FFFT", 13, 1000, 2000, 1200, 400},
                                           AnchorCase{"FFTT", 15, 3000, 2000, 1200, 400},
                                           AnchorCase{"TFTT", 14, 1000, 2000, 3200, 400},
                                           AnchorCase{"TTTT", 10, 1000, 1000, 3200, 1400}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AnchorLayoutKindsTest, LinesComboBoxesAndInvisibleKinds) {
    ui::UserControl surface("ctl");
    auto& line = surface.Add<ui::Line>("lin");
    // The larger x is given first, so a layout that takes X1 for the left end would move the wrong
    // one.
    line.SetCoordinates(5000, 100, 200, 100);  // drawn right to left
    auto& combo = surface.Add<ui::ComboBox>("cbo");
    combo.Move(100, 500, 1000, 315);
    auto& timer = surface.Add<ui::Timer>("tmr");
    timer.Move(0, 0, 100, 100);
    LayoutTable table{{&line, 2, 0, 0}, {&combo, 10, 0, 0}, {&timer, 15, 0, 0}};
    ACCPACLayoutManager::RecordMargins(0, 6000, 0, 4000, table);
    // The line's right end was 1000 from the edge, so it moves to 7000 - 1000 = 6000. The combo
    // box had 4900 to its right and widens to 7000 - 100 - 4900 = 2000. The timer's flags would
    // move a visible control to 7000 - 5900 - 100 = 1000, but it stays at 0.
    ACCPACLayoutManager::ApplyLayout(0, 7000, 0, 4500, table);
    EXPECT_EQ(line.X1(), 6000);  // the larger x stays at the end that had it
    EXPECT_EQ(line.X2(), 200);
    EXPECT_EQ(combo.Width(), 2000);
    EXPECT_EQ(combo.Height(), 315);  // a combo box keeps its own height
    EXPECT_EQ(timer.Left(), 0);
}

// Writes three modules for each test: a screen module with an index and layouts, a template module
// with texts and a font, and one with a single text and no layouts.
class ResourceLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write("AccpacQZ6101/ENG.txt", "101\tShip Orders\n");
        // Resource 101 is the index that leads from the class to its size resource, 1001. The
        // positions are in the resource one number higher, 1002.
        Write("AccpacQZ6101/ENG/data/RCDATA/101.txt", Utf16("AccpacQZ6101UICtrl=1001\r\n"));
        Write("AccpacQZ6101/ENG/data/RCDATA/1001.txt",
              Utf16("ScaleWidth,9000\r\nScaleHeight,0\r\nOther,1\r\n"));
        Write(
            "AccpacQZ6101/ENG/data/RCDATA/1002.txt",
            Utf16(
                "cmdLoad,Left,150\r\ncmdLoad,Width\r\ncmdGone,Left,1\r\nlblFrom,Caption,From,1\r\n"
                "tabMain,Tab,1\r\ncmdLoad,Top,abc\r\n"));
        // The space after the text of 103 is needed: the error box joins 103, the error number and
        // 104 into Error 1000: with nothing added between them.
        Write("ACCPACTmplRes/ENG.txt", "102\tError\n103\tError \n104\t:\n");
        // The value for Bold cannot be read, yet the name and the size must still be applied.
        Write("ACCPACTmplRes/ENG/data/RCDATA/101.txt",
              Utf16("Name,Tahoma\r\nSize,9\r\nBold,maybe\r\n"));
        Write("Bare/ENG.txt", "101\tNo layouts\n");
    }

    void Write(const std::string& relative, const std::string& text) {
        Write(relative, Bytes(text.begin(), text.end()));
    }
    // Creates the folders on the way. Binary mode keeps the bytes as given; a text stream may
    // alter line ends on some platforms and so damage the UTF-16 data.
    void Write(const std::string& relative, const Bytes& data) {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }
    erp::ResourceModule Module(const std::string& name) {
        return erp::ResourceModule::Load(dir_.string(), name, "ENG");
    }

    testsupport::ScratchFolder scratch_{"qzsdkres-"};
    // Initialized from scratch_, so it has to stay declared after it.
    std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(ResourceLayoutTest, SizesAndPositionsComeFromTheUIModule) {
    const auto ui = Module("AccpacQZ6101");
    const auto sizes = ACCPACSystemManager::FindLayoutResourceIDs(ui, "AccpacQZ6101UICtrl");
    ASSERT_EQ(sizes, 1001);
    // Start values that differ from the resource show which of the two was overwritten.
    double width = 8000, height = 6000;
    EXPECT_TRUE(ACCPACSystemManager::ReadLayoutSize(ui, *sizes, width, height));
    EXPECT_EQ(width, 9000);
    EXPECT_EQ(height, 6000);  // 0 is ignored
    // The width is already 9000 and the zero height is ignored, so the second read changes nothing
    // and returns false.
    EXPECT_FALSE(ACCPACSystemManager::ReadLayoutSize(ui, *sizes, width, height));

    ui::UserControl surface("AccpacQZ6101UICtrl");
    auto& load = surface.Add<ui::CommandButton>("cmdLoad");
    // Carries index 1 to match the fourth part of the line that sets its caption.
    auto& from = surface.Add<ui::Label>("lblFrom", 1);
    auto& tabs = surface.Add<ui::TabbedContainer>("tabMain");
    // With two tabs, the Tab value 1 in the layout is a valid one, so ending on tab 0 shows that
    // the shown tab was restored and not that the value was out of range.
    tabs.SetTabs(2);
    const auto report = ACCPACSystemManager::ApplyLayoutPositions(ui, *sizes + 1, surface);
    EXPECT_TRUE(report.found);
    // The tab line counts as applied although the tab goes back to 0. The other three lines are
    // reported in the order they stand in the resource.
    EXPECT_EQ(report.applied, 3);
    EXPECT_EQ(load.Left(), 150);
    EXPECT_EQ(from.Caption(), "From");
    EXPECT_EQ(tabs.Tab(), 0);  // keeps the tab it showed
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_NE(report.problems[0].find("line 2: 2 parts"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[1].find("line 3: There is no control cmdGone"), std::string::npos)
        << report.problems[1];
    EXPECT_NE(report.problems[2].find("line 6"), std::string::npos) << report.problems[2];

    EXPECT_EQ(ACCPACSystemManager::FindLayoutResourceIDs(Module("Bare"), "AccpacQZ6101UICtrl"),
              std::nullopt);
    // A missing resource is told apart from an empty one by found, without an exception.
    EXPECT_FALSE(ACCPACSystemManager::ApplyLayoutPositions(Module("Bare"), 1002, surface).found);
}

TEST_F(ResourceLayoutTest, TemplateFontGoesToTheObjectAndWithPropagateToItsChildren) {
    const auto texts = Module("ACCPACTmplRes");
    ui::UserControl surface("ctl");
    auto& label = surface.Add<ui::Label>("lbl");
    auto own = std::make_shared<ui::Font>();
    label.SetFont(own);
    // Without propagation only the surface changes, and the label still holds the very font object
    // it was given.
    EXPECT_TRUE(ACCPACSystemManager::ApplyTemplateFont(&texts, surface, false));
    EXPECT_EQ(surface.GetFont()->Name(), "Tahoma");
    EXPECT_EQ(surface.GetFont()->Size(), 9);
    EXPECT_EQ(label.GetFont(), own);
    EXPECT_TRUE(ACCPACSystemManager::ApplyTemplateFont(&texts, surface, true));
    // Compares the pointers: the children share the surface's font object and do not get copies,
    // so changing that font would change them as well.
    EXPECT_EQ(label.GetFont(), surface.GetFont());
    // No module and a module without a font resource both give false, again without throwing.
    EXPECT_FALSE(ACCPACSystemManager::ApplyTemplateFont(nullptr, surface, true));
    const auto bare = Module("Bare");
    EXPECT_FALSE(ACCPACSystemManager::ApplyTemplateFont(&bare, surface, true));
}

TEST_F(ResourceLayoutTest, StandardErrorHandlerShowsTheFailureAndRaisesItAgain) {
    const auto texts = Module("ACCPACTmplRes");
    ui::ScriptedMessageBoxes boxes;
    int splashes = 0;
    // The callback only counts how often the handler runs it, and the scripted boxes record each
    // request, so no real window is needed.
    ErrorHandlerContext context{[&] { ++splashes; }, nullptr, &texts, &boxes};
    const PlatformError failure(1000, "QZ6101", "The view failed.", "QZ.chm", 10020);
    // Of the two flags, the first asks for a box and the second keeps the error from being raised
    // again. Here the box is shown, the callback runs, and then the error is thrown.
    EXPECT_THROW(ACCPACSystemManager::StdACCPACErrorHandler(context, failure, true, false),
                 PlatformError);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto& box = boxes.Boxes()[0].request;
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "Error 1000:\r\n\r\nThe view failed.");
    EXPECT_EQ(box.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(box.helpContext, 10020);
    EXPECT_EQ(splashes, 1);

    ACCPACSystemManager::StdACCPACErrorHandler(context, failure, false, true);  // no box, no raise
    // Without the template texts the handler cannot build its usual message and shows a fixed
    // English sentence instead.
    context.templateTexts = nullptr;
    ACCPACSystemManager::StdACCPACErrorHandler(context, failure, true, true);
    // One box from the first call and one from the call without texts; the silent call between
    // them added none.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].request.text, "Localized resources aren't available.");
    // With no error there is nothing to show or raise, even though the flags ask for both.
    ACCPACSystemManager::StdACCPACErrorHandler(context, std::nullopt, true,
                                               false);  // nothing pending
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

}  // namespace
