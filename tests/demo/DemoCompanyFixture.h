/*
 * Gives the tests of a suite one shared copy of the demo company, made before the first test and
 * dropped after the last. Company opens a new connection at each call, read-only by default.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/store/Database.h"
#include "testsupport/DemoTemplate.h"

namespace demo {

// One copy of the demo template per test suite, removed after it.
class DemoCompanyTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { demo_ = std::make_unique<testsupport::DemoCopy>(); }
    static void TearDownTestSuite() { demo_.reset(); }

    // With a writable mode, changes stay in the copy for the suite's later tests.
    static platform::store::Database Company(
        platform::store::OpenMode mode = platform::store::OpenMode::ReadOnly) {
        return platform::store::Database((std::filesystem::path(demo_->Root()) / "SharedData" /
                                          "Company" / "SAMLTD" / "SAMLTD.db")
                                             .string(),
                                         mode);
    }

    static inline std::unique_ptr<testsupport::DemoCopy> demo_;
};

}  // namespace demo
