/*
 * Wraps an optional platform trace target so that tracing can fail or be absent without disturbing
 * the code being traced.
 */
#include "screens/shiptolocations/AccpacSpy.h"

#include <exception>

namespace qz {

namespace {

template <typename F>
void Quietly(F&& call) {
    try {
        call();
    } catch (const std::exception&) {
    }
}

}  // namespace

AccpacSpy::AccpacSpy(const std::string& source, const std::string& component) {
    Quietly([&] {
        target_ = platform::sdk::TraceTarget::Create();
        if (!target_) return;
        // If Init or Activate throws, target_ stays set, so later reports are still attempted.
        target_->Init(source, component);
        target_->Activate();
    });
}

AccpacSpy::~AccpacSpy() {
    // An exception leaving a destructor would end the program, so it is caught here.
    if (target_) Quietly([&] { target_->Deactivate(); });
}

void AccpacSpy::BeginContext(const std::string& context) {
    if (target_) Quietly([&] { target_->BeginContext(context); });
}

void AccpacSpy::EndContext(const std::string& context) {
    if (target_) Quietly([&] { target_->EndContext(context); });
}

void AccpacSpy::ReportEvent(const std::string& event) {
    if (target_) Quietly([&] { target_->ReportEvent(event); });
}

}  // namespace qz
