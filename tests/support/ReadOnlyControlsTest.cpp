/*
 * Checks that one call turns a whole form read-only. The fixture builds real controls and
 * registers each with a wrapper collection and a pointer list, the two inputs of
 * MakeControlsReadOnly. The tests then compare the state of wrappers and controls afterwards,
 * covering plain controls, field edits, grids and a control that has no wrapper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "support/GlobalsControls.h"

namespace {

namespace ui = platform::ui;
namespace G = qz::Globals;

// A form's controls, each wrapped, as the template holds them.
class ReadOnlyForm : public ::testing::Test {
  public:
    // Keeps ownership in owned_ and hands out a reference, which stays valid as more controls are
    // added because each control lives on the heap and only its pointer moves.
    template <typename T>
    T& Add(const std::string& name) {
        auto control = std::make_unique<T>(name, -1);
        T& added = *control;
        wrapped_.Add(added);
        pointers_.push_back(&added);
        owned_.push_back(std::move(control));
        return added;
    }
    bool WrapperEnabled(const std::string& name) const {
        return wrapped_.Item(name)->UIEnabledFlag();
    }

    platform::sdk::ACCPACControls wrapped_;
    std::vector<ui::Control*> pointers_;
    std::vector<std::unique_ptr<ui::Control>> owned_;
};

// A table of controls with the state each must end in. All are added to one form and go through a
// single call, so a kind that is left alone cannot stop the others from being disabled.
TEST_F(ReadOnlyForm, WrappedKindsAreDisabledUnlessSparedOrTemplateTextBox) {
    struct Case {
        std::function<ui::Control&(ReadOnlyForm&)> add;
        std::string name;
        bool enabledAfter;
    };
    const std::vector<Case> cases = {
        {[](ReadOnlyForm& f) -> ui::Control& { return f.Add<ui::CommandButton>("cmdGo"); }, "cmdGo",
         false},
        {[](ReadOnlyForm& f) -> ui::Control& { return f.Add<ui::CheckBox>("chkAll"); }, "chkAll",
         false},
        {[](ReadOnlyForm& f) -> ui::Control& { return f.Add<ui::OptionButton>("optOne"); },
         "optOne", false},
        {[](ReadOnlyForm& f) -> ui::Control& { return f.Add<ui::TextBox>("txtNote"); }, "txtNote",
         false},
        {[](ReadOnlyForm& f) -> ui::Control& {
             // Only the tag sets this box apart from txtNote above: the same kind of control is
             // disabled without it and stays enabled with it.
             auto& box = f.Add<ui::TextBox>("txtTemplate");
             box.SetTag("ZswWknfVU448345rSXCHGUQV");
             return box;
         },
         "txtTemplate", true},
        {[](ReadOnlyForm& f) -> ui::Control& { return f.Add<ui::CommandButton>("cmdClose"); },
         "cmdClose", true},  // spared
        {[](ReadOnlyForm& f) -> ui::Control& { return f.Add<ui::Label>("lblTitle"); }, "lblTitle",
         true},  // not a kind the routine touches
    };
    for (const Case& c : cases) c.add(*this);
    // The spared name is given in capitals while the control is called cmdClose, so the match must
    // ignore case.
    G::MakeControlsReadOnly(pointers_, wrapped_, {"CMDCLOSE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapperEnabled(c.name), c.enabledAfter);
        EXPECT_EQ(wrapped_.Item(c.name)->Control().Enabled(), c.enabledAfter);
    }
}

TEST_F(ReadOnlyForm, FieldEditsAndGridsStopEditing) {
    auto& edit = Add<ui::AccpacFieldEditControl>("afeCustomer");
    // Switched on first, so that finding it off afterwards proves the call changed it. The finder
    // on the grid's first column serves the same purpose.
    edit.SetNewButton(true);
    auto& grid = Add<ui::AccpacGrid>("grdLines");
    grid.SetColumnCount(2);
    grid.DefineColumn(0, "ITEM", 0, "Item", 0, 1000, true, false);
    grid.DefineColumn(1, "QTY", 0, "Quantity", 0, 1000, true, false);
    grid.SetColumnFinder(0, true);
    grid.SetRowCount(1);

    G::MakeControlsReadOnly(pointers_, wrapped_);

    EXPECT_TRUE(edit.ReadOnly());
    EXPECT_FALSE(edit.NewButton());
    EXPECT_THROW(edit.Enter("C1"), platform::PlatformError);
    const ui::AccpacGrid& shown = grid;
    for (int column = 0; column < shown.ColumnCount(); ++column) {
        EXPECT_FALSE(shown.ColumnAt(column).editable);
        EXPECT_FALSE(shown.ColumnAt(column).finder);
    }
    EXPECT_FALSE(grid.AllowToInsert());
    EXPECT_FALSE(grid.AllowToDelete());
    // The flags alone would not show that typing is refused, so a user's edit is tried as well.
    EXPECT_THROW(grid.UserEditCell(1, 0, "5"), platform::PlatformError);
}

TEST_F(ReadOnlyForm, AControlWithoutWrapperIsSkippedAndTheWalkGoesOn) {
    // In the pointer list but not among the wrappers, and placed before chkAfter: a walk that
    // stopped here would leave chkAfter enabled.
    ui::CommandButton unwrapped("cmdLoose", -1);
    pointers_.push_back(&unwrapped);
    Add<ui::CheckBox>("chkAfter");
    G::MakeControlsReadOnly(pointers_, wrapped_);
    EXPECT_TRUE(unwrapped.Enabled());
    EXPECT_FALSE(WrapperEnabled("chkAfter"));
}

}  // namespace
