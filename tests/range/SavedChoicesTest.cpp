/*
 * Checks what a screen remembers between openings: the Select By rows, the criteria and the user's
 * own list of fields to offer. SaveDefaults writes the rows under numbered keys such as
 * agOrders.SEL.0, GetDefaults fills the screen from them, and ResetDefaults removes them. Reopen
 * gives a second screen on the same settings. The field list is edited in a modal dialog, so those
 * tests queue a script first and then make the click that opens the dialog and runs it.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "platform/ui/ListBox.h"
#include "range/frmRangeFieldSettings.h"

namespace rangetest {
namespace {

using platform::Variant;

TEST_F(RangeTest, SavedRowsComeBackPackedUpwards) {
    {
        auto& screen = Screen();
        screen.Open();
        screen.Choose(0, "Order Number");
        screen.from[0]->SetValue(Variant("ORD000002"));
        screen.to[0]->SetValue(Variant("ORD000009"));
        screen.Choose(2, "Order Date");
        screen.from[2]->SetValue(Variant::FromDate(20260105));
        screen.to[2]->SetValue(Variant::FromDate(20261231));
        screen.rm.SetCriteria("TYPE = 1");
        screen.rm.SaveDefaults();
        // Saving keeps the row numbers: rows 0 and 2 are in use, so no key exists for row 1. The
        // gap is closed on reading, where saved row 2 lands in row 1.
        EXPECT_EQ(screen.settings.GetProperty("agOrders.SEL.1", "missing"), "missing")
            << "row 1 shows none";
        EXPECT_EQ(screen.settings.GetProperty("agOrders.MIN.0", ""), "ORD000002");
    }
    auto again = Reopen();
    again->Open();
    again->rm.GetDefaults();
    EXPECT_EQ(again->combos[0]->Text(), "Order Number");
    EXPECT_EQ(again->from[0]->Value().ToText(), "ORD000002");
    EXPECT_EQ(again->to[0]->Value().ToText(), "ORD000009");
    EXPECT_EQ(again->combos[1]->Text(), "Order Date") << "the saved row 2 moves up";
    EXPECT_EQ(again->from[1]->Value().ToDate(), 20260105);
    EXPECT_EQ(again->combos[2]->Text(), "(None)");
    EXPECT_EQ(again->rm.CriteriaToolTip(), "TYPE = 1");
    // A gap between saved rows is normal and must not raise a message, unlike a field that is
    // gone.
    EXPECT_TRUE(again->BoxTexts().empty());
}

TEST_F(RangeTest, ASavedFieldThatNoLongerExistsIsReportedAndDropped) {
    auto& screen = Screen();
    screen.Open();
    // Written straight into the settings, since a field that does not exist could not be chosen on
    // the screen. Row 0 is dropped, and Customer Number moves up from row 1 together with its From
    // value C1.
    screen.settings.SetProperty("agOrders.SEL.0", "Retired Field");
    screen.settings.SetProperty("agOrders.SEL.1", "Customer Number");
    screen.settings.SetProperty("agOrders.MIN.1", "C1");
    screen.rm.GetDefaults();
    EXPECT_EQ(screen.combos[0]->Text(), "Customer Number");
    EXPECT_EQ(screen.from[0]->Value().ToText(), "C1");
    const auto boxes = screen.BoxTexts();
    // Stops the test if there is no box, since the next line reads the first one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Retired Field"), std::string::npos) << boxes[0];
}

TEST_F(RangeTest, ResetDefaultsForgetsRowsAndCriteria) {
    auto& screen = Screen();
    screen.Open();
    screen.Choose(0, "Order Number");
    screen.rm.SetCriteria("TYPE = 1");
    screen.rm.SaveDefaults();
    // Fills the grid so that the zero row count checked after the reset shows a real change.
    screen.Load();
    screen.rm.ResetDefaults();
    EXPECT_EQ(screen.combos[0]->Text(), "(None)");
    EXPECT_FALSE(screen.from[0]->Visible());
    EXPECT_EQ(screen.rm.RowsCount(), 0);
    EXPECT_EQ(screen.rm.Criteria(), "");
    // The saved key has to go as well as the shown row; otherwise the next GetDefaults would bring
    // the choice back.
    EXPECT_EQ(screen.settings.GetProperty("agOrders.SEL.0", "none"), "none");
}

class FieldSettingsTest : public RangeTest {
  protected:
    // The flag is part of the setup, so it is passed through Open's hook and not set on a screen
    // that is already open.
    RangeScreen& UserDefined() {
        auto& screen = Screen();
        screen.Open({}, [](qz::RangeModuleSetup& setup) { setup.bUserDefinedRangeFields = true; });
        return screen;
    }
    // Has to be called before the click that shows the dialog. The script is captured by value
    // because it runs after this function returns, and the cast throws if a different form turns
    // up.
    void Script(RangeScreen& screen, std::function<void(qz::frmRangeFieldSettings&)> script) {
        screen.ui.modalForms.Queue("frmRangeFieldSettings", [script](platform::ui::Form& form) {
            script(dynamic_cast<qz::frmRangeFieldSettings&>(form));
        });
    }
};

TEST_F(FieldSettingsTest, FirstUseWritesTheDefaultList) {
    auto& screen = UserDefined();
    // RLDS holds the number of fields and RFLD.0 onwards their names. The "0" default keeps stoi
    // from failing if nothing was written.
    const int count = std::stoi(screen.settings.GetProperty("agOrders.RLDS", "0"));
    EXPECT_EQ(count, screen.rm.RangeList()->Count());
    EXPECT_EQ(screen.settings.GetProperty("agOrders.RFLD.0", ""), "Order Number");
}

TEST_F(FieldSettingsTest, SavingAReorderedChoiceRebuildsTheCombos) {
    auto& screen = UserDefined();
    screen.Choose(0, "Order Number");
    Script(screen, [](qz::frmRangeFieldSettings& dialog) {
        EXPECT_EQ(dialog.lstInclude.List(0), "Order Number");
        dialog.cmdNone.Click();
        EXPECT_EQ(dialog.lstExclude.List(0), "Order Number")
            << "the former choice heads the left list";
        // The last entry is moved first, so removing it does not shift index 2, which is used
        // next.
        dialog.lstExclude.SetListIndex(dialog.lstExclude.ListCount() - 1);  // Sales Region
        dialog.cmdInclude.Click();
        dialog.lstExclude.SetListIndex(2);  // Customer Number
        dialog.cmdInclude.Click();
        // The right list now reads Sales Region, Customer Number. Moving entry 1 up puts Customer
        // Number first, the order expected in the combos.
        dialog.lstInclude.SetListIndex(1);
        dialog.cmdUp.Click();
        dialog.cmdSave.Click();
    });
    screen.rm.RangeFieldSettingsClick();
    EXPECT_EQ(screen.Offered(0),
              (std::vector<std::string>{"(None)", "Customer Number", "Sales Region"}));
    // Row 0 had Order Number, which the new list no longer offers, so the row falls back to
    // "(None)".
    EXPECT_EQ(screen.combos[0]->Text(), "(None)");
    EXPECT_EQ(screen.settings.GetProperty("agOrders.RLDS", ""), "2");

    auto again = Reopen();
    again->Open({}, [](qz::RangeModuleSetup& setup) { setup.bUserDefinedRangeFields = true; });
    EXPECT_EQ(again->Offered(1),
              (std::vector<std::string>{"(None)", "Customer Number", "Sales Region"}));
    again->rm.ResetDefaults();
    EXPECT_EQ(again->Offered(0)[1], "Order Number") << "reset brings back the catalogue's list";
}

TEST_F(FieldSettingsTest, AnEmptyChoiceIsRefusedAndCancelChangesNothing) {
    auto& screen = UserDefined();
    const auto before = screen.Offered(0);
    // Capturing by reference works here because the script runs inside RangeFieldSettingsClick,
    // while the screen still exists.
    Script(screen, [&](qz::frmRangeFieldSettings& dialog) {
        dialog.cmdNone.Click();
        dialog.cmdSave.Click();
        EXPECT_TRUE(dialog.Visible()) << "the dialog stays open";
        EXPECT_EQ(screen.BoxTexts().back(), "Choose at least one field.");
        // The refused save leaves the dialog open, so the script has to close it. The emptied list
        // must not reach the combos.
        dialog.cmdCancel.Click();
    });
    screen.rm.RangeFieldSettingsClick();
    EXPECT_EQ(screen.Offered(0), before);
}

TEST_F(FieldSettingsTest, LettersInTheSavedCountGiveTheDefaultList) {
    {
        auto& screen = Screen();
        // The bad count has to be in place before UserDefined opens the screen, because the field
        // list is read then. Text that is no number must lead to the default list and not to an
        // empty one.
        screen.settings.SetProperty("agOrders.RLDS", "abc");
    }
    auto& screen = UserDefined();
    EXPECT_GT(screen.rm.RangeList()->Count(), 20);
}

}  // namespace
}  // namespace rangetest
