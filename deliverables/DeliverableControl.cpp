/*
 * Turns the run state off at start-up and reports success.
 */
#include "deliverables/DeliverableControl.h"

namespace qz {

bool DeliverableControl::InitScreen() {
    SetRunActive(false);
    return true;
}

}  // namespace qz
