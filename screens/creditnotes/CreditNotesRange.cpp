/*
 * Sets up the range module that selects, lists and formats the invoices to credit. InitRangeModule
 * gives the module its controls, data sources and format callback, then creates the range fields
 * and grid columns and fixes the filter on posted invoices. CreateGridColumns keeps the column
 * numbers the module returns in columns_; SetupGrid and FormatCell work from those, so the columns
 * have to be created before either is of use.
 */
#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/RangeScreenCommands.h"
#include "range/views/OEINVH.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsFields.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// Numbers of fields in the invoice header, looked up through Fields().ByNumber and not usable as
// positions.
constexpr int kFieldPostingStatus = 56;
constexpr int kPosted = 2;
constexpr int kFieldCurrency = 76;
// Decimals -1: the field's own precision.
constexpr int kFieldDecimals = -1;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr std::int16_t kOptionalFieldLocation = 5;
constexpr std::int32_t kDrillDownButton = 3;
constexpr long kIncludeColumnTitle = 1009;  // screen text

// One grid column over an invoice-header field: its number, width, caption (application text;
// 0 for the field's own description), alignment and column name.
struct ColumnSpec {
    int field;
    int width;
    long caption;
    int alignment;
    const char* name;
};

// In grid order from column 3.
const ColumnSpec kColumns[] = {
    {4, 118, 0, kLeft, ""},   {191, 111, 0, kLeft, ""},
    {44, 119, 0, kLeft, ""},  {47, 85, 0, kLeft, ""},
    {188, 143, 0, kLeft, ""}, {46, 85, 0, kLeft, ""},
    {2, 104, 0, kLeft, ""},   {38, 85, 0, kLeft, ""},
    {5, 140, 0, kLeft, ""},   {76, 58, 22141, kLeft, ""},
    {73, 127, 0, kRight, ""}, {32, 133, 0, kLeft, ""},
    {352, 123, 0, kLeft, ""}, {83, 101, 22699, kLeft, "SALESPEOPL"},
    {17, 119, 0, kLeft, ""},  {94, 66, 0, kLeft, ""},
    {34, 71, 0, kLeft, ""},
};

// A field number identifies the field but is not its position: the numbers in kColumns reach 352
// and have gaps. FieldRef takes the position, hence the lookup by number first.
FieldRef FieldOf(ui::AccpacDataSource& source, int number) {
    return FieldRef::OfDataSource(source, source.Fields().ByNumber(number).Index());
}

}  // namespace

void CreditNotesScreen::InitRangeModule() {
    // Created before the module and held by the screen, because the module receives only raw
    // pointers to the log and the settings. Both have to live as long as the module uses them.
    runLog_ = std::make_unique<ConnectionRunLog>(Connection());
    range_ =
        std::make_unique<RangeModule>(RangeServices{settings_.get(), runLog_.get(), Services().ui});
    range_->Initialize(&Connection(), UIAppControls().get(), "CreateOECreditNotes", "");
    range_->ag = ag100017_;
    range_->AppID = "OE";
    range_->AppName = App(22324);
    range_->lblRecordsIncluded = lblRecordsSelected_;
    range_->ds = adsOEINVH_;
    range_->dsOpt = adsOEINVHO_;
    range_->dsApplOpt = adsOEOFD_;
    range_->dsCSOPTFD = adsCSOPTFD_;
    range_->cmdCriteria = Child("cmdCriteria");
    range_->OptionalFieldLocation = kOptionalFieldLocation;
    // The module passes column and row by reference, but FormatCell takes copies, so formatting
    // cannot move the module to another cell.
    range_->OnFormatCell = [this](RangeModule&, std::int16_t& column, std::int16_t& row) {
        FormatCell(column, row);
    };
    CreateFields();
    // The field name comes from the view, so the filter reads "(NAME=2)" with that name in place.
    // It is set even when CreateFields has returned early.
    range_->StaticFilter = Globals::FormatString(
        "(%s=%s)", adsOEINVH_->Fields().ByNumber(kFieldPostingStatus).Name(), kPosted);
}

