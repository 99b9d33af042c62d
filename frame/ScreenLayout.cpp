/*
 * Keeps a screen's children in place as its window changes size, and remembers the user's window
 * size between runs. Build turns the children's Tags into the anchor table and records their
 * margins, and Resize applies that table for each new size, never below the minimum.
 * TakeDesignSize, SetMinimumSize and ApplyResource set that minimum, which SaveWindowSize also
 * compares with to decide whether a size is worth storing. The table refers to live controls, so
 * Clear belongs before their removal.
 */
#include "frame/ScreenLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "frame/FrameTexts.h"
#include "frame/ScreenConstants.h"
#include "frame/ScreenEvents.h"
#include "frame/ScreenNotices.h"
#include "frame/ScreenServices.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/UserControl.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
namespace sdk = platform::sdk;

namespace {

constexpr long kHelpLayoutTag = 10050;
constexpr long kBottomRight = 15;
constexpr const char* kHeightKeyword = "UI_HEIGHT";
constexpr const char* kWidthKeyword = "UI_WIDTH";

struct AnchorTag {
    const char* tag;
    long flags;
};

// "FTTT" is the tag two deliverables use for what "TFTT" does.
constexpr AnchorTag kAnchorTags[] = {{"TFTF", 2},  {"FFTF", 3},  {"FFFT", 13}, {"FFTT", 15},
                                     {"TFTT", 14}, {"TTTT", 10}, {"FTTT", 14}};

// Case does not matter. No value means a tag that passes IsLayoutTag but has no entry, such as
// "TFFT".
std::optional<long> FlagsOf(const std::string& tag) {
    const std::string upper = platform::os::AsciiUpper(tag);
    for (const auto& anchor : kAnchorTags) {
        if (upper == anchor.tag) return anchor.flags;
    }
    return std::nullopt;
}

std::optional<float> ParseDimension(const std::string& text) {
    float value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "480" gives 480, while "480px", " 480" and an empty text
    // give no value.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Drops the fraction, so 7200.5 is stored as "7200", a form ParseDimension reads back.
std::string DimensionText(float value) { return std::to_string(static_cast<long>(value)); }

}  // namespace

ScreenLayout::ScreenLayout(const ScreenConstants& constants, const ScreenServices& services,
                           ui::UserControl& surface, ScreenNotices& notices)
    : constants_(constants), services_(services), surface_(surface), notices_(notices) {}

bool ScreenLayout::IsLayoutTag(const std::string& tag) {
    return tag.size() == 4 && std::all_of(tag.begin(), tag.end(), [](char c) {
               // The cast to unsigned char is needed because toupper is undefined for negative
               // values, which a plain char can hold.
               const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
               return upper == 'T' || upper == 'F';
           });
}

void ScreenLayout::TakeDesignSize() {
    minimumWidth_ = static_cast<float>(surface_.ScaleWidth());
    minimumHeight_ = static_cast<float>(surface_.ScaleHeight());
}

void ScreenLayout::Build(bool warn, const FrameTexts& texts, const std::string& helpFile) {
    // Later calls do nothing until Clear. After a failure built_ stays false, so the next call
    // tries again.
    if (built_) return;
    table_.clear();
    const bool built = platform::GuardedStep(constants_.className, [&] {
        for (ui::Control* child : surface_.Controls()) {
            // Data sources stay out whatever their Tag says, and children with other Tags keep
            // their place.
            if (dynamic_cast<ui::AccpacDataSource*>(child) != nullptr || !IsLayoutTag(child->Tag()))
                continue;
            AppendEntry(*child);
        }
        // A screen without any tagged child still gets one entry, with the same flags as "FFTT",
        // for its close button.
        if (table_.empty())
            table_.push_back({&surface_.Get("APP_Close_Button"), kBottomRight, 0, 0});
        // Margins are taken against the present surface size, so the children must stand where
        // they belong at that size when Build runs.
        sdk::ACCPACLayoutManager::RecordMargins(0, surface_.ScaleWidth(), 0, surface_.ScaleHeight(),
                                                table_);
    });
    built_ = built;
    if (built) return;
    // Drops the entries gathered before the failure, so a half-filled table is never applied.
    table_.clear();
    if (!warn) return;
    notices_.CloseSplashScreen();
    platform::GuardedStep(constants_.className, [&] {
        notices_.ShowBox(texts.layoutTagMessage, texts.warningTitle, ui::MsgIcon::Exclamation, true,
                         kHelpLayoutTag, helpFile);
    });
}

void ScreenLayout::AppendEntry(ui::Control& child) {
    const auto flags = FlagsOf(child.Tag());
    // An unknown tag gets flags 0 and a notice, and the build goes on with the next child.
    table_.push_back({&child, flags.value_or(0), 0, 0});
    if (flags) return;
    notices_.ShowBox(Globals::FormatStringEscaped("Unhandled control sizing tag %s on %s.",
                                                  child.Tag(), child.Name()),
                     "", ui::MsgIcon::None);
}

// Forgets the controls and lets the next Build start afresh.
void ScreenLayout::Clear() {
    for (auto& entry : table_) entry = sdk::LayoutEntry{};
    table_.clear();
    built_ = false;
}

void ScreenLayout::ApplyResource(const StringResource* screenModule) {
    platform::GuardedStep(constants_.className, [&] {
        const platform::erp::ResourceModule* module =
            screenModule ? screenModule->Platform() : nullptr;
        if (module == nullptr) return;
        const auto sizeResource =
            sdk::ACCPACSystemManager::FindLayoutResourceIDs(*module, constants_.className);
        if (!sizeResource) return;
        // The present minimum goes in as the starting value for the size read from the resource.
        double width = minimumWidth_, height = minimumHeight_;
        const bool changed =
            sdk::ACCPACSystemManager::ReadLayoutSize(*module, *sizeResource, width, height);
        minimumWidth_ = static_cast<float>(width);
        minimumHeight_ = static_cast<float>(height);
        // Positions are looked up one number after the size: a size resource 200 means positions
        // in 201.
        const auto report =
            sdk::ACCPACSystemManager::ApplyLayoutPositions(*module, *sizeResource + 1, surface_);
        // The children may have moved, so margins recorded earlier no longer fit and the next
        // Resize would put them back by the old ones. Before Build there is nothing to correct.
        if (report.found && built_) {
            sdk::ACCPACLayoutManager::RecordMargins(0, minimumWidth_, 0, minimumHeight_, table_);
        }
        if (changed) ForceSize(minimumWidth_, minimumHeight_);
    });
}

void ScreenLayout::SetMinimumSize(float width, float height) {
    minimumWidth_ = width;
    minimumHeight_ = height;
}

void ScreenLayout::ForceSize(float width, float height) {
    // Sizes the surface and then asks the container to follow, so that both agree.
    surface_.Size(width, height);
    RequestSize(width, height);
}

void ScreenLayout::RequestSize(float width, float height) {
    // The size is in twips, and these factors let the container convert it: 6000 at 15 twips per
    // pixel is 400 pixels.
    const auto twipsX = static_cast<float>(surface_.TwipsPerPixelX());
    const auto twipsY = static_cast<float>(surface_.TwipsPerPixelY());
    notices_.Raise([&](ScreenEvents& e) { e.OnUIForceSize(width, height, twipsX, twipsY); });
}

void ScreenLayout::Resize(bool commitEdit, ui::Control* closedFrame, ui::Control* closedLabel) {
    platform::GuardedStep(constants_.className, [&] {
        // Has its own guard, so a value that cannot be saved does not stop the layout.
        if (commitEdit) CommitActiveControl();
        const auto innerWidth = static_cast<float>(surface_.ScaleWidth());
        const auto innerHeight = static_cast<float>(surface_.ScaleHeight());
        if (innerWidth >= minimumWidth_ && innerHeight >= minimumHeight_) {
            if (built_)
                sdk::ACCPACLayoutManager::ApplyLayout(0, innerWidth, 0, innerHeight, table_);
        } else {
            // Each side is raised by itself: with a minimum of 6000 by 4000, a surface of 5000 by
            // 4500 becomes 6000 by 4500. The layout below uses these values without asking the
            // surface again.
            const float width = std::max(minimumWidth_, innerWidth);
            const float height = std::max(minimumHeight_, innerHeight);
            ForceSize(width, height);
            if (built_) sdk::ACCPACLayoutManager::ApplyLayout(0, width, 0, height, table_);
        }
        // Only the width follows the surface; the frame keeps its height. The insets match those
        // in CreateClosedUIControls.
        if (closedFrame == nullptr || closedLabel == nullptr) return;
        closedFrame->SetWidth(surface_.ScaleWidth() - 300);
        closedLabel->Move(150, 300, closedFrame->Width() - 300, closedFrame->Height() - 600);
    });
}

void ScreenLayout::CommitActiveControl() {
    platform::GuardedStep(constants_.className, [&] {
        // The cast gives null both for another kind of control and for no active control, and then
        // nothing is saved.
        if (auto* field = dynamic_cast<ui::AccpacFieldEditControl*>(surface_.ActiveControl())) {
            field->SaveValueToField();
        }
    });
}

void ScreenLayout::RestoreSavedSize(Session* session) {
    platform::GuardedStep(constants_.className, [&] {
        if (!services_.desktop || session == nullptr) return;
        const auto innerWidth = static_cast<float>(surface_.ScaleWidth());
        const auto innerHeight = static_cast<float>(surface_.ScaleHeight());
        const float height = SavedDimension(*session, kHeightKeyword, innerHeight);
        const float width = SavedDimension(*session, kWidthKeyword, innerWidth);
        // A side without a larger saved value comes back as it is now, so this only enlarges: 5000
        // by 3000 with a saved width of 6000 becomes 6000 by 3000.
        if (height > innerHeight || width > innerWidth) ForceSize(width, height);
    });
}

float ScreenLayout::SavedDimension(Session& session, const char* keyword, float current) {
    float result = current;
    platform::GuardedStep(constants_.className, [&] {
        const auto stored =
            services_.desktop->GetSavedProperty(session, constants_.programId, keyword);
        if (!stored) return;
        const auto value = ParseDimension(*stored);
        // Text that does not parse and a value equal to the present one are deleted below as well.
        // A failed read leaves the present size.
        if (value && *value > current) {
            result = *value;
            return;
        }
        services_.desktop->DeleteSavedProperty(session, constants_.programId, keyword);
    });
    return result;
}

void ScreenLayout::SaveWindowSize(Session* session) {
    platform::GuardedStep(constants_.className, [&] {
        if (!services_.desktop || session == nullptr) return;
        using State = DesktopServices::HostWindowState;
        const State state = services_.desktop->HostWindow(surface_.hWnd());
        // The size of a minimized or maximized window is not one the user chose, so the values
        // stored earlier stay.
        if (state == State::Minimized || state == State::Maximized) return;
        StoreDimension(*session, kHeightKeyword, minimumHeight_,
                       static_cast<float>(surface_.ScaleHeight()));
        StoreDimension(*session, kWidthKeyword, minimumWidth_,
                       static_cast<float>(surface_.ScaleWidth()));
    });
}

void ScreenLayout::StoreDimension(Session& session, const char* keyword, float minimum,
                                  float current) {
    platform::GuardedStep(constants_.className, [&] {
        // A side at or below the minimum needs no stored value, and deleting it keeps an older,
        // larger one from coming back. Each side has its own guard, so one failure does not lose
        // the other.
        if (minimum >= current) {
            services_.desktop->DeleteSavedProperty(session, constants_.programId, keyword);
        } else {
            services_.desktop->PutSavedProperty(session, constants_.programId, keyword,
                                                DimensionText(current));
        }
    });
}

}  // namespace qz
