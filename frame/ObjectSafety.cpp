/*
 * Answers a host's object-safety questions from fixed rules and keeps no state, so setting options
 * only checks whether the request matches what the getter reports for that interface. Both
 * functions sort the interface the same way: none named, IDispatch, a persistence interface, or
 * unknown.
 */
#include "frame/ObjectSafety.h"

namespace qz {

namespace {

bool IsPersistence(SafetyInterface iid) {
    return iid == SafetyInterface::IPersistStorage || iid == SafetyInterface::IPersistStream ||
           iid == SafetyInterface::IPersistPropertyBag;
}

}  // namespace

std::int32_t GetInterfaceSafetyOptions(SafetyInterface iid, std::int32_t& supported,
                                       std::int32_t& enabled) {
    // Filled in for every interface, even an unknown one; enabled is written only for IDispatch
    // and the persistence interfaces.
    supported = kSafeForUntrustedCaller | kSafeForUntrustedData;
    if (iid == SafetyInterface::None) return kS_OK;
    if (iid == SafetyInterface::IDispatch) {
        enabled = kSafeForUntrustedCaller;
        return kS_OK;
    }
    if (IsPersistence(iid)) {
        enabled = kSafeForUntrustedData;
        return kS_OK;
    }
    return kE_NOINTERFACE;
}

std::int32_t SetInterfaceSafetyOptions(SafetyInterface iid, std::int32_t mask,
                                       std::int32_t enabled) {
    if (iid == SafetyInterface::None) return kS_OK;
    // Only bits present in both values count. For IDispatch, mask 3 with enabled 1 gives 1 and
    // succeeds; mask 3 with enabled 3 gives 3 and fails.
    const std::int32_t asked = mask & enabled;
    if (iid == SafetyInterface::IDispatch)
        return asked == kSafeForUntrustedCaller ? kS_OK : kE_FAIL;
    if (IsPersistence(iid)) return asked == kSafeForUntrustedData ? kS_OK : kE_FAIL;
    return kE_NOINTERFACE;
}

}  // namespace qz
