/*
 * Builds, checks, saves and restores the header of the price list screen: customer, price list,
 * start date and choice of units. The controls edit free fields rather than view records, and the
 * validators look the entries up and fill in the names beside them. validCustomer_ and
 * validPriceList_ hold the last values taken over; they decide whether a look-up is needed and
 * what a refused entry goes back to. SetupHeaderFields has to run first, because the other methods
 * read and set the controls it binds.
 */
#include "frame/AccpacConnection.h"
#include "frame/NotesLauncher.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Session.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/FreeFieldBinding.h"
#include "range/views/AR.h"
#include "range/views/ARCUS.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;
using platform::erp::FreeField;

namespace {

// Order header fields.
constexpr int kOrderCustomer = 3;
constexpr int kOrderCustomerName = 5;
constexpr int kOrderPriceList = 31;
constexpr int kOrderDate = 40;
constexpr int kOrderCurrency = 65;
constexpr int kOrderPriceListDescription = 185;
// Customer fields.
constexpr int kCustomerNumber = 1;
constexpr int kCustomerActive = 5;
constexpr int kCustomerName = 14;
constexpr int kCustomerCurrency = 32;
// Price list fields.
constexpr int kPriceListCode = 1;
constexpr int kPriceListDescription = 2;
constexpr int kFieldAttributes = 6;

// Saved header choices; the key is "agItems." + setting + ".0".
constexpr const char* kCustomerSetting = "CST";
constexpr const char* kPriceListSetting = "PRC";
constexpr const char* kUnitsSetting = "INC";

// The copy takes the definition of the view field but keeps a value of its own, so an edit in the
// control leaves the view's record alone. It is shared because both the binding and fields_ are
// given it.
std::shared_ptr<FreeField> CopyOf(const platform::store::FieldDef& def) {
    auto field = std::make_shared<FreeField>();
    field->CopyDefinition(def);
    field->SetOption(kFieldAttributes);
    return field;
}

void Bind(ui::AccpacFieldEditControl& control, const std::shared_ptr<FreeField>& field,
          const std::string& caption) {
    control.SetField(std::make_shared<ui::FreeFieldBinding>(field));
    control.SetCaption(caption);
}

// Codes compare without regard to case, so retyping ABC as abc is no change and causes no new
// look-up.
bool SameText(const std::string& a, const std::string& b) { return platform::EqualsNoCase(a, b); }

}  // namespace

// Gives the zero date when there is no session or no platform behind it, so callers need no test
// of their own.
platform::Date PriceListScreen::SessionDate() {
    auto session = Connection().Session();
    return session && session->Platform() != nullptr ? session->Platform()->SessionDate()
                                                     : platform::Date{0};
}

