#pragma once

#include <string>

#include "platform/sdk/ACCPACLayoutManager.h"

namespace platform::ui {
class Control;
class UserControl;
}  // namespace platform::ui

namespace qz {

class ScreenNotices;
class Session;
class StringResource;
struct FrameTexts;
struct ScreenConstants;
struct ScreenServices;

// The layout of a screen control: the anchor table built from the children's four-letter
// Tags, the minimum size (the design size, or the size of the screen's layout resource), the
// container's resize and the window size saved per user. Without desktop services nothing is
// saved or restored.
class ScreenLayout {
  public:
    ScreenLayout(const ScreenConstants& constants, const ScreenServices& services,
                 platform::ui::UserControl& surface, ScreenNotices& notices);
    ScreenLayout(const ScreenLayout&) = delete;
    ScreenLayout& operator=(const ScreenLayout&) = delete;

    // A Tag of exactly four characters, each T or F in either case.
    static bool IsLayoutTag(const std::string& tag);

    // The surface's present size becomes the minimum size.
    void TakeDesignSize();
    float MinimumWidth() const { return minimumWidth_; }
    float MinimumHeight() const { return minimumHeight_; }
    // A screen whose size is another control's takes that control's minimum.
    void SetMinimumSize(float width, float height);
    // Asks the container for that size (OnUIForceSize), without sizing the surface.
    void RequestSize(float width, float height);
    bool Built() const { return built_; }
    const platform::sdk::LayoutTable& Table() const { return table_; }

    // Builds the anchor table once; when that fails the table stays empty and, with warn,
    // the layout-failure warning is shown.
    void Build(bool warn, const FrameTexts& texts, const std::string& helpFile);
    void Clear();
    // Places the children and the minimum size as the screen module's layout resource says.
    void ApplyResource(const StringResource* screenModule);
    // The container's resize: commits a pending edit when asked, keeps the minimum size, lays
    // the children out and stretches the closed-UI frame and label (when there are any).
    void Resize(bool commitEdit, platform::ui::Control* closedFrame,
                platform::ui::Control* closedLabel);
    // Saves the pending edit of the active field edit control.
    void CommitActiveControl();

    // The user's saved size when it is larger than the present one.
    void RestoreSavedSize(Session* session);
    void SaveWindowSize(Session* session);

  private:
    void AppendEntry(platform::ui::Control& child);
    void ForceSize(float width, float height);
    // The saved inner size under the keyword when it exceeds current; a smaller one is deleted.
    float SavedDimension(Session& session, const char* keyword, float current);
    void StoreDimension(Session& session, const char* keyword, float minimum, float current);

    const ScreenConstants& constants_;
    const ScreenServices& services_;
    platform::ui::UserControl& surface_;
    ScreenNotices& notices_;
    float minimumWidth_ = 0;
    float minimumHeight_ = 0;
    platform::sdk::LayoutTable table_;
    bool built_ = false;
};

}  // namespace qz
