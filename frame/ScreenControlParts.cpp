// The members of ScreenControl that pass on to the parts it owns.
#include "frame/ScreenControl.h"
#include "frame/ScreenLayout.h"
#include "frame/ScreenMenus.h"
#include "frame/ScreenOpening.h"
#include "frame/ScreenProperties.h"

namespace qz {

namespace ui = platform::ui;

// Sign-on properties.
void ScreenControl::SetObjectHandle(const std::string& handle) {
    // Stored for the opening: OpenSession creates the session from the handle and the id, so both
    // are set before Show.
    properties_->SetObjectHandle(handle);
}
void ScreenControl::SetServerName(const std::string& name) { properties_->SetServerName(name); }
void ScreenControl::SetSessionID(std::int32_t id) { properties_->SetSessionID(id); }
std::int32_t ScreenControl::hWnd() const { return properties_->hWnd(); }

// Layout.
float ScreenControl::MinimumHeight() const { return layout_->MinimumHeight(); }
float ScreenControl::MinimumWidth() const { return layout_->MinimumWidth(); }
void ScreenControl::SetMinimumSize(float width, float height) {
    layout_->SetMinimumSize(width, height);
}
void ScreenControl::RequestSize(float width, float height) { layout_->RequestSize(width, height); }
void ScreenControl::Resize() {
    // Both conditions have to hold for the layout to treat the screen as open. With userMode true
    // and uiAppIsOpen false it receives false, together with the frame and label of the closed
    // screen.
    layout_->Resize(state_.userMode && state_.uiAppIsOpen, state_.closedFrame, state_.closedLabel);
    // Comes after the layout's pass, so the hook sees the new arrangement; its failure does not
    // reach the caller.
    platform::GuardedStep(constants_.className, [this] { ResizeHook(); });
}

// Opening sequence.
void ScreenControl::Show() { opening_->Show(); }
void ScreenControl::OpenUIApp() { opening_->OpenUIApp(); }
bool ScreenControl::CheckAccessRight() { return opening_->CheckAccessRight(); }
// Also used by CloseUIApp, which passes false to bring back the closed face.
void ScreenControl::EnableUI(bool open) { opening_->EnableUI(open); }
void ScreenControl::BindDataSource(ui::AccpacDataSource& dataSource, bool readOnly) {
    // Not guarded here, so the error thrown for a missing link reaches the caller.
    opening_->BindDataSource(dataSource, readOnly);
}

// Menus, help and focus.
void ScreenControl::ShowMenus() { menus_->ShowMenus(); }
void ScreenControl::MouseDown(int button, float x, float y) { menus_->MouseDown(button, x, y); }
void ScreenControl::KeyUp(int keyCode) { menus_->KeyUp(keyCode); }
void ScreenControl::Customize() { menus_->Customize(); }
void ScreenControl::GotFocus() { menus_->GotFocus(); }
void ScreenControl::LostFocus() { menus_->LostFocus(); }

}  // namespace qz
