#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/DeskContext.h"
#include "desktop/LaunchedScreen.h"
#include "platform/ui/UserControl.h"
#include "support/GlobalsApps.h"

namespace platform::erp {
class DatabaseLink;
}

namespace qz::desktop {

struct RecordForm;

// The platform's screens that show one record, as the desktop hosts them and as a drill-down
// launches them: OE1100 (an order, KEY = ORDUNIQ), OE2200 (a shipment, KEY = SHIUNIQ), PO1110 (a
// requisition, KEY = RQNHSEQ), PO1210 (a purchase order, KEY = PORHSEQ), IC1110 (an item,
// ITEMNO), and the product family's QZ6201 (item), QZ6202 (purchase order) and QZ6207 (a
// ship-to location, CUSTOMER and SHIPTO; a blank SHIPTO opens it empty, for a new one). Opened with
// the packed parameters of the screen that launched it, it signs on with the handle it was
// given, reads the record and shows its fields as read-only text boxes beside labels, with the
// count of its lines where it has lines, and raises the event "ScreenLaunched" (ui, key: the
// keys joined by "/", the fields shown by field name, lines). A missing or unknown key, or a
// failure, is shown in a message box and the label lblMessage, and the fields stay empty.
// cmdClose closes it. None of its members throws.
class RecordScreen : public LaunchedScreen {
  public:
    RecordScreen(const RecordForm& form, const DeskContext& context);

    void Show() override;
    platform::ui::Container& Surface() override { return surface_; }

    // Registers every screen of the table.
    static void Register(ControlRegistry& registry);
    // The modal screen host for these screens launched by another screen of the sign-on: shows
    // the screen of the request's class with its handle and parameters, closes it and answers
    // "" as its result; none when the class is not one of them.
    static std::optional<std::string> RunModal(const Globals::ModalScreenRequest& request,
                                               const DeskContext& context);

  private:
    void AddControls();
    void ShowRecord();
    // Fills the fields with the record of that key; fails when there is none.
    void ReadRecord(platform::erp::DatabaseLink& company, const std::vector<std::string>& keys);
    void Report(const std::string& text);
    void Raise(const std::string& event, const EventArguments& arguments);

    const RecordForm& form_;
    platform::ui::UserControl surface_;
};

}  // namespace qz::desktop
