/*
 * Lets the user split the range fields into an included and an excluded list and put the included
 * ones in order. Each list entry carries its field's position in `applRangeFields_`, and that
 * number, not the text, identifies the field when entries move and when Save looks it up. The
 * context and the field dictionaries must be set before the form is activated, because the first
 * activation fills the lists from them. Buttons then change only the list boxes;
 * `dUserDefinedRangeFields` is rewritten by Save alone. Closing hides the form and leaves the
 * outcome in `returnCode_`.
 */
#include "range/frmRangeFieldSettings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/FormLayout.h"
#include "frame/ScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACDSControls.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "range/RangeContext.h"
#include "range/RangeField.h"
#include "range/RangeTexts.h"

namespace qz {

using platform::Variant;
using platform::ui::CommandButton;
using platform::ui::ListBox;

namespace {

// A list row taken out of its box: the shown text and the field's position in `applRangeFields_`.
// Both must travel together, or Save would store a different field from the one shown.
struct Entry {
    std::string text;
    long data = 0;
};

// Reads text and number before removing the row, since the rows after it then move up by one.
Entry TakeEntry(ListBox& list, int index) {
    Entry entry{list.List(index), list.ItemData(index)};
    list.RemoveItem(index);
    return entry;
}

// With the default index of -1 the entry goes to the end. NewIndex tells where the row landed, so
// the number is attached to the right row in either case.
void PutEntry(ListBox& list, const Entry& entry, int index = -1) {
    list.AddItem(entry.text, index);
    list.SetItemData(list.NewIndex(), entry.data);
}

void SelectFirst(ListBox& list) {
    if (list.ListCount() > 0) list.SetListIndex(0);
}

// Moves the selected entry of `from` to the end of `to`; selects the entry now at its place.
void MoveSelected(ListBox& from, ListBox& to) {
    const int index = from.ListIndex();
    if (index < 0) return;
    PutEntry(to, TakeEntry(from, index));
    // The next entry has moved up into the freed place. If the last of three was taken, index 2 no
    // longer exists and min(2, 1) selects the new last one.
    if (from.ListCount() > 0) from.SetListIndex(std::min(index, from.ListCount() - 1));
}

// Works in both directions because the entry is removed before it is put back. In A, B, C, moving
// B from 1 to 2 leaves A, C and then gives A, C, B; moving it to 0 gives B, A, C. The selection
// follows the moved entry, so repeated clicks carry it further.
void SwapWithNeighbour(ListBox& list, int index, int neighbour) {
    const Entry moved = TakeEntry(list, index);
    PutEntry(list, moved, neighbour);
    list.SetListIndex(neighbour);
}

}  // namespace

frmRangeFieldSettings::frmRangeFieldSettings()
    : Form("frmRangeFieldSettings"),
      lstExclude(Add<ListBox>("lstExclude")),
      lstInclude(Add<ListBox>("lstInclude")),
      cmdInclude(Add<CommandButton>("cmdInclude")),
      cmdExclude(Add<CommandButton>("cmdExclude")),
      cmdAll(Add<CommandButton>("cmdAll")),
      cmdNone(Add<CommandButton>("cmdNone")),
      cmdUp(Add<CommandButton>("cmdUp")),
      cmdDown(Add<CommandButton>("cmdDown")),
      cmdSave(Add<CommandButton>("cmdSave")),
      cmdCancel(Add<CommandButton>("cmdCancel")) {
    cmdSave.SetDefault(true);
    cmdCancel.SetCancel(true);
    WireEvents();
}

void frmRangeFieldSettings::WireEvents() {
    cmdInclude.OnClick = [this] { cmdInclude_Click(); };
    cmdExclude.OnClick = [this] { cmdExclude_Click(); };
    cmdAll.OnClick = [this] { cmdAll_Click(); };
    cmdNone.OnClick = [this] { cmdNone_Click(); };
    cmdUp.OnClick = [this] { cmdUp_Click(); };
    cmdDown.OnClick = [this] { cmdDown_Click(); };
    cmdSave.OnClick = [this] { cmdSave_Click(); };
    cmdCancel.OnClick = [this] { Close(kCancelled); };
    lstExclude.OnDblClick = [this] {
        if (lstExclude.ListCount() > 0) cmdInclude_Click();
    };
    lstInclude.OnDblClick = [this] {
        if (lstInclude.ListCount() > 0) cmdExclude_Click();
    };
    OnActivate = [this] { Form_Activate(); };
    OnQueryUnload = [this](bool& cancel, platform::ui::UnloadMode mode) {
        // Only the control box is turned into a cancel that hides the form; other kinds of unload
        // go ahead.
        if (mode != platform::ui::UnloadMode::FormControlMenu) return;
        cancel = true;
        Close(kCancelled);
    };
    // The next activation after an unload fills the lists afresh. Hiding does not reset the flag.
    OnUnload = [this](bool&) { activated_ = false; };
}

void frmRangeFieldSettings::SetContext(const RangeContext* context) {
    // The pointer is kept, not a copy, so the context must outlive its use by this form.
    cx_ = context;
    if (cx_ == nullptr) return;
    SetCaptions();
}

void frmRangeFieldSettings::SetCaptions() {
    AccpacConnection* connection = cx_->connection;
    // Each of the three resources is checked on its own: a missing one shows a message, and the
    // others are still applied.
    if (connection == nullptr || !connection->ResTmpl()) {
        ShowBox(
            "frmRangeFieldSettings: conAccpac.ResTmpl is set to nothing in conAccpac. Cannot load "
            "language translations.");
    } else {
        platform::sdk::ACCPACSystemManager::ApplyTemplateFont(connection->ResTmpl()->Platform(),
                                                              *this, true);
    }
    if (connection == nullptr || !connection->ResApp()) {
        ShowBox(
            "frmRangeFieldSettings: conAccpac.ResApp is set to nothing in conAccpac. Cannot load "
            "language translations.");
    } else {
        cmdSave.SetCaption(AppText(RangeTexts::kSaveCaption));
        cmdCancel.SetCaption(AppText(RangeTexts::kCancelCaption));
        // The arrows follow the layout: excluded fields on the left, included ones on the right.
        cmdInclude.SetCaption(AppText(RangeTexts::kIncludeColumn) + " ->");
        cmdExclude.SetCaption("<- " + AppText(RangeTexts::kExcludeCaption));
        cmdAll.SetCaption(AppText(RangeTexts::kAllCaption) + " ->");
        cmdNone.SetCaption("<- " + AppText(RangeTexts::kNoneCaption));
        cmdUp.SetCaption(AppText(RangeTexts::kUpCaption));
        cmdDown.SetCaption(AppText(RangeTexts::kDownCaption));
    }
    if (connection == nullptr || !connection->ResUI()) {
        ShowBox(
            "frmRangeFieldSettings: conAccpac.ResUI is set to nothing in conAccpac. Cannot load "
            "language translations.");
    } else {
        QZ::ApplyFormLayout(connection->ResUI().get(), *this);
    }
}

// Entries hold positions in this dictionary, so replacing it while the lists are filled would make
// their numbers point to other fields.
void frmRangeFieldSettings::SetdApplRangeFields(DictionaryPtr fields) {
    applRangeFields_ = std::move(fields);
}

void frmRangeFieldSettings::Form_Activate() {
    // The form can be activated again while it is open; filling the lists again would throw away
    // choices not yet saved.
    if (activated_) return;
    std::string company;
    std::string screenName;
    if (cx_ != nullptr && cx_->connection != nullptr) {
        AccpacConnection& connection = *cx_->connection;
        if (connection.Session()) company = connection.Session()->CompanyID();
        if (connection.ResUI())
            screenName = connection.ResUI()->LoadString(RangeTexts::kScreenName);
    }
    SetCaption(company + " - " + screenName + " " + AppText(RangeTexts::kFieldSettingsTitle));
    FillLists();
    // Set before the popup event, so an activation during that event does not refill the lists.
    activated_ = true;
    AnnouncePopup();
}

// Included: the engine's list in its order, once each; excluded: every other field.
void frmRangeFieldSettings::FillLists() {
    lstInclude.Clear();
    lstExclude.Clear();
    if (!applRangeFields_) return;
    // One flag per position in `applRangeFields_`; it prevents duplicates on the right and decides
    // what goes to the left.
    std::vector<bool> included(static_cast<size_t>(applRangeFields_->Count()), false);
    const int listed = dUserDefinedRangeFields ? dUserDefinedRangeFields->Count() : 0;
    for (int k = 0; k < listed; ++k) {
        const auto rangeField = dUserDefinedRangeFields->ItemAt(k).As<RangeField>();
        for (int position = 0; rangeField && position < applRangeFields_->Count(); ++position) {
            // Fields match as the same object, not by description. With four fields and an engine
            // list of fields 2, 0, 2, the right list gets 2, 0 and the left list 1, 3. An engine
            // entry found nowhere in the dictionary is left out.
            if (applRangeFields_->ItemAt(position).As<RangeField>() != rangeField) continue;
            if (!included[static_cast<size_t>(position)])
                PutEntry(lstInclude, {rangeField->Description, position});
            included[static_cast<size_t>(position)] = true;
        }
    }
    for (int position = 0; position < applRangeFields_->Count(); ++position) {
        if (!included[static_cast<size_t>(position)]) {
            PutEntry(lstExclude, {applRangeFields_->KeyAt(position).ToText(), position});
        }
    }
    SelectFirst(lstInclude);
    SelectFirst(lstExclude);
}

void frmRangeFieldSettings::AnnouncePopup() {
    if (cx_ == nullptr || cx_->connection == nullptr || cx_->connection->UserControl() == nullptr)
        return;
    // An error in the container's handler is contained here, so the dialog still opens.
    platform::GuardedStep("frmRangeFieldSettings", [&] {
        platform::sdk::ACCPACDSControls dataSources;
        platform::sdk::ACCPACControls controls;
        for (auto* control : Controls()) {
            if (!control->IsInvisibleKind()) controls.Add(*control);
        }
        // Caption and icon are passed as local variables and written back afterwards, so that
        // changes made by the event's receiver take effect on the form.
        std::string caption = Caption();
        platform::ui::PicturePtr icon = Icon();
        cx_->connection->UserControl()->FireOnPopupOpened(Name(), dataSources, controls, caption,
                                                          icon);
        SetCaption(caption);
        SetIcon(icon);
    });
}

void frmRangeFieldSettings::cmdInclude_Click() { MoveSelected(lstExclude, lstInclude); }

void frmRangeFieldSettings::cmdExclude_Click() { MoveSelected(lstInclude, lstExclude); }

void frmRangeFieldSettings::cmdAll_Click() {
    // With nothing to move, the selection in the right list stays where it is.
    if (lstExclude.ListCount() == 0) return;
    while (lstExclude.ListCount() > 0) PutEntry(lstInclude, TakeEntry(lstExclude, 0));
    SelectFirst(lstInclude);
    SelectFirst(lstExclude);
}

void frmRangeFieldSettings::cmdNone_Click() {
    if (lstInclude.ListCount() == 0 || !applRangeFields_) return;
    std::vector<Entry> formerlyIncluded;
    while (lstInclude.ListCount() > 0) formerlyIncluded.push_back(TakeEntry(lstInclude, 0));
    // The left list is rebuilt: first the entries just removed, in their order, then the rest by
    // position. With four fields and 2, 0 included, it becomes 2, 0, 1, 3.
    lstExclude.Clear();
    for (const auto& entry : formerlyIncluded) PutEntry(lstExclude, entry);
    for (int position = 0; position < applRangeFields_->Count(); ++position) {
        const bool listed =
            std::any_of(formerlyIncluded.begin(), formerlyIncluded.end(),
                        [position](const Entry& entry) { return entry.data == position; });
        if (!listed) PutEntry(lstExclude, {applRangeFields_->KeyAt(position).ToText(), position});
    }
    SelectFirst(lstExclude);
}

void frmRangeFieldSettings::cmdUp_Click() {
    const int index = lstInclude.ListIndex();
    // Index 0 is already at the top and -1 means no selection; both do nothing.
    if (index > 0) SwapWithNeighbour(lstInclude, index, index - 1);
}

void frmRangeFieldSettings::cmdDown_Click() {
    const int index = lstInclude.ListIndex();
    if (index >= 0 && index < lstInclude.ListCount() - 1)
        SwapWithNeighbour(lstInclude, index, index + 1);
}

void frmRangeFieldSettings::cmdSave_Click() {
    // An empty choice is refused with an error, and the dialog stays open with the saved list
    // untouched.
    if (lstInclude.ListCount() == 0) {
        if (cx_ != nullptr && cx_->connection != nullptr) {
            cx_->connection->PutError(AppText(RangeTexts::kEmptyChoice));
            cx_->connection->ShowErrors();
        }
        return;
    }
    if (!dUserDefinedRangeFields) dUserDefinedRangeFields = std::make_shared<Dictionary>();
    // The dictionary is emptied and refilled rather than replaced, so everyone holding the same
    // pointer sees the new choice.
    dUserDefinedRangeFields->RemoveAll();
    for (int k = 0; k < lstInclude.ListCount(); ++k) {
        // The key is the place in the right list, the value the field behind the entry. Entries
        // numbered 2 and 0 are saved as key 0 with field 2 and key 1 with field 0.
        const int position = static_cast<int>(lstInclude.ItemData(k));
        dUserDefinedRangeFields->Add(Variant(static_cast<std::int32_t>(k)),
                                     applRangeFields_->ItemAt(position));
    }
    Close(kSaved);
}

void frmRangeFieldSettings::Close(std::int32_t code) {
    // Set before hiding, so the code is in place once the caller continues.
    returnCode_ = code;
    Hide();
}

void frmRangeFieldSettings::ShowBox(const std::string& text) {
    auto* services = Services();
    // Without a message box service the text is dropped silently.
    if (services == nullptr || services->messageBoxes == nullptr) return;
    platform::ui::MessageBoxRequest box;
    box.text = text;
    services->messageBoxes->Show(box);
}

std::string frmRangeFieldSettings::AppText(long number) const {
    // Empty without a context, so captions can be built before one is set.
    return cx_ != nullptr ? cx_->ResApp(number) : std::string();
}

}  // namespace qz
