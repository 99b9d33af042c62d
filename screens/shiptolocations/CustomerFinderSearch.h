#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The word search of the customer and ship-to finder: the words of a search text and the
// statement that finds them. Every word is bound as a value, never put into the statement.
class CustomerFinderSearch {
  public:
    static constexpr int kDefaultMaximum = 100;

    struct Statement {
        std::string sql;  // empty when there is nothing to search for
        std::vector<std::string> values;
    };

    // Blank-separated words, a double-quoted run kept as one word (quotes removed), trimmed,
    // upper-cased, each once, in first-seen order.
    static std::vector<std::string> Words(std::string_view text);
    // Each field holding every word (phone fields compared without blanks, "-", "(", ")", "."
    // and "+"), any field matching; its LIKE patterns appended to values. Empty without words.
    static std::string Condition(const std::vector<std::string>& textFields,
                                 const std::vector<std::string>& phoneFields,
                                 const std::vector<std::string>& words,
                                 std::vector<std::string>& values);
    // SELECT columns FROM table WHERE the condition [AND extra] ORDER BY order, at most maximum
    // rows; no statement when the text holds no word.
    static Statement Select(const std::vector<std::string>& columns, const std::string& table,
                            const std::vector<std::string>& textFields,
                            const std::vector<std::string>& phoneFields, std::string_view text,
                            const std::string& extra, const std::string& order, int maximum);
    // The setting's rows limit: a number that rounds to 1..32767, else 100.
    static int MaximumRecords(const std::string& setting);
};

}  // namespace qz
