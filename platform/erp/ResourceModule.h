#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/base/Variant.h"

namespace platform::erp {

// A picture resource: the file it came from and its bytes.
struct ResourcePicture {
    std::string path;
    Bytes data;
};

// One string resource module for one language, loaded from a folder of text files:
//   <folder>/<module>/<LANG>.txt                     texts, one "number<TAB>text" per line
//   <folder>/<module>/<LANG>/pictures/<number>.<ext> pictures (icons, bitmaps)
//   <folder>/<module>/<LANG>/data/<kind>/<number>[.<ext>]  raw data by kind and number
// In a text "\n" is a line feed, "\r" a carriage return, "\t" a tab and "\\" a backslash.
// Lines that are blank or begin with "#" are skipped. A missing module fails Load with
// PlatformError 5; a number the module does not hold gives an empty text, no picture, no data.
class ResourceModule {
  public:
    // Module and language names are letters, digits and "_" only (else PlatformError 5).
    static ResourceModule Load(const std::string& folder, const std::string& module,
                               const std::string& language);

    const std::string& Module() const { return module_; }
    const std::string& Language() const { return language_; }

    // A number the module does not hold gives "" and is told to the missing-text observer.
    std::string Text(int number) const;
    // The process's one observer of texts asked for and not held (none: nobody is told).
    using MissingTextObserver = std::function<void(const std::string& module, int number)>;
    static void ObserveMissingTexts(MissingTextObserver observer);
    bool HasText(int number) const { return texts_.count(number) != 0; }
    std::optional<ResourcePicture> Picture(int number) const;
    std::optional<Bytes> RawData(const std::string& kind, int number) const;

  private:
    ResourceModule() = default;

    std::string module_;
    std::string language_;
    std::string languageFolder_;
    std::map<int, std::string> texts_;
};

}  // namespace platform::erp
