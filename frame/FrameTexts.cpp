/*
 * Fills the frame's texts in two stages: SetBuiltIn gives English defaults that need no resources,
 * then LoadFrom replaces them one at a time, each load guarded on its own. SetBuiltIn has to run
 * first, since a failed load keeps whatever the field held before.
 */
#include "frame/FrameTexts.h"

#include "platform/base/PlatformError.h"

namespace qz {

namespace {

const std::string kTwoLineBreaks = std::string(kCrLf) + kCrLf;

// Sets target from load(); a failing load leaves target as it was.
template <typename F>
void LoadText(std::string& target, F&& load) {
    platform::GuardedStep("FrameTexts", [&] { target = load(); });
}

}  // namespace

std::string BuiltInPrefix(const std::string& title) { return "[" + title + "]"; }

void FrameTexts::SetBuiltIn(const std::string& title) {
    uiName = title;
    errorTitle = "Error";
    warningTitle = "Warning";
    screenPrefix = BuiltInPrefix(title);
    reopenHint = kBuiltInReopenHint;
    initFailedText = kBuiltInInitFailed;
    // For the title Orders this gives "[Orders]", two line breaks and the built-in failure text.
    initFailedMessage = screenPrefix + kTwoLineBreaks + kBuiltInInitFailed;
    // These have no built-in wording and stay empty until LoadFrom fills them.
    noAccessMessage.clear();
    dataSourcesMessage.clear();
    accessTestMessage.clear();
    companyLinksMessage.clear();
    layoutTagMessage.clear();
    resourcesFallbackMessage.clear();
    noSessionMessage.clear();
}

void FrameTexts::LoadFrom(const StringResource& resUI, const StringResource& resTmpl) {
    // The name is loaded first because screenPrefix contains it, and the prefix in turn starts the
    // messages below.
    LoadText(uiName, [&] { return resUI.LoadString(101); });
    LoadText(screenPrefix,
             [&] { return resTmpl.LoadString(1001) + uiName + resTmpl.LoadString(1002); });
    LoadText(errorTitle, [&] { return resTmpl.LoadString(102); });
    LoadText(warningTitle, [&] { return resTmpl.LoadString(101); });
    LoadText(reopenHint, [&] { return resTmpl.LoadString(1030); });
    LoadText(initFailedText, [&] { return resTmpl.LoadString(1032); });
    // Needs no guard, as it joins fields already set: if 1032 fails to load, the new prefix is
    // followed by the earlier text.
    initFailedMessage = screenPrefix + kTwoLineBreaks + initFailedText;
    auto prefixed = [&](long number) {
        return screenPrefix + kTwoLineBreaks + resTmpl.LoadString(number);
    };
    LoadText(noAccessMessage, [&] { return prefixed(1033); });
    LoadText(dataSourcesMessage, [&] { return prefixed(1034); });
    LoadText(accessTestMessage, [&] { return prefixed(1035); });
    LoadText(companyLinksMessage, [&] { return prefixed(1036); });
    LoadText(layoutTagMessage, [&] { return prefixed(1037); });
    LoadText(resourcesFallbackMessage, [&] { return prefixed(1038); });
    LoadText(noSessionMessage, [&] { return resTmpl.LoadString(1039); });
}

}  // namespace qz
