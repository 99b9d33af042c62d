/*
 * Stores one party's flag through a reference to the member, then pushes the combined state to the
 * control; the store must come first, since the combination reads that member.
 */
#include "platform/sdk/ACCPACControl.h"

namespace platform::sdk {

void ACCPACControl::SetVisibleFlag(bool& flag, bool value) {
    flag = value;
    control_->SetVisible(tmplVisible_ && macroVisible_ && custVisible_ && uiVisible_);
}

void ACCPACControl::SetEnabledFlag(bool& flag, bool value) {
    flag = value;
    control_->SetEnabled(tmplEnabled_ && macroEnabled_ && custEnabled_ && uiEnabled_);
}

}  // namespace platform::sdk
