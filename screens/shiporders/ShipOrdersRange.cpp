/*
 * Shapes the engine's grid and range fields for the order list. ConnectEngine hooks in the order
 * status filter; CreateRangeFields and CreateScreenFields make the range fields, the columns and
 * the free-standing fields behind the date, location and approver controls. CreateDisplayField
 * returns a column number, and the numbers needed later are kept in members, so SetupScreenGrid
 * and FormatCell must run after CreateScreenFields. The shipment views should be open by then as
 * well, since one caption comes from them.
 */
#include "frame/AccpacConnection.h"
#include "frame/DesktopServices.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Label.h"
#include "range/OrderStatusFilter.h"
#include "range/views/AR.h"
#include "range/views/ICLOC.h"
#include "range/views/OEORDH.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFields.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsPaths.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

// The grid columns after the engine's own: OE0520 field, caption (an application text; 0 for
// the field's own description), width, alignment.
struct ColumnSpec {
    int field;
    long caption;
    int width;
    int alignment;
};

// Entries are created in this order, so moving one moves its grid column; the remembered column
// numbers follow, because they are picked by field number. {65, 22141, 60, 0} makes a column on
// field 65, titled App(22141), 60 wide, alignment 0.
const ColumnSpec kColumns[] = {
    {2, 0, 111, 0},   {40, 0, 67, 0},   {53, 0, 121, 0},     {3, 0, 104, 0},      {5, 0, 100, 0},
    {262, 0, 153, 0}, {47, 0, 115, 0},  {65, 22141, 60, 0},  {155, 0, 72, 1},     {32, 0, 131, 0},
    {41, 0, 112, 0},  {17, 0, 125, 0},  {33, 0, 54, 0},      {264, 0, 146, 0},    {18, 0, 146, 0},
    {19, 0, 146, 0},  {20, 0, 146, 0},  {21, 0, 146, 0},     {22, 0, 146, 0},     {23, 0, 74, 0},
    {24, 0, 129, 0},  {25, 0, 133, 0},  {26, 0, 90, 0},      {27, 0, 126, 0},     {28, 0, 111, 0},
    {254, 0, 104, 0}, {29, 0, 94, 0},   {255, 0, 126, 0},    {256, 0, 111, 0},    {257, 0, 146, 0},
    {4, 0, 129, 0},   {394, 0, 121, 0}, {78, 22699, 101, 0}, {55, 22702, 104, 0}, {90, 0, 102, 0},
    {34, 0, 114, 0},
};

// These three serve both as case labels and as field indexes when cells are filled, so a column
// and its cell text stay on the same field.
constexpr int kFieldPrintStatus = 55;
constexpr int kFieldAmount = 155;
constexpr int kFieldCurrency = 65;

// A free-standing field shaped after a view field, option 6.
std::shared_ptr<FreeField> FieldShapedAfter(const platform::store::FieldDef& def) {
    auto field = std::make_shared<FreeField>();
    // The definition is copied, not the field itself, so setting a value here does not reach the
    // view's record.
    field->CopyDefinition(def);
    field->SetOption(6);
    return field;
}

}  // namespace

void ShipOrdersScreen::ConnectEngine(RangeModule& engine) {
    // The lambdas hold the engine by reference, so it must live as long as they can be called.
    // They only ever raise handled; a true set before the call survives.
    engine.Events().OnFieldRange = [&engine](Dictionary& record, bool& handled) {
        if (OrderStatusFilter::FieldRange(engine, record)) handled = true;
    };
    engine.Events().OnFieldFilter = [&engine](std::int16_t& index, std::string& clause,
                                              bool& handled) {
        if (OrderStatusFilter::FieldFilter(engine, index, clause)) handled = true;
    };
}

void ShipOrdersScreen::CreateRangeFields() {
    auto& fields = adsOEORDHro_->Fields();
    Range()->CreateRangeFields(*OEORDH::OrderRangeFields(),
                               {fields[39].Name(), fields[129].Name(), fields[52].Name()});
    Range()->SetDateFieldRange(fields[40].Name(), GetMonthsPrior());
    Range()->SetDateFieldRange(fields[41].Name(), GetMonthsPrior());
}

void ShipOrdersScreen::CreateInvoiceField() {
    invoiceField_ = std::make_shared<FreeField>();
    // A field of its own, tied to no view: it holds the invoice choice as Int16, 1 for Yes and 0
    // for No, starting at No.
    invoiceField_->Create(platform::store::FieldType::Int16, 6);
    invoiceField_->SetSize(2);
    invoiceField_->SetName("INVOICE");
    invoiceField_->SetDescription(App(22231));
    invoiceField_->SetPresentation(platform::store::kPresentList);
    invoiceField_->ClearList();
    invoiceField_->AppendListEntry(1, YesText());
    invoiceField_->AppendListEntry(0, NoText());
    invoiceField_->SetValue(Variant(std::int16_t{0}));
}

