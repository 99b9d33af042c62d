/*
 * Runs the conversion's statements on the SQL link, freeing each query that was started. Count
 * turns the first column of the first row into a number, and Run reports only success.
 */
#include "screens/convertcontacts/DBLinkContactSql.h"

#include <charconv>

#include "frame/DBLink.h"

namespace qz {

std::optional<std::int32_t> DBLinkContactSql::Count(const std::string& statement) {
    std::int32_t query = -1;
    if (!link_.QueryRun(statement, query)) return std::nullopt;
    std::optional<std::int32_t> count;
    if (link_.QueryFields(query) > 0 && link_.QueryFetch(query)) {
        const std::string text = link_.QueryFieldValue(query, 0);
        std::int32_t value = 0;
        // The whole text must be a number: "12" gives 12, while "12.5" or an empty text leaves the
        // count unset.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) count = value;
    }
    link_.QueryFree(query);
    return count;
}

bool DBLinkContactSql::Run(const std::string& statement, const std::vector<std::string>& values) {
    std::int32_t query = -1;
    if (!link_.QueryRun(statement, values, query)) return false;
    link_.QueryFree(query);
    return true;
}

}  // namespace qz