// Needs the order, customer and price list sources to be active, since the field definitions come
// from their views.
void PriceListScreen::SetupHeaderFields() {
    auto& order = Source("adxOEORDH")->Fields();
    auto& customers = Source("adsARCUSro")->Fields();
    auto& priceLists = Source("adsICPCODro")->Fields();
    // Emptied first so that a second call replaces the kept fields instead of adding to them.
    fields_.clear();
    // Makes, binds and keeps one field, and returns it for a caller that still has to set a value,
    // as the start date does.
    const auto copy = [&](ui::AccpacFieldEditControl& control, const platform::store::FieldDef& def,
                          const std::string& caption) {
        auto field = CopyOf(def);
        Bind(control, field, caption);
        fields_.push_back(field);
        return field;
    };
    const auto& customerDef = order.ByNumber(kOrderCustomer).Def();
    copy(*afecCustomer_, customerDef, customerDef.description);
    auto link = Connection().CompanyDBLinkRO();
    ARCUS::SetupCustomerFinder(*afecCustomer_, 0, AR::IsMultiCurrency(Connection()),
                               Connection().NationalAccountsLicensed(),
                               Connection().OptionalFieldsLicensed());
    afecCustomer_->SetViewFinderButton(true);
    copy(*afecCustomerName_, order.ByNumber(kOrderCustomerName).Def(), "");
    const auto& currencyDef = customers.ByNumber(kCustomerCurrency).Def();
    copy(*afecCurrency_, currencyDef, currencyDef.description);
    const bool multiCurrency = AR::IsMultiCurrency(Connection());
    SetVisibleFlag("afecCurrency", multiCurrency);
    // Without multicurrency the currency box is hidden and the name takes its room, ending where
    // the price list description ends. With the description at 300 and 200 wide and the name at
    // 120, the new width is 300 + 200 - 120 = 380.
    if (!multiCurrency) {
        afecCustomerName_->Move(afecCustomerName_->Left(), afecCustomerName_->Top(),
                                afecPriceListCodeDesc_->Left() + afecPriceListCodeDesc_->Width() -
                                    afecCustomerName_->Left(),
                                afecCustomerName_->Height());
    }
    const auto& priceListDef = priceLists.ByNumber(kPriceListCode).Def();
    copy(*afecPriceListCode_, priceListDef, priceListDef.description);
    // The finder shows and searches both code and description but returns the code alone, as that
    // is all the control holds.
    ui::ViewFinder& finder = afecPriceListCode_->Finder();
    finder.ViewID = "IC0390";
    finder.ViewOrder = 0;
    finder.InitKeyType = 1;
    finder.DisplayFieldIDs = {kPriceListCode, kPriceListDescription};
    finder.SearchFieldIDs = {kPriceListCode, kPriceListDescription};
    finder.ReturnFieldIDs = {kPriceListCode};
    afecPriceListCode_->SetViewFinderButton(true);
    copy(*afecPriceListCodeDesc_, priceLists.ByNumber(kPriceListDescription).Def(), "");

    // The choice of units belongs to no view, so its field is built by hand as a small integer
    // with two list entries. Entry 1 means the stocking unit alone, which is what StockingUnitOnly
    // tests; entry 0, the starting value, brings the other units too.
    auto units = std::make_shared<FreeField>();
    units->Create(platform::store::FieldType::Int16, kFieldAttributes);
    units->SetSize(2);
    units->SetName("UNITINC");
    units->SetPresentation(platform::store::kPresentList);
    units->AppendListEntry(0, UI(1006));
    units->AppendListEntry(1, UI(1007));
    units->SetValue(Variant(std::int16_t{0}));
    Bind(*afecIncludeUnits_, units, App(22598));
    fields_.push_back(units);

    auto date = copy(*afecStartDate_, order.ByNumber(kOrderDate).Def(), App(22548));
    date->SetValue(Variant::FromDate(SessionDate()));
    afecStartDate_->SetBlankMeansEmpty(false);
}

bool PriceListScreen::StockingUnitOnly() const { return afecIncludeUnits_->Value().ToInt32() == 1; }

std::string PriceListScreen::HeaderKey(const char* setting) const {
    return Range()->PropertyKeyWord(setting, 0);
}

// Without force, only a customer that differs from validCustomer_ is looked up. ValidateHeader
// passes force, which reads the customer again even if unchanged and returns before the price list
// and notes steps, so a price list the user picked survives a load. When the result is false, the
// errors have been shown and the control holds validCustomer_.
bool PriceListScreen::ValidateCustomer(bool force) {
    const std::string customer = afecCustomer_->Value().ToText();
    if (!force && SameText(customer, validCustomer_)) return true;
    const std::string caption = afecCustomer_->Caption();
    try {
        std::string refusal;
        ui::AccpacDataSource& customers = *Source("adsARCUSro");
        if (customer.empty()) {
            refusal = Globals::FormatStringEscaped(App(26222), caption);
        } else {
            customers.RecordClear();
            auto& fields = customers.Fields();
            // Verification is left out at this point; the Read below decides whether the customer
            // exists.
            fields.ByNumber(kCustomerNumber).PutWithoutVerification(Variant(customer));
            // Read back from the field so that the message shows the number as the view holds it,
            // which may differ from what was typed.
            const std::string number = fields.ByNumber(kCustomerNumber).Value().ToText();
            // The customer must exist and also be active; each failure has its own text.
            if (!customers.Read())
                refusal = Globals::FormatStringEscaped(App(26223), caption, number);
            else if (fields.ByNumber(kCustomerActive).Value().ToInt32() == 0)
                refusal = Globals::FormatStringEscaped(App(26227), caption, number);
        }
        // Name and currency are left alone, because they were filled for the customer that is now
        // put back.
        if (!refusal.empty()) {
            Connection().PutError(refusal);
            Connection().ShowErrors();
            afecCustomer_->SetValue(Variant(validCustomer_));
            return false;
        }
        auto& fields = customers.Fields();
        validCustomer_ = customer;
        afecCustomerName_->SetValue(fields.ByNumber(kCustomerName).Value());
        afecCurrency_->SetValue(fields.ByNumber(kCustomerCurrency).Value());
        if (force) return true;
        // A customer chosen by the user brings the price list the order proposes for it.
        ui::AccpacDataSource& order = *Source("adxOEORDH");
        order.RecordClear();
        // Put is used here, not PutWithoutVerification: the order has to process the customer
        // before its price list fields hold the proposal read below.
        order.Fields().ByNumber(kOrderCustomer).Put(Variant(customer));
        const std::string priceList = order.Fields().ByNumber(kOrderPriceList).Value().ToText();
        afecPriceListCode_->SetValue(Variant(priceList));
        // Recorded as accepted, so ValidatePriceList looks the code up again only after a change
        // or with force.
        validPriceList_ = priceList;
        afecPriceListCodeDesc_->SetValue(
            order.Fields().ByNumber(kOrderPriceListDescription).Value());
        // Messages the order left while working out its proposal are dropped before the notes are
        // shown.
        Connection().ClearErrors();
        NotesLauncher::ForThisProcess().ShowNotes(Connection(), Connection().ObjectHandle(),
                                                  NotesLauncher::kCustomer, customer);
        return true;
    } catch (...) {
        Connection().ShowErrors();
        afecCustomer_->SetValue(Variant(validCustomer_));
        return false;
    }
}

