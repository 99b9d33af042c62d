/*
 * Builds count statements and runs SQL through query views. CountRecords composes the text and
 * hands it to the virtual Count, so another ContactSql only has to supply Count and Run.
 * QueryViewContactSql opens a new view for each statement, releases it on return, and turns a
 * PlatformError into an empty result or false.
 */
#include "screens/convertcontacts/ContactSql.h"

#include "platform/base/PlatformError.h"
#include "platform/store/View.h"
#include "support/GlobalsFormat.h"

namespace qz {

std::string CountStatement(const std::string& table, const std::string& condition) {
    // The WHERE must go together with its condition, as SQL does not accept the keyword alone.
    if (condition.empty())
        return Globals::FormatStringEscaped(
            "SELECT COUNT(*) /*ACCPAC TYPE 1 FT_LONG */ as RECORDCOUNT FROM %s", {table});
    return Globals::FormatStringEscaped(
        "SELECT COUNT(*) /*ACCPAC TYPE 1 FT_LONG */ as RECORDCOUNT FROM %s WHERE %s",
        {table, condition});
}

std::optional<std::int32_t> ContactSql::CountRecords(const std::string& table,
                                                     const std::string& condition) {
    return Count(CountStatement(table, condition));
}

std::optional<std::int32_t> QueryViewContactSql::Count(const std::string& statement) {
    try {
        std::unique_ptr<platform::store::View> query = open_();
        query->Browse(statement, true);
        // A count of 0 comes back as the value 0; only a statement without columns or rows ends
        // here as no result.
        if (query->GetFields().Count() < 1 || !query->Fetch()) return std::nullopt;
        return query->GetFields()[0].Value().ToInt32();
    } catch (const platform::PlatformError&) {
        return std::nullopt;
    }
}

bool QueryViewContactSql::Run(const std::string& statement,
                              const std::vector<std::string>& values) {
    try {
        std::unique_ptr<platform::store::View> query = open_();
        // The values are bound as text, and their order must match the order of the "?" marks.
        std::vector<platform::Variant> bound(values.begin(), values.end());
        query->BrowseWithValues(statement, bound);
        return true;
    } catch (const platform::PlatformError&) {
        return false;
    }
}

}  // namespace qz
