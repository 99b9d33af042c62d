/*
 * Builds the services around one shared dialog parent and fills ui_ with pointers to its own
 * members, so that table is usable only while this object lives.
 */
#include "desktop/qt/QtServices.h"

namespace qz::desktop::qt {

QtServices::QtServices(std::ostream& err)
    : actions_(err),
      messageBoxes_(parent_),
      fileDialogs_(parent_),
      popupMenus_(parent_),
      modalForms_(parent_, actions_),
      finders_(parent_),
      pump_(loop_, clock_) {
    ui_.messageBoxes = &messageBoxes_;
    ui_.fileDialogs = &fileDialogs_;
    ui_.popupMenus = &popupMenus_;
    ui_.modalForms = &modalForms_;
    ui_.messageLoop = &loop_;
    ui_.clock = &clock_;
    ui_.finders = &finders_;
}

}  // namespace qz::desktop::qt
