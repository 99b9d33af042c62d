/*
 * Shows one record of several kinds in locked text boxes, with everything that differs between the
 * kinds held in a table of forms. Showing a screen collects the form's keys from the packed
 * parameters, reads the header view by them, fills the boxes and, for a form with a detail view,
 * counts the lines. The event follows in success and failure alike, and a failure message comes
 * last. Keys travel as a list in the order of the form's keys, and several steps depend on that
 * order.
 */
#include "desktop/erpscreens/RecordScreen.h"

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
    const char* field;
    const char* control;
};

// A packed parameter of the launching screen and the key field it is put into.
struct RecordKey {
    const char* parameter;
    // The order of these pairs matters: the first key also selects the detail lines, and the last
    // one decides whether a screen opens blank.
    const char* field;
};

// What one of the screens shows: the header view read by its keys (key order 0) and, when it
// has lines, the detail view whose lines are counted. A screen that opens blank shows empty
// fields when its last key is blank (a new record), without a message.
struct RecordForm {
    const char* uiId;
    const char* noun;
    const char* viewId;
    std::vector<RecordKey> keys;
    // Null for a record without lines: the screen then has no line count row, opens no detail view
    // and leaves "lines" out of the event.
    const char* detailViewId;
    std::vector<RecordField> fields;
    bool opensBlank = false;
};

namespace {

constexpr const char* kLinesControl = "Lines";
constexpr const char* kLinesCaption = "Number of Lines";
constexpr double kRowHeight = 360;
constexpr double kLabelWidth = 2400;
constexpr double kFieldWidth = 3000;
constexpr double kMargin = 120;

const std::vector<RecordForm>& RecordForms() {
    // The shared field lists stand before the table because its entries copy them while it is
    // being built.
    static const std::vector<RecordField> kItemFields = {
        {"FMTITEMNO", "ItemNumber"}, {"DESC", "Description"}, {"CATEGORY", "Category"}};
    static const std::vector<RecordField> kPurchaseOrderFields = {
        {"PONUMBER", "PurchaseOrderNumber"}, {"VDCODE", "Vendor"}, {"DATE", "PurchaseOrderDate"}};
    // Built once and never changed, since screens and registered factories refer to its entries by
    // address.
    static const std::vector<RecordForm> forms = {
        {"OE1100",
         "order",
         "OE0520",
         {{"KEY", "ORDUNIQ"}},
         "OE0500",
         {{"ORDNUMBER", "OrderNumber"}, {"CUSTOMER", "Customer"}, {"ORDDATE", "OrderDate"}}},
        {"OE2200",
         "shipment",
         "OE0692",
         {{"KEY", "SHIUNIQ"}},
         "OE0691",
         {{"SHINUMBER", "ShipmentNumber"},
          {"ORDNUMBER", "OrderNumber"},
          {"CUSTOMER", "Customer"},
          {"SHIDATE", "ShipmentDate"}}},
        {"PO1110",
         "requisition",
         "PO0760",
         {{"KEY", "RQNHSEQ"}},
         "PO0770",
         {{"RQNNUMBER", "RequisitionNumber"}, {"VDCODE", "Vendor"}, {"DATE", "RequisitionDate"}}},
        {"PO1210",
         "purchase order",
         "PO0620",
         {{"KEY", "PORHSEQ"}},
         "PO0630",
         kPurchaseOrderFields},
        {"QZ6202",
         "purchase order",
         "PO0620",
         {{"KEY", "PORHSEQ"}},
         "PO0630",
         kPurchaseOrderFields},
        {"IC1110", "item", "IC0310", {{"ITEMNO", "ITEMNO"}}, nullptr, kItemFields},
        {"QZ6201", "item", "IC0310", {{"ITEMNO", "ITEMNO"}}, nullptr, kItemFields},
        {"QZ6207",
         "ship-to location",
         "AR0023",
         {{"CUSTOMER", "IDCUST"}, {"SHIPTO", "IDCUSTSHPT"}},
         nullptr,
         {{"IDCUST", "Customer"}, {"IDCUSTSHPT", "ShipToLocation"}, {"NAMELOCN", "LocationName"}},
         true},
    };
    return forms;
}

// QZ6201 becomes "AccpacQZ6201UICtrl"; a launching screen must ask for that name to reach the
// form.
std::string ClassNameOf(const RecordForm& form) {
    return std::string("Accpac") + form.uiId + "UICtrl";
}

[[noreturn]] void NoRecord(const RecordForm& form, const std::string& key) {
    throw platform::PlatformError(
        platform::errors::kInvalidCall, form.uiId,
        "There is no " + std::string(form.noun) + " with the key \"" + key + "\".");
}

// Puts the key into the view's key field (a number into a number field); false when the text
// is no value of that field.
bool PutKey(platform::store::View& view, const std::string& keyField, const std::string& key) {
    platform::store::Field& field = view.GetFields().ByName(keyField);
    platform::Variant value{key};
    // The field type decides how the key is put. An item number such as "00120" goes into a text
    // field with its zeros, while a sequence key must parse as a number first.
    if (field.Type() != platform::store::FieldType::Text) {
        const std::optional<platform::Decimal> number = platform::Decimal::Parse(key);
        if (!number) return false;
        value = platform::Variant(*number);
    }
    // A value the field refuses gives false instead of an exception, so the caller can name the
    // whole key in its message.
    return platform::GuardedStep(keyField, [&] { field.PutWithoutVerification(value); });
}

// Clears the record and puts every key; false when one does not fit its field.
bool PutKeys(platform::store::View& view, const RecordForm& form,
             const std::vector<std::string>& keys) {
    // Order and clearing are done once, before the loop. Done for each key, the clear for SHIPTO
    // would wipe the customer just put.
    view.SetOrder(0);
    view.RecordClear();
    // Position i of both lists belongs together, so the caller must pass at least as many keys as
    // the form has.
    for (std::size_t i = 0; i < form.keys.size(); ++i)
        if (!PutKey(view, form.keys[i].field, keys[i])) return false;
    return true;
}

// Puts the key, then fetches while the key field still holds it. It relies on the lines of a
// record following one another in key order 0: keys 40, 40, 41 with 40 wanted give 2.
int CountLines(platform::store::View& detail, const std::string& keyField, const std::string& key) {
    detail.SetOrder(0);
    detail.RecordClear();
    // A key that does not fit the detail field counts as no lines and raises no error.
    if (!PutKey(detail, keyField, key)) return 0;
    // Taken from the field after the put, so that a difference in number formatting cannot end the
    // count early.
    const std::string wanted = detail.GetFields().ByName(keyField).Value().ToText();
    detail.Browse("");
    int lines = 0;
    while (detail.Fetch() && detail.GetFields().ByName(keyField).Value().ToText() == wanted)
        ++lines;
    return lines;
}

// Keys "1200" and "WEST" give "1200/WEST"; a single key stays as it is. The text is for the event
// and the error message, not for reading.
std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) text += (i == 0 ? "" : "/") + keys[i];
    return text;
}

