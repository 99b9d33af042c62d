#pragma once

#include <string>
#include <vector>

namespace platform::office {

// A plain PDF 1.4 document of text lines in Helvetica on US Letter pages: each AddLine puts
// one line under the previous one and starts a new page when the page is full. Texts are
// UTF-8; characters outside Latin-1 print as "?". Lines longer than a page is wide are cut
// into several lines.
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

    std::size_t PageCount() const { return pages_.empty() ? 1 : pages_.size(); }
    // The whole file: header, objects, cross-reference table and trailer.
    std::string Bytes() const;
    // Writes the file beside path and renames it over path, so path holds the whole document
    // or its old content. Throws PlatformError (kPathNotFound) naming the path and the reason.
    void Save(const std::string& path) const;

  private:
    static std::string PageContent(const std::vector<std::string>& lines);

    std::string title_;
    std::vector<std::vector<std::string>> pages_;
    bool pageEnded_ = false;
};

}  // namespace platform::office
