#pragma once

#include <string>
#include <vector>

// The demo installation the tests work on: written once per test run by the CTest fixture
// `demo_template` (the program qz_demo_template) and copied for each test.
namespace testsupport {

inline constexpr int kDemoTemplateOrders = 40;

// Writes the demo installation (kDemoTemplateOrders orders) into root, then stores its users'
// password hashes with the cheapest hashing settings, so that signing on costs a test little.
// The product's own installations keep the interactive settings.
void WriteDemoTemplate(const std::string& root);

// The template: QZ_DEMO_TEMPLATE when it names a demo installation (the fixture's), else one
// this process writes once into a temporary folder.
const std::string& DemoTemplateRoot();

// A fresh copy of the demo template for one test, in its own temporary folder (the root's
// parent), removed afterwards.
class DemoCopy {
  public:
    DemoCopy();
    ~DemoCopy();
    DemoCopy(const DemoCopy&) = delete;
    DemoCopy& operator=(const DemoCopy&) = delete;
    const std::string& Root() const { return root_; }

    // The first column of every row of a query on the demo company's database, as text.
    std::vector<std::string> Query(const std::string& sql) const;
    int Count(const std::string& table) const;
    // Every line of every log file of the demo company's folder.
    std::vector<std::string> LogLines() const;
    // The same lines as one text, each ended by a newline.
    std::string LogText() const;
    // The demo company runs the notes application too, so the notes program is started.
    void RunNotesApplication() const;

  private:
    std::string folder_;
    std::string root_;
};

}  // namespace testsupport
