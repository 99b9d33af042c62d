/*
 * Runs a dialog that keeps a list of item numbers and descriptions in a two-column grid. A typed
 * number is looked up through the item view, and the record found there supplies the formatted
 * number and description for the row. pendingRow_ is the row that was opened for typing, or -1 for
 * none. The owner sets the connection for captions and messages, and the item view before a list
 * with missing descriptions is filled in. The list handed back is rebuilt from the grid at Close,
 * after which the form is hidden but still there to be read.
 */
#include "screens/shiporders/frmItems.h"

#include <string>

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "frame/FormLayout.h"
#include "frame/ScreenControl.h"
#include "frame/cExcelImportFile.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/UiServices.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr const char* kSource = "frmItems";
// Field numbers of the item view. A lookup puts the number into field 1 and reads; the grid then
// shows field 7, so a row can look different from what was typed.
constexpr int kFieldItem = 1;
constexpr int kFieldDescription = 3;
constexpr int kFieldInactive = 5;
constexpr int kFieldFormattedItem = 7;
// Column widths in the grid's pixels: both columns fit the dialog.
constexpr double kItemWidth = 160;
constexpr double kDescriptionWidth = 320;

}  // namespace

frmItems::frmItems()
    : Form("frmItems"),
      optAllItems(Add<ui::OptionButton>("optAllItems")),
      optListedItems(Add<ui::OptionButton>("optListedItems")),
      agItems(Add<ui::AccpacGrid>("agItems")),
      cmdImport(Add<ui::CommandButton>("cmdImport")),
      cmdClear(Add<ui::CommandButton>("cmdClear")),
      cmdClose(Add<ui::CommandButton>("cmdClose")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      dlgFile(Add<ui::CommonDialog>("dlgFile")) {
    agItems.SetColumnCount(2);
    agItems.DefineColumn(kColumnItem, "ITEM", 0, "", 0, kItemWidth, true, false);
    agItems.DefineColumn(kColumnDescription, "DESC", 0, "", 0, kDescriptionWidth, false, false);
    // Agrees with shipAllItems_, which starts as true.
    optAllItems.SetValue(Variant(true));
    // Cancel is visible only during an import; SetImportMode switches it.
    cmdCancel.SetVisible(false);
    WireEvents();
}

// Defined here because the header only declares cExcelImportFile, and the unique_ptr needs the
// complete type to delete the reader.
frmItems::~frmItems() = default;

void frmItems::WireEvents() {
    optAllItems.OnClick = [this] { shipAllItems_ = true; };
    optListedItems.OnClick = [this] { shipAllItems_ = false; };
    cmdImport.OnClick = [this] { cmdImport_Click(); };
    cmdClear.OnClick = [this] { cmdClear_Click(); };
    cmdClose.OnClick = [this] { cmdClose_Click(); };
    // Only raises a flag. The import loop handles waiting messages before each row and stops when
    // it then finds the flag set.
    cmdCancel.OnClick = [this] { cancelImport_ = true; };
    agItems.OnCellChanged = [this](int column, int row) { agItems_CellChanged(column, row); };
    agItems.OnKey = [this](int keyCode, int row, int, const std::string&, bool, bool, bool) {
        agItems_Key(keyCode, row);
    };
    OnActivate = [this] { Form_Activate(); };
    OnQueryUnload = [this](bool& cancel, ui::UnloadMode mode) {
        // Other unload modes go through. The window's own close command is cancelled, so the form
        // stays loaded and its list can still be read.
        if (mode != ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        // During an import the close command only asks the loop to stop; the dialog stays open.
        // Otherwise it does the same as the Close button, so the grid's rows are kept.
        if (importing_) {
            cancelImport_ = true;
        } else {
            cmdClose_Click();
        }
    };
    OnUnload = [this](bool&) {
        // Guarded so that a failing close does not keep the form from unloading.
        if (reader_) platform::GuardedStep(kSource, [&] { reader_->CLOSE_(); });
        items_ = nullptr;
    };
}

// Null is accepted and leaves the captions as they are; SetCaptions itself uses the connection
// without a test.
void frmItems::SetconAccpac(AccpacConnection* connection) {
    connection_ = connection;
    if (connection_ != nullptr) SetCaptions();
}

// The three resource sets are handled one by one: a missing one is reported in a message box and
// the others still supply their captions.
void frmItems::SetCaptions() {
    if (const auto& tmpl = connection_->ResTmpl()) {
        cmdClose.SetCaption(tmpl->LoadString(1026));
        cmdImport.SetCaption(tmpl->LoadString(1007));
        // A failure to apply the font is caught here, so the remaining captions are still set.
        platform::GuardedStep(kSource, [&] {
            platform::sdk::ACCPACSystemManager::ApplyTemplateFont(tmpl->Platform(), *this, true);
        });
    } else {
        ShowBox("ResTmpl");
    }
    if (connection_->ResApp()) {
        optAllItems.SetCaption(AppText(22525));
        optListedItems.SetCaption(AppText(22526));
        agItems.SetColumnTitle(kColumnItem, AppText(22252));
        agItems.SetColumnTitle(kColumnDescription, AppText(22247));
        cmdCancel.SetCaption(AppText(21002));
        cmdClear.SetCaption(AppText(22459));
    } else {
        ShowBox("ResApp");
    }
    if (const auto& res = connection_->ResUI()) {
        const std::string company =
            connection_->Session() ? connection_->Session()->CompanyID() : std::string();
        SetCaption(company + " - " + res->LoadString(101));
        QZ::ApplyFormLayout(res.get(), *this);
    } else {
        ShowBox("ResUI");
    }
}

// Rows are added below those already in the grid, and a null list changes nothing. Entries with an
// empty key are passed over.
void frmItems::SetItemList(const DictionaryPtr& list) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
        const std::string item = list->KeyAt(i).ToText();
        if (item.empty()) continue;
        const int row = agItems.RowCount();
        agItems.SetRowCount(row + 1);
        const std::string description = list->ItemAt(i).ToText();
        // A stored description saves the lookup; the item number then appears as the list holds
        // it, not in the view's formatted form.
        if (!description.empty()) {
            agItems.SetCellText(kColumnItem, row, item);
            agItems.SetCellText(kColumnDescription, row, description);
        } else if (items_ != nullptr) {
            platform::GuardedStep(kSource, [&] {
                items_->Fields()[kFieldItem].Put(Variant(item));
                if (items_->Read()) SetItemRow(row);
            });
        }
        LockItemCell(row, true);
    }
}

