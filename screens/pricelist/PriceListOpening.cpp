/*
 * Opens and closes what the price list screen works with: the query link, the order views on the
 * read/write link, the look-ups on the read-only link, and the helpers for pricing, cell editing
 * and the workbook. The order of the steps matters. Sources are bound before they are composed,
 * and the item view and the header fields must exist before CreateHelpers hands them on.
 * CloseScreenViews goes the other way and drops the helpers before the things they use.
 */
#include "frame/MSXL.h"
#include "frame/ScreenRequests.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "screens/pricelist/PriceListCellEditor.h"
#include "screens/pricelist/PriceListPricing.h"
#include "screens/pricelist/PriceListScreen.h"
#include "screens/pricelist/PriceListWorkbook.h"
#include "support/GlobalsApps.h"

namespace qz {

namespace ui = platform::ui;
using platform::store::View;

namespace {

// The scratch order set, activated on the read/write link (a parent activates its children).
const std::vector<std::string> kOrderSources = {
    "adxOEORDH",  "adxOEORDD",   "adxOEORDDS", "adxOEORDDL", "adxOETERMO",
    "adxOECOINO", "adxOEORDQ",   "adxOEORDHO", "adxOEORDDO", "adxOEORDDB",
    "adxOEORDDD", "adxOEORDDDS", "adxOEORDDDL"};
// Look-ups on the read-only link.
const std::vector<std::string> kLookupSources = {"adsICITMCro", "adsARCUSro", "adsICPCODro",
                                                 "adsICCUPRro"};
// Any one of them lets the user price through an order.
const char* const kOrderRights[] = {"OEORDER   ", "OEORD     ", "OETRANSI  "};
// Screen texts.
constexpr long kNoItemsSheet = 1011;
constexpr long kNoItemsColumn = 1012;
constexpr long kNoKitNumber = 1013;
constexpr long kNotPriced = 1016;

}  // namespace

void PriceListScreen::BindSources() {
    excelAvailable_ = MSXL::Available(Services());
    mQueryLink_ = std::make_unique<DBLink>();
    if (!mQueryLink_->OPEN_(Connection())) {
        // The link's own errors are cleared because the exception below carries the screen's text
        // for this failure.
        Connection().ClearErrors();
        throw platform::PlatformError(1, Constants().className, App(26021));
    }
    BindDataSource(*Source("adsCSOPTFD"), false);
    // This test decides which link serves the two item sources; the other sources bound here have
    // a fixed choice.
    const bool readOnly = ScreenRequests::ReadOnlyLinkIsType2(*this);
    BindDataSource(*Source("adsICITEMro"), readOnly);
    BindDataSource(*Source("adsICITEMOro"), readOnly);
    BindDataSource(*Source("adsICOFD"), false);
    ActivateSources(kOrderSources, false);
    ActivateSources(kLookupSources, true);
}

void PriceListScreen::ActivateSources(const std::vector<std::string>& names, bool readOnly) {
    auto link = readOnly ? Connection().CompanyDBLinkRO() : Connection().CompanyDBLinkRW();
    // A missing link is reported before any source is touched, so a list is not left half
    // activated for this reason.
    if (!link)
        throw platform::PlatformError(platform::errors::kObjectMissing, Constants().className,
                                      App(26021));
    for (const std::string& name : names) {
        ui::AccpacDataSource& source = *Source(name);
        // Activating a parent also activates its children, so a source further down the list may
        // already be active and must not be opened a second time.
        if (source.Active()) continue;
        source.SetDBLink(link->ViewOpener());
        source.SetActive(true);
    }
}

void PriceListScreen::OpenScreenViews() {
    ComposeWithChildren();
    // Opened straight from the link and not as a data source; it goes to the pricing helper. The
    // link is used untested, so BindSources, which throws when it is missing, has to run first.
    mItemView_ = Connection().CompanyDBLinkRO()->ViewOpener()("IC0310");
}

// Each data source is composed with its parent first, then with the children that name it.
void PriceListScreen::ComposeWithChildren() {
    for (ui::AccpacDataSource* source : Sources()) {
        std::vector<View*> partners;
        if (source->ParentDataSource() != nullptr)
            partners.push_back(&source->ParentDataSource()->View());
        for (ui::AccpacDataSource* child : Sources())
            if (child->ParentDataSource() == source) partners.push_back(&child->View());
        // A source with neither parent nor children is left alone. If B names A as parent and C
        // names B, then A is composed with B, B with A and C, and C with B.
        if (!partners.empty()) source->Compose(partners);
    }
}

// The helpers go in the reverse order of their creation: the cell editor uses the pricing helper,
// which in turn uses the item view and the query link.
void PriceListScreen::CloseScreenViews() {
    workbook_.reset();
    cellEditor_.reset();
    pricing_.reset();
    // Guarded apart from the link, so trouble in releasing the view does not keep the link open.
    platform::GuardedStep(Constants().className, [&] { mItemView_.reset(); });
    platform::GuardedStep(Constants().className, [&] {
        // The link is null when the screen closes before BindSources has made one.
        if (mQueryLink_) mQueryLink_->CLOSE_();
        mQueryLink_.reset();
    });
}

// A missing link counts as not active, so CanOpen then refuses the screen instead of failing.
bool PriceListScreen::ApplicationActive(const std::string& application) {
    auto link = Connection().CompanyDBLinkRO();
    return link && link->Platform() != nullptr &&
           Globals::IsAppActive(*link->Platform(), application);
}

bool PriceListScreen::OrderRightHeld() {
    auto link = Connection().CompanyDBLinkRO();
    if (!link || link->Platform() == nullptr) return false;
    // The codes are padded with blanks to ten characters, and an added one should keep that form.
    for (const char* right : kOrderRights)
        if (link->Platform()->HasAccessRight(right)) return true;
    return false;
}

// The tests run in a fixed order and stop at the first that fails, so the user gets one message
// for one cause.
bool PriceListScreen::CanOpen() {
    // No run log is written.
    for (const char* hidden : {"cmdCancel", "dsFrame", "mnuFile_LogFiles", "popmnuFile_LogFiles"})
        SetVisibleFlag(hidden, false);
    if (!ApplicationActive("AR")) {
        PutErrorAndShow(App(26006));
        return false;
    }
    if (!ApplicationActive("OE")) {
        PutErrorAndShow(App(26200));
        return false;
    }
    if (!OrderRightHeld()) {
        PutErrorAndShow(App(26182));
        return false;
    }
    return true;
}

// Asks through the read/write link, whereas ApplicationActive goes through the read-only one.
bool PriceListScreen::RangeFieldsAvailable() {
    auto link = Connection().CompanyDBLinkRW();
    return link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "IC");
}

