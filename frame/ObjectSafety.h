#pragma once

#include <cstdint>

namespace qz {

// The interfaces a scripting host asks the control about; None when it names none.
enum class SafetyInterface {
    None,
    IDispatch,
    IPersistStorage,
    IPersistStream,
    IPersistPropertyBag,
    Other
};

inline constexpr std::int32_t kSafeForUntrustedCaller = 1;
inline constexpr std::int32_t kSafeForUntrustedData = 2;
inline constexpr std::int32_t kS_OK = 0;
inline constexpr std::int32_t kE_NOINTERFACE = static_cast<std::int32_t>(0x80004002u);
inline constexpr std::int32_t kE_FAIL = static_cast<std::int32_t>(0x80004005u);

// The control's object-safety answers: scripting is safe through IDispatch, loading is safe
// through the three persistence interfaces; any other interface is unknown.
std::int32_t GetInterfaceSafetyOptions(SafetyInterface iid, std::int32_t& supported,
                                       std::int32_t& enabled);
std::int32_t SetInterfaceSafetyOptions(SafetyInterface iid, std::int32_t mask,
                                       std::int32_t enabled);

}  // namespace qz