// Works like ValidateCustomer, except that a blank code is accepted and just empties the
// description. Force repeats the look-up for an unchanged code.
bool PriceListScreen::ValidatePriceList(bool force) {
    const std::string code = afecPriceListCode_->Value().ToText();
    if (!force && SameText(code, validPriceList_)) return true;
    if (code.empty()) {
        validPriceList_.clear();
        afecPriceListCodeDesc_->SetValue(Variant(std::string()));
        return true;
    }
    try {
        ui::AccpacDataSource& priceLists = *Source("adsICPCODro");
        priceLists.RecordClear();
        auto& fields = priceLists.Fields();
        fields.ByNumber(kPriceListCode).PutWithoutVerification(Variant(code));
        if (priceLists.Read()) {
            validPriceList_ = code;
            afecPriceListCodeDesc_->SetValue(fields.ByNumber(kPriceListDescription).Value());
            return true;
        }
        Connection().PutError(
            Globals::FormatStringEscaped(App(26223), afecPriceListCode_->Caption(),
                                         fields.ByNumber(kPriceListCode).Value().ToText()));
    } catch (...) {
    }
    // Reached both when the code was not found and when a step threw. The last accepted code goes
    // back into the control, and its description was never replaced.
    Connection().ShowErrors();
    afecPriceListCode_->SetValue(Variant(validPriceList_));
    return false;
}

// Stops at the first refusal and puts the focus on the control at fault. The ranges are tested
// only after both header values have passed.
bool PriceListScreen::ValidateHeader() {
    if (!ValidateCustomer(true)) {
        Surface().SetActiveControl(afecCustomer_);
        return false;
    }
    if (!ValidatePriceList(true)) {
        Surface().SetActiveControl(afecPriceListCode_);
        return false;
    }
    return Range()->RangesValid();
}

// GetFieldValue moves a control's value into the settings under the given key; SetFieldValue is
// its counterpart in RestoreHeaderDefaults. The start date is not among the saved values. A
// failure is shown and not passed on, so a load goes ahead without saved defaults.
void PriceListScreen::SaveHeaderDefaults() {
    try {
        Range()->GetFieldValue(*afecCustomer_, HeaderKey(kCustomerSetting));
        Range()->GetFieldValue(*afecPriceListCode_, HeaderKey(kPriceListSetting));
        Range()->GetFieldValue(*afecIncludeUnits_, HeaderKey(kUnitsSetting));
        Range()->SaveDefaults();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        PutErrorAndShow(Globals::FormatStringEscaped(App(26030), UI(101), failure.Number()));
    }
}

void PriceListScreen::LoadOptions() { RestoreHeaderDefaults(); }

// Each setting is restored in a guarded step of its own, so one that fails does not keep the
// others from coming back.
void PriceListScreen::RestoreHeaderDefaults() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    const std::pair<ui::AccpacFieldEditControl*, const char*> saved[] = {
        {afecCustomer_, kCustomerSetting},
        {afecPriceListCode_, kPriceListSetting},
        {afecIncludeUnits_, kUnitsSetting}};
    for (const auto& [control, setting] : saved) {
        step([&] {
            // A key without a saved value is skipped, so the control keeps what it has instead of
            // being blanked.
            if (!Settings()->GetProperty(HeaderKey(setting), "").empty())
                Range()->SetFieldValue(*control, HeaderKey(setting));
        });
    }
    step([&] { Range()->GetDefaults(); });
    // Runs after the values are back, because the names are looked up from them.
    step([&] { RefreshHeaderNames(); });
    AfterBusyHook();
}

