/*
 * Checks the wrappers that stand between a form's controls and the code that customizes them, on
 * forms built in memory and without a session. A wrapper combines separate flags into the state of
 * the real control, and the customizable wrapper writes through to one pair of them. The keyed
 * collections find these wrappers by position or by key, and the popup protocol fills such
 * collections for a callback and then applies the caption and icon it set. The customize box is
 * tried both unready and through its script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACCustCtls.h"
#include "platform/sdk/ACCPACDBLinks.h"
#include "platform/sdk/ACCPACDSControls.h"
#include "platform/sdk/ACCPACUICustomizeBox.h"
#include "platform/sdk/PopupProtocol.h"
#include "platform/sdk/ScriptedCustomizeBox.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"

namespace {

using namespace platform;
using namespace platform::sdk;

TEST(ACCPACControlTest, EffectiveStateIsTheAndOfTheFourFlags) {
    ui::Form form("frm");
    auto& button = form.Add<ui::CommandButton>("cmdProcess");
    ACCPACControl wrapper(button);
    using Setter = void (ACCPACControl::*)(bool);
    // Both arrays list the flag owners in the same order, so one index switches the matching
    // visible and enabled flags together.
    const Setter visible[] = {&ACCPACControl::SetTmplVisibleFlag,
                              &ACCPACControl::SetMacroVisibleFlag,
                              &ACCPACControl::SetCustVisibleFlag, &ACCPACControl::SetUIVisibleFlag};
    const Setter enabled[] = {&ACCPACControl::SetTmplEnabledFlag,
                              &ACCPACControl::SetMacroEnabledFlag,
                              &ACCPACControl::SetCustEnabledFlag, &ACCPACControl::SetUIEnabledFlag};
    // Each pass ends with every flag set back to true, which the next pass and the check after the
    // loop depend on. With off = 2, for example, the Cust flags go false, the other three pairs
    // are set to true, and the button must stay hidden until the Cust flags return.
    for (int off = 0; off < 4; ++off) {
        (wrapper.*visible[off])(false);
        (wrapper.*enabled[off])(false);
        EXPECT_FALSE(button.Visible()) << off;
        EXPECT_FALSE(button.Enabled()) << off;
        for (int other = 0; other < 4; ++other) {
            if (other == off) continue;
            (wrapper.*visible[other])(true);  // the others on do not bring it back
            (wrapper.*enabled[other])(true);
        }
        EXPECT_FALSE(button.Visible()) << off;
        (wrapper.*visible[off])(true);
        (wrapper.*enabled[off])(true);
        EXPECT_TRUE(button.Visible()) << off;
        EXPECT_TRUE(button.Enabled()) << off;
    }
    wrapper.SetUIVisibleFlag(false);
    EXPECT_FALSE(wrapper.UIVisibleFlag());
    EXPECT_TRUE(button.Enabled());  // visibility flags leave Enabled alone
}

TEST(ACCPACControlTest, CustomizableControlSetsTheCustFlags) {
    ui::Form form("frm");
    auto& button = form.Add<ui::CommandButton>("cmdLoad", 3);
    ACCPACControls controls;
    ACCPACCustCtls customizable;
    auto wrapper = controls.Add(button);
    auto cust = customizable.Add(wrapper);
    // Positions count from 1, and the key of a control with an index carries it in brackets:
    // cmdLoad with index 3 becomes cmdLoad(3).
    EXPECT_EQ(controls.KeyAt(1), "cmdLoad(3)");
    // Set on the customizable wrapper but read back from the plain one: both act on the same
    // flags, and the button follows.
    cust->SetVisibleFlag(false);
    EXPECT_FALSE(wrapper->CustVisibleFlag());
    EXPECT_FALSE(button.Visible());
    cust->SetEnabledFlag(false);
    EXPECT_FALSE(button.Enabled());
    // Lookup ignores case, while Key still answers the spelling the control was added with.
    EXPECT_EQ(customizable.Item("CMDLOAD(3)")->Key(), "cmdLoad(3)");
}

TEST(KeyedCollectionTest, DBLinksRefuseADuplicateKeyAndKeepTheFirst) {
    ACCPACDBLinks links;
    std::shared_ptr<erp::DatabaseLink> first;  // the collection does not look inside a link
    links.Add(first, "mDBLinkCmpRW");
    try {
        // Differs from the first key in case alone, which is enough to be refused. The error text
        // quotes the key as passed here, not as stored.
        links.Add(nullptr, "mdblinkcmprw");
        FAIL() << "duplicate key accepted";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), 457);
        EXPECT_NE(e.Description().find("mdblinkcmprw"), std::string::npos);
    }
    EXPECT_EQ(links.Count(), 1);
    EXPECT_THROW(links.Item(2), PlatformError);
    EXPECT_THROW(links.Item("mDBLinkCmpRO"), PlatformError);
    links.Remove(1);
    EXPECT_EQ(links.Count(), 0);
    // Removing by position took the key away too, and removing a key that is absent throws instead
    // of being ignored.
    EXPECT_THROW(links.Remove("mDBLinkCmpRW"), PlatformError);
}

TEST(PopupProtocolTest, HandsOverControlsButDataSourcesAndTimersAndTakesCaptionBack) {
    ui::Form form("frmSettings");
    form.SetCaption("Settings");
    form.Add<ui::CommandButton>("cmdOK");
    form.Add<ui::AccpacDataSource>("adsOrders");
    form.Add<ui::Timer>("tmrBlink");
    std::string name;
    // Both counts start at -1, so a callback that never runs fails the test; a start of 0 would
    // let the data source check pass unnoticed.
    int controls = -1;
    int dataSources = -1;
    // The caption and icon are references, so the callback answers by assigning them. Of the three
    // controls on the form just the button arrives, and the data source is missing from dss as
    // well.
    RunPopupProtocol(form, [&](const std::string& popup, ACCPACDSControls& dss,
                               ACCPACControls& ctls, std::string& caption, ui::PicturePtr& icon) {
        name = popup;
        controls = ctls.Count();
        dataSources = dss.Count();
        caption = "Settings - SAMINC";
        icon = std::make_shared<ui::Picture>(ui::Picture{"icon", {}});
    });
    EXPECT_EQ(name, "frmSettings");
    EXPECT_EQ(controls, 1);
    EXPECT_EQ(dataSources, 0);
    EXPECT_EQ(form.Caption(), "Settings - SAMINC");
    ASSERT_NE(form.Icon(), nullptr);
}

TEST(CustomizeBoxTest, NotReadyWithoutAnOpenSessionAndScriptedWhenHeadless) {
    ui::Form form("frm");
    ACCPACCustCtls customizable;
    ScriptedCustomizeBox script;
    ACCPACUICustomizeBox box(&script);
    // A refused Init still leaves the profile it was given as the working one, but Show throws
    // from then on.
    EXPECT_FALSE(box.Init(customizable, nullptr, form, nullptr, "DEFAULT"));
    EXPECT_THROW(box.Show(), PlatformError);
    EXPECT_EQ(box.WorkingProfile(), "DEFAULT");

    script.QueueProfile("CLERKS");
    // The script is run directly here, since the box never became ready. Each run uses up one
    // queued profile, and the cancelled run is recorded like the answered one.
    EXPECT_EQ(script.Run({"cmdLoad"}, "DEFAULT"), std::optional<std::string>("CLERKS"));
    EXPECT_EQ(script.Run({"cmdLoad"}, "CLERKS"), std::nullopt);  // nothing queued: cancelled
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[1].workingProfile, "CLERKS");
}

}  // namespace
