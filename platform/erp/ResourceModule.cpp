/*
 * Loads a module's texts for one language into a map, and looks up pictures and raw data on disk
 * only when they are asked for. Load checks the names, reads the whole text file and refuses it at
 * the first malformed line, so a half-read module is never returned. Text then answers from
 * memory, while Picture and RawData search the language folder on each call. The missing-text
 * observer is shared by all modules in the process.
 */
#include "platform/erp/ResourceModule.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"

namespace platform::erp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "ResourceModule";

// Dots, slashes and empty names are refused, so a name that passes is a single path component and
// cannot lead out of the folder it is joined to. The unsigned char parameter matters because
// std::isalnum is undefined for negative values.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_';
    });
}

std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        switch (next) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            // An unknown escape keeps both characters, so "\q" stays "\q".
            default:
                out += '\\';
                out += next;
                break;
        }
    }
    return out;
}

// One "number<TAB>text" line into texts; false when the line is not of that form.
bool ParseLine(std::string line, std::map<int, std::string>& texts) {
    // A file with CR LF line ends leaves the CR on the line when getline splits at the LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') return true;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    int number = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + tab, number);
    // The number must fill everything before the tab: "12<TAB>Yes" stores "Yes" under 12, while
    // "12x<TAB>Yes" or an empty number is refused. A minus sign is accepted, a plus sign or
    // leading blank is not.
    if (ec != std::errc() || end != line.data() + tab) return false;
    // A number that occurs twice keeps its last text.
    texts[number] = Unescape(line.substr(tab + 1));
    return true;
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PlatformError(errors::kFileNotFound, kSource, "Cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file in folder named `stem` or `stem.<ext>`; empty when there is none.
fs::path FindByStem(const fs::path& folder, const std::string& stem) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {};
    // An exact name without an extension wins over the others. Among several files with the same
    // stem, such as 7.bmp and 7.ico, the result depends on the directory's order, which is
    // unspecified.
    if (fs::is_regular_file(folder / stem, ec)) return folder / stem;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().stem().string() == stem) return entry.path();
    }
    return {};
}

}  // namespace

ResourceModule ResourceModule::Load(const std::string& folder, const std::string& module,
                                    const std::string& language) {
    // Only the language is upper-cased. The module name is used as given, so its case matters on a
    // case-sensitive file system.
    const std::string lang = os::AsciiUpper(language);
    if (!IsPlainName(module) || !IsPlainName(lang))
        throw PlatformError(errors::kInvalidCall, kSource,
                            "The resource module name \"" + module + lang + "\" is not valid.");
    const fs::path moduleFolder = fs::path(folder) / module;
    std::ifstream in(moduleFolder / (lang + ".txt"));
    if (!in)
        throw PlatformError(errors::kInvalidCall, kSource,
                            "The resource module " + module + lang + " is missing.");
    ResourceModule result;
    result.module_ = module;
    result.language_ = lang;
    result.languageFolder_ = (moduleFolder / lang).string();
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!ParseLine(line, result.texts_))
            throw PlatformError(errors::kInvalidCall, kSource,
                                "The resource module " + module + lang + " is damaged at line " +
                                    std::to_string(lineNumber) + ".");
    }
    return result;
}

namespace {

// A function-local static is built on first use, so an observer can be set even while other static
// objects are still being initialised.
ResourceModule::MissingTextObserver& MissingTextObserverSlot() {
    static ResourceModule::MissingTextObserver observer;
    return observer;
}

}  // namespace

void ResourceModule::ObserveMissingTexts(MissingTextObserver observer) {
    MissingTextObserverSlot() = std::move(observer);
}

std::string ResourceModule::Text(int number) const {
    auto it = texts_.find(number);
    if (it != texts_.end()) return it->second;
    // An empty std::function tests false, so passing one to ObserveMissingTexts switches the
    // reporting off.
    if (const auto& observer = MissingTextObserverSlot()) observer(module_, number);
    return {};
}

std::optional<ResourcePicture> ResourceModule::Picture(int number) const {
    fs::path path = FindByStem(fs::path(languageFolder_) / "pictures", std::to_string(number));
    if (path.empty()) return std::nullopt;
    return ResourcePicture{path.string(), ReadBytes(path)};
}

std::optional<Bytes> ResourceModule::RawData(const std::string& kind, int number) const {
    // The kind becomes a folder name, so it passes the same check as the module name, but a bad
    // one gives no data instead of an exception.
    if (!IsPlainName(kind)) return std::nullopt;
    fs::path path = FindByStem(fs::path(languageFolder_) / "data" / kind, std::to_string(number));
    if (path.empty()) return std::nullopt;
    return ReadBytes(path);
}

}  // namespace platform::erp
