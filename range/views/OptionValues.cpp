/*
 * Reads a single option field for the modules that ask about company settings.
 */
#include "range/views/OptionValues.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"

namespace qz {

platform::Variant OptionValue(AccpacConnection& connection, const std::string& viewId, int field) {
    auto link = connection.CompanyDBLinkRW();
    if (!link || link->Platform() == nullptr) {
        // Throwing keeps a closed company from looking like an option that is off.
        throw platform::PlatformError(platform::errors::kObjectMissing, "OptionValue",
                                      "The company is not open.");
    }
    // One field is asked for, so its value is the first.
    return link->Platform()->ParamGet(viewId, {field}).at(0);
}

}  // namespace qz
