#pragma once

#include <optional>
#include <vector>

#include "desktop/qt/DialogParent.h"
#include "platform/ui/FinderService.h"

namespace qz::desktop::qt {

// The finder dialog: the finder's records in a table, a search box (unless the finder hides
// it) that keeps the records whose shown texts contain the search text (ignoring case), and
// OK and Cancel. A double click chooses the record.
class QtFinders : public platform::ui::FinderService {
  public:
    explicit QtFinders(const DialogParent& parent) : parent_(parent) {}

    std::optional<int> Choose(const platform::ui::ViewFinder& finder,
                              const std::vector<platform::ui::FinderRow>& rows) override;

    // The positions of the rows a search text keeps.
    static std::vector<int> Matching(const std::vector<platform::ui::FinderRow>& rows,
                                     const QString& search);

  private:
    const DialogParent& parent_;
};

}  // namespace qz::desktop::qt
