/*
 * Plays the user's part in a finder: takes the next queued answer, looks for its row, records the
 * outcome and returns the row's index.
 */
#include "platform/ui/ScriptedFinders.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

namespace {
// Strips spaces at the end only, so "ABC  " matches "abc" but " abc" does not.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return LowerCase(text);
}
}  // namespace

std::optional<int> ScriptedFinders::Choose(const ViewFinder& finder,
                                           const std::vector<FinderRow>& rows) {
    const std::optional<std::string> answer = answers_.Next().value_or(std::nullopt);
    std::optional<int> chosen;
    if (answer) {
        for (size_t i = 0; i < rows.size() && !chosen; ++i) {
            // A row without return values is skipped, as front() needs an element.
            if (!rows[i].returned.empty() &&
                Trimmed(rows[i].returned.front().ToText()) == Trimmed(*answer)) {
                chosen = static_cast<int>(i);
            }
        }
        if (!chosen) {
            // Thrown after the answer has left the queue and before the finder is recorded.
            throw PlatformError(
                errors::kInvalidCall, "ScriptedFinders",
                "The finder on " + finder.ViewID + " lists no \"" + *answer + "\".");
        }
    }
    shown_.push_back({finder.ViewID, rows, chosen});
    return chosen;
}

}  // namespace platform::ui
