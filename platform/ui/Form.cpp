/*
 * Runs a form through its life: Load, Show, Activate, Hide and Unload, each guarded by a flag so
 * that repeating a step does not raise its event again. Show loads the form when needed, and
 * Unload hides it before marking it unloaded. State changes go to the container's self observer,
 * and events go to the optional callbacks.
 */
#include "platform/ui/Form.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/ModalFormHost.h"
#include "platform/ui/UiServices.h"

namespace platform::ui {

Form::Form(std::string name) : Container(std::move(name)) {}

void Form::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    NotifySelf("Caption");
}

void Form::SetIcon(PicturePtr icon) {
    icon_ = std::move(icon);
    NotifySelf("Icon");
}

void Form::Move(double left, double top, double width, double height) {
    if (width < 0 || height < 0) {
        throw PlatformError(errors::kInvalidCall, Name(),
                            "A size cannot be negative (" + Name() + ").");
    }
    // Compared before the fields are overwritten. A form of 100 by 50 moved to another place
    // raises no OnResize, but one made 100 by 60 does, once loaded.
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    NotifySelf("Geometry");
    if (resized && loaded_ && OnResize) OnResize();
}

void Form::Load() {
    if (loaded_) return;
    // Set before OnLoad, so a handler that calls Show or Load does not load the form again.
    loaded_ = true;
    NotifySelf("Loaded");
    if (OnLoad) OnLoad();
}

void Form::Show(bool modal) {
    Load();
    if (!visible_) {
        visible_ = true;
        NotifySelf("Visible");
        // Becoming visible raises OnResize even when the size is unchanged.
        if (OnResize) OnResize();
    }
    Activate();
    if (!modal) return;
    UiServices* services = Services();
    if (services == nullptr || services->modalForms == nullptr) {
        throw PlatformError(errors::kObjectMissing, Name(),
                            "No modal form host for " + Name() + ".");
    }
    modal_ = true;
    services->modalForms->RunModal(*this);
    modal_ = false;
}

void Form::Activate() {
    if (active_) return;
    active_ = true;
    if (OnActivate) OnActivate();
}

void Form::Hide() {
    if (active_) {
        // Cleared so that the next Show raises OnActivate again.
        active_ = false;
        if (OnDeactivate) OnDeactivate();
    }
    if (!visible_) return;
    visible_ = false;
    NotifySelf("Visible");
}

bool Form::Unload(UnloadMode mode) {
    if (!loaded_) return true;
    bool cancel = false;
    // Either handler can keep the form open. When this one cancels, OnUnload is not raised.
    if (OnQueryUnload) OnQueryUnload(cancel, mode);
    if (cancel) return false;
    if (OnUnload) OnUnload(cancel);
    if (cancel) return false;
    Hide();
    loaded_ = false;
    NotifySelf("Loaded");
    return true;
}

}  // namespace platform::ui
