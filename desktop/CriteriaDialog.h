#pragma once

#include <optional>
#include <string>

#include "platform/erp/CriteriaEditor.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

// The platform's criteria dialog as the desktop shows it: a modal form frmCriteria with the
// criteria text (txtCriteria), cmdOK and cmdCancel, through the desktop's modal form host
// (headless: the script's "form frmCriteria" block; in the window: a dialog). OK keeps the
// dialog open with a message box while the text is not one whole filter expression over the
// view (an empty text is no criteria); Cancel, or closing the dialog, answers nothing.
class CriteriaDialog : public platform::erp::CriteriaEditor {
  public:
    explicit CriteriaDialog(platform::ui::UiServices& ui) : ui_(ui) {}

    std::optional<std::string> Edit(const std::string& viewId,
                                    const std::string& criteria) override;

  private:
    // Shows why the text is refused; false when it is.
    bool Accepts(const std::string& viewId, const std::string& criteria);

    platform::ui::UiServices& ui_;
};

}  // namespace qz::desktop
