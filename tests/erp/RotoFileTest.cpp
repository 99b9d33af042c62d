/*
 * Checks the reader of roto.dat, a binary file of a count followed by records of fixed size, each
 * with an object id, a kind and a text. The tests build the bytes with RotoFile::File and Record,
 * write them to a scratch file and read them back as items. Cutting the text, packing the id and
 * converting the characters are checked on their own without a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/erp/Installation.h"
#include "platform/erp/RotoFile.h"
#include "testsupport/ScratchFolder.h"

namespace erptest {
namespace {

using platform::erp::RotoFile;
using platform::erp::RotoItem;

const std::uint32_t kAR1600 = RotoFile::ObjectIdOf("AR1600");

class RotoFileTest : public ::testing::Test {
  protected:
    std::vector<RotoItem> ReadBytes(const std::string& bytes) {
        // Opening the stream empties an existing file, so a test may call this several times. The
        // folder passed to Read is put in front of the file names found and need not exist.
        std::ofstream(Path(), std::ios::binary) << bytes;
        return RotoFile::Read(Path(), "/p/AR61A");
    }
    std::string Path() const { return (folder_.Path() / "roto.dat").string(); }
    testsupport::ScratchFolder folder_{"qzroto-"};
};

TEST(RotoText, CutsFileVersionAndClassId) {
    struct Case {
        const char* text;
        const char* file;
        const char* version;
        const char* classId;
    };
    // The version runs from the first equals sign to the next one or the slash, and the class id
    // from the first slash to the next. So "a.ocx#k=1=2/{C}/x" gives 1 and {C}, and the word
    // before the equals sign does not matter.
    for (const Case& c : {
             Case{"AR1600.ocx#Version=6,1,0,5/{C1}", "AR1600.ocx", "6,1,0,5", "{C1}"},
             Case{"a.ocx#k=1=2/{C}/x", "a.ocx", "1", "{C}"},
             Case{"a.ocx", "a.ocx", "", ""},  // no separators: the parts are empty
             Case{"a.ocx#Version=6", "a.ocx", "6", ""},
             Case{"a.ocx#/{C}", "a.ocx", "", "{C}"},
             Case{"", "", "", ""},
         }) {
        const RotoItem item = RotoFile::ParseText(c.text);
        EXPECT_EQ(item.fileName, c.file) << c.text;
        EXPECT_EQ(item.version, c.version) << c.text;
        EXPECT_EQ(item.classId, c.classId) << c.text;
    }
}

// The upper 16 bits hold the letters and the lower 16 the number. 0 means "no id" in both
// directions: ObjectIdOf returns it for text of the wrong form, such as five digits or small
// letters, and ObjectIdText turns it into empty text.
TEST(RotoText, ObjectIdsAreTwoLettersAndFourDigitsAtMost) {
    EXPECT_EQ(RotoFile::ObjectIdText(kAR1600), "AR1600");
    EXPECT_EQ(RotoFile::ObjectIdText(RotoFile::ObjectIdOf("QZ0007")), "QZ0007");
    EXPECT_EQ(RotoFile::ObjectIdText(0), "");
    EXPECT_EQ(RotoFile::ObjectIdText(0xFFFFFFFFu), "");                       // no letters: no id
    EXPECT_EQ(RotoFile::ObjectIdText((kAR1600 & 0xFFFF0000u) | 65535u), "");  // > 9999
    EXPECT_EQ(RotoFile::ObjectIdOf("AR16000"), 0u);
    EXPECT_EQ(RotoFile::ObjectIdOf("ar1600"), 0u);
}

TEST(RotoText, DecodesTheAnsiCodePage) {
    // In Windows-1252 the byte E9 is é and 80 is the euro sign; they become two and three bytes in
    // UTF-8.
    EXPECT_EQ(RotoFile::AnsiToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
}

TEST_F(RotoFileTest, ReadsOneRecordFewerThanTheCountAndOnlyScreenControls) {
    // File() writes a count one above its number of records, here 4 for three, so all three are
    // read. The middle one has kind 4 and not 5 and is left out, which leaves two. Both items for
    // AR1600 are kept, in file order.
    const auto items = ReadBytes(RotoFile::File({
        RotoFile::Record(kAR1600, 5, "old.ocx#Version=1/{OLD}"),
        RotoFile::Record(RotoFile::ObjectIdOf("AR1300"), 4, "x.ocx#Version=1/{X}"),
        RotoFile::Record(kAR1600, 5, "AR1600.ocx#Version=6/{NEW}"),
    }));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].id, "AR1600");
    EXPECT_EQ(items[1].classId, "{NEW}");
    EXPECT_EQ(items[1].fileName, platform::erp::JoinPath("/p/AR61A", "AR1600.ocx"));
    EXPECT_EQ(items[1].CodeBase(), items[1].fileName + "#Version=6");

    // Count 3 over three records: the third is not read.
    std::string three = RotoFile::File(
        {RotoFile::Record(kAR1600, 5, "a#V=1/{A}"), RotoFile::Record(kAR1600, 5, "b#V=1/{B}")});
    // Sets the low byte of the two-byte count. Together with the record added below, the file
    // holds as many records as it counts, and the last one is left unread.
    three[0] = 3;
    three += RotoFile::Record(kAR1600, 5, "c#V=1/{C}");
    const auto read = ReadBytes(three);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].classId, "{B}");
}

TEST_F(RotoFileTest, AShortFileStopsAtItsLastWholeRecord) {
    const std::string whole = RotoFile::File(
        {RotoFile::Record(kAR1600, 5, "a#V=1/{A}"), RotoFile::Record(kAR1600, 5, "b#V=1/{B}")});
    // The cuts leave nothing, half the count, the count alone, part of the first record, and one
    // whole record with 20 bytes of the second. Only the last cut yields an item.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{100},
                            2 + RotoFile::kRecordSize + 20}) {
        const auto items = ReadBytes(whole.substr(0, cut));
        EXPECT_EQ(items.size(), cut > 2 + RotoFile::kRecordSize ? 1u : 0u) << cut;
        for (const auto& item : items) EXPECT_EQ(item.classId, "{A}");
    }
    // A text filling its whole area without a NUL is cut at the area's end.
    const auto full = ReadBytes(RotoFile::File(
        {RotoFile::Record(kAR1600, 5, "f#V=1/" + std::string(RotoFile::kTextSize, 'C'))}));
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].classId.size(), RotoFile::kTextSize - 6);
    // A missing file reads as an empty list and does not throw.
    EXPECT_TRUE(RotoFile::Read((folder_.Path() / "none.dat").string(), "/p").empty());
}

}  // namespace
}  // namespace erptest
