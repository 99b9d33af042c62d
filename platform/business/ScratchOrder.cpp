/*
 * Recognises a scratch order by its zero uniquifier, whether the view is the order header or a
 * record below it, and refuses writes for it.
 */
#include "platform/business/ScratchOrder.h"

#include "platform/business/ViewAccess.h"

namespace platform::business {

namespace {

// The order's uniquifier, in the header and in the lines.
const NamedField kHeaderUniquifier("OE0520", "ORDUNIQ");
const NamedField kLineUniquifier("OE0500", "ORDUNIQ");

// A view whose definition names no header view is taken for the order header.
const NamedField& UniquifierOf(const store::View& view) {
    return view.Def().headerView.empty() ? kHeaderUniquifier : kLineUniquifier;
}

}  // namespace

bool IsScratchOrder(store::View& view) { return DecimalOf(view, UniquifierOf(view)).Sign() == 0; }

void RefuseScratchOrderWrite(store::View& view) {
    if (IsScratchOrder(view)) {
        store::Refuse("An order that was cleared to price lines on is never saved; " +
                      view.Def().description + " cannot be written for it.");
    }
}

}  // namespace platform::business
