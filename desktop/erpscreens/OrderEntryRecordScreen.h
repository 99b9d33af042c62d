#pragma once

#include <optional>
#include <string>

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

// The platform's Order Entry screens that show one record, as the desktop hosts them: OE1100
// (an order, view OE0520, by its ORDUNIQ) and OE2200 (a shipment, view OE0692, by its SHIUNIQ).
// Opened with the packed parameters of the screen that launched it (KEY), it signs on with the
// handle it was given, reads the record and shows its fields as read-only text boxes beside
// labels, with the count of its lines, and raises the event "ScreenLaunched" (ui, key, the
// fields shown by field name and lines). A missing or unknown key, or a failure, is shown in a
// message box and the label lblMessage, and the fields stay empty. cmdClose closes it. None of its
// members throws.
class OrderEntryRecordScreen : public LaunchedScreen {
  public:
    OrderEntryRecordScreen(const RecordForm& form, const DeskContext& context);

    void Show() override;
    platform::ui::Container& Surface() override { return surface_; }

    // Registers OE1100 and OE2200.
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
    void ReadRecord(platform::erp::DatabaseLink& company, const std::string& key);
    void Report(const std::string& text);
    void Raise(const std::string& event, const EventArguments& arguments);

    const RecordForm& form_;
    platform::ui::UserControl surface_;
};

}  // namespace qz::desktop
