#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/store/ViewRules.h"

// Faults injected into the business rules of a view.
namespace testsupport {

// Passes every hook to the rules it wraps; a fault overrides the hooks it changes.
class ForwardingRules : public platform::store::ViewRules {
  public:
    explicit ForwardingRules(platform::store::ViewRules* inner) : inner_(inner) {}
    void OnPut(platform::store::View& v, platform::store::Field& f) override;
    void OnRecordClear(platform::store::View& v) override;
    void OnRecordGenerate(platform::store::View& v) override;
    void OnBeforeInsert(platform::store::View& v) override;
    void OnAfterInsert(platform::store::View& v) override;
    void OnBeforeUpdate(platform::store::View& v) override;
    void OnAfterUpdate(platform::store::View& v) override;
    void OnBeforeDelete(platform::store::View& v) override;
    void OnProcess(platform::store::View& v) override;
    platform::Variant ComputeField(platform::store::View& v,
                                   const platform::store::Field& f) override;

  protected:
    platform::store::ViewRules& Inner() { return *inner_; }

  private:
    platform::store::ViewRules* inner_;
};

// At one call of one hook ("OnBeforeInsert", "OnAfterInsert", "OnProcess" or "OnBeforeUpdate";
// call 0 is the first) runs `fault` (it kills the process, or throws) instead of going on.
class HookFault : public ForwardingRules {
  public:
    HookFault(platform::store::ViewRules* inner, std::string hook, int call,
              std::function<void()> fault)
        : ForwardingRules(inner), hook_(std::move(hook)), call_(call), fault_(std::move(fault)) {}
    void OnBeforeInsert(platform::store::View& v) override;
    void OnAfterInsert(platform::store::View& v) override;
    void OnProcess(platform::store::View& v) override;
    void OnBeforeUpdate(platform::store::View& v) override;

  private:
    void Reach(const std::string& hook);
    std::string hook_;
    int call_;
    std::function<void()> fault_;
    int calls_ = 0;
};

// The business rules of every view registered in `kept`, and the view's rules in `rules`
// replaced by wrap(its business rules). `kept` must outlive `rules`.
void WrapViewRules(
    platform::store::RuleRegistry& rules, platform::store::RuleRegistry& kept,
    const std::string& viewId,
    const std::function<std::shared_ptr<platform::store::ViewRules>(platform::store::ViewRules*)>&
        wrap);

}  // namespace testsupport
