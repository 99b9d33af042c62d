/*
 * Rewrites one statement of the platform's dialect into SQLite's by tokens, without parsing its
 * grammar. The text is cut into tokens, a second statement is refused, a leading TOP is taken out,
 * and the remaining tokens are written back one by one, with names in double quotes where they
 * were quoted and "+" turned into "||" beside text. The order matters: the semicolon must be cut
 * and TOP removed before the tokens are rendered, as the LIMIT goes at the very end. Input that
 * cannot be handled throws a PlatformError.
 */
#include "platform/store/SqlTranslator.h"

#include <cctype>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"

namespace platform::store {

namespace {

struct SqlToken {
    enum class Kind { Blank, Text, Name, Quoted, Number, Symbol, Semicolon };
    Kind kind;
    std::string text;  // as written; Quoted holds the unquoted name
};
using Kind = SqlToken::Kind;

[[noreturn]] void Fail(const std::string& message) {
    throw PlatformError(errors::kDatabase, "CS0120", message);
}

bool IsNameChar(char c) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#';
}

// Reads up to `close` from sql[i] (the opening character); `doubled` lets the closing character
// stand for itself when written twice.
std::string Enclosed(const std::string& sql, size_t& i, char close, const char* what) {
    // On return i stands behind the closing character. The position in the message is that of the
    // opening one, counted from 1.
    size_t start = i++;
    std::string inner;
    while (true) {
        if (i >= sql.size())
            Fail(std::string("The statement has an unterminated ") + what + " at position " +
                 std::to_string(start + 1) + ".");
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                inner += close;
                i += 2;
                continue;
            }
            ++i;
            return inner;
        }
        inner += sql[i++];
    }
}

std::vector<SqlToken> Tokenize(const std::string& sql) {
    std::vector<SqlToken> tokens;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            if (tokens.empty() || tokens.back().kind != Kind::Blank)
                tokens.push_back({Kind::Blank, " "});
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            if (end == std::string::npos) Fail("The statement has an unterminated comment.");
            i = end + 2;
            if (tokens.empty() || tokens.back().kind != Kind::Blank)
                tokens.push_back({Kind::Blank, " "});
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
            if (tokens.empty() || tokens.back().kind != Kind::Blank)
                tokens.push_back({Kind::Blank, " "});
        } else if (c == '\'') {
            // Holds the inside only, with doubled quotes made single: 'it''s' is kept as it's, and
            // Render doubles them again.
            tokens.push_back({Kind::Text, Enclosed(sql, i, '\'', "text")});
        } else if (c == '[') {
            tokens.push_back({Kind::Quoted, Enclosed(sql, i, ']', "bracketed name")});
        } else if (c == '"') {
            tokens.push_back({Kind::Quoted, Enclosed(sql, i, '"', "quoted name")});
        } else if (c == ';') {
            tokens.push_back({Kind::Semicolon, ";"});
            ++i;
        } else if (IsNameChar(c)) {
            // c remains the first character throughout, so a dot is taken only into a word that
            // begins with a digit: 1.5 is one Number, while T.Name becomes a Name, a Symbol and a
            // Name.
            size_t start = i;
            while (i < sql.size() &&
                   (IsNameChar(sql[i]) ||
                    (std::isdigit(static_cast<unsigned char>(c)) != 0 && sql[i] == '.')))
                ++i;
            std::string word = sql.substr(start, i - start);
            tokens.push_back(
                {std::isdigit(static_cast<unsigned char>(c)) != 0 ? Kind::Number : Kind::Name,
                 word});
        } else {
            // Two characters join only when both are among these: "<=" and "||" are one symbol
            // each, while "+" stays single, as Render needs it.
            size_t length =
                (i + 1 < sql.size() && std::string("<>!=|").find(sql[i + 1]) != std::string::npos &&
                 std::string("<>!=|").find(c) != std::string::npos)
                    ? 2
                    : 1;
            tokens.push_back({Kind::Symbol, sql.substr(i, length)});
            i += length;
        }
    }
    return tokens;
}

class Translator {
  public:
    // The set is kept by reference and must outlive the translator.
    Translator(std::vector<SqlToken> tokens, const std::set<std::string>& textColumns)
        : tokens_(std::move(tokens)), textColumns_(textColumns) {}

