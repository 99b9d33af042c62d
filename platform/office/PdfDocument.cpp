/*
 * Collects lines of text into pages in memory and turns them into a PDF file on request. AddLine
 * and AddColumns convert their text to Latin-1 and pass it to AddCells, the one place that starts
 * a page; NewPage only leaves a flag for it. Bytes numbers the objects, draws each page with
 * PageContent and lets ObjectWriter record the offsets for the cross-reference table. It changes
 * nothing in the document, so lines can still be added after Save.
 */
#include "platform/office/PdfDocument.h"

#include <cstdio>

#include "platform/base/PlatformError.h"
#include "platform/os/FileSystem.h"

namespace platform::office {
namespace {

constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;
constexpr int kLeftMargin = 54;
constexpr int kTopMargin = 54;
// The first baseline is at 792 - 54 = 738 and the 46th, the last of a full page, at 738 - 45 * 14
// = 108, so a change here must be weighed against kLinesPerPage.
constexpr int kLeading = 14;

// The Latin-1 bytes of a UTF-8 text; any other character, and broken UTF-8, becomes "?".
std::string ToLatin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The length the lead byte announces; a stray continuation byte counts as a character of
        // one byte.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Only the lead bytes C2 and C3 encode U+0080 to U+00FF, the part of Latin-1 above ASCII.
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if ((next & 0xC0) == 0x80) {
                // The lead gives the top two bits and the next byte the low six: C3 A9 becomes C0
                // | 29 = E9.
                out += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
                i += 2;
                continue;
            }
        }
        out += '?';
        i += 1;
        // Skips the rest of the character so that it prints as one "?": the three bytes E2 82 AC
        // give one. Stopping at the first byte that is no continuation keeps the character after a
        // broken sequence.
        while (--length > 0 && i < text.size() &&
               (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return out;
}

// A PDF literal string: backslash, parentheses and control characters escaped.
std::string Literal(const std::string& latin1) {
    std::string out = "(";
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // Room for the backslash, three digits and the NUL. The digits are always three, so a
            // digit that follows in the text is not read as part of the escape: a newline before
            // "1" becomes \0121.
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + ")";
}

// Builds the file text and notes where each object starts. Numbers begin at 1 and must leave no
// gap, since a number that is skipped would be listed with offset 0.
class ObjectWriter {
  public:
    void Object(int number, const std::string& body) {
        if (offsets_.size() < static_cast<std::size_t>(number))
            offsets_.resize(static_cast<std::size_t>(number));
        // Taken before the object is appended, because the table must point at the first digit of
        // its number.
        offsets_[static_cast<std::size_t>(number) - 1] = out_.size();
        out_ += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    void Stream(int number, const std::string& content) {
        // The length counts the content alone, not the line break before "endstream".
        Object(number, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                           "\nendstream");
    }
    std::string Finish(int root, int info) {
        const std::size_t xref = out_.size();
        // The table starts with entry 0, the head of the free list, so its count is one more than
        // the number of objects.
        out_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets_) {
            // Each entry must be exactly 20 bytes, because readers find entry n by multiplying;
            // the 21st byte is for the NUL.
            char entry[21];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            out_ += entry;
        }
        out_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
                std::to_string(root) + " 0 R /Info " + std::to_string(info) +
                " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        // Moves the buffer out, so the writer is spent after this call.
        return std::move(out_);
    }

  private:
    std::string out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets_;
};

}  // namespace

PdfDocument::PdfDocument(std::string title) : title_(std::move(title)) {}

// The break takes effect with the next line, so repeated calls make no blank pages and a call
// after the last line adds none.
void PdfDocument::NewPage() { pageEnded_ = true; }

void PdfDocument::AddLine(const std::string& text) {
    std::string rest = ToLatin1(text);
    // Runs at least once, so an empty text still takes up a line. 200 characters give lines of 95,
    // 95 and 10, cut after the conversion so that no UTF-8 sequence is split.
    do {
        AddCells({{0, rest.substr(0, kCharactersPerLine)}});
        rest.erase(0, kCharactersPerLine);
    } while (!rest.empty());
}

void PdfDocument::AddColumns(const std::vector<std::string>& cells, const std::vector<int>& stops) {
    Line line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line.emplace_back(i < stops.size() ? stops[i] : 0,
                          ToLatin1(cells[i]).substr(0, kCharactersPerLine));
    AddCells(std::move(line));
}

void PdfDocument::AddCells(Line line) {
    if (pages_.empty() || pageEnded_ ||
        pages_.back().size() >= static_cast<std::size_t>(kLinesPerPage)) {
        pages_.emplace_back();
        pageEnded_ = false;
    }
    pages_.back().push_back(std::move(line));
}

// Each cell is placed by its own text matrix, so cells of one line line up under each other.
std::string PdfDocument::PageContent(const std::vector<Line>& lines) {
    std::string content = "BT\n/F1 " + std::to_string(kFontSize) + " Tf\n";
    int y = kPageHeight - kTopMargin;
    for (const Line& line : lines) {
        for (const auto& [x, text] : line) {
            if (text.empty()) continue;
            // Tm sets an absolute position, so it does not depend on the width of the cell before.
            content += "1 0 0 1 " + std::to_string(kLeftMargin + x) + " " + std::to_string(y) +
                       " Tm " + Literal(text) + " Tj\n";
        }
        // Moves down even when nothing was drawn, which keeps empty lines as gaps.
        y -= kLeading;
    }
    return content + "ET";
}

// Objects: 1 catalog, 2 page tree, 3 font, 4 information, then a page and its content per page.
std::string PdfDocument::Bytes() const {
    // A file needs at least one page, so a document without lines gets an empty one, in agreement
    // with PageCount.
    const auto pages = pages_.empty() ? std::vector<std::vector<Line>>(1) : pages_;
    ObjectWriter writer;
    writer.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Page i is object 5 + 2i and its content the one after, so three pages give "5 0 R 7 0 R 9 0
    // R". The loop below must use the same numbering.
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += (i ? " " : "") + std::to_string(5 + 2 * i) + " 0 R";
    writer.Object(
        2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    writer.Object(
        3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    writer.Object(4, "<< /Title " + Literal(ToLatin1(title_)) + " /Producer (QZ) >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int page = static_cast<int>(5 + 2 * i);
        writer.Object(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                                std::to_string(kPageWidth) + " " + std::to_string(kPageHeight) +
                                "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                                std::to_string(page + 1) + " 0 R >>");
        writer.Stream(page + 1, PageContent(pages[i]));
    }
    return writer.Finish(1, 4);
}

void PdfDocument::Save(const std::string& path) const {
    std::string reason;
    if (!os::WriteFileAtomically(path, Bytes(), &reason)) {
        throw PlatformError(errors::kPathNotFound, "PdfDocument",
                            "The document " + path + " cannot be written (" + reason + ").");
    }
}

}  // namespace platform::office
