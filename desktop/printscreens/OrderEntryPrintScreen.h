#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "desktop/ControlRegistry.h"
#include "desktop/DeskContext.h"
#include "desktop/LaunchedScreen.h"
#include "desktop/printscreens/OrderFormPrinter.h"
#include "platform/ui/UserControl.h"
#include "support/GlobalsApps.h"

namespace qz::desktop {

// The platform's Order Entry print screens as the desktop hosts them: OE1200 (order
// confirmations), OE1300 (picking slips) and OE1400 (invoices). Opened with the packed
// parameters of the screen that launched it, it signs on with the handle it was given, prints
// the selected documents as a PDF file in the user's output folder and says where the file
// is (a message box and the label lblDocument); a failure is shown the same way and leaves
// no file. None of its members throws.
class OrderEntryPrintScreen : public LaunchedScreen {
  public:
    OrderEntryPrintScreen(std::string uiId, OrderForm form, const DeskContext& context);

    void Show() override;
    platform::ui::Container& Surface() override { return surface_; }
    // The file of the last print; empty when it failed.
    const std::string& DocumentPath() const { return documentPath_; }

    // <root>/SharedData/Company/<company>/Output/<user>.
    static std::string OutputFolder(const std::string& root, const std::string& companyId,
                                    const std::string& userId);
    // Registers OE1200, OE1300 and OE1400.
    static void Register(ControlRegistry& registry);
    // The modal screen host for a print screen launched by another screen of the sign-on:
    // opens the print screen of the request's class with its handle, sign-on and parameters
    // and answers the document's path ("" when nothing was printed); none when the class is
    // not a print screen.
    static std::optional<std::string> RunModal(const Globals::ModalScreenRequest& request,
                                               const DeskContext& context);

  private:
    std::string PrintDocument();
    void Report(const std::string& text, bool failed);

    std::string uiId_;
    OrderForm form_;
    platform::ui::UserControl surface_;
    std::string documentPath_;
};

}  // namespace qz::desktop
