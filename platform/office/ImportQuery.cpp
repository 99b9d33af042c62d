/*
 * Parses the single supported request by consuming it from the front. Parse trims the text, drops
 * one trailing semicolon, takes the three keywords in order with TakeKeyword and treats what is
 * left as the table name. Whatever does not fit ends in a kBadQuery error that carries the
 * workbook path.
 */
#include "platform/office/ImportQuery.h"

#include "platform/office/WorkbookError.h"
#include "platform/os/TextCase.h"

namespace platform::office {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Takes the keyword and at least one blank after it (none needed before "[" or after "*").
bool TakeKeyword(std::string_view& rest, std::string_view keyword) {
    rest = os::TrimBlanks(rest);
    if (rest.size() < keyword.size() || !os::EqualsNoCase(rest.substr(0, keyword.size()), keyword))
        return false;
    // The keyword is removed even when the next test fails; Parse then refuses the request, so the
    // shortened rest is not used.
    rest.remove_prefix(keyword.size());
    // The following character must end the word: "SELECTED" is refused, while "SELECT
    // *FROM[Sheet1$]" passes.
    return keyword == "*" || rest.empty() || IsBlank(rest.front()) || rest.front() == '[';
}

}  // namespace

ImportQuery ImportQuery::Parse(std::string_view text, const std::string& workbookPath) {
    auto refuse = [&](const std::string& detail) {
        return WorkbookError::ForFile(WorkbookProblem::kBadQuery, workbookPath, detail);
    };
    std::string_view rest = os::TrimBlanks(text);
    if (!rest.empty() && rest.back() == ';') rest = os::TrimBlanks(rest.substr(0, rest.size() - 1));
    if (!TakeKeyword(rest, "SELECT") || !TakeKeyword(rest, "*") || !TakeKeyword(rest, "FROM")) {
        throw refuse("only SELECT * FROM [sheet] is answered");
    }
    rest = os::TrimBlanks(rest);
    ImportQuery query;
    if (!rest.empty() && rest.front() == '[') {
        // A lone "[" fails here, so the name below is cut from at least two characters and its
        // length cannot wrap below zero.
        if (rest.back() != ']') throw refuse("the table name has no closing ]");
        std::string_view name = rest.substr(1, rest.size() - 2);
        if (name.find(']') != std::string_view::npos) throw refuse("a sheet name cannot hold ]");
        query.tableName_ = std::string(name);
    } else {
        // Without brackets a blank ends the name, so anything after it, such as a WHERE clause, is
        // refused rather than ignored.
        if (rest.find_first_of(" \t\r\n[]") != std::string_view::npos)
            throw refuse("only SELECT * FROM [sheet] is answered");
        query.tableName_ = std::string(rest);
    }
    // Reached with an empty name for "[]" and for a request that stops after FROM.
    if (query.tableName_.empty()) throw refuse("no table is named");
    return query;
}

}  // namespace platform::office