// One filled key is enough for false, so a partly blank key still goes on to the read.
bool AllBlank(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (!key.empty()) return false;
    return true;
}

}  // namespace

// The form is kept by reference and must outlive the screen, as the static table's entries do.
RecordScreen::RecordScreen(const RecordForm& form, const DeskContext& context)
    : LaunchedScreen(context), form_(form), surface_(ClassNameOf(form)) {
    surface_.SetServices(context.ui);
    AddControls();
}

void RecordScreen::AddControls() {
    std::vector<std::string> controls;
    for (const auto& field : form_.fields) controls.emplace_back(field.control);
    // Added after the fields, so the count takes the last row of the same layout loop.
    if (form_.detailViewId != nullptr) controls.emplace_back(kLinesControl);
    // Rows start at 120 and advance by 480. IC1110 has three rows and no count, so its message
    // stands at 1560 and its button at 2040.
    double top = kMargin;
    for (const auto& control : controls) {
        surface_.Add<platform::ui::Label>("lbl" + control)
            .Move(kMargin, top, kLabelWidth, kRowHeight);
        auto& text = surface_.Add<platform::ui::TextBox>("txt" + control);
        text.Move(kMargin * 2 + kLabelWidth, top, kFieldWidth, kRowHeight);
        text.SetLocked(true);
        top += kRowHeight + kMargin;
    }
    if (form_.detailViewId != nullptr)
        surface_.Get("lbl" + std::string(kLinesControl)).SetCaption(kLinesCaption);
    surface_.Add<platform::ui::Label>("lblMessage")
        .Move(kMargin, top, kLabelWidth + kFieldWidth, kRowHeight);
    auto& close = surface_.Add<platform::ui::CommandButton>("cmdClose");
    close.SetCaption("&Close");
    close.SetCancel(true);
    close.Move(kMargin * 2 + kLabelWidth, top + kRowHeight + kMargin, kFieldWidth / 2, kRowHeight);
    close.OnClick = [this] { CloseUIApp(); };
}

