#pragma once

#include <string>
#include <vector>

namespace platform::business {

// A view set: its members in opening order and, per member, the views it is composed with
// ("" is an empty place in the list).
struct ViewSetMember {
    const char* viewId;
    std::vector<std::string> composedWith;
};
using ViewSet = std::vector<ViewSetMember>;

// A shipment's views and an invoice's, composed as a run that ships and invoices opens them.
const ViewSet& ShipmentViewSet();
const ViewSet& InvoiceViewSet();

}  // namespace platform::business
