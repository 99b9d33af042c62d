/*
 * Prints a line before and after a modal form's script block, so whatever the block prints stands
 * between the two.
 */
#include "desktop/PrintingModalHost.h"

#include "desktop/JsonLine.h"
#include "platform/ui/Form.h"

namespace qz::desktop {

void PrintingModalHost::RunModal(platform::ui::Form& form) {
    JsonLine()
        .Add("type", "event")
        .Add("event", "FormShown")
        .Add("form", form.Name())
        .Add("caption", form.Caption())
        .WriteTo(out_);
    scripts_.RunModal(form);
    // The form is read again here, so the object must still exist even if its block unloaded it.
    JsonLine()
        .Add("type", "event")
        .Add("event", "FormClosed")
        .Add("form", form.Name())
        .Add("unloaded", !form.Loaded())
        .WriteTo(out_);
}

}  // namespace qz::desktop
