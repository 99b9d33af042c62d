/*
 * Puts a layer between a view and its business rules. The forwarding class hands its hooks on to
 * the wrapped object, and the fault class counts the calls of one named hook to choose when its
 * fault runs. WrapViewRules installs such a layer for a single view.
 */
#include "testsupport/FaultyRules.h"

#include "platform/business/BusinessRules.h"

namespace testsupport {

using platform::store::Field;
using platform::store::View;

void ForwardingRules::OnPut(View& v, Field& f) { inner_->OnPut(v, f); }
void ForwardingRules::OnRecordClear(View& v) { inner_->OnRecordClear(v); }
void ForwardingRules::OnRecordGenerate(View& v) { inner_->OnRecordGenerate(v); }
void ForwardingRules::OnBeforeInsert(View& v) { inner_->OnBeforeInsert(v); }
void ForwardingRules::OnAfterInsert(View& v) { inner_->OnAfterInsert(v); }
void ForwardingRules::OnBeforeUpdate(View& v) { inner_->OnBeforeUpdate(v); }
void ForwardingRules::OnAfterUpdate(View& v) { inner_->OnAfterUpdate(v); }
void ForwardingRules::OnBeforeDelete(View& v) { inner_->OnBeforeDelete(v); }
void ForwardingRules::OnProcess(View& v) { inner_->OnProcess(v); }
platform::Variant ForwardingRules::ComputeField(View& v, const Field& f) {
    return inner_->ComputeField(v, f);
}

void HookFault::OnBeforeInsert(View& v) {
    Reach("OnBeforeInsert");
    ForwardingRules::OnBeforeInsert(v);
}
void HookFault::OnAfterInsert(View& v) {
    ForwardingRules::OnAfterInsert(v);
    // Here the real rules run first, so the fault strikes after their work; in the other three
    // hooks it strikes before.
    Reach("OnAfterInsert");
}
void HookFault::OnProcess(View& v) {
    Reach("OnProcess");
    ForwardingRules::OnProcess(v);
}
void HookFault::OnBeforeUpdate(View& v) {
    Reach("OnBeforeUpdate");
    ForwardingRules::OnBeforeUpdate(v);
}
void HookFault::Reach(const std::string& hook) {
    // Calls of other hooks are not counted. With call_ 1 the first call compares 0 and passes, the
    // second compares 1 and runs the fault.
    if (hook == hook_ && calls_++ == call_) fault_();
}

void WrapViewRules(
    platform::store::RuleRegistry& rules, platform::store::RuleRegistry& kept,
    const std::string& viewId,
    const std::function<std::shared_ptr<platform::store::ViewRules>(platform::store::ViewRules*)>&
        wrap) {
    // Registration comes first, since Find below takes the pointer to be wrapped out of this
    // registry.
    platform::business::RegisterBusinessRules(kept);
    rules.Register(viewId, wrap(kept.Find(viewId)));
}

}  // namespace testsupport
