/*
 * Keeps four document-type boxes and an order combo in step with saved properties, and turns the
 * ticked boxes into a filter for reading documents. Add must run first, since the other methods
 * work on the controls it creates; FillOrders then gives the combo the entries that Load and Reset
 * choose from. Load, Save and Reset share the same property keywords, so a keyword changed in one
 * has to change in all three.
 */
#include "screens/applydocuments/DocumentChoices.h"

#include <utility>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Container.h"
#include "platform/ui/Label.h"
#include "range/CheckBoxOptions.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kOrderBy = "ORDERBY";

// A box with its saved keyword.
struct SavedBox {
    ui::CheckBox* DocumentChoices::*box;
    const char* keyword;
};

// A box with the document type it lists.
struct TypeBox {
    ui::CheckBox* DocumentChoices::*box;
    int type;
};

}  // namespace

void DocumentChoices::Add(ui::Container& surface, ui::Control& frame) {
    prepayments_ = &surface.Add<ui::CheckBox>("chkPrepayments", -1, &frame);
    receipts_ = &surface.Add<ui::CheckBox>("chkReceipts", -1, &frame);
    unappliedCash_ = &surface.Add<ui::CheckBox>("chkUnappliedCash", -1, &frame);
    creditNotes_ = &surface.Add<ui::CheckBox>("chkCreditNotes", -1, &frame);
    // State 1 is ticked, the value TypeFilter looks for. Credit notes are left out here and so are
    // not ticked at the start, which Reset mirrors.
    for (ui::CheckBox* box : {prepayments_, receipts_, unappliedCash_}) box->SetState(1);
    surface.Add<ui::Label>("lblDocumentOrder");
    order_ = &surface.Add<ui::ComboBox>("cbDocumentOrder");
    order_->SetStyle(ui::ComboBox::kDropdownList);
}

void DocumentChoices::FillOrders(const std::vector<std::string>& texts) {
    order_->Clear();
    for (const std::string& text : texts) order_->AddItem(text);
    order_->SetListIndex(0);
}

void DocumentChoices::Load(AccpacConnection& connection, const std::string& className) {
    // The table names private members, so it has to stand inside a member function; the pointers
    // to members let one static table serve every instance.
    static const SavedBox kBoxes[] = {
        {&DocumentChoices::receipts_, "INCLRC"},
        {&DocumentChoices::prepayments_, "INCLPP"},
        {&DocumentChoices::unappliedCash_, "INCLUC"},
        {&DocumentChoices::creditNotes_, "INCLCN"},
    };
    const auto step = [&className](auto&& work) { platform::GuardedStep(className, work); };
    // Each box is its own guarded step, so one choice that fails to load does not keep the
    // following ones from loading.
    for (const SavedBox& saved : kBoxes)
        step([&] { LoadCheckBoxOption(connection, *(this->*saved.box), saved.keyword); });
    step([&] {
        const std::string order = connection.GetProperty(kOrderBy, "");
        // Only "1" and "2" choose another entry; a missing or unknown value falls back to the
        // first.
        order_->SetListIndex(order == "1" ? 1 : order == "2" ? 2 : 0);
    });
}

void DocumentChoices::Save(AccpacConnection& connection) const {
    const std::pair<const char*, const ui::CheckBox*> boxes[] = {{"INCLRC", receipts_},
                                                                 {"INCLPP", prepayments_},
                                                                 {"INCLUC", unappliedCash_},
                                                                 {"INCLCN", creditNotes_}};
    // There is no guard here: when one write throws, the choices before it have been written and
    // those after it have not.
    for (const auto& [keyword, box] : boxes) SaveCheckBoxOption(connection, *box, keyword);
    connection.SetProperty(kOrderBy, std::to_string(OrderIndex()));
}

void DocumentChoices::Reset(AccpacConnection& connection, const std::string& className) {
    for (const char* keyword : {"INCLRC", "INCLPP", "INCLUC", "INCLCN", kOrderBy})
        platform::GuardedStep(className, [&] { connection.ClearProperty(keyword); });
    // The controls are set outside the guarded steps, so they go back to their starting state even
    // when clearing a property failed.
    for (ui::CheckBox* box : {receipts_, prepayments_, unappliedCash_}) box->SetState(1);
    creditNotes_->SetState(0);
    order_->SetListIndex(0);
}

void DocumentChoices::Log(RangeModule& range, std::int16_t level) const {
    for (const ui::CheckBox* box : {prepayments_, receipts_, unappliedCash_, creditNotes_})
        LogCheckBoxOption(range, level, *box);
}

std::string DocumentChoices::TypeFilter() const {
    static const TypeBox kBoxes[] = {
        {&DocumentChoices::prepayments_, 10},
        {&DocumentChoices::receipts_, 11},
        {&DocumentChoices::unappliedCash_, 5},
        {&DocumentChoices::creditNotes_, 3},
    };
    std::string clauses;
    for (const TypeBox& entry : kBoxes) {
        const ui::CheckBox* box = this->*entry.box;
        if (box == nullptr || box->State() != 1) continue;
        if (!clauses.empty()) clauses += " OR ";
        clauses += Globals::FormatStringEscaped("TRXTYPETXT=%i", entry.type);
    }
    // With no box ticked the filter must match nothing, so the clause contradicts itself; an empty
    // one would leave "()" in the filter.
    if (clauses.empty()) clauses = "(TRXTYPETXT=0) AND (TRXTYPETXT<>0)";
    // The brackets keep the OR list under the SWPAID condition. Receipts and credit notes ticked
    // give "(SWPAID=0) AND (TRXTYPETXT=11 OR TRXTYPETXT=3)".
    return Globals::FormatStringEscaped("(SWPAID=0) AND (%s)", clauses);
}

int DocumentChoices::OrderIndex() const { return order_ != nullptr ? order_->ListIndex() : 0; }

}  // namespace qz