void ShipOrdersScreen::CreateScreenFields() {
    CreateInvoiceField();
    colInvoice_ =
        Range()->CreateDisplayField(FieldRef::Free(invoiceField_), {}, 50, 0, false, {}, -1, true);
    Range()->DisplayField(colInvoice_)->DefaultValue = Variant(std::int16_t{0});
    for (const ColumnSpec& spec : kColumns) {
        const std::string name =
            spec.field == 78 ? RangeModule::SalespeopleFieldName() : std::string();
        const int column =
            Range()->CreateDisplayField(FieldRef::OfDataSource(*adsOEORDHro_, spec.field),
                                        spec.caption != 0 ? App(spec.caption) : std::string(),
                                        spec.width, spec.alignment, false, name, -1, true);
        // Remembers the columns that other code must find again. A field missing from kColumns
        // would leave its member at 0.
        switch (spec.field) {
            case 2:
                colOrder_ = column;
                break;
            case 262:
                colShipment_ = column;
                break;
            case 47:
                colInvoiceNumber_ = column;
                break;
            case kFieldCurrency:
                colCurrency_ = column;
                break;
            case kFieldAmount:
                colAmount_ = column;
                break;
            case 19:
                colAddress_ = column;
                break;
            case 254:
                colEmail1_ = column;
                break;
            case 257:
                colEmail2_ = column;
                break;
            case kFieldPrintStatus:
                colPrinted_ = column;
                break;
            default:
                break;
        }
    }
    CreateDateAndLocationFields();
}

void ShipOrdersScreen::CreateDateAndLocationFields() {
    // Without a platform there is no session date, and both date fields start at Date{0}.
    const platform::Date today = Connection().Session()->Platform() != nullptr
                                     ? Connection().Session()->Platform()->SessionDate()
                                     : platform::Date{0};
    auto& orderFields = adsOEORDHro_->Fields();
    for (ui::AccpacFieldEditControl* control : {afecShipmentDate_, afecInvoiceDate_}) {
        // Each control gets its own field: both dates start equal but can be changed separately.
        auto field = FieldShapedAfter(orderFields[40].Def());
        field->SetValue(Variant::FromDate(today));
        control->SetField(std::make_shared<ui::FreeFieldBinding>(field));
    }
    // The empty test guards the [0] access; the caption is then blank.
    afecShipmentDate_->SetCaption(
        shipmentViews_.empty() ? std::string() : shipmentViews_[0]->GetFields()[46].Description());
    afecInvoiceDate_->SetCaption(adsOEINVH_->Fields()[47].Description());
    // adsOEINVH_ is bound even when the user may not invoice, so its fields can be used here
    // regardless.
    afecApprovedBy_->SetField(
        std::make_shared<ui::FreeFieldBinding>(FieldShapedAfter(adsOEINVH_->Fields()[238].Def())));
    afecApprovedBy_->SetCaption(App(22135));
    // The order fixes the indexes, 22049 at 0 and 22545 at 1: WriteLogHeader tests for 1 and
    // SaveSettings stores the index, so an entry put in front would change the meaning of both.
    cboLocation_->Clear();
    cboLocation_->AddItem(App(22049));
    cboLocation_->AddItem(App(22545));
    afecLocation_->SetField(
        std::make_shared<ui::FreeFieldBinding>(FieldShapedAfter(orderFields[51].Def())));
    afecLocation_->SetCaption(adsICLOC_->Fields()[1].Description());
    ICLOC::SetupLocationFinder(*afecLocation_, 0);
}

void ShipOrdersScreen::SetupScreenGrid() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { Range()->SetColumnTitle(RangeModule::ColumnInclude(), App(22213)); });
    step([&] {
        for (int column : {colOrder_, colShipment_}) Range()->SetCustomButton(column, 3, nullptr);
        for (int column : {colAddress_, colEmail1_, colEmail2_})
            Range()->SetCustomButton(column, 2, nullptr);
    });
    step([&] { Range()->ShowColumn(colCurrency_, AR::IsMultiCurrency(Connection())); });
    step([&] {
        for (const char* key : {"afecInvoiceDate", "cmdInvoiceAll", "cmdInvoiceNone"})
            SetVisibleFlag(key, mayInvoice_);
        Range()->ShowColumn(colInvoice_, mayInvoice_);
    });
}

void ShipOrdersScreen::FormatCell(int column, int row) {
    RangeModule& engine = *Range();
    if (column == colAmount_) {
        // Amount and currency come from the data source's current record, not from row, so the
        // source must stand on the record being shown.
        auto& fields = engine.Setup().ds->Fields();
        auto link = Connection().CompanyDBLinkRW();
        // Without a platform the amount cannot be formatted, and this method leaves the cell as it
        // is.
        if (link->Platform() == nullptr) return;
        engine.SetCellData(column, row,
                           Globals::FormatAmount(fields[kFieldAmount], *link->Platform(),
                                                 fields[kFieldCurrency].Value().ToText()));
    } else if (column == colPrinted_) {
        engine.SetCellData(column, row, PrintedStatusText());
    }
}

std::string ShipOrdersScreen::PrintedStatusText() {
    // Status 3 selects text 22694; 1, or another value, selects 22695.
    return App(adsOEORDHro_->Fields()[kFieldPrintStatus].Value().ToInt32() == 3 ? 22694 : 22695);
}

}  // namespace qz
