#include "testsupport/ControlCases.h"

#include "testsupport/ScreenDeskRun.h"

namespace testsupport {

std::string ControlCaseName(const ::testing::TestParamInfo<ControlCase>& info) {
    return info.param.name;
}

void ControlCaseTest::PlayOn(const std::string& ui) {
    if (!ScreenDeskRun::Available()) GTEST_SKIP() << "no qzdesk";
    const ControlCase& test = GetParam();
    ScreenDeskRun desk(ui);
    EXPECT_EQ(desk.Run(test.script), 0) << desk.Out();
    for (const std::string& text : test.expected)
        EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
    for (const std::string& text : test.unexpected)
        EXPECT_FALSE(desk.Printed(text)) << text << "\n" << desk.Out();
}

}  // namespace testsupport
