#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::office {

// A plain PDF 1.4 document of text lines in Helvetica on US Letter pages: each AddLine puts
// one line under the previous one and starts a new page when the page is full; AddColumns puts
// one line of cells, each at its own distance from the left margin. Texts are UTF-8;
// characters outside Latin-1 print as "?". A line longer than a page is wide is cut into
// several lines; a cell is cut at kCharactersPerLine characters.
class PdfDocument {
  public:
    static constexpr int kFontSize = 10;
    static constexpr int kLinesPerPage = 46;
    static constexpr std::size_t kCharactersPerLine = 95;

    explicit PdfDocument(std::string title = {});

    // Ends the current page; the next line goes at the top of a new one. A document without
    // lines still has one (empty) page.
    void NewPage();
    void AddLine(const std::string& text);
    // cells[i] starts stops[i] points right of the left margin (0 when stops has no entry).
    void AddColumns(const std::vector<std::string>& cells, const std::vector<int>& stops);

    std::size_t PageCount() const { return pages_.empty() ? 1 : pages_.size(); }
    // The whole file: header, objects, cross-reference table and trailer.
    std::string Bytes() const;
    // Writes the file beside path and renames it over path, so path holds the whole document
    // or its old content. Throws PlatformError (kPathNotFound) naming the path and the reason.
    void Save(const std::string& path) const;

  private:
    // One cell of a line: its distance from the left margin and its Latin-1 text.
    using Cell = std::pair<int, std::string>;
    using Line = std::vector<Cell>;
    void AddCells(Line line);
    static std::string PageContent(const std::vector<Line>& lines);

    std::string title_;
    std::vector<std::vector<Line>> pages_;
    bool pageEnded_ = false;
};

}  // namespace platform::office
