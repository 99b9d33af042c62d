#pragma once

#include <optional>
#include <string>

namespace platform::ui {

// What an open or save dialog is asked to show.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;  // "Workbooks (*.xlsx)|*.xlsx|All files (*.*)|*.*"
    int filterIndex = 1;
    std::string fileName;
    std::string initDir;
    std::string defaultExt;
    long flags = 0;
};

// The common file dialog; answers the chosen path, or nothing when the user cancelled.
class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    virtual std::optional<std::string> Show(const FileDialogRequest& request) = 0;
};

}  // namespace platform::ui
