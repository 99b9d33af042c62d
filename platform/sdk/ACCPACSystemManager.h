#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "platform/erp/ResourceModule.h"
#include "platform/erp/Session.h"
#include "platform/ui/Container.h"
#include "platform/ui/MessageBoxService.h"

namespace platform::sdk {

// What the standard error handler works with; every member may be missing.
struct ErrorHandlerContext {
    std::function<void()> closeSplashScreen;             // raises CloseSplashScreen on the control
    erp::Session* session = nullptr;                     // its pending messages are shown first
    const erp::ResourceModule* templateTexts = nullptr;  // ResTmpl
    ui::MessageBoxService* boxes = nullptr;
};

// What applying a positions resource did.
struct LayoutReport {
    bool found = false;                 // the resource exists
    int applied = 0;                    // lines applied
    std::vector<std::string> problems;  // lines skipped, with the reason
};

// The template's system services.
class ACCPACSystemManager {
  public:
    // Raises CloseSplashScreen; shows the session's pending messages; when a failure is
    // pending, no message came from the session and `show` is set, shows a box (error icon,
    // OK, Help bound to the failure's help file and context) titled template text 102 with
    // text 103, the number, text 104, two line breaks and the description (without template
    // texts: "Localized resources aren't available." titled "Error"); then throws the failure
    // again unless `noRaise`.
    static void StdACCPACErrorHandler(const ErrorHandlerContext& context,
                                      const std::optional<PlatformError>& failure, bool show,
                                      bool noRaise);
    // Drops a failure of a property accessor without a word.
    static void DescribeUIError(const std::string& memberName, const std::string& procedureKind,
                                const std::string& extraText);

    // One line per pair: key "=" value LF, with "\" written "\\", "=" written "\eq" and LF
    // written "\0" in keys and values. Empty when the two arrays differ in bounds.
    static std::string PackParameters(const VariantArray& keys, const VariantArray& values);
    static std::string PackParameters(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& values);
    // True when `key` "=" starts the text or one of its lines; the value comes back unescaped.
    static bool GetPackedParameter(const std::string& text, const std::string& key,
                                   std::string& value);

    // The size resource number of `className` in the UI module's index (raw data 101).
    static std::optional<int> FindLayoutResourceIDs(const erp::ResourceModule& ui,
                                                    const std::string& className);
    // Reads the sizes resource; ScaleWidth and ScaleHeight above 0 replace the minimum size.
    // True when a value changed.
    static bool ReadLayoutSize(const erp::ResourceModule& ui, int sizeResource,
                               double& minimumWidth, double& minimumHeight);
    // Sets the properties the positions resource names on the container's controls; tabbed
    // containers keep the tab they showed. Lines that fail are skipped and reported.
    static LayoutReport ApplyLayoutPositions(const erp::ResourceModule& ui, int positionsResource,
                                             ui::Container& container);
    // Sets the font properties of the template's raw data 101 on the object's font; with
    // `propagate` every child that takes a font gets that font object. False when the
    // resource is missing.
    static bool ApplyTemplateFont(const erp::ResourceModule* templateTexts, ui::Container& object,
                                  bool propagate);
};

}  // namespace platform::sdk