// The flag is set directly and both buttons are written, so the three agree: with false,
// optListedItems gets true and optAllItems gets false.
void frmItems::SetShipAllItems(bool shipAll) {
    shipAllItems_ = shipAll;
    (shipAll ? optAllItems : optListedItems).SetValue(Variant(true));
    (shipAll ? optListedItems : optAllItems).SetValue(Variant(false));
}

// The answer starts as false, so an error caught by the guard also counts as invalid. After true
// the item view stands on the record just read, which callers rely on when they copy its fields.
// With display false the messages stay queued, which lets an import show them together at its end.
bool frmItems::ValidateItem(const std::string& itemNumber, bool display) {
    bool valid = false;
    platform::GuardedStep(kSource, [&] {
        if (itemNumber.empty()) {
            PutError(26222, "");
            return;
        }
        items_->Fields()[kFieldItem].Put(Variant(itemNumber));
        if (!items_->Read()) {
            PutError(26223, itemNumber);
        } else if (items_->Fields()[kFieldInactive].Value().ToBool()) {
            PutError(26227, itemNumber);
        } else {
            valid = true;
        }
    });
    if (display && connection_ != nullptr) connection_->ShowErrors();
    return valid;
}

void frmItems::Form_Activate() {
    // Drops the reader of an earlier showing; the next import creates one from the connection and
    // item view set by then.
    reader_.reset();
    SetImportMode(false);
    // The grid takes the focus; without rows it offers a new one.
    if (agItems.RowCount() == 0) AddNewRow();
    QZ::AnnouncePopupOpened(connection_, *this);
}

// Puts the item view's formatted number and description into the row.
void frmItems::SetItemRow(int row) {
    // Takes the fields of the record the view stands on, so a successful read must come just
    // before.
    agItems.SetCellText(kColumnItem, row, items_->Fields()[kFieldFormattedItem].Value().ToText());
    agItems.SetCellText(kColumnDescription, row,
                        items_->Fields()[kFieldDescription].Value().ToText());
}

// The lock applies to the current cell, so the grid moves there first and stays there. A caller
// that wants another row active must set it afterwards, as agItems_Key does by calling AddNewRow
// last.
void frmItems::LockItemCell(int row, bool locked) {
    agItems.MoveToCell(kColumnItem, row, false);
    agItems.LockCurrentCell(locked);
}

