#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Variant.h"

namespace qz {

// The lenient reader behind JSON::Parse: strings in single or double quotes, bare keys,
// parentheses and comments between tokens, no commas needed between members or items. It never
// throws; every complaint is appended to Errors() as one line ending in CR LF, and each object
// or list returns what it read before its fault. Positions in complaints are 1-based.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // A Dictionary for "{", a Collection for "[", otherwise empty with the error "Invalid JSON".
    platform::Variant Parse();
    const std::string& Errors() const { return errors_; }

  private:
    // nullopt: a number whose text does not convert (failure_ says why).
    std::optional<platform::Variant> ParseValue();
    platform::Variant ParseObject();
    platform::Variant ParseArray();
    std::string ParseString();
    std::optional<platform::Variant> ParseNumber();
    platform::Variant ParseBoolean();
    platform::Variant ParseNull();
    std::string ParseKey();
    // Reads members or items up to close; readOne answers false when reading must stop.
    void ReadBetween(char close, const char* missing, const std::function<bool()>& readOne);
    void SkipBlanks();
    void SkipComment();
    void ReadEscape(std::string& out);

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return text_[pos_]; }
    std::string Position() const { return std::to_string(pos_ + 1); }
    std::string Rest() const { return std::string(text_.substr(pos_)); }
    std::string Next20() const { return std::string(text_.substr(pos_, 20)); }
    std::string Last20() const;
    void Complain(const std::string& line) { errors_ += line + "\r\n"; }
    bool EnterNested();

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string errors_;
    std::string failure_;
};

}  // namespace qz
