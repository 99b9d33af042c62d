#include "range/RangeScreenControl.h"

#include "frame/ScreenRequests.h"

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

}  // namespace qz
