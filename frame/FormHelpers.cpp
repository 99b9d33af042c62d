/*
 * Looks after a form from opening to closing: it switches on newer icons, restores and saves the
 * placement, resizes controls with the form, and shows simple messages. Placement goes through
 * StoreOf, which gathers desktop, session and program id, and is saved under the form's name so
 * that the restore finds it again. PrepareForm belongs at the start and SaveFormAndUnload at the
 * end. Much of the work runs inside platform::GuardedStep, often one step per control, to keep the
 * steps apart. A missing connection or service makes a helper do nothing or answer false.
 */
#include "frame/FormHelpers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenLayout.h"
#include "frame/WindowsAPI.h"
#include "platform/base/PlatformError.h"
#include "platform/os/WindowSystem.h"
#include "platform/sdk/PopupProtocol.h"
#include "platform/ui/MessageBoxService.h"

namespace qz::QZ {

namespace ui = platform::ui;

namespace {

// Compared with Control::Kind() by exact text; a kind that is not listed here is not touched by
// ModernizeControl.
constexpr const char* kModernKinds[] = {"AccpacFieldEditControl", "AccpacViewList", "AccpacGrid",
                                        "OptFieldControl"};

// The desktop services and session a form's saved placement goes through; none when missing.
struct PlacementStore {
    DesktopServices* desktop = nullptr;
    Session* session = nullptr;
    std::string programId;
};

// Desktop and session must both be there, or there is no store at all. The program id is the
// screen control's when the connection has one, otherwise kAppID, so saving and restoring must see
// the same control to meet under one key. The bare pointers are meant for use within one call.
std::optional<PlacementStore> StoreOf(AccpacConnection* conAccpac) {
    if (conAccpac == nullptr || !conAccpac->Services().desktop || !conAccpac->Session())
        return std::nullopt;
    PlacementStore store{conAccpac->Services().desktop.get(), conAccpac->Session().get(), kAppID};
    if (conAccpac->UserControl() != nullptr)
        store.programId = conAccpac->UserControl()->ProgramID();
    return store;
}

// Decides whether saved width and height may be applied; other forms keep the size they have.
bool IsSizable(const FormStyle& style) { return style.borderStyle == 2 || style.borderStyle == 5; }

// The whole text must be a number: "12.5" is accepted, while "", "12a" and " 12" are refused.
// from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<float> ParseNumber(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

void Trace(DesktopServices& desktop, const std::string& text) {
    WindowsAPI::DebugOutput(desktop.Windows(), text);
}

void PlaceManually(const PlacementStore& store, ui::Form& form, const FormStyle& style,
                   const std::string& saved) {
    const auto& windows = store.desktop->Windows();
    float left = 0, top = 0, width = 0, height = 0;
    // Nothing saved yet means centring at the form's present size. Saved text that cannot be
    // parsed is different: the form then stays where it is.
    if (saved.empty()) {
        form.Move((WindowsAPI::VirtualScreenWidth(windows) - form.Width()) / 2,
                  (WindowsAPI::VirtualScreenHeight(windows) - form.Height()) / 2, form.Width(),
                  form.Height());
        Trace(*store.desktop, "Centred on the screen");
        return;
    }
    if (!ParseFormCoordinates(saved, left, top, width, height)) return;
    // The size is settled before the position, as the centring below uses the width and height the
    // form will really get.
    if (!IsSizable(style)) {
        width = static_cast<float>(form.Width());
        height = static_cast<float>(form.Height());
    }
    // A form saved on a wider screen could open out of sight. With a screen 15360 wide, a saved
    // left of 20000 and a width of 6000, left becomes (15360 - 6000) / 2 = 4680.
    if (left > static_cast<float>(WindowsAPI::VirtualScreenWidth(windows))) {
        left = (static_cast<float>(WindowsAPI::VirtualScreenWidth(windows)) - width) / 2;
    }
    if (top > static_cast<float>(WindowsAPI::VirtualScreenHeight(windows))) {
        top = (static_cast<float>(WindowsAPI::VirtualScreenHeight(windows)) - height) / 2;
    }
    // Comes after the centring, which itself goes negative for a form taller than the screen:
    // height 12000 on 11520 gives -240, raised to 0 here so the top edge stays visible.
    if (top < 0) top = 0;
    form.Move(left, top, width, height);
    std::ostringstream line;
    line << "Left " << left << " Top " << top << " Width " << width << " Height " << height;
    Trace(*store.desktop, line.str());
}

}  // namespace

// The answer is true whatever the two steps managed to do, so it says nothing about whether a
// placement was found.
bool PrepareForm(AccpacConnection* conAccpac, ui::Form& form, const FormStyle& style) {
    ModernizeFormIcons(conAccpac, form);
    RestoreFormState(conAccpac, form, style);
    return true;
}

// The placement is read from the live form, so saving comes before Unload. The caller's pointer is
// empty on return, and a second call does nothing.
void SaveFormAndUnload(AccpacConnection* conAccpac, std::unique_ptr<ui::Form>& form) {
    if (!form) return;
    SaveFormState(conAccpac, *form);
    platform::GuardedStep("QZ", [&] { form->Unload(); });
    form.reset();
}

// True from 6.2 upwards: 6.1 fails, 6.2 passes, and 7.0 passes on its major number although its
// minor is below 2.
bool SupportsModernIcons(const SystemVersion& version) {
    return version.major > 6 || (version.major == 6 && version.minor >= 2);
}

bool SupportsModernIcons(AccpacConnection* conAccpac) {
    if (conAccpac == nullptr || !conAccpac->Session()) return false;
    return SupportsModernIcons(conAccpac->Session()->GetSystemVersion());
}

void ModernizeFormIcons(AccpacConnection* conAccpac, ui::Form& form) {
    platform::GuardedStep("QZ", [&] {
        if (!SupportsModernIcons(conAccpac)) return;
        for (ui::Control* control : form.Controls()) ModernizeControl(*control);
    });
}

void ModernizeControl(ui::Control& control) {
    for (const char* kind : kModernKinds) {
        if (control.Kind() != kind) continue;
        // The property is set by name in a step of its own for each control.
        platform::GuardedStep("QZ", [&] { control.SetProperty("LoadModernizedIcon", "True"); });
        return;
    }
}

void SaveFormState(AccpacConnection* conAccpac, ui::Form& form) {
    platform::GuardedStep("QZ", [&] {
        const auto store = StoreOf(conAccpac);
        if (!store) return;
        const auto& windows = store->desktop->Windows();
        const platform::os::PixelRect normal{windows.TwipsToPixelsX(form.Left()),
                                             windows.TwipsToPixelsY(form.Top()),
                                             windows.TwipsToPixelsX(form.Left() + form.Width()),
                                             windows.TwipsToPixelsY(form.Top() + form.Height())};
        store->desktop->PutSavedProperty(*store->session, store->programId, form.Name(),
                                         windows.PlacementText(normal));
    });
}

void RestoreFormState(AccpacConnection* conAccpac, ui::Form& form, const FormStyle& style) {
    platform::GuardedStep("QZ", [&] {
        const auto store = StoreOf(conAccpac);
        if (!store) return;
        Trace(*store->desktop, "*** Restore Form State Start ***");
        // An absent property becomes empty text, which PlaceManually takes as a first opening and
        // ParseFormCoordinates refuses.
        const std::string saved =
            store->desktop->GetSavedProperty(*store->session, store->programId, form.Name())
                .value_or("");
        Trace(*store->desktop, "Saved placement " + saved);
        // A form whose start-up position is not Manual keeps its own left and top; at most the
        // saved size is applied, and only if it is sizable.
        if (style.startUp != StartUpPosition::Manual) {
            float left = 0, top = 0, width = 0, height = 0;
            if (IsSizable(style) && ParseFormCoordinates(saved, left, top, width, height)) {
                form.Move(form.Left(), form.Top(), width, height);
            }
        } else {
            PlaceManually(*store, form, style, saved);
        }
        Trace(*store->desktop, "*** Restore Form State End ***");
    });
}

// Expects four numbers with single spaces between: "120 80 6000 4500" gives left 120, top 80,
// width 6000, height 4500. A doubled, leading or trailing space adds an empty part and the text is
// refused. The outputs are written after all four parts have parsed, so on false they are
// unchanged.
bool ParseFormCoordinates(const std::string& text, float& left, float& top, float& width,
                          float& height) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ' ') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() != 4) return false;
    float values[4];
    for (size_t i = 0; i < 4; ++i) {
        const auto value = ParseNumber(parts[i]);
        if (!value) return false;
        values[i] = *value;
    }
    left = values[0];
    top = values[1];
    width = values[2];
    height = values[3];
    return true;
}