// Fills name and currency from whatever the record holds after the read. Unlike ValidateCustomer
// it refuses nothing, and it leaves validCustomer_ to the caller.
void PriceListScreen::ShowCustomer(const std::string& customer) {
    ui::AccpacDataSource& customers = *Source("adsARCUSro");
    customers.RecordClear();
    auto& fields = customers.Fields();
    fields.ByNumber(kCustomerNumber).PutWithoutVerification(Variant(customer));
    customers.Read();
    afecCustomerName_->SetValue(fields.ByNumber(kCustomerName).Value());
    afecCurrency_->SetValue(fields.ByNumber(kCustomerCurrency).Value());
}

void PriceListScreen::ShowPriceList(const std::string& priceList) {
    ui::AccpacDataSource& priceLists = *Source("adsICPCODro");
    priceLists.RecordClear();
    auto& fields = priceLists.Fields();
    fields.ByNumber(kPriceListCode).PutWithoutVerification(Variant(priceList));
    priceLists.Read();
    afecPriceListCodeDesc_->SetValue(fields.ByNumber(kPriceListDescription).Value());
}

// Restored values are shown with their names; Load validates them.
void PriceListScreen::RefreshHeaderNames() {
    const std::string customer = afecCustomer_->Value().ToText();
    if (!SameText(customer, validCustomer_)) {
        platform::GuardedStep(Constants().className, [&] { ShowCustomer(customer); });
        // Recorded even if the look-up failed, so it is not tried again for the same value;
        // ValidateHeader checks with force before a load.
        validCustomer_ = customer;
    }
    const std::string priceList = afecPriceListCode_->Value().ToText();
    if (!SameText(priceList, validPriceList_)) {
        platform::GuardedStep(Constants().className, [&] { ShowPriceList(priceList); });
        validPriceList_ = priceList;
    }
}

// Goes back to the values a cleared order record starts with, whereas ClearHeader empties customer
// and price list outright.
void PriceListScreen::ResetHeader() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    ui::AccpacDataSource& order = *Source("adxOEORDH");
    // Has to come first: the steps below read their values from this cleared record.
    step([&] { order.RecordClear(); });
    auto& fields = order.Fields();
    step([&] {
        afecCustomer_->SetValue(fields.ByNumber(kOrderCustomer).Value());
        // Taken from the control within the same step, so if setting the control fails, the
        // remembered value is not moved on without it.
        validCustomer_ = afecCustomer_->Value().ToText();
    });
    step([&] { afecCustomerName_->SetValue(fields.ByNumber(kOrderCustomerName).Value()); });
    step([&] { afecCurrency_->SetValue(fields.ByNumber(kOrderCurrency).Value()); });
    step([&] {
        afecPriceListCode_->SetValue(fields.ByNumber(kOrderPriceList).Value());
        validPriceList_ = afecPriceListCode_->Value().ToText();
    });
    step([&] {
        afecPriceListCodeDesc_->SetValue(fields.ByNumber(kOrderPriceListDescription).Value());
    });
    step([&] { afecStartDate_->SetValue(Variant::FromDate(SessionDate())); });
    step([&] { afecIncludeUnits_->SetValue(Variant(std::int16_t{0})); });
    // The saved choices go as well, or the next RestoreHeaderDefaults would bring the old header
    // back.
    for (const char* setting : {kCustomerSetting, kPriceListSetting, kUnitsSetting})
        step([&] { Settings()->ClearProperty(HeaderKey(setting)); });
}

// Passed to PriceListWorkbook as one of its steps. The units choice and the saved settings stay as
// they are; only the date returns to the session date.
void PriceListScreen::ClearHeader() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { ShowCustomer(""); });
    step([&] { afecCustomer_->SetValue(Variant(std::string())); });
    // Stands outside the guarded steps, so it is emptied even when a control could not be set.
    validCustomer_.clear();
    step([&] { ShowPriceList(""); });
    step([&] { afecPriceListCode_->SetValue(Variant(std::string())); });
    validPriceList_.clear();
    step([&] { afecStartDate_->SetValue(Variant::FromDate(SessionDate())); });
}

}  // namespace qz