    std::string Run() {
        RefuseSecondStatement();
        std::string limit = TakeTop();
        std::string out;
        // inListDepth is the depth outside an IN list, -1 outside any. For "x IN (1, (2))" the
        // list opens at depth 0, the inner parenthesis returns to depth 1 and changes nothing, and
        // the last one returns to 0 and ends the list.
        int inListDepth = -1, depth = 0;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            const SqlToken& token = tokens_[i];
            if (token.kind == Kind::Symbol && token.text == "(") {
                if (IsWord(Previous(i), "IN")) inListDepth = depth;
                ++depth;
            } else if (token.kind == Kind::Symbol && token.text == ")") {
                --depth;
                if (depth == inListDepth) inListDepth = -1;
            }
            out += Render(i, inListDepth >= 0);
        }
        // Cutting the semicolon or TOP can leave a blank at the end, which would double the one
        // before LIMIT.
        size_t end = out.find_last_not_of(' ');
        out = end == std::string::npos ? "" : out.substr(0, end + 1);
        return limit.empty() ? out : out + " LIMIT " + limit;
    }

  private:
    static bool IsWord(const SqlToken* token, const char* word) {
        return token != nullptr && token->kind == Kind::Name && UpperCase(token->text) == word;
    }

    // Null at the start of the statement. The pointer leads into tokens_ and is void once tokens
    // are erased or the vector is resized.
    const SqlToken* Previous(size_t i) const {
        while (i-- > 0) {
            if (tokens_[i].kind != Kind::Blank) return &tokens_[i];
        }
        return nullptr;
    }

    const SqlToken* Following(size_t i) const {
        while (++i < tokens_.size()) {
            if (tokens_[i].kind != Kind::Blank) return &tokens_[i];
        }
        return nullptr;
    }

    void RefuseSecondStatement() {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            // A semicolon inside a text or a comment is no token of this kind. Semicolons and
            // blanks at the end are accepted and cut off with the first one.
            if (tokens_[i].kind != Kind::Semicolon) continue;
            for (size_t j = i + 1; j < tokens_.size(); ++j) {
                if (tokens_[j].kind != Kind::Blank && tokens_[j].kind != Kind::Semicolon) {
                    Fail("Only one statement may be run at a time.");
                }
            }
            tokens_.resize(i);
            return;
        }
    }

    // "SELECT [DISTINCT] TOP n" at the start: the TOP goes, its n becomes the LIMIT.
    std::string TakeTop() {
        std::string limit;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            // Any unquoted word TOP counts, so a column of that name has to be written [TOP]. A
            // TOP in a subquery fails below, as its SELECT is not the first token.
            if (!IsWord(&tokens_[i], "TOP")) continue;
            const SqlToken* before = Previous(i);
            if (IsWord(before, "DISTINCT"))
                before = Previous(static_cast<size_t>(before - tokens_.data()));
            const SqlToken* count = Following(i);
            // The pointers are compared, so it must be the very first token and not just another
            // SELECT.
            bool first = limit.empty() && before != nullptr && before == FirstWord() &&
                         IsWord(before, "SELECT");
            if (!first || count == nullptr || count->kind != Kind::Number) {
                Fail("TOP is translated only as \"SELECT TOP n\" at the start of the statement.");
            }
            // Copied before the erase, which makes count invalid.
            limit = count->text;
            auto last = static_cast<size_t>(count - tokens_.data());
            // The blank after the number goes too: "SELECT TOP 10 Name" becomes "SELECT Name",
            // with LIMIT 10 added by Run.
            if (last + 1 < tokens_.size() && tokens_[last + 1].kind == Kind::Blank) ++last;
            tokens_.erase(tokens_.begin() + static_cast<long>(i),
                          tokens_.begin() + static_cast<long>(last) + 1);
        }
        return limit;
    }

    const SqlToken* FirstWord() const {
        for (const SqlToken& token : tokens_) {
            if (token.kind != Kind::Blank) return &token;
        }
        return nullptr;
    }

    bool IsTextOperand(const SqlToken* token) const {
        if (token == nullptr) return false;
        if (token->kind == Kind::Text) return true;
        // Only the single token beside the "+" is looked up, without regard to case or to the
        // table it belongs to.
        return (token->kind == Kind::Name || token->kind == Kind::Quoted) &&
               textColumns_.count(UpperCase(token->text)) > 0;
    }

    static bool IsComparison(const SqlToken* token) {
        static const std::set<std::string> kOperators = {"=", "<>", "!=", "<", ">", "<=", ">="};
        return token != nullptr && token->kind == Kind::Symbol && kOperators.count(token->text) > 0;
    }

    std::string Render(size_t i, bool inList) const {
        const SqlToken& token = tokens_[i];
        switch (token.kind) {
            case Kind::Quoted: {
                std::string quoted = "\"";
                for (char c : token.text)
                    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                return quoted + "\"";
            }
            case Kind::Text: {
                // Trailing blanks are dropped only where a text is compared: = 'AB  ' becomes =
                // 'AB'. A text that is selected or joined, or a LIKE pattern, keeps them.
                bool compared = inList || IsComparison(Previous(i));
                std::string text = compared ? TrimRight(token.text) : token.text;
                std::string quoted = "'";
                for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
                return quoted + "'";
            }
            case Kind::Symbol:
                // One text side is enough: in FirstName + ' ' + LastName the ' ' turns both signs
                // into "||", even if neither column is known. Between two numbers it remains an
                // addition.
                if (token.text == "+" &&
                    (IsTextOperand(Previous(i)) || IsTextOperand(Following(i))))
                    return "||";
                return token.text;
            default:
                break;
        }
        return token.text;
    }

    std::vector<SqlToken> tokens_;
    const std::set<std::string>& textColumns_;
};

}  // namespace

std::string TranslateSql(const std::string& sql, const std::set<std::string>& textColumns) {
    return Translator(Tokenize(sql), textColumns).Run();
}

// Keywords, aliases, functions and columns are in the set as well, upper-case, so a caller has to
// check which of them are tables. An unterminated text, name or comment throws here too.
std::set<std::string> NamesUsed(const std::string& sql) {
    std::set<std::string> names;
    for (const SqlToken& token : Tokenize(sql)) {
        if (token.kind == Kind::Name || token.kind == Kind::Quoted)
            names.insert(UpperCase(token.text));
    }
    return names;
}

}  // namespace platform::store