// Applies the change in size since the last call, so limits must hold the size the controls were
// laid out for before the first call. A minimized form returns without touching limits; the next
// real size is then compared with the last real one.
void ResizeFormControls(ui::Form& form, FormSizeLimits& limits, bool minimized) {
    if (minimized) return;
    platform::GuardedStep("QZ", [&] {
        if (form.Height() < limits.MinHeight || form.Width() < limits.MinWidth) {
            form.Move(form.Left(), form.Top(), std::max(form.Width(), limits.MinWidth),
                      std::max(form.Height(), limits.MinHeight));
        }
        // Measured after the form was brought up to its minimum, so the controls follow the size
        // it really has. From a last width of 7000, dragging to 5000 with a minimum of 6000 gives
        // -1000, not -2000.
        const double heightChange = form.Height() - limits.LastHeight;
        const double widthChange = form.Width() - limits.LastWidth;
        limits.LastHeight = form.Height();
        limits.LastWidth = form.Width();
        if (heightChange == 0 && widthChange == 0) return;
        for (ui::Control* control : form.Controls()) {
            platform::GuardedStep("QZ", [&] {
                const std::string tag = control->Tag();
                // Controls without a layout tag stay put; this test must come before the letters
                // are read by position.
                if (!ScreenLayout::IsLayoutTag(tag)) return;
                const auto on = [&](size_t position) {
                    return std::toupper(static_cast<unsigned char>(tag[position])) == 'T';
                };
                double left = control->Left(), top = control->Top(), width = control->Width(),
                       height = control->Height();
                // The fourth letter lets a control follow the height and the second chooses
                // stretching over moving; the third and first do the same for the width. If the
                // form grows 600 wider, third T with first F moves left by 600, and with first T
                // adds 600 to the width.
                if (on(3)) (on(1) ? height : top) += heightChange;
                if (on(2)) (on(0) ? width : left) += widthChange;
                control->Move(left, top, width, height);
            });
        }
    });
}

