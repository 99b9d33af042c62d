// The members of ScreenControl that pass on to the parts it owns.
#include "frame/ScreenControl.h"
#include "frame/ScreenLayout.h"
#include "frame/ScreenMenus.h"
#include "frame/ScreenOpening.h"
#include "frame/ScreenProperties.h"

namespace qz {

namespace ui = platform::ui;

// Container properties.
std::uint32_t ScreenControl::BackColor() const { return properties_->BackColor(); }
void ScreenControl::SetBackColor(std::uint32_t color) { properties_->SetBackColor(color); }
int ScreenControl::BackStyle() const { return properties_->BackStyle(); }
void ScreenControl::SetBackStyle(int style) { properties_->SetBackStyle(style); }
int ScreenControl::BorderStyle() const { return properties_->BorderStyle(); }
void ScreenControl::SetBorderStyle(int style) { properties_->SetBorderStyle(style); }
std::string ScreenControl::CompanyID() const { return companyId_; }
bool ScreenControl::Enabled() const { return properties_->Enabled(); }
void ScreenControl::SetEnabled(bool enabled) { properties_->SetEnabled(enabled); }
std::shared_ptr<ui::Font> ScreenControl::Font() const { return properties_->Font(); }
void ScreenControl::SetFont(const std::shared_ptr<ui::Font>& font) { properties_->SetFont(font); }
std::uint32_t ScreenControl::ForeColor() const { return properties_->ForeColor(); }
void ScreenControl::SetForeColor(std::uint32_t color) { properties_->SetForeColor(color); }
std::int32_t ScreenControl::hWnd() const { return properties_->hWnd(); }
std::uint32_t ScreenControl::MaskColor() const { return properties_->MaskColor(); }
void ScreenControl::SetMaskColor(std::uint32_t color) { properties_->SetMaskColor(color); }
ui::PicturePtr ScreenControl::MaskPicture() const { return properties_->MaskPicture(); }
void ScreenControl::SetMaskPicture(ui::PicturePtr picture) {
    properties_->SetMaskPicture(std::move(picture));
}
std::string ScreenControl::ObjectHandle() const { return properties_->ObjectHandle(); }
void ScreenControl::SetObjectHandle(const std::string& handle) {
    properties_->SetObjectHandle(handle);
}
std::string ScreenControl::ObjectKey() const { return properties_->ObjectKey(); }
void ScreenControl::SetObjectKey(const std::string& key) { properties_->SetObjectKey(key); }
ui::PicturePtr ScreenControl::Picture() const { return properties_->Picture(); }
void ScreenControl::SetPicture(ui::PicturePtr picture) {
    properties_->SetPicture(std::move(picture));
}
bool ScreenControl::Resizable() const { return properties_->Resizable(); }
bool ScreenControl::RightToLeft() const { return properties_->RightToLeft(); }
void ScreenControl::SetRightToLeft(bool value) { properties_->SetRightToLeft(value); }
std::string ScreenControl::ServerName() const { return properties_->ServerName(); }
void ScreenControl::SetServerName(const std::string& name) { properties_->SetServerName(name); }
std::int32_t ScreenControl::SessionID() const { return properties_->SessionID(); }
void ScreenControl::SetSessionID(std::int32_t id) { properties_->SetSessionID(id); }
float ScreenControl::TwipsPerPixelX() const { return properties_->TwipsPerPixelX(); }
float ScreenControl::TwipsPerPixelY() const { return properties_->TwipsPerPixelY(); }

// Layout.
float ScreenControl::MinimumHeight() const { return layout_->MinimumHeight(); }
float ScreenControl::MinimumWidth() const { return layout_->MinimumWidth(); }
void ScreenControl::Resize() {
    layout_->Resize(userMode_ && uiAppIsOpen_, closedFrame_, closedLabel_);
}
void ScreenControl::CommitActiveControl() { layout_->CommitActiveControl(); }
bool ScreenControl::IsLayoutTag(const std::string& tag) { return ScreenLayout::IsLayoutTag(tag); }
bool ScreenControl::LayoutBuilt() const { return layout_->Built(); }
const platform::sdk::LayoutTable& ScreenControl::LayoutTable() const { return layout_->Table(); }

// Opening sequence.
void ScreenControl::Show() { opening_->Show(); }
void ScreenControl::OpenUIApp() { opening_->OpenUIApp(); }
void ScreenControl::OpenSession() { opening_->OpenSession(); }
bool ScreenControl::OpenScreen() { return opening_->OpenScreen(); }
void ScreenControl::InitCompanyLinks() { opening_->InitCompanyLinks(); }
bool ScreenControl::CheckAccessRight() { return opening_->CheckAccessRight(); }
bool ScreenControl::RunInitScreen() { return opening_->RunInitScreen(); }
void ScreenControl::EnableUI(bool open) { opening_->EnableUI(open); }
void ScreenControl::BindDataSource(ui::AccpacDataSource& dataSource, bool readOnly) {
    opening_->BindDataSource(dataSource, readOnly);
}

// Menus, help and focus.
void ScreenControl::ShowMenus() { menus_->ShowMenus(); }
void ScreenControl::MouseDown(int button, float x, float y) { menus_->MouseDown(button, x, y); }
void ScreenControl::KeyUp(int keyCode) { menus_->KeyUp(keyCode); }
void ScreenControl::Customize() { menus_->Customize(); }
const std::string& ScreenControl::WorkingProfile() const { return menus_->WorkingProfile(); }
void ScreenControl::HideImportMenus() { menus_->HideImportMenus(); }
const std::string& ScreenControl::HelpFile() const { return menus_->HelpFile(); }
void ScreenControl::GotFocus() { menus_->GotFocus(); }
void ScreenControl::LostFocus() { menus_->LostFocus(); }

}  // namespace qz
