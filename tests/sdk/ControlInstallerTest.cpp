/*
 * Checks how hosted screen classes get from a registry entry to an object. A class can be created
 * only if it is both compiled in, through ControlClasses, and reachable by its prog ID in the
 * registry, whether Install or AddProgIdAlias wrote the entry. The fixture registers one
 * compiled-in class per test and gives each test its own registry file in a scratch folder. A last
 * test covers the event parameters, which are looked up by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/os/ClassRegistry.h"
#include "platform/os/Registry.h"
#include "platform/sdk/ControlClasses.h"
#include "platform/sdk/ControlInstaller.h"
#include "platform/sdk/EventParameters.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/UserControl.h"
#include "testsupport/ScratchFolder.h"

namespace {

using namespace platform;

constexpr const char* kClassId = "{11111111-2222-3333-4444-555555555555}";
constexpr const char* kProgId = "Test.HostedScreen";

// A compiled-in class whose objects only remember that they were made.
class MadeUI : public sdk::HostedUI {
  public:
    // Keeps the site it was created on, so a test can compare addresses and see that the right
    // control reached the factory.
    explicit MadeUI(ui::Control& extender) : extender_(extender) {}
    void SetEventSink(EventSink) override {}
    void SetRotoId(const std::string&) override {}
    void SetObjectHandle(const std::string&) override {}
    void SetSessionID(std::int32_t) override {}
    void SetServerName(const std::string&) override {}
    void SetFont(const std::shared_ptr<ui::Font>&) override {}
    double MinimumWidth() const override { return 0; }
    double MinimumHeight() const override { return 0; }
    std::string UIName() const override { return "Made"; }
    ui::Control& Extender() override { return extender_; }
    void SetVisible(bool) override {}
    bool QueryCloseUIApp() override { return true; }
    void ShowMenus() override {}
    ui::Control* UIAppControl(const std::string&) const override { return nullptr; }
    ui::AccpacDataSource* UIDSControl(const std::string&) const override { return nullptr; }

  private:
    // Not owned: the control belongs to the fixture's host, which has to outlive this object.
    ui::Control& extender_;
};

class ControlInstallerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdk::ControlClasses::Register({kClassId, kProgId, [](ui::Container&, ui::Control& site) {
                                           return std::make_unique<MadeUI>(site);
                                       }});
    }
    // The class table is reached through static functions and outlives the fixture, so what SetUp
    // adds is taken out again here.
    void TearDown() override { sdk::ControlClasses::Unregister(kClassId); }
    // Looks the prog ID up in this test's own registry and returns null when no object can be
    // made.
    std::unique_ptr<sdk::HostedUI> Create(const std::string& progId) {
        return sdk::ControlClasses::CreateByProgId(registry, progId, host, extender);
    }

    // The order of these members matters. The registry file lies in the folder, the class registry
    // uses the registry, and the extender is added to the host, so each must be constructed after
    // the one it needs. Destruction runs the other way, and the folder goes last.
    testsupport::ScratchFolder folder_{"qzclasses-"};
    os::Registry registry{folder_.Path() / "registry.qzr"};
    os::ClassRegistry classes{registry};
    ui::UserControl host{"Host"};
    ui::Control& extender = host.Add<ui::PictureBox>("AccpacWrappedControl");
};

TEST_F(ControlInstallerTest, InstallsOnlyCompiledInClasses) {
    sdk::ControlInstaller installer(registry);
    // The class ID is not in the compiled-in table, so the call must fail, leave an error text and
    // write nothing to the registry.
    EXPECT_FALSE(
        installer.Install("{00000000-0000-0000-0000-000000000000}", "/tmp/evil.so#Version=1", 0));
    EXPECT_FALSE(installer.Error().empty());
    EXPECT_EQ(classes.ProgIdOf("{00000000-0000-0000-0000-000000000000}"), "");
    EXPECT_EQ(Create(kProgId), nullptr);  // not registered yet

    // Success rests on the class ID, as the test never creates a file at this path. Afterwards the
    // registry leads from class ID to prog ID and back, and creation works.
    ASSERT_TRUE(installer.Install(kClassId, "/p/AR1600.ocx#Version=6", 0));
    EXPECT_EQ(classes.ProgIdOf(kClassId), kProgId);
    EXPECT_EQ(classes.ClassIdOf(kProgId), kClassId);
    EXPECT_NE(Create(kProgId), nullptr);
}

TEST_F(ControlInstallerTest, AnAliasCreatesTheClassUntilItIsRemoved) {
    // Written without Install: the alias entry alone is enough for Create, because the class is
    // compiled in.
    ASSERT_TRUE(
        classes.AddProgIdAlias(os::HKEY_CURRENT_USER, "Test.HostedScreen.1234", kProgId, kClassId));
    std::unique_ptr<sdk::HostedUI> made = Create("Test.HostedScreen.1234");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->Extender(), &extender);
    // Removal reports two results, and both must be successes.
    EXPECT_EQ(classes.RemoveProgIdAlias(os::HKEY_CURRENT_USER, "Test.HostedScreen.1234"),
              std::make_pair(os::ERROR_SUCCESS, os::ERROR_SUCCESS));
    EXPECT_EQ(Create("Test.HostedScreen.1234"), nullptr);
    // The key itself must be gone, not just emptied.
    EXPECT_EQ(registry.OpenKey(os::HKEY_CURRENT_USER, "Software\\Classes\\Test.HostedScreen.1234"),
              os::ERROR_FILE_NOT_FOUND);
    // An alias cannot name a key elsewhere.
    EXPECT_FALSE(classes.AddProgIdAlias(os::HKEY_CURRENT_USER, "x\\..\\y", kProgId, kClassId));
    // An empty name would leave just the Software\Classes key, the parent of the entries.
    EXPECT_FALSE(classes.AddProgIdAlias(os::HKEY_CURRENT_USER, "", kProgId, kClassId));
}

TEST_F(ControlInstallerTest, AClassNamedOnlyByTheRegistryIsNeverCreated) {
    // An entry somebody wrote into the registry for a class this program does not hold.
    ASSERT_TRUE(classes.AddProgIdAlias(os::HKEY_LOCAL_MACHINE, "Other.Screen", "Other.Screen",
                                       "{99999999-0000-0000-0000-000000000000}"));
    EXPECT_EQ(Create("Other.Screen"), nullptr);
}

TEST(EventParameters, ReadsAndWritesByNameWithoutCase) {
    sdk::EventParameters parameters(
        {{"strCtlName", Variant(std::string("cmdOpen"))}, {"pStatus", Variant(0)}});
    EXPECT_EQ(parameters.Get("STRCTLNAME").ToText(), "cmdOpen");
    EXPECT_TRUE(parameters.Get("missing").IsEmpty());
    // Set changes an existing parameter only. The lower-case name reaches pStatus, which then
    // reads 1, while an unknown name throws; Get answers an unknown name with an empty value
    // instead.
    parameters.Set("pstatus", Variant(1));
    EXPECT_EQ(parameters.Get("pStatus").ToText(), "1");
    EXPECT_THROW(parameters.Set("missing", Variant(1)), PlatformError);
}

}  // namespace
