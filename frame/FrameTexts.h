#pragma once

#include <string>

#include "frame/ScreenServices.h"

namespace qz {

// The texts the frame itself shows: built-in English ones until the resource modules are
// loaded, then the ones built from the modules.
struct FrameTexts {
    std::string uiName;
    std::string errorTitle;
    std::string warningTitle;
    std::string screenPrefix;
    std::string reopenHint;
    std::string initFailedText;
    std::string initFailedMessage;
    std::string noAccessMessage;
    std::string dataSourcesMessage;
    std::string accessTestMessage;
    std::string companyLinksMessage;
    std::string layoutTagMessage;
    std::string resourcesFallbackMessage;
    std::string noSessionMessage;

    // The built-in English state for the screen with that title.
    void SetBuiltIn(const std::string& title);
    // Builds every text from the modules; a text whose load fails keeps its previous value.
    void LoadFrom(const StringResource& resUI, const StringResource& resTmpl);
};

inline constexpr const char* kCrLf = "\r\n";
inline constexpr const char* kBuiltInReopenHint =
    "Before reopening the UI, you need to close its host window (or remove the UI from its host "
    "window).";
inline constexpr const char* kBuiltInInitFailed = "Failed to initialize the UI.";
inline constexpr const char* kResourcesUnavailable = "Localized resources aren't available.";
inline constexpr const char* kResourceDllMissing = "Localized resource DLL missing:";

// "[title]": the screen prefix of the built-in texts.
std::string BuiltInPrefix(const std::string& title);

}  // namespace qz
