#pragma once

#include <memory>
#include <string>

namespace platform {
class PlatformError;
}

namespace qz {

class ScreenControl;
class StringResource;

// What screen code asks of its own controls and of the container, shared by every screen.
namespace ScreenRequests {

// The screen's own visible or enabled request for a control: through its wrapper in
// UIAppControls, so that customisation profiles still apply, else on the control itself.
// Failures are dropped.
void SetVisibleFlag(ScreenControl& screen, const std::string& key, bool visible);
void SetEnabledFlag(ScreenControl& screen, const std::string& key, bool enabled);
bool VisibleFlag(const ScreenControl& screen, const std::string& key);
bool EnabledFlag(const ScreenControl& screen, const std::string& key);

// Raises BeforeCtlClick with the screen's class name and the handler's name; false when the
// container cancels the command.
bool BeforeClick(ScreenControl& screen, const std::string& handler);

// Queues the failure's description as an error unless the session holds it already (the part
// that failed may have queued it).
void QueueFailureOnce(ScreenControl& screen, const platform::PlatformError& failure);
// The same, then shows the queue.
void ShowFailureOnce(ScreenControl& screen, const platform::PlatformError& failure);

// Whether the company's read-only link answers link type 2; a failure counts as another type.
// The stand-in's read-only link is one opened read-only: that is what type 2 means here.
bool ReadOnlyLinkIsType2(ScreenControl& screen);

// Stops an opening step: error number 1 from the screen's class, carrying the text of the last
// message queued on the session (empty when none is).
[[noreturn]] void FailWithLastMessage(ScreenControl& screen);

// The text by number; empty when the resource is missing.
std::string Text(const std::shared_ptr<StringResource>& resource, long number);

}  // namespace ScreenRequests
}  // namespace qz
