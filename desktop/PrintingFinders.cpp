/*
 * Lets the script choose a finder row and prints the finder with the chosen row's return values.
 */
#include "desktop/PrintingFinders.h"

#include "desktop/JsonLine.h"

namespace qz::desktop {

std::optional<int> PrintingFinders::Choose(const platform::ui::ViewFinder& finder,
                                           const std::vector<platform::ui::FinderRow>& rows) {
    JsonLine line;
    line.Add("type", "event")
        .Add("event", "FinderShown")
        .Add("view", finder.ViewID)
        .Add("rows", static_cast<std::int64_t>(rows.size()));
    std::optional<int> chosen;
    try {
        chosen = answers_.Choose(finder, rows);
    } catch (...) {
        // The finder is printed even when the scripted choice fails, so the output shows which one
        // it was.
        line.WriteTo(out_);
        throw;
    }
    // An index outside the rows adds no values here but is still returned unchanged.
    if (chosen && *chosen >= 0 && *chosen < static_cast<int>(rows.size())) {
        std::vector<std::string> values;
        for (const auto& value : rows[static_cast<std::size_t>(*chosen)].returned)
            values.push_back(value.ToText());
        line.Add("chosen", values);
    }
    line.WriteTo(out_);
    return chosen;
}

}  // namespace qz::desktop
