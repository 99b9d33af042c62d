/*
 * Stands in for the user of a modal form: runs one queued script, lets posted work run, then
 * closes the form if it is still visible.
 */
#include "platform/ui/ScriptedModalHost.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void ScriptedModalHost::Queue(const std::string& formName, Script script) {
    scripts_[LowerCase(formName)].push_back(std::move(script));
}

void ScriptedModalHost::RunModal(Form& form) {
    shown_.push_back(form.Name());
    auto& queue = scripts_[LowerCase(form.Name())];
    if (!queue.empty()) {
        // Taken off the queue first, so a script that shows the same form again gets the next
        // script.
        Script script = std::move(queue.front());
        queue.pop_front();
        script(form);
    }
    if (loop_ != nullptr) loop_->DoEvents();
    if (form.Visible() && !form.Unload(UnloadMode::FormControlMenu)) form.Hide();
}

}  // namespace platform::ui
