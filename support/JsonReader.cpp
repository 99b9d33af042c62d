/*
 * Reads JSON-like text in one forward pass by recursive descent. Parse accepts an object or a list
 * as the outermost value, ParseValue picks a reader by the next character, and ReadBetween runs
 * the loop that objects and lists share. They all move the one position pos_, so each must leave
 * it just behind what it used. A number that does not convert or a repeated key ends the current
 * object or list, whose contents so far still go to the enclosing one.
 */
#include "support/JsonReader.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "support/Collection.h"
#include "support/Dictionary.h"
#include "support/JsonText.h"

namespace qz {
namespace {

using platform::Variant;

constexpr int kMaxDepth = 200;
constexpr const char* kNumberFailure = "Type mismatch";

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Variant JsonReader::Parse() {
    errors_.clear();
    pos_ = 0;
    SkipBlanks();
    if (!AtEnd() && Current() == '{') return ParseObject();
    if (!AtEnd() && Current() == '[') return ParseArray();
    errors_ = "Invalid JSON";
    return Variant();
}

std::string JsonReader::Last20() const {
    return std::string(text_.substr(text_.size() > 20 ? text_.size() - 20 : 0));
}

// A line comment ends before its CR or LF, which SkipBlanks then passes. A block comment without
// an end runs to the end of the text, and a lone "/" is skipped like a blank.
void JsonReader::SkipComment() {
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        pos_ = text_.find_first_of("\r\n", pos_ + 2);
    } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
        std::size_t close = text_.find("*/", pos_ + 2);
        pos_ = close == std::string_view::npos ? close : close + 2;
    } else {
        ++pos_;
    }
    // find answers npos when there is no end, and substr would throw for such a position in later
    // complaints.
    if (pos_ == std::string_view::npos) pos_ = text_.size();
}

void JsonReader::SkipBlanks() {
    while (!AtEnd()) {
        char c = Current();
        // Parentheses count as blanks, so the "( {...} )" form made by JSON::RecordsToText can be
        // read.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')' || c == '*') {
            ++pos_;
        } else if (c == '/') {
            SkipComment();
        } else {
            return;
        }
    }
}

bool JsonReader::EnterNested() {
    if (depth_ < kMaxDepth) return true;
    Complain("Nesting too deep at position " + Position());
    // Moving to the end of the text makes the enclosing levels stop too, since their loops then
    // find nothing more to read.
    pos_ = text_.size();
    return false;
}

std::optional<Variant> JsonReader::ParseValue() {
    SkipBlanks();
    // At the end of the text ParseNumber answers an empty value, so "{a:" still stores a before
    // the missing bracket is reported.
    if (AtEnd()) return ParseNumber();
    switch (Current()) {
        case '{':
            return EnterNested() ? ParseObject() : Variant();
        case '[':
            return EnterNested() ? ParseArray() : Variant();
        case '"':
        case '\'':
            return Variant(ParseString());
        case 't':
        case 'f':
            return ParseBoolean();
        case 'n':
            return ParseNull();
        default:
            return ParseNumber();
    }
}

void JsonReader::ReadBetween(char close, const char* missing,
                             const std::function<bool()>& readOne) {
    ++pos_;
    ++depth_;
    while (true) {
        SkipBlanks();
        if (!AtEnd() && Current() == close) {
            ++pos_;
            break;
        }
        // A comma is passed if present but not needed, so [1 2] reads like [1,2].
        if (!AtEnd() && Current() == ',') {
            ++pos_;
            SkipBlanks();
        } else if (AtEnd()) {
            Complain(missing + Last20());
            break;
        }
        // On a fault the closing bracket is not searched for; the enclosing level goes on from the
        // position reached.
        if (!readOne()) break;
    }
    // Every way out of the loop comes through here, which keeps the depth test in EnterNested
    // right for the values that follow.
    --depth_;
}

Variant JsonReader::ParseObject() {
    auto object = std::make_shared<Dictionary>();
    Variant result{std::shared_ptr<platform::Object>(object)};
    SkipBlanks();
    if (AtEnd() || Current() != '{') {
        Complain("Invalid Object at position " + Position() + " : " + Rest());
        return result;
    }
    ReadBetween('}', "Missing '}': ", [this, &object] {
        std::string key = ParseKey();
        std::optional<Variant> value = ParseValue();
        if (!value) {
            Complain(failure_ + ": " + key);
            return false;
        }
        // The first value of a repeated key is kept and this object ends: {a:1,a:2,b:3} holds only
        // a with 1.
        if (object->Exists(Variant(key))) {
            Complain("This key is already associated with an element of this collection: " + key);
            return false;
        }
        object->Add(Variant(key), *value);
        return true;
    });
    return result;
}