void CreditNotesScreen::CreateFields() {
    // Without Order Entry there are no range fields, grid columns or option fields, and columns_
    // is left as it was.
    if (!OrderEntryActive()) return;
    selectBy_.LendTo(*range_);
    range_->CreateRangeFields(*OEINVH::InvoiceRangeFields());
    CreateGridColumns();
    CreateOptionFields();
}

void CreditNotesScreen::CreateGridColumns() {
    std::vector<int> created;
    for (const ColumnSpec& spec : kColumns) {
        // An empty caption makes the column use the field's own description; only fields 76 and 83
        // bring a caption of their own.
        const std::string caption = spec.caption != 0 ? App(spec.caption) : std::string();
        created.push_back(range_->CreateDisplayField(FieldOf(*adsOEINVH_, spec.field), caption,
                                                     spec.width, spec.alignment, false, spec.name,
                                                     kFieldDecimals, true));
    }
    // The indexes are positions in kColumns, as created follows its order: created[10] is the
    // eleventh entry, field 73, the right-aligned amount. Inserting or moving an entry there means
    // changing these indexes and the column constants in the class to match.
    columns_.customer = created[0];
    columns_.invoiceNumber = created[1];
    columns_.invoiceDate = created[3];
    columns_.shipmentNumber = created[4];
    columns_.orderNumber = created[6];
    columns_.amount = created[10];
}

void CreditNotesScreen::SetupGrid() {
    // Every call gets its own guarded step, so trouble with the title or one button is kept apart
    // from the remaining columns.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->SetupGrid(); });
    // The shared title of the tick column names shipping; here it picks invoices to credit.
    step([&] { range_->SetColumnTitle(RangeModule::ColumnInclude(), UI(kIncludeColumnTitle)); });
    for (int column :
         {columns_.customer, columns_.invoiceNumber, columns_.shipmentNumber, columns_.orderNumber})
        step([&] { range_->SetCustomButton(column, kDrillDownButton, nullptr); });
}

// The busy state is left last, after the lists, the combo boxes and the grid have been set up
// again.
void CreditNotesScreen::RefreshScreen() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->ResetLists(); });
    step([&] { range_->SetComboBoxes(); });
    SetupGrid();
    LeaveBusy();
}

// The amount with the decimals of the invoice's own currency.
void CreditNotesScreen::FormatCell(int column, int row) {
    // The test for 0 keeps column 0 unformatted even if the amount column has no number yet.
    if (column != columns_.amount || column == 0) return;
    platform::GuardedStep(Constants().className, [&] {
        auto link = Connection().CompanyDBLinkRO();
        // Without a database link the cell keeps the text it already has.
        if (!link || link->Platform() == nullptr) return;
        // Read from the data source's current record, so adsOEINVH_ must stand on the invoice of
        // this row while the cell is formatted.
        const std::string currency = adsOEINVH_->Fields().ByNumber(kFieldCurrency).Value().ToText();
        const auto field = range_->DisplayField(column);
        const std::string text = Globals::FormatAmount(adsOEINVH_->Fields()[field->dsField.Index()],
                                                       *link->Platform(), currency);
        range_->SetCellData(column, row, text);
    });
}

void CreditNotesScreen::cmdCriteria_Click() {
    if (!BeforeClick("cmdCriteria_Click")) return;
    // An inactive range skips the criteria but still raises AfterCtlClick; only a refusal by
    // BeforeClick suppresses the event.
    if (RangeActive())
        platform::GuardedStep(Constants().className, [&] { range_->CriteriaClick(); });
    FireAfterCtlClick(Constants().className, "cmdCriteria_Click");
}

void CreditNotesScreen::cmdOpenLog_Click() {
    // The shared range-screen command does the work; the range comes through a callback that
    // yields null while there is no module.
    RangeScreenCommands({this, [this] { return range_.get(); }, {}, {}, {}}).OpenLogClick();
}

}  // namespace qz
