#pragma once

#include <functional>
#include <string>

#include "platform/ui/Container.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

// Why a form is being unloaded.
enum class UnloadMode {
    FormControlMenu = 0,
    FormCode = 1,
    AppWindows = 2,
    AppTaskManager = 3,
    FormOwner = 5
};

// A form (dialog) with its child controls. Load runs once before the first Show; a modal Show
// returns when the form is hidden or unloaded; Unload asks QueryUnload and Unload, either of
// which may cancel.
class Form : public Container {
  public:
    explicit Form(std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(PicturePtr icon);
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    // Moves and sizes the form; a change of size raises Resize.
    void Move(double left, double top, double width, double height);

    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    bool IsModal() const { return modal_; }

    void Load();
    // Loads when needed, shows, activates; modal: runs the form through the modal host.
    void Show(bool modal = false);
    void Hide();
    // False when QueryUnload or Unload cancelled; the form then stays as it was.
    bool Unload(UnloadMode mode = UnloadMode::FormCode);

    std::function<void()> OnLoad;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void()> OnResize;
    std::function<void(bool& cancel, UnloadMode mode)> OnQueryUnload;
    std::function<void(bool& cancel)> OnUnload;

  private:
    void Activate();
    std::string caption_;
    PicturePtr icon_;
    double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    bool loaded_ = false;
    bool visible_ = false;
    bool active_ = false;
    bool modal_ = false;
};

}  // namespace platform::ui