// Must run while the sources are active and before CreateHelpers passes the header controls on.
void PriceListScreen::PrepareOpening() { SetupHeaderFields(); }

// cmdCancel stands where cmdRefresh is.
void PriceListScreen::AfterOpening() {
    const ui::Control& refresh = Surface().Get("cmdRefresh");
    Surface()
        .Get("cmdCancel")
        .Move(refresh.Left(), refresh.Top(), refresh.Width(), refresh.Height());
    CreateHelpers();
    AfterBusyHook();
}

// Needs the query link, the item view and the bound sources in place, because it dereferences them
// without a test. Pricing is made first since the cell editor is given it.
void PriceListScreen::CreateHelpers() {
    ui::AccpacDataSource& order = *Source("adxOEORDH");
    ui::AccpacDataSource& line = *Source("adxOEORDD");
    const std::string& className = Constants().className;
    pricing_ = std::make_unique<PriceListPricing>(
        PriceListPricing::Context{order, line, RangeSource(), *Source("adsICITMCro"), *mQueryLink_,
                                  *mItemView_, *afecCustomer_, *afecPriceListCode_, *afecStartDate_,
                                  Connection(), *Range(), columns_, className},
        PriceListPricing::Texts{App(20006), App(20002), UI(kNotPriced)});
    // The two steps let the editor mark the price list as changed and show an item's notes without
    // knowing the screen.
    cellEditor_ = std::make_unique<PriceListCellEditor>(
        PriceListCellEditor::Context{*pricing_, *Range(), columns_, order, line, RangeSource(),
                                     *Source("adsICUNITro"), Connection(), className},
        PriceListCellEditor::Steps{[this] { priceListChanged_ = true; },
                                   [this] { ShowItemNotes(); }},
        PriceListCellEditor::Texts{App(26222), App(26223), App(26227), UI(kNoKitNumber),
                                   App(20006)});
    const PriceListWorkbook::Header header{*afecCustomer_,  *afecCustomerName_,
                                           *afecCurrency_,  *afecPriceListCode_,
                                           *afecStartDate_, *afecIncludeUnits_};
    // The steps capture the screen, so the helper must not outlive it. Being called when needed,
    // they see the present state, such as whether the currency is shown. The clearing step passes
    // false, which leaves the grid closed to edits.
    workbook_ = std::make_unique<PriceListWorkbook>(
        PriceListWorkbook::Context{Services(), Connection(), *Range(), SelectBy(), columns_, order,
                                   header, Surface().Get("frmCustomer"), Surface().Get("frmRange"),
                                   Surface().Get("cmdCriteria"), className},
        PriceListWorkbook::Steps{[this] { return VisibleFlag("afecCurrency"); },
                                 [this] { return RunResetDefaults(); },
                                 [this] { ClearGrid(false); }, [this] { ClearHeader(); },
                                 [this] { RefreshHeaderNames(); }},
        PriceListWorkbook::Texts{App(22548), App(20003), UI(kNoItemsSheet), UI(kNoItemsColumn)});
}

}  // namespace qz
