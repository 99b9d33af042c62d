#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/DemoInstaller.h"
#include "platform/store/Database.h"

namespace demo {

// One demo installation of 40 orders per test suite, removed after it.
class DemoCompanyTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/qzdemocompanyXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        parent_ = pattern;
        DemoInstaller({(parent_ / "demo").string(), 40}).Install();
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(parent_); }

    static platform::store::Database Company(
        platform::store::OpenMode mode = platform::store::OpenMode::ReadOnly) {
        return platform::store::Database(
            (parent_ / "demo" / "SharedData" / "Company" / "SAMLTD" / "SAMLTD.db").string(), mode);
    }

    static inline std::filesystem::path parent_;
};

}  // namespace demo
