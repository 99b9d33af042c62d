/*
 * Maps each UI id to a factory for its screen control and creates controls on request. One list,
 * built on first use, serves both the id listing and the lookup, so a control added there appears
 * in both. A control is handed out only after its Initialize has succeeded.
 */
#include "deliverables/DeliverableRegistry.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "deliverables/AccpacQZ6101/AccpacQZ6101UICtrl.h"
#include "deliverables/AccpacQZ6102/AccpacQZ6102UICtrl.h"
#include "deliverables/AccpacQZ6103/AccpacQZ6103UICtrl.h"
#include "deliverables/AccpacQZ6104/AccpacQZ6104UICtrl.h"
#include "deliverables/AccpacQZ6105/AccpacQZ6105UICtrl.h"
#include "deliverables/AccpacQZ6106/AccpacQZ6106UICtrl.h"
#include "deliverables/AccpacQZ6107/AccpacQZ6107UICtrl.h"
#include "deliverables/AccpacQZ6108/AccpacQZ6108UICtrl.h"
#include "deliverables/AccpacQZ6109/AccpacQZ6109UICtrl.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"

namespace qz {

namespace {

using Factory = std::function<std::unique_ptr<ScreenControl>(ScreenServices)>;

// Pairs the control's own program id with a factory. Constants() is static, so the id is known
// without constructing a control.
template <typename Control>
std::pair<std::string, Factory> Entry() {
    return {Control::Constants().programId,
            [](ScreenServices services) { return std::make_unique<Control>(std::move(services)); }};
}

const std::vector<std::pair<std::string, Factory>>& Factories() {
    static const std::vector<std::pair<std::string, Factory>> factories = {
        Entry<AccpacQZ6101UICtrl>(), Entry<AccpacQZ6102UICtrl>(), Entry<AccpacQZ6103UICtrl>(),
        Entry<AccpacQZ6104UICtrl>(), Entry<AccpacQZ6105UICtrl>(), Entry<AccpacQZ6106UICtrl>(),
        Entry<AccpacQZ6107UICtrl>(), Entry<AccpacQZ6108UICtrl>(), Entry<AccpacQZ6109UICtrl>()};
    return factories;
}

}  // namespace

const std::vector<std::string>& DeliverableUiIds() {
    // Filled once, in the order of the factory list; callers share the same vector.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const auto& [uiId, factory] : Factories()) all.push_back(uiId);
        return all;
    }();
    return ids;
}

std::unique_ptr<ScreenControl> CreateControlByUiId(const std::string& uiId,
                                                   ScreenServices services) {
    const auto it = std::find_if(Factories().begin(), Factories().end(), [&](const auto& entry) {
        return platform::os::EqualsNoCase(entry.first, uiId);
    });
    // An unknown id leaves before the services are moved or a control is built.
    if (it == Factories().end()) return nullptr;
    std::unique_ptr<ScreenControl> control = it->second(std::move(services));
    // Initialize runs after construction is complete, on the finished object. When the step fails,
    // the local unique_ptr destroys the control on return, so the caller never receives a
    // half-initialised one.
    if (!platform::GuardedStep(uiId, [&] { control->Initialize(); })) return nullptr;
    return control;
}

}  // namespace qz
