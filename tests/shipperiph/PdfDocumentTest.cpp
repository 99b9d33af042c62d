/*
 * Builds small documents with PdfDocument and checks the resulting bytes as plain text, with no
 * PDF reader involved. The content tests first pass the bytes through ExpectValidStructure, which
 * follows the file's own offsets, and then search for the text, page count or coordinates they
 * expect. The last test compares a saved file with Bytes() and checks the error for a folder that
 * does not exist.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/office/PdfDocument.h"
#include "platform/os/FileSystem.h"
#include "testsupport/ScratchFolder.h"

namespace platform::office {
namespace {

// Checks what a reader relies on: the header, every xref offset pointing at its "n 0 obj",
// startxref pointing at the xref table, the object count in the trailer, stream lengths.
void ExpectValidStructure(const std::string& pdf) {
    // Searching backwards from position 0 can match only at 0, so this is a prefix test.
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    ASSERT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    const std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    // The 10 skips "startxref\n"; stoul then stops at the line end after the number.
    const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::smatch header;
    const std::string table = pdf.substr(xref);
    ASSERT_TRUE(std::regex_search(table, header, std::regex("^xref\n0 (\\d+)\n")));
    // The count includes the free entry 0, so the numbered objects run from 1 to count - 1.
    const int count = std::stoi(header[1]);
    std::size_t at = xref + header.length(0);
    ASSERT_EQ(pdf.substr(at, 20), "0000000000 65535 f \n");
    for (int object = 1; object < count; ++object) {
        // Each entry takes exactly 20 bytes, counting the space and the newline at its end, so
        // this step stays aligned only while the writer keeps that width.
        at += 20;
        const std::string entry = pdf.substr(at, 20);
        ASSERT_TRUE(std::regex_match(entry, std::regex("\\d{10} 00000 n \n"))) << entry;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        // The 6 is the length of " 0 obj": for object 12, eight characters are compared.
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6,
                              std::to_string(object) + " 0 obj"),
                  0)
            << "object " << object;
    }
    EXPECT_NE(pdf.find("/Size " + std::to_string(count) + " "), std::string::npos);
    const std::regex stream("/Length (\\d+) >>\nstream\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream);
         it != std::sregex_iterator(); ++it) {
        // First byte of the stream data; exactly /Length bytes later the 10 characters
        // "\nendstream" must follow.
        const std::size_t begin = static_cast<std::size_t>(it->position(0) + it->length(0));
        EXPECT_EQ(pdf.compare(begin + std::stoul((*it)[1]), 10, "\nendstream"), 0);
    }
}

// Gives -1 when there is no /Count, which no expected page count equals.
int Pages(const std::string& pdf) {
    std::smatch count;
    return std::regex_search(pdf, count, std::regex("/Count (\\d+)")) ? std::stoi(count[1]) : -1;
}

TEST(PdfDocument, EmptyDocumentIsOneValidPage) {
    const std::string pdf = PdfDocument("Nothing").Bytes();
    ExpectValidStructure(pdf);
    EXPECT_EQ(Pages(pdf), 1);
    EXPECT_NE(pdf.find("/BaseFont /Helvetica"), std::string::npos);
}

TEST(PdfDocument, LinesAppearEscapedAndInLatin1) {
    PdfDocument document("Order (ORD1)");
    document.AddLine("Order Number: ORD\\1 (rush)");
    // UTF-8 input: C3 A9 must become the single byte E9, while the euro sign has no Latin-1 code
    // and becomes "?".
    document.AddLine("Caf\xC3\xA9 \xE2\x82\xAC");
    const std::string pdf = document.Bytes();
    ExpectValidStructure(pdf);
    EXPECT_NE(pdf.find("(Order Number: ORD\\\\1 \\(rush\\)) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("(Caf\xE9 ?) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("/Title (Order \\(ORD1\\))"), std::string::npos);
}

TEST(PdfDocument, FullPagesLongLinesAndNewPagesStartPages) {
    PdfDocument document;
    // One line more than fits spills onto page 2, NewPage starts page 3, and the long line wraps
    // there with its last five characters on a line of their own.
    for (int i = 0; i < PdfDocument::kLinesPerPage + 1; ++i)
        document.AddLine("line " + std::to_string(i));
    document.NewPage();
    document.AddLine(std::string(PdfDocument::kCharactersPerLine + 5, 'x'));
    const std::string pdf = document.Bytes();
    ExpectValidStructure(pdf);
    EXPECT_EQ(document.PageCount(), 3u);
    EXPECT_EQ(Pages(pdf), 3);
    EXPECT_NE(pdf.find("(xxxxx) Tj"), std::string::npos);
}

TEST(PdfDocument, ColumnsStartAtTheirStops) {
    PdfDocument document;
    // Stops are added to the left margin of 54, so stop 30 gives 84. The fourth cell has no stop
    // and is expected at the margin, at the same height.
    document.AddColumns({"Line", "Item", "", "Qty"}, {0, 30, 100});
    const std::string pdf = document.Bytes();
    ExpectValidStructure(pdf);
    EXPECT_NE(pdf.find("1 0 0 1 54 738 Tm (Line) Tj"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("1 0 0 1 84 738 Tm (Item) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("1 0 0 1 54 738 Tm (Qty) Tj"), std::string::npos);
}

TEST(PdfDocument, SaveWritesTheFileOrFailsNamingThePath) {
    testsupport::ScratchFolder folder;
    PdfDocument document("Invoice");
    document.AddLine("Invoice IN000001");
    const std::string path = (folder / "invoice.pdf").string();
    document.Save(path);
    EXPECT_EQ(platform::os::ReadWholeFile(path).value_or(""), document.Bytes());
    // The folder "no" is never created, so Save has to throw.
    const std::string missing = (folder / "no" / "invoice.pdf").string();
    try {
        document.Save(missing);
        FAIL() << "saved into a missing folder";
    } catch (const PlatformError& error) {
        EXPECT_NE(error.Description().find(missing), std::string::npos);
    }
}

}  // namespace
}  // namespace platform::office