Variant JsonReader::ParseArray() {
    auto list = std::make_shared<Collection>();
    Variant result{std::shared_ptr<platform::Object>(list)};
    SkipBlanks();
    if (AtEnd() || Current() != '[') {
        Complain("Invalid Array at position " + Position() + " : " + Next20());
        return result;
    }
    ReadBetween(']', "Missing ']': ", [this, &list] {
        std::size_t before = pos_;
        std::optional<Variant> item = ParseValue();
        if (!item) {
            Complain(failure_ + ": " + Next20());
            return false;
        }
        // The item is added before the progress test, so [1 tru] holds 1 and false. Without that
        // test the loop would read the same word again and again.
        list->Add(*item);
        return pos_ != before || AtEnd();  // a word that is no value: reading cannot go on
    });
    return result;
}

// The flags tell an opening quote from a closing one. A ":" inside quotes belongs to the key, so
// "a:b" stays whole; outside quotes it ends the key. Behind a closing quote only blanks and
// comments may come before the ":".
std::string JsonReader::ParseKey() {
    SkipBlanks();
    std::string key;
    bool inDouble = false;
    bool inSingle = false;
    while (!AtEnd()) {
        char c = Current();
        if (c == '"' || c == '\'') {
            bool& quoted = c == '"' ? inDouble : inSingle;
            ++pos_;
            if (quoted) {
                SkipBlanks();
                if (AtEnd() || Current() != ':') {
                    Complain("Invalid Key at position " + Position() + " : " + key);
                    return key;
                }
            }
            quoted = !quoted;
        } else if (c == ':') {
            ++pos_;
            if (!inDouble && !inSingle) return key;
            key += c;
        } else {
            ++pos_;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') key += c;
        }
    }
    return key;
}

void JsonReader::ReadEscape(std::string& out) {
    char c = Current();
    switch (c) {
        case '"':
        case '\\':
        case '/':
        case '\'':
            out += c;
            ++pos_;
            return;
        case 'b':
            out += '\b';
            ++pos_;
            return;
        case 'f':
            out += '\f';
            ++pos_;
            return;
        case 'n':
            out += '\n';
            ++pos_;
            return;
        case 'r':
            out += '\r';
            ++pos_;
            return;
        case 't':
            out += '\t';
            ++pos_;
            return;
        case 'u':
            break;
        default:
            return;  // the character is read again as an ordinary one
    }
    ++pos_;
    unsigned code = 0;
    // The digits form one UTF-16 unit: 0041 gives 4 * 16 + 1 = 65, the letter A. A character above
    // U+FFFF arrives as two such escapes, which AppendUtf16Unit joins.
    for (std::size_t k = 0; k < 4 && pos_ + k < text_.size(); ++k) {
        int digit = HexValue(text_[pos_ + k]);
        if (digit < 0) break;
        code = code * 16 + static_cast<unsigned>(digit);
    }
    pos_ = std::min(pos_ + 4, text_.size());
    JsonText::AppendUtf16Unit(out, code);
}

std::string JsonReader::ParseString() {
    SkipBlanks();
    char closing = Current();
    ++pos_;
    std::string out;
    while (!AtEnd()) {
        char c = Current();
        if (c == closing) {
            ++pos_;
            break;
        }
        if (c == '\\') {
            ++pos_;
            if (!AtEnd()) ReadEscape(out);
            continue;
        }
        out += c;
        ++pos_;
    }
    // Only now is it certain that no second half follows, so surrogates left single are replaced
    // here.
    JsonText::FinishUtf16(out);
    return out;
}

std::optional<Variant> JsonReader::ParseNumber() {
    SkipBlanks();
    // The run of number characters is collected without checking its order; "1-2" is taken whole
    // and then refused by ToNumber.
    std::size_t start = pos_;
    while (!AtEnd() && IsNumberCharacter(Current())) ++pos_;
    // A number running into the end of the text gives an empty value and no failure; the enclosing
    // loop reports the missing bracket.
    if (AtEnd()) return Variant();
    std::optional<Variant> number = JsonText::ToNumber(text_.substr(start, pos_ - start));
    if (!number) failure_ = kNumberFailure;
    return number;
}

Variant JsonReader::ParseBoolean() {
    SkipBlanks();
    if (text_.substr(pos_, 4) == "true") {
        pos_ += 4;
        return Variant(true);
    }
    if (text_.substr(pos_, 5) == "false") {
        pos_ += 5;
        return Variant(false);
    }
    Complain("Invalid Boolean at position " + Position() + " : " + Rest());
    return Variant(false);
}

Variant JsonReader::ParseNull() {
    SkipBlanks();
    if (text_.substr(pos_, 4) == "null") {
        pos_ += 4;
        return Variant::Null();
    }
    Complain("Invalid null value at position " + Position() + " : " + Rest());
    return Variant();
}

}  // namespace qz
