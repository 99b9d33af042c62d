/*
 * Turns the text of a browse filter into tokens in one pass from left to right. Run skips blanks,
 * then Next picks a reader by the first character of the word. Each reader takes over with pos_ on
 * that character and leaves it just past the word, so the next round goes on from there. Only the
 * shape of words is checked here: their order and the field names are not, and EXISTS comes out as
 * a plain Name. The first bad word ends the pass by exception, with no tokens returned.
 */
#include "platform/store/FilterLexer.h"

#include <cctype>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"

namespace platform::store {

namespace {

using Kind = FilterToken::Kind;

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
// A point belongs to a name, so A.B is one Name token.
bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Being noreturn lets Next and Operator end in a call to it without returning a token.
[[noreturn]] void Fail(size_t position, const std::string& word, const std::string& problem) {
    throw PlatformError(errors::kFilterSyntax, "Filter", FilterErrorText(position, word, problem));
}

class Lexer {
  public:
    explicit Lexer(const std::string& filter) : text_(filter) {}

    std::vector<FilterToken> Run() {
        std::vector<FilterToken> tokens;
        while (SkipBlanks()) tokens.push_back(Next());
        // End stands one past the last character, so an empty filter gives just End at position 1.
        tokens.push_back({Kind::End, "", text_.size() + 1});
        return tokens;
    }

  private:
    bool SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])) != 0)
            ++pos_;
        return pos_ < text_.size();
    }

    // Needs pos_ on a character that is not blank, which SkipBlanks returning true ensures.
    FilterToken Next() {
        size_t start = pos_;
        char c = text_[pos_];
        if (c == '(' || c == ')') {
            ++pos_;
            return {c == '(' ? Kind::Open : Kind::Close, std::string(1, c), start + 1};
        }
        if (c == '"') return QuotedText();
        // A minus starts a number only right before a digit or point; alone it is an unexpected
        // character.
        if (IsDigit(c) || c == '.' ||
            (c == '-' && pos_ + 1 < text_.size() &&
             (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '.'))) {
            return Number();
        }
        if (IsNameStart(c)) return Name();
        if (std::string("=!<>").find(c) != std::string::npos) return Operator();
        Fail(start + 1, std::string(1, c), "unexpected character.");
    }

    FilterToken QuotedText() {
        size_t start = pos_++;
        std::string value;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // Skips the backslash so that the quote after it is added as text instead of ending
            // the loop. Any other backslash is kept.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') ++pos_;
            value += text_[pos_++];
        }
        if (pos_ >= text_.size())
            Fail(start + 1, text_.substr(start, 20), "the text has no closing double quote.");
        ++pos_;
        return {Kind::Text, value, start + 1};
    }

    FilterToken Number() {
        size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        bool point = false, digits = false;
        while (pos_ < text_.size() && (IsDigit(text_[pos_]) || (text_[pos_] == '.' && !point))) {
            point = point || text_[pos_] == '.';
            digits = digits || IsDigit(text_[pos_]);
            ++pos_;
        }
        std::string word = text_.substr(start, pos_ - start);
        // 1.2.3 stops at its second point with 1.2 read, and 12AB stops at A; both are refused
        // here rather than split into two tokens. -.5 and 5. pass, a lone point has no digit and
        // fails.
        if (!digits || (pos_ < text_.size() && IsNamePart(text_[pos_])))
            Fail(start + 1, word, "not a number.");
        return {Kind::Number, word, start + 1};
    }

    FilterToken Name() {
        size_t start = pos_;
        while (pos_ < text_.size() && IsNamePart(text_[pos_])) ++pos_;
        std::string word = text_.substr(start, pos_ - start);
        // The whole word is compared, so ORDER stays a Name; the token keeps the case as typed.
        const std::string upper = AsciiUpper(word);
        if (upper == "AND") return {Kind::And, word, start + 1};
        if (upper == "OR") return {Kind::Or, word, start + 1};
        return {Kind::Name, word, start + 1};
    }

    FilterToken Operator() {
        size_t start = pos_;
        // Two-character operators come first, otherwise >= would be read as > followed by =.
        static const char* kOperators[] = {"!=", "<>", ">=", "<=", "=", ">", "<"};
        for (const char* op : kOperators) {
            std::string candidate(op);
            if (text_.compare(pos_, candidate.size(), candidate) == 0) {
                pos_ += candidate.size();
                // <> becomes !=, so inequality has one spelling in the tokens.
                return {Kind::Operator, candidate == "<>" ? "!=" : candidate, start + 1};
            }
        }
        Fail(start + 1, text_.substr(start, 2), "unknown operator.");
    }

    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

std::string FilterErrorText(size_t position, const std::string& word, const std::string& problem) {
    std::string near = word.empty() ? "the end" : "\"" + word + "\"";
    return "Filter error at position " + std::to_string(position) + " near " + near + ": " +
           problem;
}

std::vector<FilterToken> TokenizeFilter(const std::string& filter) { return Lexer(filter).Run(); }

}  // namespace platform::store
