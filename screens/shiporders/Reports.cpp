/*
 * Reads single values out of packed settings text, with a default to fall back on, and gives tick
 * boxes the same "0" and "1" form.
 */
#include "screens/shiporders/Reports.h"

#include "frame/AccpacConnection.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/CheckBox.h"

namespace qz::Reports {

std::string GetSettingString(AccpacConnection& connection, const std::string& keyword,
                             const std::string& key, const std::string& sDefault) {
    const std::string saved = connection.GetProperty(keyword, "");
    std::string value;
    // A missing key leaves value empty, so a setting saved as empty also yields the default.
    if (!saved.empty()) platform::sdk::ACCPACSystemManager::GetPackedParameter(saved, key, value);
    return value.empty() ? sDefault : value;
}

bool GetSettingFlag(AccpacConnection& connection, const std::string& keyword,
                    const std::string& key, const std::string& sDefault) {
    // Even an empty default counts as true.
    return GetSettingString(connection, keyword, key, sDefault) != "0";
}

std::string CheckBoxValueText(const platform::ui::CheckBox& box) {
    return box.State() == 1 ? "1" : "0";
}

}  // namespace qz::Reports
