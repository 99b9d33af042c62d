#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/FreeField.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/RangeRecord.h"
#include "range/RangeScreenCommands.h"
#include "range/views/AROBL.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

constexpr int kFieldNationalAccount = 7;
constexpr int kFieldJob = 101;
constexpr int kFieldAmount = 31;
constexpr int kFieldBalance = 32;
constexpr int kAmountDecimals = 2;
constexpr int kOwnDecimals = -1;
constexpr int kAlignNumbers = 1;

}  // namespace

void ApplyDocumentsScreen::InitRangeModule() {
    range_ =
        std::make_unique<RangeModule>(RangeServices{settings_.get(), runLog_.get(), Services().ui});
    range_->Initialize(&Connection(), UIAppControls().get(), Constants().logPrefix, "");
    range_->ag = ag100017_;
    range_->AppID = "AR";
    range_->AppName = App(22025);
    range_->ds = Source("adsAROBL");
    range_->dsOpt = Source("adsAROBLO");
    range_->dsApplOpt = Source("adsAROFD");
    range_->dsCSOPTFD = Source("adsCSOPTFD");
    range_->cmdCriteria = Child("cmdCriteria");
    range_->OptionalFieldLocation = 4;
    range_->OnFieldRange = [this](RangeModule& engine, Dictionary& record, bool& handled) {
        Range_FieldRange(engine, record, handled);
    };
    CreateFields();
    range_->StaticFilter = choices_.TypeFilter();
}

void ApplyDocumentsScreen::CreateFields() {
    auto link = Connection().CompanyDBLinkRW();
    if (link->Platform() == nullptr || !Globals::IsAppActive(*link->Platform(), "AR")) return;
    selectBy_.LendTo(*range_);
    range_->CreateRangeFields(*AROBL::RangeFields());
    CreateGridColumns();
}

// The national-account range exists only where national accounts are available.
void ApplyDocumentsScreen::Range_FieldRange(RangeModule& engine, Dictionary& record,
                                            bool& handled) {
    ui::AccpacDataSource& documents = *engine.ds;
    const auto& field = documents.Fields().ByNumber(kFieldNationalAccount);
    if (!platform::os::EqualsNoCase(RangeRecord::Text(record, "Name"), field.Name())) return;
    if (Connection().NationalAccountsLicensed()) {
        engine.CreateRangeField(
            FieldRef::OfDataSource(documents, field.Index()), RangeRecord::Text(record, "viewid"),
            static_cast<std::int16_t>(RangeRecord::Number(record, "order")), {});
    }
    handled = true;
}

// A grid column over a free-standing copy of a document field, set to 0.
int ApplyDocumentsScreen::FreeColumn(int field, const std::string& name, const std::string& title,
                                     int width, int alignment, int decimals) {
    auto free = std::make_shared<FreeField>();
    free->CopyDefinition(Source("adsAROBL")->Fields().ByNumber(field).Def());
    free->SetName(name);
    free->SetValue(field == kFieldJob ? Variant(std::int16_t{0}) : Variant(platform::Decimal()));
    return range_->CreateDisplayField(FieldRef::Free(free), title, width, alignment, false, {},
                                      decimals, true);
}

int ApplyDocumentsScreen::BoundColumn(int field, const std::string& title, int width,
                                      int decimals) {
    ui::AccpacDataSource& documents = *Source("adsAROBL");
    return range_->CreateDisplayField(
        FieldRef::OfDataSource(documents, documents.Fields().ByNumber(field).Index()), title, width,
        0, false, {}, decimals, true);
}

void ApplyDocumentsScreen::CreateGridColumns() {
    ApplyFromColumns& c = columns_;
    c.skip = FreeColumn(kFieldJob, "SKIP", App(22540), 50, 0, kOwnDecimals);
    // Application text 22145 names an e-mail delivery method here: the field names itself.
    c.customer = BoundColumn(1, {}, 110, kOwnDecimals);
    c.document = BoundColumn(2, App(22169), 150, kOwnDecimals);
    c.nationalAccount = BoundColumn(kFieldNationalAccount, App(22296), 110, kOwnDecimals);
    c.documentDate = BoundColumn(17, App(22170), 110, kOwnDecimals);
    c.amount =
        FreeColumn(kFieldAmount, "AMTINVCTC", App(22053), 100, kAlignNumbers, kAmountDecimals);
    c.balance =
        FreeColumn(kFieldBalance, "AMTDUETC", App(22065), 100, kAlignNumbers, kAmountDecimals);
    c.pending =
        FreeColumn(kFieldBalance, "AMTDUETC", App(22359), 100, kAlignNumbers, kAmountDecimals);
    c.applied =
        FreeColumn(kFieldBalance, "AMTDUETC", App(22579), 100, kAlignNumbers, kAmountDecimals);
    c.purchaseOrder = BoundColumn(5, App(22341), 120, kOwnDecimals);
    c.orderNumber = BoundColumn(4, App(22330), 120, kOwnDecimals);
    c.lastActivity = BoundColumn(153, {}, 100, kOwnDecimals);
}

void ApplyDocumentsScreen::SetupGrid() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->SetupGrid(); });
    step([&] {
        for (int column : {columns_.customer, columns_.document})
            range_->SetCustomButton(column, 3, nullptr);
    });
    step([&] {
        range_->ShowColumn(columns_.nationalAccount, Connection().NationalAccountsLicensed());
    });
    step([&] { range_->SetColumnTitle(RangeModule::ColumnInclude(), App(22058)); });
    step([&] {
        if (IsOEActive()) range_->SetCustomButton(columns_.orderNumber, 3, nullptr);
    });
}

void ApplyDocumentsScreen::RefreshScreen() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->ResetLists(); });
    step([&] { range_->SetComboBoxes(); });
    SetupGrid();
    EnableAfterProcessing();
}

void ApplyDocumentsScreen::cmdCriteria_Click() {
    if (!BeforeClick("cmdCriteria_Click")) return;
    if (RangeActive())
        platform::GuardedStep(Constants().className, [&] { range_->CriteriaClick(); });
    FireAfterCtlClick(Constants().className, "cmdCriteria_Click");
}

void ApplyDocumentsScreen::cmdOpenLog_Click() {
    RangeScreenCommands({this, [this] { return range_.get(); }, {}, {}, {}}).OpenLogClick();
}

}  // namespace qz
