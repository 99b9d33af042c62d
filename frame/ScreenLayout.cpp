#include <algorithm>
#include <cctype>
#include <charconv>

#include "frame/ScreenControl.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/MessageBoxService.h"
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
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::string DimensionText(float value) { return std::to_string(static_cast<long>(value)); }

}  // namespace

bool ScreenControl::IsLayoutTag(const std::string& tag) {
    return tag.size() == 4 && std::all_of(tag.begin(), tag.end(), [](char c) {
               const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
               return upper == 'T' || upper == 'F';
           });
}

void ScreenControl::InitLayout() {
    if (layoutBuilt_) return;
    layoutTable_.clear();
    const bool built = platform::GuardedStep(constants_.className, [&] {
        for (ui::Control* child : surface_.Controls()) {
            if (dynamic_cast<ui::AccpacDataSource*>(child) != nullptr || !IsLayoutTag(child->Tag()))
                continue;
            AppendLayoutEntry(*child);
        }
        if (layoutTable_.empty())
            layoutTable_.push_back({&surface_.Get("APP_Close_Button"), kBottomRight, 0, 0});
        sdk::ACCPACLayoutManager::RecordMargins(0, surface_.ScaleWidth(), 0, surface_.ScaleHeight(),
                                                layoutTable_);
    });
    layoutBuilt_ = built;
    if (built) return;
    layoutTable_.clear();
    if (!userMode_) return;
    FireCloseSplashScreen();
    platform::GuardedStep(constants_.className, [&] {
        ShowBox(texts_.layoutTagMessage, texts_.warningTitle, ui::MsgIcon::Exclamation, true,
                kHelpLayoutTag, helpFile_);
    });
}

void ScreenControl::AppendLayoutEntry(ui::Control& child) {
    const auto flags = FlagsOf(child.Tag());
    layoutTable_.push_back({&child, flags.value_or(0), 0, 0});
    if (flags) return;
    ShowBox(Globals::FormatStringEscaped("Unhandled control sizing tag %s on %s.", child.Tag(),
                                         child.Name()),
            "", ui::MsgIcon::None);
}

void ScreenControl::ClearLayoutTable() {
    for (auto& entry : layoutTable_) entry = sdk::LayoutEntry{};
    layoutTable_.clear();
    layoutBuilt_ = false;
}

void ScreenControl::ApplyResourceLayout() {
    platform::GuardedStep(constants_.className, [&] {
        const platform::erp::ResourceModule* module = resUI_ ? resUI_->Platform() : nullptr;
        if (module == nullptr) return;
        const auto sizeResource =
            sdk::ACCPACSystemManager::FindLayoutResourceIDs(*module, constants_.className);
        if (!sizeResource) return;
        double width = minimumWidth_, height = minimumHeight_;
        const bool changed =
            sdk::ACCPACSystemManager::ReadLayoutSize(*module, *sizeResource, width, height);
        minimumWidth_ = static_cast<float>(width);
        minimumHeight_ = static_cast<float>(height);
        const auto report =
            sdk::ACCPACSystemManager::ApplyLayoutPositions(*module, *sizeResource + 1, surface_);
        if (report.found && layoutBuilt_) {
            sdk::ACCPACLayoutManager::RecordMargins(0, minimumWidth_, 0, minimumHeight_,
                                                    layoutTable_);
        }
        if (changed) ForceSize(minimumWidth_, minimumHeight_);
    });
}

void ScreenControl::ForceSize(float width, float height) {
    surface_.Size(width, height);
    const float twipsX = TwipsPerPixelX(), twipsY = TwipsPerPixelY();
    Raise([&](ScreenEvents& e) { e.OnUIForceSize(width, height, twipsX, twipsY); });
}

void ScreenControl::Resize() {
    platform::GuardedStep(constants_.className, [&] {
        if (userMode_ && uiAppIsOpen_) CommitActiveControl();
        const auto innerWidth = static_cast<float>(surface_.ScaleWidth());
        const auto innerHeight = static_cast<float>(surface_.ScaleHeight());
        if (innerWidth >= minimumWidth_ && innerHeight >= minimumHeight_) {
            if (layoutBuilt_)
                sdk::ACCPACLayoutManager::ApplyLayout(0, innerWidth, 0, innerHeight, layoutTable_);
        } else {
            const float width = std::max(minimumWidth_, innerWidth);
            const float height = std::max(minimumHeight_, innerHeight);
            ForceSize(width, height);
            if (layoutBuilt_)
                sdk::ACCPACLayoutManager::ApplyLayout(0, width, 0, height, layoutTable_);
        }
        if (closedFrame_ == nullptr || closedLabel_ == nullptr) return;
        closedFrame_->SetWidth(surface_.ScaleWidth() - 300);
        closedLabel_->Move(150, 300, closedFrame_->Width() - 300, closedFrame_->Height() - 600);
    });
}

void ScreenControl::CommitActiveControl() {
    platform::GuardedStep(constants_.className, [&] {
        if (auto* field = dynamic_cast<ui::AccpacFieldEditControl*>(surface_.ActiveControl())) {
            field->SaveValueToField();
        }
    });
}

void ScreenControl::RestoreSavedSize() {
    platform::GuardedStep(constants_.className, [&] {
        if (!services_.desktop || !session_) return;
        const auto innerWidth = static_cast<float>(surface_.ScaleWidth());
        const auto innerHeight = static_cast<float>(surface_.ScaleHeight());
        const float height = SavedDimension(kHeightKeyword, innerHeight);
        const float width = SavedDimension(kWidthKeyword, innerWidth);
        if (height > innerHeight || width > innerWidth) ForceSize(width, height);
    });
}

float ScreenControl::SavedDimension(const char* keyword, float current) {
    float result = current;
    platform::GuardedStep(constants_.className, [&] {
        const auto stored =
            services_.desktop->GetSavedProperty(*session_, constants_.programId, keyword);
        if (!stored) return;
        const auto value = ParseDimension(*stored);
        if (value && *value > current) {
            result = *value;
            return;
        }
        services_.desktop->DeleteSavedProperty(*session_, constants_.programId, keyword);
    });
    return result;
}

void ScreenControl::SaveWindowSize() {
    platform::GuardedStep(constants_.className, [&] {
        if (!services_.desktop || !session_) return;
        using State = DesktopServices::HostWindowState;
        const State state = services_.desktop->HostWindow(surface_.hWnd());
        if (state == State::Minimized || state == State::Maximized) return;
        StoreDimension(kHeightKeyword, minimumHeight_, static_cast<float>(surface_.ScaleHeight()));
        StoreDimension(kWidthKeyword, minimumWidth_, static_cast<float>(surface_.ScaleWidth()));
    });
}

void ScreenControl::StoreDimension(const char* keyword, float minimum, float current) {
    platform::GuardedStep(constants_.className, [&] {
        if (minimum >= current) {
            services_.desktop->DeleteSavedProperty(*session_, constants_.programId, keyword);
        } else {
            services_.desktop->PutSavedProperty(*session_, constants_.programId, keyword,
                                                DimensionText(current));
        }
    });
}

}  // namespace qz
