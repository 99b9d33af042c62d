/*
 * Runs two tables of cases over the functions that report and accept the safety options of an
 * interface. Both are called without any state between rows, so rows can be added in any order.
 */
#include <gtest/gtest.h>

#include "frame/ObjectSafety.h"

namespace qz {
namespace {

struct GetCase {
    SafetyInterface iid;
    std::int32_t result;
    std::int32_t enabled;  // -1: left as it was
};

TEST(ObjectSafetyTest, GetOptionsAlwaysSupportsBothAndEnablesByInterface) {
    const GetCase cases[] = {
        {SafetyInterface::None, kS_OK, -1},
        {SafetyInterface::IDispatch, kS_OK, 1},
        {SafetyInterface::IPersistStorage, kS_OK, 2},
        {SafetyInterface::IPersistStream, kS_OK, 2},
        {SafetyInterface::IPersistPropertyBag, kS_OK, 2},
        {SafetyInterface::Other, kE_NOINTERFACE, -1},
    };
    for (const GetCase& row : cases) {
        // Enabled starts at -1, a mark that shows whether the call wrote to it. Supported must
        // come back as 3 even when the interface is refused.
        std::int32_t supported = 0, enabled = -1;
        EXPECT_EQ(GetInterfaceSafetyOptions(row.iid, supported, enabled), row.result);
        EXPECT_EQ(supported, 3);
        EXPECT_EQ(enabled, row.enabled);
    }
}

struct SetCase {
    SafetyInterface iid;
    std::int32_t mask;
    std::int32_t enabled;
    std::int32_t result;
};

TEST(ObjectSafetyTest, SetOptionsAcceptsOnlyTheSafetyOfEachInterface) {
    // The mask is applied before the comparison: for IPersistStream, 3 under mask 2 leaves 2 and
    // passes, while IDispatch with 3 under mask 3 keeps a bit beyond its own 1 and fails.
    const SetCase cases[] = {
        {SafetyInterface::None, 3, 3, kS_OK},
        {SafetyInterface::IDispatch, 3, 1, kS_OK},
        {SafetyInterface::IDispatch, 3, 3, kE_FAIL},
        {SafetyInterface::IPersistStream, 2, 3, kS_OK},
        {SafetyInterface::IPersistPropertyBag, 1, 1, kE_FAIL},
        {SafetyInterface::Other, 1, 1, kE_NOINTERFACE},
    };
    for (const SetCase& row : cases) {
        EXPECT_EQ(SetInterfaceSafetyOptions(row.iid, row.mask, row.enabled), row.result);
    }
}

}  // namespace
}  // namespace qz
