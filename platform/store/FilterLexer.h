#pragma once

#include <string>
#include <vector>

namespace platform::store {

// One word of a browse filter.
struct FilterToken {
    enum class Kind { Open, Close, Name, Operator, Number, Text, And, Or, End };
    Kind kind = Kind::End;
    std::string text;     // the field name, operator, number as written, or the unescaped text
    size_t position = 0;  // from 1, in characters of the filter
};

// Splits a browse filter into tokens ending with one End token. Throws
// PlatformError(errors::kFilterSyntax) for an unterminated text or a character out of place.
std::vector<FilterToken> TokenizeFilter(const std::string& filter);

// "Filter error at position N near "word": problem"
std::string FilterErrorText(size_t position, const std::string& word, const std::string& problem);

}  // namespace platform::store
