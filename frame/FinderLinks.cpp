/*
 * Gives the field edit controls the surface lists their own view opener from the company link;
 * controls of another type fail the dynamic_cast and are passed over.
 */
#include "frame/FinderLinks.h"

#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/Container.h"

namespace qz {

void LinkFinders(const platform::ui::Container& surface, AccpacConnection& connection) {
    const auto link = connection.CompanyDBLinkRO();
    if (!link) return;
    for (platform::ui::Control* child : surface.Controls()) {
        if (auto* field = dynamic_cast<platform::ui::AccpacFieldEditControl*>(child))
            field->SetViewOpener(link->ViewOpener());
    }
}

}  // namespace qz
