#pragma once

#include <string>

namespace platform::ui {

// Text helpers for properties given as text (layout resources, the desktop driver).
std::string LowerCase(std::string text);
bool EqualsNoCase(const std::string& a, const std::string& b);
// A number with "." as the decimal point; `where` names the value in the error.
double ParseNumber(const std::string& text, const std::string& where);
int ParseInt(const std::string& text, const std::string& where);
// True/False in any case, or a number (0 is False).
bool ParseBool(const std::string& text, const std::string& where);
// A number as text without a needless fraction ("150", "8.25").
std::string NumberText(double value);
std::string BoolText(bool value);

}  // namespace platform::ui
