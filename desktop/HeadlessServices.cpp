#include "desktop/HeadlessServices.h"

namespace qz::desktop {

HeadlessServices::HeadlessServices(std::ostream& out) : boxes_(answers_, out), events_(out) {
    ui_.messageBoxes = &boxes_;
    ui_.fileDialogs = &fileDialogs_;
    ui_.messageLoop = &loop_;
}

}  // namespace qz::desktop
