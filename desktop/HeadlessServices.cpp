/*
 * Builds the scripted services on one output stream and publishes them through a table of
 * pointers.
 */
#include "desktop/HeadlessServices.h"

namespace qz::desktop {

HeadlessServices::HeadlessServices(std::ostream& out)
    : boxes_(answers_, out),
      fileDialogs_(out),
      finders_(out),
      forms_(loop_, out),
      shell_(out),
      events_(out) {
    // ui_ points at members, so it must not outlive this object.
    ui_.messageBoxes = &boxes_;
    ui_.fileDialogs = &fileDialogs_;
    ui_.finders = &finders_;
    ui_.modalForms = &forms_;
    ui_.messageLoop = &loop_;
    ui_.clock = &clock_;
}

}  // namespace qz::desktop
