#pragma once

#include <memory>
#include <string>

#include "frame/ScreenServices.h"
#include "platform/ui/Form.h"

namespace qz {
class AccpacConnection;
}

// Services every form and the control share: preparing a form before it is shown (modern
// icons, restored placement), saving its placement, resizing its controls by their anchor Tags
// and the import-right test. The form helpers never let an error escape.
namespace qz::QZ {

enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };

// What the helpers know of a form beyond the widget model. Border style 2 is sizable, 5 a
// sizable tool window; 3 a fixed dialog.
struct FormStyle {
    int borderStyle = 3;
    StartUpPosition startUp = StartUpPosition::Manual;
};

// The smallest size allowed and the size at the previous resize, in twips; a form sets all
// four to its design size when it loads.
struct FormSizeLimits {
    double MinHeight = 0;
    double MinWidth = 0;
    double LastHeight = 0;
    double LastWidth = 0;
};

// ModernizeFormIcons, then RestoreFormState; always true.
bool PrepareForm(AccpacConnection* conAccpac, platform::ui::Form& form, const FormStyle& style);
// SaveFormState, then unloads the form and clears the reference.
void SaveFormAndUnload(AccpacConnection* conAccpac, std::unique_ptr<platform::ui::Form>& form);
bool SupportsModernIcons(AccpacConnection* conAccpac);
// The platform's controls take modern icons and the modern finder style from version 6.2 on.
bool SupportsModernIcons(const SystemVersion& version);
void ModernizeFormIcons(AccpacConnection* conAccpac, platform::ui::Form& form);
void ModernizeControl(platform::ui::Control& control);
// The form's placement "left top width height" in twips, saved under the form's name.
void SaveFormState(AccpacConnection* conAccpac, platform::ui::Form& form);
void RestoreFormState(AccpacConnection* conAccpac, platform::ui::Form& form,
                      const FormStyle& style);
// Exactly four numbers separated by blanks; anything else answers false and leaves the
// outputs unchanged.
bool ParseFormCoordinates(const std::string& text, float& left, float& top, float& width,
                          float& height);
// Keeps the form at least at its minimum size and moves or stretches its controls by their
// anchor Tags by the change since the last resize.
void ResizeFormControls(platform::ui::Form& form, FormSizeLimits& limits, bool minimized);
// The company link's access-right test for the import right; a failure goes to the caller.
bool CanImport(AccpacConnection& conAccpac);

inline constexpr const char* kImportRight = "QZIMPORT  ";

// Runs the popup-opened protocol of the form through the connection's screen control, then
// refreshes its taskbar entry; failures are dropped.
void AnnouncePopupOpened(AccpacConnection* conAccpac, platform::ui::Form& form);
// A plain message box over form, through its message-box service; nothing without one.
void ShowPlainMessage(platform::ui::Form& form, const std::string& text);
// The box a form shows when the connection lacks one of its resource objects ("ResApp").
std::string MissingTranslations(const std::string& formName, const std::string& resource);
// A Yes/No question under that title that defaults to No; true exactly on Yes, false without a
// message-box service.
bool AskYesNo(const platform::ui::UiServices* ui, const std::string& text,
              const std::string& title);

}  // namespace qz::QZ
