/*
 * Adds change reports, a length limit and masking to a control's text. User entry goes through
 * SetText and is then validated, while text set by code is not validated here.
 */
#include "platform/ui/TextBox.h"

#include "platform/ui/TextValue.h"

namespace platform::ui {

void TextBox::SetText(const std::string& text) {
    if (text == Text()) return;
    Control::SetText(text);
    if (OnChange) OnChange();
}

void TextBox::UserEnter(const std::string& value) {
    if (locked_) Refuse("is locked");
    // With a limit of 5, the entry "ABCDEFG" is stored as "ABCDE". The limit applies to user entry
    // only, not to SetText.
    const bool tooLong = maxLength_ > 0 && static_cast<int>(value.size()) > maxLength_;
    SetText(tooLong ? value.substr(0, static_cast<size_t>(maxLength_)) : value);
    // Runs even when the entry equals the old text and OnChange stayed silent.
    RaiseValidate();
}

void TextBox::SetProperty(const std::string& property, const std::string& value) {
    const std::string key = LowerCase(property);
    if (key == "maxlength")
        SetMaxLength(ParseInt(value, Key() + "." + property));
    else if (key == "locked")
        SetLocked(ParseBool(value, Key() + "." + property));
    else if (key == "passwordchar")
        SetPasswordChar(value);
    else
        Control::SetProperty(property, value);
}

Description TextBox::Describe() const {
    Description description = Control::Describe();
    if (passwordChar_.empty()) return description;
    for (auto& [name, value] : description) {
        // Only the first character of the mask is used, so "abc" with the mask "*#" reads "***".
        if (name == "Text" || name == "Value") value = std::string(value.size(), passwordChar_[0]);
    }
    return description;
}

}  // namespace platform::ui
