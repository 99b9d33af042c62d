/*
 * Holds the standard error handler and a small text format for key and value pairs. The handler
 * goes from splash screen to session messages to its own box, and throws last so that the user has
 * seen the message before the failure travels on. PackParameters escapes the separators in keys
 * and values, and GetPackedParameter escapes the wanted key the same way, finds its line and
 * unescapes only the value. Escape and Unescape must therefore change together.
 */
#include "platform/sdk/ACCPACSystemManager.h"

#include "platform/erp/ErrorDisplay.h"

namespace platform::sdk {

namespace {

// Works through the input once, so the backslashes it writes are not escaped again: "a=b" becomes
// "a\eqb".
void Escape(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '=')
            out += "\\eq";
        else if (c == '\n')
            out += "\\0";
        else
            out += c;
    }
}

// Reads left to right and consumes a doubled backslash as a pair, so an escaped backslash followed
// by 0 does not turn into a line feed. A backslash that starts no known escape is kept as it is.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
        } else if (text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i + 1] == '0') {
            out += '\n';
            ++i;
        } else if (text.compare(i + 1, 2, "eq") == 0) {
            out += '=';
            // Together with the loop's own step this passes the three characters of "\eq".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ErrorBoxText(const erp::ResourceModule& texts, const PlatformError& failure) {
    return texts.Text(103) + std::to_string(failure.Number()) + texts.Text(104) + "\r\n\r\n" +
           failure.Description();
}

}  // namespace

void ACCPACSystemManager::StdACCPACErrorHandler(const ErrorHandlerContext& context,
                                                const std::optional<PlatformError>& failure,
                                                bool show, bool noRaise) {
    if (context.closeSplashScreen) context.closeSplashScreen();
    bool fromSession = false;
    // Session messages are shown whatever `show` says, and they replace the failure's own box.
    if (context.session != nullptr && context.session->Errors().Count() > 0) {
        fromSession = true;
        erp::ErrorDisplay().Show(*context.session);
    }
    if (failure && !fromSession && show && context.boxes != nullptr) {
        ui::MessageBoxRequest box;
        box.icon = ui::MsgIcon::Critical;
        box.buttons = ui::MsgButtons::OK;
        box.helpButton = true;
        box.helpFile = failure->HelpFile();
        box.helpContext = failure->HelpContext();
        if (context.templateTexts != nullptr) {
            box.title = context.templateTexts->Text(102);
            box.text = ErrorBoxText(*context.templateTexts, *failure);
        } else {
            box.title = "Error";
            box.text = "Localized resources aren't available.";
        }
        context.boxes->Show(box);
    }
    if (failure && !noRaise) throw *failure;
}

void ACCPACSystemManager::DescribeUIError(const std::string&, const std::string&,
                                          const std::string&) {}

std::string ACCPACSystemManager::PackParameters(const VariantArray& keys,
                                                const VariantArray& values) {
    // Bounds must agree, not just lengths: 0 to 1 against 1 to 2 gives an empty text. The loop
    // relies on this when it uses one index for both arrays.
    if (keys.lowerBound != values.lowerBound || keys.UpperBound() != values.UpperBound()) return {};
    std::string packed;
    for (size_t i = 0; i < keys.items.size(); ++i) {
        Escape(packed, keys.items[i].ToText());
        packed += '=';
        Escape(packed, values.items[i].ToText());
        packed += '\n';
    }
    return packed;
}

std::string ACCPACSystemManager::PackParameters(const std::vector<std::string>& keys,
                                                const std::vector<std::string>& values) {
    VariantArray keyArray;
    VariantArray valueArray;
    for (const auto& key : keys) keyArray.items.emplace_back(key);
    for (const auto& value : values) valueArray.items.emplace_back(value);
    return PackParameters(keyArray, valueArray);
}

bool ACCPACSystemManager::GetPackedParameter(const std::string& text, const std::string& key,
                                             std::string& value) {
    std::string prefix;
    Escape(prefix, key);
    // An escaped key holds no bare '=', so the prefix ends exactly at the separator: "a=" does not
    // match the line "ab=1".
    prefix += '=';
    // After a final line feed start equals the text's size; the empty line read there cannot
    // match, because the prefix holds at least "=".
    for (size_t start = 0; start <= text.size();) {
        const auto end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.compare(0, prefix.size(), prefix) == 0) {
            // The first matching line wins if a key occurs twice; without a match value is left
            // untouched.
            value = Unescape(line.substr(prefix.size()));
            return true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace platform::sdk
