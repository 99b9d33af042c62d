/*
 * Hands the spreadsheet application's file dialog requests to the desktop's dialog service,
 * copying each field across and rewriting only the filter. The service's answer goes back to the
 * caller as it is.
 */
#include "frame/SpreadsheetFileDialogs.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/FileDialogService.h"

namespace qz {
namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SpreadsheetFileDialogs::ServiceFilter(const std::string& filter) {
    std::string out;
    std::size_t start = 0;
    // With <= a text that ends in a comma, or an empty one, gets one last pass over an empty part,
    // which is dropped below; start then lies past the end.
    while (start <= filter.size()) {
        std::size_t comma = filter.find(',', start);
        if (comma == std::string::npos) comma = filter.size();
        const std::string part = Trimmed(filter.substr(start, comma - start));
        // The bar goes in only before a second or later part, so the list neither starts nor ends
        // with one.
        if (!part.empty()) out += (out.empty() ? "" : "|") + part;
        start = comma + 1;
    }
    return out;
}

std::optional<std::string> SpreadsheetFileDialogs::Show(
    const platform::office::SpreadsheetDialogRequest& request) {
    if (service_ == nullptr) {
        throw platform::PlatformError(platform::errors::kObjectMissing, "SpreadsheetFileDialogs",
                                      "No file dialog service for the spreadsheet application.");
    }
    platform::ui::FileDialogRequest shown;
    shown.save = request.save;
    shown.title = request.title;
    shown.filter = ServiceFilter(request.filter);
    shown.filterIndex = request.filterIndex;
    shown.fileName = request.initialFileName;
    return service_->Show(shown);
}

}  // namespace qz
