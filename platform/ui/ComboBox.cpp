/*
 * Keeps the text and the chosen list item in step: choosing an item replaces the text, and text
 * given to a list-only box has to match an item.
 */
#include "platform/ui/ComboBox.h"

#include "platform/base/PlatformError.h"

namespace platform::ui {

void ComboBox::Clear() {
    ItemListControl::Clear();
    Control::SetText("");
}

void ComboBox::SetListIndex(int index) {
    Items().SetListIndex(index, Key());
    // Uses the base SetText because this class's own would come back here for style 2 and could
    // raise OnChange for style 0. The text is set before the base SetListIndex so that a Click
    // handler reads the new item.
    Control::SetText(index < 0 ? std::string() : List(index));
    ItemListControl::SetListIndex(index);
}

void ComboBox::SetText(const std::string& text) {
    if (style_ == kDropdownList) {
        // Empty text that matches no item gives a negative index and clears the choice instead of
        // failing.
        const int found = FindItem(text);
        if (found < 0 && !text.empty()) {
            throw PlatformError(errors::kInvalidCall, Key(),
                                "\"" + text + "\" is not in the list of " + Key() + ".");
        }
        SetListIndex(found);
        return;
    }
    if (text == Text()) return;
    Control::SetText(text);
    if (OnChange) OnChange();
}

void ComboBox::UserEnter(const std::string& value) {
    // A match is chosen as an item in either style and does not raise OnChange.
    const int found = FindItem(value);
    if (found >= 0) {
        SetListIndex(found);
        return;
    }
    if (style_ == kDropdownList) Refuse("has no item \"" + value + "\"");
    SetText(value);
}

}  // namespace platform::ui
