/*
 * Builds the About box with two locked text boxes that act as links, and fills it from the
 * connection given to SetConAccpac. Moving the mouse over a link gives it an underlined font and
 * starts that link's timer; the timer then polls the mouse and restores the plain font once it has
 * left. Both fonts come from font_, which the form observes so that the underlined copy follows
 * its changes. OK and the close box only hide the form, so it can be shown again without
 * rebuilding.
 */
#include "frame/frmAbout.h"

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/ScreenControl.h"
#include "frame/WindowsAPI.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/PopupProtocol.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PictureBox.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr std::uint32_t kLinkBlue = 0xFF0000;  // blue in OLE colour order (BGR)

}  // namespace

frmAbout::frmAbout(ui::UiServices* services) : Form("frmAbout") {
    SetServices(services);
    Move(0, 0, 11025, 3240);
    AddControls();
    // Read after Move, so both pairs hold the size just set.
    limits = {Height(), Width(), Height(), Width()};
    OnActivate = [this] { FirstActivation(); };
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        // Only the close box is turned into a hide; other kinds of unload go through.
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Hide();
    };
    // Lets the first activation after an unload announce the form again.
    OnUnload = [this](bool&) { activated_ = false; };
}

frmAbout::~frmAbout() {
    // The observer captures this form, and the shared font may outlive it, so the observer must go
    // first.
    if (font_ && fontObserver_ != 0) font_->RemoveObserver(fontObserver_);
}

void frmAbout::AddControls() {
    auto& product = Add<ui::Frame>("frmProduct");
    product.Move(75, 75, 10890, 2640);
    Add<ui::PictureBox>("picIcon", -1, &product).Move(75, 300, 1695, 1695);
    Add<ui::Label>("lblBuildNumber", -1, &product).Move(1950, 300, 8865, 225);
    txtLatestVersion_ = &Add<ui::TextBox>("txtLatestVersion", -1, &product);
    txtLatestVersion_->Move(1950, 600, 8865, 225);
    txtHomePage_ = &Add<ui::TextBox>("txtHomePage", -1, &product);
    txtHomePage_->Move(1950, 900, 8865, 225);
    for (ui::TextBox* link : {txtLatestVersion_, txtHomePage_}) {
        link->SetLocked(true);
        link->SetForeColor(kLinkBlue);
        link->SetBackColor(ui::kButtonFace);
    }
    Add<ui::Label>("lblSystemManagerVersion", -1, &product).Move(1950, 1545, 1965, 225);
    auto& version = Add<ui::TextBox>("txtSystemManagerVersion", -1, &product);
    version.Move(3975, 1500, 6840, 315);
    version.SetLocked(true);
    auto& ok = Add<ui::CommandButton>("cmdOK");
    ok.Move(9675, 2850, 1260, 315);
    ok.OnClick = [this] { Hide(); };
    timerLatestVersion_ = &Add<ui::Timer>("timerLatestVersion");
    timerHomePage_ = &Add<ui::Timer>("timerHomePage");
    timerLatestVersion_->OnTimer = [this] { HoverTick(*txtLatestVersion_); };
    timerHomePage_->OnTimer = [this] { HoverTick(*txtHomePage_); };
    for (ui::TextBox* link : {txtLatestVersion_, txtHomePage_}) {
        // The link pointer is captured by value, because the loop variable is gone when the event
        // fires.
        link->OnClick = [this, link] { LinkClick(*link); };
        link->OnMouseMove = [this, link](double, double) { LinkMouseMove(*link); };
        link->OnLostFocus = [this, link] { LinkLostFocus(*link); };
    }
    // The mouse as the desktop last moved it over the form, in the links' frame.
    mousePosition = [this, &product]() -> std::optional<std::pair<double, double>> {
        const auto position = MousePosition();
        if (!position) return std::nullopt;
        // Link positions are relative to the frame, so its offset is taken off. With the frame at
        // 75, 75 a mouse at 2025, 675 on the form becomes 1950, 600, the top left corner of
        // txtLatestVersion.
        return std::make_pair(position->first - product.Left(), position->second - product.Top());
    };
    // The timers are needed only while a link is underlined; LinkMouseMove starts them.
    for (ui::Timer* timer : {timerLatestVersion_, timerHomePage_}) timer->Stop();
}

