#include "platform/business/BusinessRules.h"

#include <memory>

#include "platform/business/InvoiceRules.h"
#include "platform/business/ShipmentDetailRules.h"
#include "platform/business/ShipmentRules.h"

namespace platform::business {

void RegisterBusinessRules(store::RuleRegistry& registry, const BusinessServices& services) {
    registry.Register("OE0692", std::make_shared<ShipmentRules>(services.approverCheck));
    registry.Register("OE0691", std::make_shared<ShipmentDetailRules>());
    registry.Register("OE0420", std::make_shared<InvoiceRules>(services.approverCheck));
}

}  // namespace platform::business
