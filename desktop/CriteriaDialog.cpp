/*
 * Builds a small modal form, runs it and returns the text the user confirmed. Edit blocks in Show
 * while the button handlers work on its local variables, and OK passes the text through Accepts,
 * which checks it against the view's catalogue definition before the form may close.
 */
#include "desktop/CriteriaDialog.h"

#include "platform/base/PlatformError.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Filter.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/TextBox.h"

namespace qz::desktop {

namespace ui = platform::ui;

std::optional<std::string> CriteriaDialog::Edit(const std::string& viewId,
                                                const std::string& criteria) {
    ui::Form form("frmCriteria");
    form.SetServices(&ui_);
    form.SetCaption("Criteria (" + viewId + ")");
    form.Move(0, 0, 7200, 2160);
    auto& label = form.Add<ui::Label>("lblCriteria");
    label.SetCaption("Criteria:");
    label.Move(120, 120, 6840, 255);
    auto& text = form.Add<ui::TextBox>("txtCriteria");
    text.Move(120, 420, 6840, 615);
    text.SetText(criteria);
    auto& ok = form.Add<ui::CommandButton>("cmdOK");
    ok.SetCaption("OK");
    ok.SetDefault(true);
    // The buttons end at the text box's right edge: 4440 + 1200 leaves a gap of 120 before 5760,
    // and 5760 + 1200 = 6960 = 120 + 6840.
    ok.Move(4440, 1200, 1200, 375);
    auto& cancel = form.Add<ui::CommandButton>("cmdCancel");
    cancel.SetCaption("Cancel");
    cancel.SetCancel(true);
    cancel.Move(5760, 1200, 1200, 375);
    // Filled only by an accepted OK, so an empty string means confirmed without criteria, and
    // nullopt means not confirmed.
    std::optional<std::string> edited;
    ok.OnClick = [&] {
        if (!Accepts(viewId, text.Text())) return;
        edited = text.Text();
        form.Hide();
    };
    cancel.OnClick = [&] { form.Hide(); };
    form.Show(true);
    return edited;
}

bool CriteriaDialog::Accepts(const std::string& viewId, const std::string& criteria) {
    // Blank text passes before the view is looked up, so it is accepted even for an unknown view
    // and comes back as typed, blanks included.
    if (criteria.find_first_not_of(" \t") == std::string::npos) return true;
    try {
        const platform::store::ViewDef* view = platform::store::Catalogue::Instance().Find(viewId);
        if (view == nullptr)
            throw platform::PlatformError(5, "Criteria", "The view " + viewId + " is not known.");
        // Called for the exception it throws on a bad expression; the clause itself is not used.
        platform::store::CriteriaClause(criteria, *view);
        return true;
    } catch (const platform::PlatformError& error) {
        // Without a message box service the refusal is silent, but the form still stays open.
        if (ui_.messageBoxes != nullptr) {
            ui::MessageBoxRequest box;
            box.text = error.Description();
            box.title = "Criteria";
            box.icon = ui::MsgIcon::Exclamation;
            ui_.messageBoxes->Show(box);
        }
        return false;
    }
}

}  // namespace qz::desktop
