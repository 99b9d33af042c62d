#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qz::desktop {

// One JSON object, built key by key in order and written as one line.
class JsonLine {
  public:
    JsonLine& Add(std::string_view key, std::string_view text);
    JsonLine& Add(std::string_view key, const char* text) {
        return Add(key, std::string_view(text));
    }
    JsonLine& Add(std::string_view key, std::int64_t number);
    JsonLine& Add(std::string_view key, bool value);
    JsonLine& Add(std::string_view key, const std::vector<std::string>& texts);
    // A value that is already JSON (an object or array made by this class).
    JsonLine& AddJson(std::string_view key, std::string_view json);

    // "{...}" without a line end.
    std::string Text() const { return "{" + members_ + "}"; }
    // Writes the object and a line feed, and flushes.
    void WriteTo(std::ostream& out) const;

    // A JSON string literal: quotes, backslashes and control characters escaped; a byte that
    // is not part of well-formed UTF-8 becomes U+FFFD.
    static std::string Quote(std::string_view text);
    static std::string Array(const std::vector<std::string>& texts);

  private:
    JsonLine& Member(std::string_view key, std::string_view json);
    std::string members_;
};

}  // namespace qz::desktop
