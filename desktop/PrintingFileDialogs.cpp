/*
 * Takes the scripted answer first, then prints the request and the answer together as one line.
 */
#include "desktop/PrintingFileDialogs.h"

#include "desktop/JsonLine.h"

namespace qz::desktop {

std::optional<std::string> PrintingFileDialogs::Show(
    const platform::ui::FileDialogRequest& request) {
    // If this throws, no line is printed and the exception goes to the caller.
    const std::optional<std::string> answer = answers_.Show(request);
    JsonLine line;
    line.Add("type", "event")
        .Add("event", "FileDialogShown")
        .Add("save", request.save)
        .Add("title", request.title)
        .Add("filter", request.filter)
        .Add("filterIndex", static_cast<std::int64_t>(request.filterIndex))
        .Add("fileName", request.fileName);
    // An absent key, not an empty string, marks Cancel.
    if (answer) line.Add("answer", *answer);
    line.WriteTo(out_);
    return answer;
}

}  // namespace qz::desktop