// Rows count from 0, so the old count is the new row's number: with 3 rows the new one is row 3
// and the count becomes 4. Rows added by SetItemList or an import do not become pending.
void frmItems::AddNewRow() {
    const int row = agItems.RowCount();
    agItems.SetRowCount(row + 1);
    agItems.SetCellText(kColumnItem, row, "");
    agItems.SetCellText(kColumnDescription, row, "");
    pendingRow_ = row;
    agItems.SetActiveRow(row);
}

void frmItems::agItems_CellChanged(int column, int row) {
    // Only the item cell of the pending row is looked up; changes elsewhere are ignored.
    if (column != kColumnItem || row != pendingRow_) return;
    const std::string typed = agItems.CellText(kColumnItem, row);
    if (typed.empty()) return;
    if (ValidateItem(typed, true)) {
        SetItemRow(row);
    } else {
        // A refused number is cleared, so the row stays open for another try and Insert keeps
        // refusing a further row until it is filled.
        agItems.SetCellText(kColumnItem, row, "");
    }
}

void frmItems::agItems_Key(int keyCode, int row) {
    if (keyCode == kInsertKey) {
        // The test for -1 comes first, so the grid is not asked for a row that does not exist.
        // With no pending row, Insert adds one at once.
        if (pendingRow_ >= 0 && agItems.CellText(kColumnItem, pendingRow_).empty()) {
            PutError(26222, "");
            if (connection_ != nullptr) connection_->ShowErrors();
            return;
        }
        if (pendingRow_ >= 0) LockItemCell(pendingRow_, true);
        AddNewRow();
    } else if (keyCode == kDeleteKey) {
        DeleteRow(row);
    }
}

void frmItems::DeleteRow(int row) {
    const std::string item = agItems.CellText(kColumnItem, row);
    // A row without an item number is deleted without asking.
    if (!item.empty()) {
        const std::string title = connection_ && connection_->ResUI()
                                      ? connection_->ResUI()->LoadString(101)
                                      : std::string();
        if (!QZ::AskYesNo(Services(),
                          Globals::FormatStringEscaped(AppText(26214), ItemColumnTitle(), item),
                          title))
            return;
    }
    agItems.DeleteRow(row);
    pendingRow_ = -1;
}

// Empties the grid only: the list returned by ItemList stays as it was until Close. No blank row
// is added here; Insert or the next activation does that.
void frmItems::cmdClear_Click() {
    agItems.SetRowCount(0);
    pendingRow_ = -1;
    SetActiveControl(&agItems);
    if (Services() != nullptr && Services()->messageLoop != nullptr)
        Services()->messageLoop->DoEvents();
}

void frmItems::cmdClose_Click() {
    // A new dictionary is made instead of emptying the old one, so a holder of the earlier list
    // does not see it change.
    itemList_ = std::make_shared<Dictionary>();
    for (int row = 0; row < agItems.RowCount(); ++row) {
        const Variant item(agItems.CellText(kColumnItem, row));
        if (item.ToText().empty()) continue;
        // When an item stands in two rows the later one wins: descriptions "old" and then "new"
        // leave one entry with "new". The earlier key is removed so that Add does not meet it.
        if (itemList_->Exists(item)) itemList_->Remove(item);
        itemList_->Add(item, Variant(agItems.CellText(kColumnDescription, row)));
    }
    Hide();
}

std::string frmItems::ItemColumnTitle() const { return agItems.ColumnTitle(kColumnItem); }

// Used when a resource set is missing, so the text comes from a helper and not from the resources.
// Without a message box service nothing is shown.
void frmItems::ShowBox(const std::string& module) {
    auto* services = Services();
    if (services == nullptr || services->messageBoxes == nullptr) return;
    ui::MessageBoxRequest box;
    box.text = QZ::MissingTranslations("frmItems", module);
    services->messageBoxes->Show(box);
}

// Queues the message on the connection; it appears at the next ShowErrors. An empty item means
// that the text takes the column title alone.
void frmItems::PutError(long number, const std::string& item) {
    if (connection_ == nullptr) return;
    connection_->PutError(
        item.empty() ? Globals::FormatStringEscaped(AppText(number), ItemColumnTitle())
                     : Globals::FormatStringEscaped(AppText(number), ItemColumnTitle(), item));
}

// Gives an empty string when the connection or its resource is missing, so callers need no test of
// their own.
std::string frmItems::AppText(long number) const {
    return connection_ != nullptr && connection_->ResApp()
               ? connection_->ResApp()->LoadString(number)
               : std::string();
}

}  // namespace qz
