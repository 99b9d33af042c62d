/*
 * Checks the resource modules in the project's own resources folder against what the program asks
 * of them: texts by number, screen titles and icons, the template font and one screen's layout.
 * The folder is derived from an environment variable, and each test loads its modules from there
 * in English.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/erp/ResourceModule.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/LayoutResource.h"

namespace {

using namespace platform;
using namespace platform::sdk;

// The project's resources folder, found from the test data folder the build hands in.
std::string ResourcesFolder() {
    const char* data = getenv("QZ_TEST_DATA");
    if (data == nullptr) return {};
    // Goes up two levels from the data folder and then into resources, so /p/tests/data leads to
    // /p/resources.
    return (std::filesystem::path(data).parent_path().parent_path() / "resources").string();
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = ResourcesFolder();
        // An unset variable gives an empty path, which does not exist. A fatal failure in SetUp
        // also keeps the test body from running, so no module is loaded from a wrong place.
        ASSERT_TRUE(std::filesystem::exists(folder_)) << "no resources folder";
    }
    std::string folder_;
};

TEST_F(ResourcesTest, TemplateModuleHoldsEveryTemplateText) {
    const auto texts = erp::ResourceModule::Load(folder_, "ACCPACTmplRes", "ENG");
    // The number is added to the message because the loop would otherwise not tell which text is
    // missing.
    for (int number = 101; number <= 106; ++number) EXPECT_TRUE(texts.HasText(number)) << number;
    for (int number = 1001; number <= 1049; ++number) EXPECT_TRUE(texts.HasText(number)) << number;
    const auto font = texts.RawData(layout::kRawDataKind, layout::kTemplateFontResource);
    ASSERT_TRUE(font.has_value());
    const auto parsed =
        layout::ParseFontLines(layout::DecodeLines(*font), layout::kTemplateFontResource);
    EXPECT_TRUE(parsed.problems.empty());
    // An empty resource would have no problems either, so at least one entry is required too.
    EXPECT_FALSE(parsed.entries.empty());
}

TEST_F(ResourcesTest, EveryScreenModuleHasItsTitleAndIcon) {
    for (int screen = 1; screen <= 9; ++screen) {
        const std::string module = "AccpacQZ610" + std::to_string(screen);
        const auto texts = erp::ResourceModule::Load(folder_, module, "ENG");
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the title begins with the prefix.
        EXPECT_EQ(texts.Text(101).rfind("Q/Z ", 0), 0u) << module;
        EXPECT_TRUE(texts.Picture(101).has_value()) << module;
    }
    const auto product = erp::ResourceModule::Load(folder_, "QZ61A", "ENG");
    for (int number : {101, 110, 111, 20002, 20004, 20006, 22213, 26018, 26138, 26249}) {
        EXPECT_TRUE(product.HasText(number)) << number;
    }
}

TEST_F(ResourcesTest, ShipOrdersLayoutParsesWithoutProblems) {
    const auto ui = erp::ResourceModule::Load(folder_, "AccpacQZ6101", "ENG");
    // Follows the chain from the index to the size resource and on to the positions one number
    // higher. Each step is asserted, because the next one uses its value.
    const auto sizes = ACCPACSystemManager::FindLayoutResourceIDs(ui, "AccpacQZ6101UICtrl");
    ASSERT_TRUE(sizes.has_value());
    // Both start at 0, so the expected numbers can only come from the resource.
    double width = 0, height = 0;
    EXPECT_TRUE(ACCPACSystemManager::ReadLayoutSize(ui, *sizes, width, height));
    EXPECT_EQ(width, 9765);
    EXPECT_EQ(height, 10290);
    const auto positions = ui.RawData(layout::kRawDataKind, *sizes + 1);
    ASSERT_TRUE(positions.has_value());
    const auto parsed = layout::ParsePositions(layout::DecodeLines(*positions), *sizes + 1);
    EXPECT_TRUE(parsed.problems.empty());
    for (const char* control : {"frmRange", "agOrders"}) {
        // One line for the control is enough; which property it sets is not checked.
        const bool placed =
            std::any_of(parsed.entries.begin(), parsed.entries.end(),
                        [&](const auto& entry) { return entry.control == control; });
        EXPECT_TRUE(placed) << control;
    }
}

}  // namespace
