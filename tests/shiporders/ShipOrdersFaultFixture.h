#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShipOrdersFixture.h"
#include "testsupport/FaultyRules.h"

namespace shipordertest {

// The Ship Orders screen opened on a demo copy, optionally with one view's rules replaced by a
// fault (testsupport/FaultyRules.h).
class ShipOrdersFaultFixture : public ::testing::Test {
  protected:
    using Wrap =
        std::function<std::shared_ptr<platform::store::ViewRules>(platform::store::ViewRules*)>;

    void SetUp() override { ASSERT_TRUE(fs::exists(ProjectResources())) << "no resources folder"; }
    void Open(const ShipOrdersHarness::Options& options = {}) {
        harness_ = std::make_unique<ShipOrdersHarness>(options);
        ASSERT_TRUE(Harness().Screen().UIAppIsOpen())
            << ::testing::PrintToString(Harness().BoxTexts());
    }
    // Opens the screen with the view's rules replaced by wrap(its business rules).
    void OpenWithRules(const std::string& viewId, const Wrap& wrap) {
        ShipOrdersHarness::Options options;
        options.adjustRules = [this, viewId, wrap](platform::store::RuleRegistry& rules) {
            testsupport::WrapViewRules(rules, keptRules_, viewId, wrap);
        };
        Open(options);
    }
    void Load() {
        Harness().Click("cmdLoad");
        Harness().ui.messageLoop.RunUntilIdle();
    }
    ShipOrdersHarness& Harness() { return *harness_; }
    bool Opened() const { return harness_ != nullptr; }

  private:
    platform::store::RuleRegistry keptRules_;
    std::unique_ptr<ShipOrdersHarness> harness_;
};

// The Ship Orders screen opened on a demo copy with the demo company's rules, for each test.
class ShipOrdersOpenFixture : public ShipOrdersFaultFixture {
  protected:
    void SetUp() override {
        ShipOrdersFaultFixture::SetUp();
        if (!HasFatalFailure()) Open();
    }
};

}  // namespace shipordertest
