/*
 * Points each entry of the service table at this object's own member, so the table is valid only
 * while the object lives.
 */
#include "platform/ui/HeadlessServices.h"

namespace platform::ui {

HeadlessServices::HeadlessServices() {
    services_.messageBoxes = &messageBoxes;
    services_.fileDialogs = &fileDialogs;
    services_.popupMenus = &popupMenus;
    services_.modalForms = &modalForms;
    services_.messageLoop = &messageLoop;
    services_.clock = &clock;
    services_.finders = &finders;
}

}  // namespace platform::ui
