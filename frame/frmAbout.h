#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "frame/FormHelpers.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace qz {

class AccpacConnection;

// The About box: product, version, build, the platform's version line, and two links (the
// latest-features page and the home page) that underline while the mouse is over them; a
// timer per link notices when the mouse has left.
class frmAbout : public platform::ui::Form {
  public:
    static constexpr QZ::FormStyle kStyle{3, QZ::StartUpPosition::CenterOwner};
    static constexpr int kHoverInterval = 100;

    explicit frmAbout(platform::ui::UiServices* services);
    ~frmAbout() override;

    // Fills the form from the wrapper; none stops after storing it.
    void SetConAccpac(AccpacConnection* conAccpac);
    AccpacConnection* ConAccpac() const { return conAccpac_; }

    // The mouse position in twips, in the coordinates of the frame that holds the links; none
    // when unknown. By default where the desktop last moved the mouse over the form.
    std::function<std::optional<std::pair<double, double>>()> mousePosition;

    // Link events, raised by the MouseMove, LostFocus and Click of txtLatestVersion and
    // txtHomePage.
    void LinkMouseMove(platform::ui::TextBox& link);
    void LinkLostFocus(platform::ui::TextBox& link);
    void LinkClick(platform::ui::TextBox& link);

    platform::ui::TextBox& LatestVersionLink() const { return *txtLatestVersion_; }
    platform::ui::TextBox& HomePageLink() const { return *txtHomePage_; }
    bool IsUnderlined(const platform::ui::TextBox& link) const;
    QZ::FormSizeLimits limits;

  private:
    void AddControls();
    void FillTexts();
    void UseFont(std::shared_ptr<platform::ui::Font> font);
    void RebuildUnderlinedFont();
    platform::ui::Timer& TimerOf(const platform::ui::TextBox& link) const;
    void HoverTick(platform::ui::TextBox& link);
    void ShowPlainLink(platform::ui::TextBox& link);
    void FirstActivation();
    void MessageBox(const std::string& text);

    AccpacConnection* conAccpac_ = nullptr;
    std::shared_ptr<platform::ui::Font> font_;
    std::shared_ptr<platform::ui::Font> underlined_;
    int fontObserver_ = 0;
    bool activated_ = false;
    platform::ui::TextBox* txtLatestVersion_ = nullptr;
    platform::ui::TextBox* txtHomePage_ = nullptr;
    platform::ui::Timer* timerLatestVersion_ = nullptr;
    platform::ui::Timer* timerHomePage_ = nullptr;
};

}  // namespace qz
