/*
 * Keeps the properties of a font that several holders share and tells its observers the name of
 * each property that changed. The setters skip equal values and otherwise store first and call
 * Changed, which runs the observers one after another. CopyFrom and SetProperty go through these
 * setters, so they notify in the same way.
 */
#include "platform/ui/Font.h"

#include <algorithm>

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void Font::SetName(const std::string& name) {
    if (name_ == name) return;
    name_ = name;
    Changed("Name");
}

void Font::SetSize(double size) {
    // Checked before the comparison and the store, so a refused size leaves the font as it was.
    if (size <= 0) throw PlatformError(errors::kInvalidCall, "Font", "Font size must be positive.");
    if (size_ == size) return;
    size_ = size;
    Changed("Size");
}

// Bold is not stored but derived from the weight, so observers hear "Weight". Setting it on a font
// of weight 900 lowers that to 700, and clearing it on one of 300 raises that to 400.
void Font::SetBold(bool bold) { SetWeight(bold ? kBoldWeight : kNormalWeight); }

void Font::SetItalic(bool italic) {
    if (italic_ == italic) return;
    italic_ = italic;
    Changed("Italic");
}

void Font::SetUnderline(bool underline) {
    if (underline_ == underline) return;
    underline_ = underline;
    Changed("Underline");
}

void Font::SetStrikethrough(bool strikethrough) {
    if (strikethrough_ == strikethrough) return;
    strikethrough_ = strikethrough;
    Changed("Strikethrough");
}

void Font::SetWeight(int weight) {
    if (weight_ == weight) return;
    weight_ = weight;
    Changed("Weight");
}

void Font::SetCharset(int charset) {
    if (charset_ == charset) return;
    charset_ = charset;
    Changed("Charset");
}

// Each differing property notifies on its own, so observers can see a partly copied font between
// two steps. The observers of the other font are not copied.
void Font::CopyFrom(const Font& other) {
    SetCharset(other.charset_);
    SetItalic(other.italic_);
    SetName(other.name_);
    SetSize(other.size_);
    SetStrikethrough(other.strikethrough_);
    SetUnderline(other.underline_);
    SetWeight(other.weight_);
}

void Font::SetProperty(const std::string& property, const std::string& value) {
    const std::string key = LowerCase(property);
    const std::string where = "font property " + property;
    if (key == "name")
        SetName(value);
    else if (key == "size")
        SetSize(ParseNumber(value, where));
    else if (key == "bold")
        SetBold(ParseBool(value, where));
    else if (key == "italic")
        SetItalic(ParseBool(value, where));
    else if (key == "underline")
        SetUnderline(ParseBool(value, where));
    else if (key == "strikethrough")
        SetStrikethrough(ParseBool(value, where));
    else if (key == "weight")
        SetWeight(static_cast<int>(ParseNumber(value, where)));
    else if (key == "charset")
        SetCharset(static_cast<int>(ParseNumber(value, where)));
    else
        throw PlatformError(errors::kInvalidCall, "Font",
                            "Unknown font property \"" + property + "\".");
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot hit a later
// observer.
int Font::AddObserver(Observer observer) {
    observers_.emplace_back(nextObserverId_, std::move(observer));
    return nextObserverId_++;
}

void Font::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Font::Changed(const std::string& property) {
    // An observer added during the round is not in this copy and first hears the next change.
    const auto observers = observers_;  // an observer may remove itself
    for (const auto& entry : observers) entry.second(*this, property);
}

}  // namespace platform::ui
