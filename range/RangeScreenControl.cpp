/*
 * Binds the shared ScreenRequests helpers to this screen, so that its code can ask for texts by
 * number and for control flags by key alone. The caption lists are resolved to application texts
 * and both end in SetCaption, which guards every control separately.
 */
#include "range/RangeScreenControl.h"

#include "frame/ScreenRequests.h"
#include "platform/base/PlatformError.h"

namespace qz {

std::string RangeScreenControl::App(long number) const {
    return ScreenRequests::Text(ResApp(), number);
}

std::string RangeScreenControl::UI(long number) const {
    return ScreenRequests::Text(ResUI(), number);
}

std::string RangeScreenControl::Tmpl(long number) const {
    return ScreenRequests::Text(ResTmpl(), number);
}

void RangeScreenControl::PutErrorAndShow(const std::string& text) {
    Connection().PutError(text);
    Connection().ShowErrors();
}

bool RangeScreenControl::BeforeClick(const std::string& handler) {
    if (ScreenRequests::BeforeClick(*this, handler)) return true;
    // A stopped click leaves no queued errors on the connection.
    Connection().ClearErrors();
    return false;
}

void RangeScreenControl::SetVisibleFlag(const std::string& key, bool visible) {
    ScreenRequests::SetVisibleFlag(*this, key, visible);
}

void RangeScreenControl::SetEnabledFlag(const std::string& key, bool enabled) {
    ScreenRequests::SetEnabledFlag(*this, key, enabled);
}

bool RangeScreenControl::VisibleFlag(const std::string& key) const {
    return ScreenRequests::VisibleFlag(*this, key);
}

void RangeScreenControl::SetCaption(const std::string& key, const std::string& text) {
    // The key is looked up inside the guarded step, so a failure on one control does not keep the
    // list loops below from captioning the rest.
    platform::GuardedStep(Constants().className, [&] { Surface().GetByKey(key).SetCaption(text); });
}

void RangeScreenControl::SetAppCaptions(const std::vector<std::pair<std::string, long>>& captions) {
    for (const auto& [key, number] : captions) SetCaption(key, App(number));
}

void RangeScreenControl::SetMenuCaptions(const std::vector<std::pair<std::string, long>>& entries) {
    // Each entry is captioned under both prefixes: an entry "File" sets mnuFile and then
    // popmnuFile, with the same text.
    for (const std::string prefix : {"mnu", "popmnu"})
        for (const auto& [entry, number] : entries) SetCaption(prefix + entry, App(number));
}

}  // namespace qz
