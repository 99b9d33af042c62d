/*
 * Drives the specific-items dialog of Ship Orders in-process, through the harness, and checks the
 * screen's item list, saved properties and message boxes directly. A test queues a function that
 * plays the user, then presses the finder button, which opens the dialog and runs that function on
 * it. Checks on the dialog's own controls therefore sit inside the function, and checks on the
 * screen follow once EditList has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShipOrdersFixture.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/OptionButton.h"
#include "screens/shiporders/frmItems.h"

// The specific-items list of the Ship Orders screen and its dialog.
namespace shipordertest {
namespace {

using qz::frmItems;

class ShipOrdersItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Also fails when QZ_TEST_DATA is unset, because the path is then empty.
        ASSERT_TRUE(fs::exists(ProjectResources())) << "no resources folder";
        harness_ = std::make_unique<ShipOrdersHarness>();
        ASSERT_TRUE(Harness().Screen().UIAppIsOpen())
            << ::testing::PrintToString(Harness().BoxTexts());
        items_ = Harness().Demo().Query(
            "SELECT FMTITEMNO FROM ICITEM WHERE INACTIVE = 0 ORDER BY ITEMNO LIMIT 3");
        ASSERT_EQ(items_.size(), 3u);
        // Chooses the specific-items option first, as a user does before opening the list.
        Harness().Click("optSepecificItems");
    }
    ShipOrdersHarness& Harness() { return *harness_; }
    // Opens the list with what the user does in it.
    void EditList(std::function<void(frmItems&)> user) {
        // Queued before the button press, because the form is modal and the press returns only
        // after the dialog has ended. The cast is to a reference, so a form of another type throws
        // instead of giving null.
        Harness().ui.modalForms.Queue(
            "frmItems", [user](platform::ui::Form& form) { user(dynamic_cast<frmItems&>(form)); });
        auto& zoom = Harness().Screen().Surface().GetAs<platform::ui::AccpacFieldEditControl>(
            "afecItemZoom");
        zoom.OnButton(-1, 0);
    }
    // Types an item into the empty new row, or into a row that Insert adds.
    static void AddItem(frmItems& dialog, const std::string& item) {
        // Insert is pressed only when there is no row or the last one is filled. With one item in
        // row 0 it adds row 1, and the row count is read again afterwards so that the text lands
        // in the new row.
        const int last = dialog.agItems.RowCount() - 1;
        if (last < 0 || !dialog.agItems.CellText(frmItems::kColumnItem, last).empty())
            dialog.agItems.UserKey(frmItems::kColumnItem, last, frmItems::kInsertKey, false, false,
                                   false);
        dialog.agItems.UserEditCell(frmItems::kColumnItem, dialog.agItems.RowCount() - 1, item);
    }
    std::vector<std::string> ListedItems() {
        std::vector<std::string> listed;
        const auto& list = Harness().Screen().ItemList();
        // The list pointer may be null, which counts as no items.
        for (int i = 0; list && i < list->Count(); ++i) listed.push_back(list->KeyAt(i).ToText());
        return listed;
    }
    std::string Saved(const std::string& keyword) {
        // Read through the screen's own connection, with an empty string as the default for a
        // keyword that was not saved.
        return Harness().Screen().Connection().GetProperty(keyword, "");
    }

    std::vector<std::string> items_;
    std::unique_ptr<ShipOrdersHarness> harness_;
};

TEST_F(ShipOrdersItemsTest, TypedItemsAreListedSavedAndRestoredWithTheirDescriptions) {
    EditList([&](frmItems& dialog) {
        AddItem(dialog, items_[0]);
        AddItem(dialog, items_[1]);
        EXPECT_FALSE(dialog.agItems.CellText(frmItems::kColumnDescription, 1).empty());
        dialog.optListedItems.Click();
        dialog.cmdClose.Click();
    });
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{items_[0], items_[1]}));
    EXPECT_FALSE(Harness().Screen().ShipAllItems());
    // Saving and reloading by hand covers the restore without a second session: LoadDefaults must
    // rebuild the list from the saved properties before the dialog is opened again.
    Harness().Screen().SaveSettings();
    EXPECT_EQ(Saved("ITEMS"), "2");
    EXPECT_EQ(Saved("SHIPALLI"), "0");

    // Filled inside the dialog and compared after it, which also shows that the queued function
    // ran: otherwise it would stay empty.
    std::vector<std::string> shown;
    Harness().Screen().LoadDefaults();
    EditList([&](frmItems& dialog) {
        for (int row = 0; row < dialog.agItems.RowCount(); ++row) {
            shown.push_back(dialog.agItems.CellText(frmItems::kColumnItem, row));
            EXPECT_FALSE(dialog.agItems.CellText(frmItems::kColumnDescription, row).empty());
        }
        EXPECT_TRUE(dialog.optListedItems.Value().ToBool());
    });
    EXPECT_EQ(shown, (std::vector<std::string>{items_[0], items_[1]}));
}

TEST_F(ShipOrdersItemsTest, AnUnknownItemIsRefusedWithItsMessageAndNotListed) {
    EditList([&](frmItems& dialog) {
        AddItem(dialog, "NO-SUCH-ITEM");
        EXPECT_EQ(dialog.agItems.CellText(frmItems::kColumnItem, 0), "");
        // Empty text is not accepted as an item either.
        EXPECT_FALSE(dialog.ValidateItem("", false));
    });
    EXPECT_TRUE(ListedItems().empty());
    EXPECT_FALSE(Harness().ui.messageBoxes.Boxes().empty());
}

TEST_F(ShipOrdersItemsTest, DeleteAsksForAFilledRowAndOnlyYesRemovesIt) {
    EditList([&](frmItems& dialog) {
        AddItem(dialog, items_[0]);
        AddItem(dialog, items_[1]);
        // Each answer is queued just before its key press. The row count stays at 2 after No and
        // drops to 1 after Yes.
        Harness().ui.messageBoxes.Queue(platform::ui::MsgResult::No);
        dialog.agItems.UserKey(frmItems::kColumnItem, 0, frmItems::kDeleteKey, false, false, false);
        EXPECT_EQ(dialog.agItems.RowCount(), 2);
        Harness().ui.messageBoxes.Queue(platform::ui::MsgResult::Yes);
        dialog.agItems.UserKey(frmItems::kColumnItem, 0, frmItems::kDeleteKey, false, false, false);
        EXPECT_EQ(dialog.agItems.RowCount(), 1);
        dialog.cmdClose.Click();
    });
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{items_[1]}));
    // The first box is the one answered No; its default button 2 is the second of Yes and No, so a
    // hasty Enter deletes nothing.
    const auto& box = Harness().ui.messageBoxes.Boxes().front().request;
    EXPECT_EQ(box.buttons, platform::ui::MsgButtons::YesNo);
    EXPECT_EQ(box.defaultButton, 2);
}

TEST_F(ShipOrdersItemsTest, InsertOnAnEmptyPendingRowAddsNothing) {
    EditList([&](frmItems& dialog) {
        dialog.agItems.UserKey(frmItems::kColumnItem, 0, frmItems::kInsertKey, false, false, false);
        // The one row is the empty new row, still waiting for an item; the message box is checked
        // after the dialog.
        EXPECT_EQ(dialog.agItems.RowCount(), 1);
    });
    EXPECT_EQ(Harness().ui.messageBoxes.Boxes().size(), 1u);
}

TEST_F(ShipOrdersItemsTest, ClosingWithTheSameItemsKeepsTheGridAndAChangeClearsIt) {
    // Puts the first item straight into the screen's list, so the grid can be loaded without
    // opening the dialog beforehand.
    Harness().Screen().ItemList()->Add(platform::Variant(items_[0]),
                                       platform::Variant(std::string()));
    Harness().Click("cmdLoad");
    // Click leaves queued messages waiting, so the loop runs before the rows are counted.
    Harness().ui.messageLoop.RunUntilIdle();
    const int loaded = Harness().Rows();
    // With no rows loaded, keeping the grid and clearing it would look the same.
    ASSERT_GT(loaded, 0);
    EditList([](frmItems& dialog) { dialog.cmdClose.Click(); });
    EXPECT_EQ(Harness().Rows(), loaded);
    EditList([&](frmItems& dialog) {
        AddItem(dialog, items_[2]);
        dialog.cmdClose.Click();
    });
    // The added item changes the list, so the loaded orders no longer match it and the grid is
    // emptied.
    EXPECT_EQ(Harness().Rows(), 0);
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{items_[0], items_[2]}));
}

}  // namespace
}  // namespace shipordertest
