/*
 * Holds one program-wide factory that Create calls anew for each request; setting an empty one
 * makes Create answer nullptr again.
 */
#include "platform/sdk/TraceTarget.h"

namespace platform::sdk {

namespace {

TraceTarget::Factory& InstalledFactory() {
    static TraceTarget::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<TraceTarget> TraceTarget::Create() {
    return InstalledFactory() ? InstalledFactory()() : nullptr;
}

void TraceTarget::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

}  // namespace platform::sdk
