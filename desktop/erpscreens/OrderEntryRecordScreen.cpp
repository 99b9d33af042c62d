/*
 * Shows one order or shipment in locked text boxes, laid out and filled from a table of forms. The
 * constructor builds the controls a form asks for. Show then takes the packed key, opens a
 * session, copies the header record into the boxes and counts the detail lines, before it raises
 * the event and reports a failure. The control names link these steps: a box is created, filled
 * and read back under the same "txt" name. Registration and modal launching walk the same table,
 * so a new entry serves both.
 */
#include "desktop/erpscreens/OrderEntryRecordScreen.h"

#include <memory>
#include <vector>

#include "desktop/LaunchedScreenSession.h"
#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/View.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/TextBox.h"

namespace qz::desktop {

// A field of the record and the name its label and text box end with.
struct RecordField {
    // The name serves twice: to find the field in the header view and to label its value in the
    // event.
    const char* field;
    const char* control;
};

// What one of the screens shows: the header view read by its uniquifier and the detail view
// whose lines are counted.
struct RecordForm {
    const char* uiId;
    const char* noun;
    const char* viewId;
    // Looked up in the header and in the detail view, so both must have a key field of this name.
    const char* keyField;
    const char* detailViewId;
    std::vector<RecordField> fields;
};

namespace {

constexpr const char* kLinesControl = "Lines";
constexpr const char* kLinesCaption = "Number of Lines";
constexpr double kRowHeight = 360;
constexpr double kLabelWidth = 2400;
constexpr double kFieldWidth = 3000;
constexpr double kMargin = 120;

// Screens keep references and factories keep pointers to these entries. The table is static and
// constant so that they stay valid after this call.
const std::vector<RecordForm>& RecordForms() {
    static const std::vector<RecordForm> forms = {
        {"OE1100",
         "order",
         "OE0520",
         "ORDUNIQ",
         "OE0500",
         {{"ORDNUMBER", "OrderNumber"}, {"CUSTOMER", "Customer"}, {"ORDDATE", "OrderDate"}}},
        {"OE2200",
         "shipment",
         "OE0692",
         "SHIUNIQ",
         "OE0691",
         {{"SHINUMBER", "ShipmentNumber"},
          {"ORDNUMBER", "OrderNumber"},
          {"CUSTOMER", "Customer"},
          {"SHIDATE", "ShipmentDate"}}},
    };
    return forms;
}

// For OE1100 this gives "AccpacOE1100UICtrl", the name RunModal compares with the requested class.
std::string ClassNameOf(const RecordForm& form) {
    return std::string("Accpac") + form.uiId + "UICtrl";
}

[[noreturn]] void NoRecord(const RecordForm& form, const std::string& key) {
    throw platform::PlatformError(
        platform::errors::kInvalidCall, form.uiId,
        "There is no " + std::string(form.noun) + " with the key \"" + key + "\".");
}

// Puts the key into the view's key field; false when the text is no key of that field.
bool PutKey(platform::store::View& view, const std::string& keyField, const std::string& key) {
    // A key such as "abc" ends here with false, which lets ReadRecord answer it like a key without
    // a record.
    const std::optional<platform::Decimal> number = platform::Decimal::Parse(key);
    if (!number) return false;
    return platform::GuardedStep(keyField, [&] {
        // The order is chosen and the old record cleared before the put, because a later clear
        // would wipe the key again.
        view.SetOrder(0);
        view.RecordClear();
        view.GetFields().ByName(keyField).PutWithoutVerification(platform::Variant(*number));
    });
}

// Counts by walking the detail view from the key until the key field changes, which needs the
// lines of one record to be adjacent. Fetched keys 7, 7, 7, 8 with 7 wanted give 3; the 8 ends the
// loop.
int CountLines(platform::store::View& detail, const std::string& keyField, const std::string& key) {
    if (!PutKey(detail, keyField, key)) return 0;
    // Read back from the field instead of using the given text, so both sides of the comparison
    // are formatted alike.
    const std::string wanted = detail.GetFields().ByName(keyField).Value().ToText();
    detail.Browse("");
    int lines = 0;
    while (detail.Fetch() && detail.GetFields().ByName(keyField).Value().ToText() == wanted)
        ++lines;
    return lines;
}

}  // namespace

OrderEntryRecordScreen::OrderEntryRecordScreen(const RecordForm& form, const DeskContext& context)
    : LaunchedScreen(context), form_(form), surface_(ClassNameOf(form)) {
    surface_.SetServices(context.ui);
    AddControls();
}

// Each row is 480 below the one before. OE1100 has four rows at 120, 600, 1080 and 1560, so the
// message stands at 2040 and the button at 2520.
void OrderEntryRecordScreen::AddControls() {
    std::vector<std::string> controls;
    for (const auto& field : form_.fields) controls.emplace_back(field.control);
    controls.emplace_back(kLinesControl);
    double top = kMargin;
    for (const auto& control : controls) {
        surface_.Add<platform::ui::Label>("lbl" + control)
            .Move(kMargin, top, kLabelWidth, kRowHeight);
        auto& text = surface_.Add<platform::ui::TextBox>("txt" + control);
        text.Move(kMargin * 2 + kLabelWidth, top, kFieldWidth, kRowHeight);
        text.SetLocked(true);
        top += kRowHeight + kMargin;
    }
    // The line count is no view field, so its caption is fixed here; the other labels get theirs
    // from the field descriptions in ReadRecord.
    surface_.Get("lbl" + std::string(kLinesControl)).SetCaption(kLinesCaption);
    surface_.Add<platform::ui::Label>("lblMessage")
        .Move(kMargin, top, kLabelWidth + kFieldWidth, kRowHeight);
    auto& close = surface_.Add<platform::ui::CommandButton>("cmdClose");
    close.SetCaption("&Close");
    close.SetCancel(true);
    close.Move(kMargin * 2 + kLabelWidth, top + kRowHeight + kMargin, kFieldWidth / 2, kRowHeight);
    close.OnClick = [this] { CloseUIApp(); };
}

void OrderEntryRecordScreen::Show() {
    SetOpen(true);
    // This outer guard covers what ShowRecord does outside its own guarded step, such as
    // collecting the event arguments.
    platform::GuardedStep(form_.uiId, [&] { ShowRecord(); });
}

void OrderEntryRecordScreen::ShowRecord() {
    std::string key;
    const bool hasKey =
        platform::sdk::ACCPACSystemManager::GetPackedParameter(Parameters(), "KEY", key);
    platform::PlatformError failure;
    const bool shown = platform::GuardedStep(
        form_.uiId,
        [&] {
            // Thrown inside the guarded step, so a missing key is reported in the same way as an
            // unknown one, and no session is opened for it.
            if (!hasKey || key.empty()) NoRecord(form_, key);
            // The session is local to this step and has ended before listeners are notified or a
            // message appears.
            LaunchedScreenSession session = OpenSession();
            ReadRecord(session.Company(), key);
        },
        &failure);
    // The values come from the text boxes because the views are gone by now.
    EventArguments arguments{{"ui", form_.uiId}, {"key", key}};
    for (const auto& field : form_.fields)
        arguments.emplace_back(field.field,
                               surface_.Get("txt" + std::string(field.control)).Text());
    arguments.emplace_back("lines", surface_.Get("txt" + std::string(kLinesControl)).Text());
    Raise("ScreenLaunched", arguments);
    if (!shown) Report(failure.Description());
}

void OrderEntryRecordScreen::ReadRecord(platform::erp::DatabaseLink& company,
                                        const std::string& key) {
    std::unique_ptr<platform::store::View> header = company.OpenView(form_.viewId);
    // Read is not tried when the key does not fit the field; both cases end in the same error.
    if (!PutKey(*header, form_.keyField, key) || !header->Read()) NoRecord(form_, key);
    for (const auto& field : form_.fields) {
        platform::store::Field& value = header->GetFields().ByName(field.field);
        surface_.Get("lbl" + std::string(field.control)).SetCaption(value.Description());
        surface_.Get("txt" + std::string(field.control)).SetText(value.Value().ToText());
    }
    std::unique_ptr<platform::store::View> detail = company.OpenView(form_.detailViewId);
    const int lines = CountLines(*detail, form_.keyField, key);
    surface_.Get("txt" + std::string(kLinesControl)).SetText(std::to_string(lines));
}

void OrderEntryRecordScreen::Report(const std::string& text) {
    platform::GuardedStep(form_.uiId, [&] { surface_.Get("lblMessage").SetCaption(text); });
    ShowMessage(form_.uiId, text, platform::ui::MsgIcon::Critical);
}

void OrderEntryRecordScreen::Raise(const std::string& event, const EventArguments& arguments) {
    if (Context().events == nullptr) return;
    // A listener that fails must not keep ShowRecord from reporting its own failure afterwards.
    platform::GuardedStep(form_.uiId, [&] { Context().events->Notify(event, arguments); });
}

void OrderEntryRecordScreen::Register(ControlRegistry& registry) {
    for (const auto& form : RecordForms()) {
        // Points at the table entry, not at a copy, so the factory can use it long after this
        // loop.
        const RecordForm* shown = &form;
        registry.Register(form.uiId,
                          [shown](const DeskContext& context) -> std::unique_ptr<HostedControl> {
                              return std::make_unique<OrderEntryRecordScreen>(*shown, context);
                          });
    }
}

std::optional<std::string> OrderEntryRecordScreen::RunModal(
    const Globals::ModalScreenRequest& request, const DeskContext& context) {
    for (const auto& form : RecordForms()) {
        // Both names are put in upper case, so the class name matches whatever its case.
        if (platform::os::AsciiUpper(request.className) !=
            platform::os::AsciiUpper(ClassNameOf(form)))
            continue;
        OrderEntryRecordScreen screen(form, context);
        screen.ShowModal(request, request.signonId);
        return std::string();
    }
    return std::nullopt;
}

}  // namespace qz::desktop
