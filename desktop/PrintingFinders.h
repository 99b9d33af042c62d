#pragma once

#include <ostream>

#include "platform/ui/ScriptedFinders.h"

namespace qz::desktop {

// The headless desktop's finders: answer as the script queued (ScriptedFinders: a "pick"
// value, or cancel) and print {"type":"event","event":"FinderShown","view":ID,"rows":N,
// "chosen":[return values of the chosen row]} (no "chosen" when nothing was chosen).
class PrintingFinders : public platform::ui::FinderService {
  public:
    explicit PrintingFinders(std::ostream& out) : out_(out) {}

    std::optional<int> Choose(const platform::ui::ViewFinder& finder,
                              const std::vector<platform::ui::FinderRow>& rows) override;
    platform::ui::ScriptedFinders& Answers() { return answers_; }

  private:
    platform::ui::ScriptedFinders answers_;
    std::ostream& out_;
};

}  // namespace qz::desktop
