#pragma once

#include <optional>
#include <string>

namespace qz {

// The values in which the nine screen controls differ; the frame code is the same for all.
struct ScreenConstants {
    std::string libraryName;             // "AccpacQZ6101": names the screen's resource module
    std::string className;               // "AccpacQZ6101UICtrl"
    std::string typeLibraryDescription;  // "Q/Z Ship Orders (AccpacQZ6101) ACCPAC UI Control"
    std::string title;                   // built-in screen title
    std::string programId;               // UI id and program id, "QZ6101"
    long helpId = 0;                     // help context of the screen's controls
    // Access right tested at opening, at its exact width (trailing blanks included);
    // none when every user is admitted.
    std::optional<std::string> securityResource;
    std::string customizationKey;
    std::string logPrefix;  // run-log prefix given to the range engine; may be empty
    bool resizable = true;
    bool savesWindowSize = true;
};

inline constexpr const char* kAppID = "QZ";
inline constexpr const char* kAppVersion = "61A";
inline constexpr const char* kSessionMgrProgId = "Accpac.SessionMgr";
inline constexpr const char* kAdminRight = "**ADMIN**";

}  // namespace qz