void RecordScreen::Show() {
    SetOpen(true);
    platform::GuardedStep(form_.uiId, [&] { ShowRecord(); });
}

void RecordScreen::ShowRecord() {
    std::vector<std::string> keys;
    bool hasKeys = true;
    for (const RecordKey& key : form_.keys) {
        keys.emplace_back();
        // The call stands before the "&&" so that it runs for every key, even after one was
        // missing. The results stay in step with the form's keys.
        hasKeys = platform::sdk::ACCPACSystemManager::GetPackedParameter(
                      Parameters(), key.parameter, keys.back()) &&
                  hasKeys;
    }
    const std::string keyText = Joined(keys);
    platform::PlatformError failure;
    const bool shown = platform::GuardedStep(
        form_.uiId,
        [&] {
            // Returning here counts as success: no session is opened and no message shown, but the
            // event is still raised with empty fields. It must precede the next check, which would
            // refuse QZ6207 when both of its keys are blank.
            if (form_.opensBlank && !keys.empty() && keys.back().empty()) return;
            if (!hasKeys || AllBlank(keys)) NoRecord(form_, keyText);
            // Ends with this step, so the sign-on is not held while listeners run or the message
            // is up.
            LaunchedScreenSession session = OpenSession();
            ReadRecord(session.Company(), keys);
        },
        &failure);
    EventArguments arguments{{"ui", form_.uiId}, {"key", keyText}};
    // Read back from the boxes, which outlive the views.
    for (const auto& field : form_.fields)
        arguments.emplace_back(field.field,
                               surface_.Get("txt" + std::string(field.control)).Text());
    if (form_.detailViewId != nullptr)
        arguments.emplace_back("lines", surface_.Get("txt" + std::string(kLinesControl)).Text());
    Raise("ScreenLaunched", arguments);
    if (!shown) Report(failure.Description());
}

void RecordScreen::ReadRecord(platform::erp::DatabaseLink& company,
                              const std::vector<std::string>& keys) {
    std::unique_ptr<platform::store::View> header = company.OpenView(form_.viewId);
    // The read is skipped when a key does not fit, and the error names all keys joined.
    if (!PutKeys(*header, form_, keys) || !header->Read()) NoRecord(form_, Joined(keys));
    for (const auto& field : form_.fields) {
        platform::store::Field& value = header->GetFields().ByName(field.field);
        surface_.Get("lbl" + std::string(field.control)).SetCaption(value.Description());
        surface_.Get("txt" + std::string(field.control)).SetText(value.Value().ToText());
    }
    if (form_.detailViewId == nullptr) return;
    std::unique_ptr<platform::store::View> detail = company.OpenView(form_.detailViewId);
    // Lines are matched by the first key alone, so a form with a detail view needs that field,
    // under the same name, in both views.
    const int lines = CountLines(*detail, form_.keys.front().field, keys.front());
    surface_.Get("txt" + std::string(kLinesControl)).SetText(std::to_string(lines));
}

void RecordScreen::Report(const std::string& text) {
    // Guarded on its own, so trouble with the label does not stop the message box.
    platform::GuardedStep(form_.uiId, [&] { surface_.Get("lblMessage").SetCaption(text); });
    ShowMessage(form_.uiId, text, platform::ui::MsgIcon::Critical);
}

void RecordScreen::Raise(const std::string& event, const EventArguments& arguments) {
    if (Context().events == nullptr) return;
    // The guard keeps a failing listener from cutting ShowRecord short before it reports.
    platform::GuardedStep(form_.uiId, [&] { Context().events->Notify(event, arguments); });
}

void RecordScreen::Register(ControlRegistry& registry) {
    for (const auto& form : RecordForms()) {
        const RecordForm* shown = &form;
        registry.Register(form.uiId,
                          [shown](const DeskContext& context) -> std::unique_ptr<HostedControl> {
                              return std::make_unique<RecordScreen>(*shown, context);
                          });
    }
}

std::optional<std::string> RecordScreen::RunModal(const Globals::ModalScreenRequest& request,
                                                  const DeskContext& context) {
    for (const auto& form : RecordForms()) {
        if (platform::os::AsciiUpper(request.className) !=
            platform::os::AsciiUpper(ClassNameOf(form)))
            continue;
        // The screen lives on the stack and is destroyed once ShowModal returns.
        RecordScreen screen(form, context);
        screen.ShowModal(request, request.signonId);
        return std::string();
    }
    // Tells the caller that the class is none of these screens, as opposed to a screen that was
    // shown and closed.
    return std::nullopt;
}

}  // namespace qz::desktop
