/*
 * Adapts a screen control to the desktop's HostedControl interface and builds the platform
 * services such a screen runs on. RegisterScreens puts a creator in the registry for each
 * deliverable UI id; when the registry runs it, the creator asks the provider for services, makes
 * the control and wraps it in a host. From then on the container's calls go straight to the
 * control, while the control's events come back through the relay. DeskServices makes services
 * from a desk context, including the hook for screens launched modally.
 */
#include "desktop/screens/ScreenControlHost.h"

#include "deliverables/DeliverableRegistry.h"
#include "frame/ErpDesktopServices.h"
#include "frame/ErpScreenServices.h"
#include "platform/base/PlatformError.h"
#include "support/GlobalsApps.h"

namespace qz::desktop {

// relay_ is declared before control_, so it is built first and destroyed last. The sink is
// attached before InitProperties, so events raised while the properties are set already reach the
// container.
ScreenControlHost::ScreenControlHost(std::unique_ptr<qz::ScreenControl> control,
                                     ContainerEvents& events)
    : relay_(events), control_(std::move(control)) {
    control_->SetEventSink(&relay_);
    // A new control gets its default properties before the container shows it.
    platform::GuardedStep("qzdesk", [this] { control_->InitProperties(); });
}

// Terminate runs with the sink still attached, so its events are relayed too. The sink is then
// cleared, so that the control holds no pointer to the relay while the members are destroyed.
ScreenControlHost::~ScreenControlHost() {
    platform::GuardedStep("qzdesk", [this] { control_->Terminate(); });
    control_->SetEventSink(nullptr);
}

void ScreenControlHost::SetObjectHandle(const std::string& handle) {
    control_->SetObjectHandle(handle);
}

void ScreenControlHost::SetServerName(const std::string& name) { control_->SetServerName(name); }

void ScreenControlHost::SetSessionID(std::int32_t id) { control_->SetSessionID(id); }

void ScreenControlHost::Show() { control_->Show(); }

bool ScreenControlHost::UIAppIsOpen() const { return control_->UIAppIsOpen(); }

bool ScreenControlHost::QueryCloseUIApp() { return control_->QueryCloseUIApp(); }

void ScreenControlHost::CloseUIApp() { control_->CloseUIApp(); }

platform::ui::Container& ScreenControlHost::Surface() { return control_->Surface(); }

std::pair<double, double> ScreenControlHost::MinimumSize() const {
    return {control_->MinimumWidth(), control_->MinimumHeight()};
}

void ScreenControlHost::RegisterScreens(ControlRegistry& registry, ServicesProvider services) {
    for (const std::string& uiId : qz::DeliverableUiIds()) {
        // The creator keeps its own copies of the id and the provider, because it runs long after
        // this loop has ended.
        registry.Register(
            uiId, [uiId, services](const DeskContext& context) -> std::unique_ptr<HostedControl> {
                qz::ScreenServices given = services(context);
                // The context's UI replaces whatever the provider filled in, and this must happen
                // before given is moved into the control.
                given.ui = context.ui;
                std::unique_ptr<qz::ScreenControl> control =
                    qz::CreateControlByUiId(uiId, std::move(given));
                // The host needs a real ContainerEvents to refer to, so a context without one
                // gives no control, just like an id for which none could be made.
                if (control == nullptr || context.events == nullptr) return nullptr;
                return std::make_unique<ScreenControlHost>(std::move(control), *context.events);
            });
    }
}

}  // namespace qz::desktop

namespace qz::desktop {

qz::ScreenServices ScreenControlHost::DeskServices(const DeskContext& context,
                                                   const platform::store::RuleRegistry* rules,
                                                   ModalScreens modalScreens) {
    platform::erp::SessionServices session;
    session.criteriaEditor = context.criteria;
    std::shared_ptr<platform::os::Shell> shell;
    // The shared_ptr is built on an empty owner, so it points at the context's shell without ever
    // deleting it. The shell must therefore outlive the services.
    if (context.shell != nullptr)
        shell = std::shared_ptr<platform::os::Shell>(std::shared_ptr<void>(), context.shell);
    qz::ScreenServices services =
        qz::MakeErpScreenServices(context.root, context.ui, session, rules, std::move(shell));
    // The modal hook is set only when the desktop service is an ErpDesktopServices; another kind
    // is returned as it was made.
    if (auto* desktop = dynamic_cast<qz::ErpDesktopServices*>(services.desktop.get())) {
        // The context is captured by value, but its pointers are not owned, so the objects behind
        // them must last as long as the hook.
        desktop->SetModalScreenHost([context, modalScreens = std::move(modalScreens)](
                                        const qz::Globals::ModalScreenRequest& request) {
            // The launch is reported before the modal screen runs, so it is on record even when no
            // modalScreens was given and the result is empty.
            if (context.events != nullptr) {
                context.events->Notify("LaunchScreen", {{"class", request.className},
                                                        {"parameters", request.parameters}});
            }
            return modalScreens ? modalScreens(request) : std::nullopt;
        });
    }
    return services;
}

}  // namespace qz::desktop
