/*
 * Holds two fixed tables that say which views make up a shipment and an invoice and how they are
 * composed. Each table is built on the first call and shared by reference afterwards. The order
 * within a composition list matters, so an empty string must stay where it is or the views after
 * it move up a place. Each view named in a list is also a member of the same set.
 */
#include "platform/business/OrderEntryViewSets.h"

namespace platform::business {

const ViewSet& ShipmentViewSet() {
    static const ViewSet set = {
        {"OE0692", {"OE0691", "", "OE0190", "OE0745", "OE0694", "OE0704"}},
        {"OE0691", {"OE0692", "", "OE0702", "OE0705", "OE0703", "OE0709", "OE0708"}},
        {"OE0745", {"OE0692"}},
        {"OE0190", {"OE0692", "OE0691"}},
        {"OE0694", {"OE0692"}},
        {"OE0704", {"OE0692"}},
        {"OE0708", {"OE0691", ""}},
        {"OE0709", {"OE0691", ""}},
        {"OE0702", {"OE0691"}},
        {"OE0703", {"OE0691", "OE0706", "", "OE0707"}},
        {"OE0706", {"OE0703", ""}},
        {"OE0707", {"OE0703", ""}},
        {"OE0705", {"OE0691"}},
    };
    return set;
}

const ViewSet& InvoiceViewSet() {
    static const ViewSet set = {
        {"OE0420", {"OE0400", "", "OE0160", "OE0720", "OE0427", "OE0422"}},
        {"OE0400", {"OE0420", "OE0401", "OE0403", "OE0402", "OE0407", "OE0406"}},
        {"OE0720", {"OE0420"}},
        {"OE0160", {"OE0420"}},
        {"OE0427", {"OE0420"}},
        {"OE0422", {"OE0420"}},
        {"OE0406", {"OE0400"}},
        {"OE0407", {"OE0400"}},
        {"OE0401", {"OE0400"}},
        {"OE0402", {"OE0400", "OE0404", "OE0405"}},
        {"OE0404", {"OE0402"}},
        {"OE0405", {"OE0402"}},
        {"OE0403", {"OE0400"}},
    };
    return set;
}

}  // namespace platform::business
