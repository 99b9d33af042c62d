#pragma once

#include <QString>
#include <optional>
#include <string>

#include "desktop/qt/DialogParent.h"
#include "platform/ui/FileDialogService.h"

namespace qz::desktop::qt {

// The common file dialog as QFileDialog.
class QtFileDialogs : public platform::ui::FileDialogService {
  public:
    explicit QtFileDialogs(const DialogParent& parent) : parent_(parent) {}

    std::optional<std::string> Show(const platform::ui::FileDialogRequest& request) override;

    // "Workbooks (*.xlsx)|*.xlsx|All files (*.*)|*.*" as Qt's name filters, one per pair.
    static QStringList NameFilters(const std::string& filter);

  private:
    const DialogParent& parent_;
};

}  // namespace qz::desktop::qt