bool CanImport(AccpacConnection& conAccpac) {
    const auto link = conAccpac.CompanyDBLinkRW();
    // Without a read/write link the answer is false and the right is not asked for.
    return link && link->AccessRight(kImportRight);
}

// Without a screen control there is nobody to raise the event, and the taskbar entry is not
// refreshed either. Caption and icon go to the event by reference, so listeners can replace them;
// the refresh therefore follows the protocol.
void AnnouncePopupOpened(AccpacConnection* conAccpac, platform::ui::Form& form) {
    ScreenControl* control = conAccpac != nullptr ? conAccpac->UserControl() : nullptr;
    if (control == nullptr) return;
    platform::GuardedStep(form.Name(), [&] {
        platform::sdk::RunPopupProtocol(
            form, [control](const std::string& name, auto& dataSources, auto& controls,
                            std::string& caption, platform::ui::PicturePtr& icon) {
                control->FireOnPopupOpened(name, dataSources, controls, caption, icon);
            });
        WindowsAPI::RefreshTaskbarEntry(form, false);
    });
}

void ShowPlainMessage(platform::ui::Form& form, const std::string& text) {
    // With no message box service the text is dropped silently.
    if (form.Services() == nullptr || form.Services()->messageBoxes == nullptr) return;
    platform::ui::MessageBoxRequest box;
    box.text = text;
    form.Services()->messageBoxes->Show(box);
}

std::string MissingTranslations(const std::string& formName, const std::string& resource) {
    return formName + ": conAccpac." + resource +
           " is set to nothing in conAccpac. Cannot load language translations.";
}

bool AskYesNo(const platform::ui::UiServices* ui, const std::string& text,
              const std::string& title) {
    // No way to ask counts as no, so callers should put the action needing consent behind true.
    // The second button, No, is the default, and any result but Yes answers false.
    if (ui == nullptr || ui->messageBoxes == nullptr) return false;
    platform::ui::MessageBoxRequest question;
    question.text = text;
    question.title = title;
    question.icon = platform::ui::MsgIcon::Question;
    question.buttons = platform::ui::MsgButtons::YesNo;
    question.defaultButton = 2;
    return ui->messageBoxes->Show(question) == platform::ui::MsgResult::Yes;
}

}  // namespace qz::QZ
