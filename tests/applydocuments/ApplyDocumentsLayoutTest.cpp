// The saved layout of the apply-to grid at the opening of Apply Documents, through the qzdesk
// program: a layout an older grid with fewer columns left behind is dropped, a whole one kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/erp/Installation.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "testsupport/ScreenDeskRun.h"

namespace applylayout {
namespace {

using DeskProgram = testsupport::ScreenDeskRun;

// A column order as the grid saves it: 32-bit integers, padded with zeros to `entries`.
platform::Bytes SavedOrder(const std::vector<std::int32_t>& columns, std::size_t entries) {
    platform::Bytes bytes(entries * 4, 0);
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(columns[i]) >> (8 * b));
    return bytes;
}

std::vector<std::int32_t> Columns(int count, bool reversed = false) {
    std::vector<std::int32_t> columns;
    for (int i = 0; i < count; ++i) columns.push_back(reversed ? count - 1 - i : i);
    return columns;
}

// The user's saved properties in the demo's system database.
class SavedLayout {
  public:
    explicit SavedLayout(const DeskProgram& desk)
        : db_(platform::erp::Installation(desk.Demo().Root()).SystemDatabasePath(),
              platform::store::OpenMode::ReadWrite) {}

    // Saves a grid property under the keys of the screen's own saved options.
    void Save(const std::string& keyword, const platform::Bytes& value) {
        auto insert = db_.Prepare(
            "INSERT OR REPLACE INTO SYPROP (APPID, APPVER, KEYWORD, PGMID1, PGMID2, USERID, "
            "COMPANYID, KIND, VALUE) SELECT APPID, APPVER, ?1, PGMID1, PGMID2, USERID, COMPANYID, "
            "1, ?2 FROM SYPROP WHERE USERID = 'ADMIN' AND KEYWORD = 'INCLRC' LIMIT 1");
        insert.BindAll({platform::Variant(keyword), platform::Variant(value)});
        insert.Step();
    }
    std::vector<std::string> Keywords(const std::string& grid) {
        auto query = db_.Prepare(
            "SELECT KEYWORD FROM SYPROP WHERE USERID = 'ADMIN' AND substr(KEYWORD, 1, length(?1)) "
            "= ?1 ORDER BY 1");
        query.BindAll({platform::Variant(grid + "_")});
        std::vector<std::string> keywords;
        while (query.Step()) keywords.push_back(query.Column(0).ToText());
        return keywords;
    }

  private:
    platform::store::Database db_;
};

struct LayoutCase {
    const char* name;
    platform::Bytes order;
    bool kept;
};
void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }

class ApplyToLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ApplyToLayoutTest, AnOlderShorterLayoutIsDroppedAtOpening) {
    ASSERT_EQ(DeskProgram::Missing(), "");
    DeskProgram desk("QZ6104");
    ASSERT_EQ(desk.Run("click cmdLoad\n"), 0) << desk.Out();  // the options are saved
    {
        SavedLayout saved(desk);
        saved.Save("agDocuments_O", GetParam().order);
        saved.Save("agDocuments_V", SavedOrder(std::vector<std::int32_t>(14, 1), 14));
        saved.Save("agDocuments_W", SavedOrder(std::vector<std::int32_t>(14, 100), 14));
        ASSERT_EQ(saved.Keywords("agDocuments").size(), 3u);
    }
    ASSERT_EQ(desk.Run("click cmdLoad\ndump agDocuments\n"), 0) << desk.Out();
    // Every column of the grid is there to use either way.
    EXPECT_NE(desk.Dumped("agDocuments", "Columns").find("Apply|Skip|"), std::string::npos)
        << desk.Out();
    const std::vector<std::string> keywords = SavedLayout(desk).Keywords("agDocuments");
    if (GetParam().kept) {
        EXPECT_EQ(keywords,
                  (std::vector<std::string>{"agDocuments_O", "agDocuments_V", "agDocuments_W"}));
    } else {
        EXPECT_TRUE(keywords.empty()) << keywords.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SavedOrders, ApplyToLayoutTest,
    ::testing::Values(LayoutCase{"TwelveColumnsPadded", SavedOrder(Columns(12), 63), false},
                      LayoutCase{"TwelveColumns", SavedOrder(Columns(12), 12), false},
                      LayoutCase{"AllColumnsPadded", SavedOrder(Columns(14, true), 63), true},
                      LayoutCase{"AllColumns", SavedOrder(Columns(14), 14), true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace applylayout
