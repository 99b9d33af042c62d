// The version pre-check of Process: which active applications the rule catalogue does not
// cover, read from rule files as the screen reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/erp/Organizations.h"
#include "screens/deleteitems/ApplicationVersionCheck.h"
#include "screens/deleteitems/DeleteApplication.h"
#include "testsupport/ScratchFolder.h"

namespace deleteitemscheck {
namespace {

using platform::erp::ActiveApplication;
using qz::ApplicationVersionList;

// A catalogue of OE (version 61A only), PM (check no) and IC (version 61A only).
class ApplicationVersionCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rules_.Write("Applications.XML",
                     "<applications>"
                     "<application><selector>OE</selector><name>Order Entry</name></application>"
                     "<application><selector>PM</selector><check>no</check></application>"
                     "<application><selector>IC</selector></application>"
                     "</applications>");
        // OE and IC share one text because the cases here turn on which version files exist, not
        // on what is in them: OE61A.XML is present, so OE 61A is covered, while OE 62A has no file
        // and counts as a gap.
        const std::string tables =
            "<rules><tables><table><name>OEORDD</name><field>ITEM</field></table></tables></rules>";
        rules_.Write("OE61A.XML", tables);
        rules_.Write("IC61A.XML", tables);
        catalogue_.LoadXML(rules_.Path().string());
        // A fatal failure in SetUp keeps the test body from running, so no case is judged against
        // a catalogue that did not load.
        ASSERT_TRUE(catalogue_.dApplications().has_value()) << catalogue_.LoadFailure();
    }

    // Joins id and version with commas in list order, so one string comparison checks members,
    // order and count together. PO 61A followed by AP 61A gives "PO61A,AP61A"; an empty list gives
    // "".
    static std::string Listed(const ApplicationVersionList& list) {
        std::string text;
        for (const auto& entry : list) text += (text.empty() ? "" : ",") + entry.id + entry.version;
        return text;
    }

    testsupport::ScratchFolder rules_;
    qz::DeleteApplication catalogue_;
};

struct GapCase {
    const char* name;
    // Each entry gives id, version, selector and the active flag, in that order.
    std::vector<ActiveApplication> active;
    // Both expectations are written in the form Listed returns; "" means the list must be empty.
    const char* versionsWithoutRules;
    const char* applicationsWithoutRules;
};

const GapCase kGapCases[] = {
    {"EveryApplicationCovered", {{"OE", "61A", "OE", true}, {"IC", "61A", "IC", true}}, "", ""},
    {"VersionWithoutFile", {{"OE", "62A", "OE", true}}, "OE62A", ""},
    {"ApplicationNotCatalogued", {{"AR", "61A", "AR", true}}, "", "AR61A"},
    // Letters of the company's list are upper-cased, as the version files are named.
    {"LowerCaseIdAndVersion", {{"ar", "65b", "ar", true}}, "", "AR65B"},
    {"CheckOffIsInNeitherList", {{"PM", "65A", "PM", true}}, "", ""},
    {"InactiveApplicationIsLeftOut",
     {{"AR", "61A", "AR", false}, {"OE", "62A", "OE", false}},
     "",
     ""},
    {"SelectorOtherThanIdIsLeftOut", {{"AR", "61A", "XX", true}}, "", ""},
    {"InventoryControlTakesPart", {{"IC", "62A", "IC", true}}, "IC62A", ""},
    {"ListOrderKept",
     {{"PO", "61A", "PO", true}, {"OE", "60A", "OE", true}, {"AP", "61A", "AP", true}},
     "OE60A",
     "PO61A,AP61A"},
};

TEST_F(ApplicationVersionCheckTest, ListsWhatTheCatalogueLacks) {
    // The checks are EXPECT, so a failing case does not stop those after it, and the case name
    // tells which one failed.
    for (const GapCase& test : kGapCases) {
        const qz::ApplicationVersionGaps gaps =
            qz::FindApplicationVersionGaps(catalogue_, test.active);
        EXPECT_EQ(Listed(gaps.versionsWithoutRules), test.versionsWithoutRules) << test.name;
        EXPECT_EQ(Listed(gaps.applicationsWithoutRules), test.applicationsWithoutRules)
            << test.name;
        // Empty() must hold only when both lists are empty. The expected value comes from the two
        // text columns: "OE62A" with "" expects false, "" with "" expects true.
        EXPECT_EQ(gaps.Empty(), std::string(test.versionsWithoutRules).empty() &&
                                    std::string(test.applicationsWithoutRules).empty())
            << test.name;
    }
}

// The folder holds no applications file, so neither application is catalogued and both belong in
// applicationsWithoutRules, none in versionsWithoutRules.
TEST(ApplicationVersionCheckEmptyTest, WithoutRulesEveryActiveApplicationIsListed) {
    testsupport::ScratchFolder empty;
    qz::DeleteApplication catalogue;
    catalogue.LoadXML(empty.Path().string());
    const auto gaps = qz::FindApplicationVersionGaps(
        catalogue, {{"IC", "61A", "IC", true}, {"OE", "61A", "OE", true}});
    // Has to be fatal, since indexing the first entry of an empty list below would be undefined.
    ASSERT_EQ(gaps.applicationsWithoutRules.size(), 2u);
    EXPECT_EQ(gaps.applicationsWithoutRules[0].id, "IC");
    EXPECT_TRUE(gaps.versionsWithoutRules.empty());
}

}  // namespace
}  // namespace deleteitemscheck
