/*
 * Builds the SQL statement that finds customers by typed words. Select splits the text into words,
 * Condition tests them against each text and phone field, and the rest of the statement is put
 * around the result. The words travel separately as values for the ? marks, so marks and values
 * must be added in the same order.
 */
#include "screens/shiptolocations/CustomerFinderSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/os/TextCase.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : separator) + parts[i];
    return out;
}

// Nests one REPLACE per mark, so a stored (555) 010-0199 is compared as 5550100199.
std::string WithoutPhoneMarks(const std::string& field) {
    std::string expression = field;
    for (const char* mark : {" ", "-", "(", ")", ".", "+"})
        expression = "REPLACE(" + expression + ",'" + mark + "','')";
    return expression;
}

// Every word must occur in the same field: two words give two LIKE terms joined by AND, in
// brackets of their own.
std::string Group(const std::string& compared, std::size_t wordCount) {
    std::vector<std::string> terms(wordCount,
                                   "(" + compared + " LIKE ? " + Globals::LikeEscapeClause() + ")");
    const std::string group = Joined(terms, " AND ");
    return wordCount > 1 ? "(" + group + ")" : group;
}

}  // namespace

// Quotes keep spaces inside a word, and repeats are dropped: main "new york" main gives MAIN and
// NEW YORK. An unclosed quote runs to the end of the text.
std::vector<std::string> CustomerFinderSearch::Words(std::string_view text) {
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            if (!parts.back().empty()) parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    std::vector<std::string> words;
    for (const std::string& part : parts) {
        const std::string word = platform::os::AsciiUpper(Trimmed(part));
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    }
    return words;
}

std::string CustomerFinderSearch::Condition(const std::vector<std::string>& textFields,
                                            const std::vector<std::string>& phoneFields,
                                            const std::vector<std::string>& words,
                                            std::vector<std::string>& values) {
    if (words.empty()) return {};
    std::vector<std::string> groups;
    // Adds marks and values together: two words over three fields make six of each.
    auto add = [&](const std::string& compared) {
        groups.push_back(Group(compared, words.size()));
        for (const std::string& word : words)
            values.push_back("%" + Globals::EscapeLikePattern(word) + "%");
    };
    // The words are already in upper case, so the field is raised too and case does not matter.
    for (const std::string& field : textFields) add("UPPER(" + field + ")");
    for (const std::string& field : phoneFields) add(WithoutPhoneMarks(field));
    return Joined(groups, " OR ");
}

CustomerFinderSearch::Statement CustomerFinderSearch::Select(
    const std::vector<std::string>& columns, const std::string& table,
    const std::vector<std::string>& textFields, const std::vector<std::string>& phoneFields,
    std::string_view text, const std::string& extra, const std::string& order, int maximum) {
    Statement statement;
    std::string where = Condition(textFields, phoneFields, Words(text), statement.values);
    // Without words the statement stays empty, so a blank search does not list the whole table.
    if (where.empty()) return {};
    // AND binds tighter than OR, so without the brackets the extra condition would limit only the
    // last field's group.
    if (!extra.empty()) where = "(" + where + ") AND (" + extra + ")";
    statement.sql = "SELECT " + Joined(columns, ",") + " FROM " + Globals::BracketName(table) +
                    " WHERE " + where + " ORDER BY " + order + " LIMIT " + std::to_string(maximum);
    return statement;
}

int CustomerFinderSearch::MaximumRecords(const std::string& setting) {
    const std::string text = Trimmed(setting);
    if (text.empty()) return kDefaultMaximum;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Trailing characters, as in 50x, make the whole setting fall back to the default.
    if (end == nullptr || *end != '\0' || !std::isfinite(number)) return kDefaultMaximum;
    const double rounded = std::nearbyint(number);
    // The range is tested after rounding: 0.4 becomes 0 and gives the default, as does 40000,
    // while 99.6 gives 100.
    return rounded >= 1 && rounded <= 32767 ? static_cast<int>(rounded) : kDefaultMaximum;
}

}  // namespace qz