void frmAbout::SetConAccpac(AccpacConnection* conAccpac) {
    conAccpac_ = conAccpac;
    // Without a connection the texts and fonts stay as they are, and link clicks do nothing.
    if (conAccpac_ == nullptr) return;
    // Comes before the template font step, so that any change made there to the form's font object
    // reaches the observer and the underlined copy.
    UseFont(std::make_shared<ui::Font>());
    if (!conAccpac_->ResTmpl()) {
        MessageBox(
            "frmAbout: conAccpac.ResTmpl is set to nothing in conAccpac. Cannot load language "
            "translations.");
    } else {
        // If the template font cannot be applied, the texts below are still filled in.
        platform::GuardedStep("frmAbout", [&] {
            platform::sdk::ACCPACSystemManager::ApplyTemplateFont(conAccpac_->ResTmpl()->Platform(),
                                                                  *this, true);
        });
    }
    // These three values come from the connection itself, so they are shown even when the
    // application texts are missing.
    Get("frmProduct").SetCaption(conAccpac_->ProductNameAndVersion());
    Get("lblBuildNumber").SetCaption(conAccpac_->BuildNumber());
    Get("txtSystemManagerVersion").SetText(conAccpac_->SystemManagerVersion());
    if (!conAccpac_->ResApp()) {
        MessageBox(
            "frmAbout: conAccpac.ResApp is set to nothing in conAccpac. Cannot load language "
            "translations.");
    } else {
        FillTexts();
    }
    if (!conAccpac_->ResUI()) {
        MessageBox(
            "frmAbout: conAccpac.ResUI is set to nothing in conAccpac. Cannot load language "
            "translations.");
    }
}

void frmAbout::FillTexts() {
    const auto& res = *conAccpac_->ResApp();
    const std::string product = conAccpac_->ProductName();
    SetCaption(Globals::FormatStringEscaped(res.LoadString(22018), product));
    txtLatestVersion_->SetText(Globals::FormatStringEscaped(res.LoadString(22568), product));
    txtHomePage_->SetText(res.LoadString(22212));
    Get("lblSystemManagerVersion").SetCaption(res.LoadString(22704));
    Get("cmdOK").SetCaption(res.LoadString(21010));
}

void frmAbout::UseFont(std::shared_ptr<ui::Font> font) {
    // Must happen while font_ is still the old font, since the observer number belongs to that
    // object.
    if (font_ && fontObserver_ != 0) font_->RemoveObserver(fontObserver_);
    font_ = std::move(font);
    SetFont(font_);
    fontObserver_ = font_->AddObserver([this](ui::Font&, const std::string&) {
        platform::GuardedStep("frmAbout", [&] {
            SetFont(font_);
            // The underlined font is a copy and does not follow font_ by itself.
            RebuildUnderlinedFont();
            NotifySelf("Refresh");
        });
    });
    RebuildUnderlinedFont();
}

void frmAbout::RebuildUnderlinedFont() {
    // A separate object, because underlining font_ itself would underline the whole form.
    underlined_ = std::make_shared<ui::Font>();
    underlined_->CopyFrom(*font_);
    underlined_->SetUnderline(true);
}

bool frmAbout::IsUnderlined(const ui::TextBox& link) const {
    return link.GetFont() && link.GetFont()->Underline();
}

ui::Timer& frmAbout::TimerOf(const ui::TextBox& link) const {
    return &link == txtHomePage_ ? *timerHomePage_ : *timerLatestVersion_;
}

void frmAbout::LinkMouseMove(ui::TextBox& link) {
    // Mouse moves come in streams; once the link is underlined they are ignored, so the timer is
    // not started again each time. Before UseFont has run there is no underlined font and no hover
    // effect.
    if (IsUnderlined(link) || !underlined_) return;
    link.SetFont(underlined_);
    TimerOf(link).SetInterval(kHoverInterval);
    TimerOf(link).Start();
}

void frmAbout::HoverTick(ui::TextBox& link) {
    if (!IsUnderlined(link)) return;
    const auto position = mousePosition ? mousePosition() : std::nullopt;
    // An unknown mouse position counts as having left the link.
    if (position) {
        const double x = position->first - link.Left(), y = position->second - link.Top();
        // The edges count as inside. For txtHomePage, at 1950, 900 and 225 high, a mouse at 2000,
        // 1000 gives 50, 100 and keeps the underline; at height 1126 y is 226 and the link turns
        // plain.
        if (x >= 0 && y >= 0 && x <= link.Width() && y <= link.Height()) return;
    }
    ShowPlainLink(link);
}

void frmAbout::LinkLostFocus(ui::TextBox& link) { ShowPlainLink(link); }

void frmAbout::ShowPlainLink(ui::TextBox& link) {
    TimerOf(link).Stop();
    // Falls back to the form's current font when UseFont has not run yet.
    link.SetFont(font_ ? font_ : GetFont());
}

void frmAbout::LinkClick(ui::TextBox& link) {
    if (conAccpac_ == nullptr) return;
    // A page that fails to open does not raise an error out of the click.
    platform::GuardedStep("frmAbout", [&] {
        if (&link == txtLatestVersion_) {
            conAccpac_->LatestFeaturesPage();
        } else {
            conAccpac_->HomePage();
        }
    });
}

void frmAbout::FirstActivation() {
    if (activated_) return;
    // Set before the announcement, so an activation that arrives during it does not announce the
    // form twice.
    activated_ = true;
    QZ::AnnouncePopupOpened(conAccpac_, *this);
}

void frmAbout::MessageBox(const std::string& text) { QZ::ShowPlainMessage(*this, text); }

}  // namespace qz
