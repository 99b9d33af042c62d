#include <cstring>

#include "frame/AccpacConnection.h"
#include "frame/HelpIDs.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/SessionGridLayoutStore.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::store::View;

namespace {

constexpr long kHelpContext = 6104;

// The views the screen holds, in opening and closing order.
const char* const kViews[] = {"AR0024", "AR0037", "AR0041", "AR0042", "AR0043",
                              "AR0044", "AR0045", "AR0406", "AR0450"};

// Each view composed with its partners, in this order ("" is an empty place).
struct Composition {
    const char* view;
    std::vector<std::string> partners;
};
const Composition kCompositions[] = {
    {"AR0041", {"AR0042"}}, {"AR0042", {"AR0041", "AR0043", "AR0044", "AR0406", ""}},
    {"AR0043", {"AR0042"}}, {"AR0044", {"AR0042", "AR0045", ""}},
    {"AR0045", {"AR0044"}}, {"AR0406", {"AR0042"}},
};

const char* const kReadOnlySources[] = {"adsAROBL", "adsAROBLO"};

}  // namespace

void ApplyDocumentsScreen::OpenDataSources() {
    try {
        for (ui::AccpacDataSource* source : sources_) {
            bool readOnly = false;
            for (const char* name : kReadOnlySources) readOnly |= source->Name() == name;
            BindDataSource(*source, readOnly);
        }
        OpenViews();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        platform::GuardedStep(Constants().className, [&] { ClearScreenHook(); });
        platform::GuardedStep(Constants().className, [&] { CloseDataSources(); });
        throw failure;
    }
}

void ApplyDocumentsScreen::OpenViews() {
    views_.clear();
    const ui::ViewOpener opener = Connection().CompanyDBLinkRW()->ViewOpener();
    for (const char* viewId : kViews) {
        if (std::strcmp(viewId, "AR0450") == 0) ComposeViews();
        views_.push_back(opener(viewId));
    }
}

void ApplyDocumentsScreen::ComposeViews() {
    for (const Composition& composition : kCompositions) {
        std::vector<View*> partners;
        for (const std::string& partner : composition.partners)
            partners.push_back(partner.empty() ? nullptr : HeldView(partner));
        HeldView(composition.view)->Compose(partners);
    }
}

View* ApplyDocumentsScreen::HeldView(const std::string& viewId) const {
    for (const auto& view : views_)
        if (view && view->ViewId() == viewId) return view.get();
    return nullptr;
}

void ApplyDocumentsScreen::CloseDataSources() {
    for (ui::AccpacDataSource* source : sources_)
        platform::GuardedStep(Constants().className, [&] { source->SetActive(false); });
    ReleaseViews();
}

void ApplyDocumentsScreen::ReleaseViews() {
    reader_.reset();
    for (auto& view : views_) platform::GuardedStep(Constants().className, [&] { view.reset(); });
    views_.clear();
    oeActive_.reset();
}

bool ApplyDocumentsScreen::InitScreen() {
    bool ready = false;
    try {
        for (const char* key : {"cmdCancel", "dsFrame", "cmdSelectAll", "cmdSelectNone"})
            SetVisibleFlag(key, false);
        if (!Connection().INICreate()) {
            PutErrorAndShow(Globals::FormatStringEscaped(App(26022), Connection().ProductName()));
            return false;
        }
        auto link = Connection().CompanyDBLinkRW();
        if (link->Platform() == nullptr ||
            !Globals::IsAppActive(*link->Platform(), "AR", std::string("56A"))) {
            PutErrorAndShow(App(26132));
            return false;
        }
        if (!Globals::CanChangeView(*Source("adsARBTA"))) {
            PutErrorAndShow(App(26335));
            return false;
        }
        HelpIDs::SetHelpContextIDs(Surface(), kHelpContext);
        CheckSavedGridLayout(*agDocuments_);
        settings_ = std::make_unique<SessionRangeSettings>(Connection());
        runLog_ = std::make_unique<ConnectionRunLog>(Connection());
        InitRangeModule();
        RefreshScreen();
        cbDocumentOrder_->Clear();
        for (long text : {22171L, 22170L, 22179L}) cbDocumentOrder_->AddItem(App(text));
        cbDocumentOrder_->SetListIndex(0);
        LoadOptions();
        SetupApplyToGrid();
        ClearApplyToGrid();
        ShowApplyFromCount();
        Child("cmdCancel")
            ->Move(Child("cmdProcess")->Left(), Child("cmdProcess")->Top(),
                   Child("cmdProcess")->Width(), Child("cmdProcess")->Height());
        Connection().ClearErrors();
        ready = true;
    } catch (...) {
        PutErrorAndShow(platform::CurrentError(Constants().className).Description());
    }
    return ready;
}

// A saved column order that leaves columns out belongs to an older grid: it is dropped.
void ApplyDocumentsScreen::CheckSavedGridLayout(ui::AccpacGrid& grid) {
    platform::Bytes saved;
    if (!Connection().GetPropertyArray(grid.Name() + "_O", saved)) return;
    const size_t entries = saved.size() / 4;
    size_t position = entries;
    int zeros = 0;
    for (size_t i = 0; i < entries; ++i) {
        std::int32_t value = 0;
        std::memcpy(&value, saved.data() + i * 4, 4);
        if (value == 0 && ++zeros == 2) {
            position = i;
            break;
        }
    }
    if (static_cast<int>(position) < grid.ColumnCount())
        Connection().ClearGridProperties(grid.Name());
}

namespace {

struct ApplyToSpec {
    const char* name;
    long title;
    int alignment;
    double width;
};

const ApplyToSpec kApplyToSpecs[kApplyToColumns] = {
    {"APPLY", 22058, 0, 60},       {"SKIP", 22540, 0, 50},     {"IDCUST", 0, 0, 110},
    {"IDINVC", 22169, 0, 150},     {"CNTPAYM", 22356, 1, 70},  {"DATEINVC", 22170, 0, 100},
    {"AMOUNT", 22053, 1, 100},     {"BALANCE", 22065, 1, 100}, {"PENDING", 22359, 1, 100},
    {"APPLIED", 22057, 1, 100},    {"TOTAL", 22579, 1, 100},   {"IDCUSTPO", 22341, 0, 120},
    {"IDORDERNBR", 22330, 0, 120}, {"DATEDUE", 22179, 0, 100},
};

}  // namespace

// The 14 fixed columns of the apply-to grid; only the applied amount is editable.
void ApplyDocumentsScreen::DefineApplyToColumns() {
    agDocuments_->SetColumnCount(kApplyToColumns);
    for (int i = 0; i < kApplyToColumns; ++i) {
        const ApplyToSpec& spec = kApplyToSpecs[i];
        agDocuments_->DefineColumn(i, spec.name, 0, {}, spec.alignment, spec.width, i == kToApplied,
                                   false);
    }
}

void ApplyDocumentsScreen::TitleApplyToColumns() {
    for (int i = 0; i < kApplyToColumns; ++i)
        platform::GuardedStep(Constants().className, [&] {
            agDocuments_->SetColumnTitle(i, kApplyToSpecs[i].title != 0
                                                ? App(kApplyToSpecs[i].title)
                                                : CustomerNumberTitle());
        });
}

// Application text 22145 names an e-mail delivery method here: the field names itself.
std::string ApplyDocumentsScreen::CustomerNumberTitle() const {
    return Source("adsAROBL")->Fields().ByNumber(1).Description();
}

// Drill-down buttons, the customer column with national accounts, the user's saved layout.
void ApplyDocumentsScreen::SetupApplyToGrid() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    TitleApplyToColumns();
    step([&] { agDocuments_->SetRowCount(0); });
    step([&] {
        for (int column : {static_cast<int>(kToCustomer), static_cast<int>(kToDocument)})
            agDocuments_->SetCustomCellButton(column, 3, nullptr);
    });
    step([&] { agDocuments_->ShowColumn(kToCustomer, Connection().NationalAccountsLicensed()); });
    step([&] {
        auto* session = Connection().Session() ? Connection().Session()->Platform() : nullptr;
        if (session != nullptr)
            agDocuments_->BindSession(std::make_shared<ui::SessionGridLayoutStore>(*session));
    });
    step([&] {
        if (IsOEActive()) agDocuments_->SetCustomCellButton(kToOrderNumber, 3, nullptr);
    });
}

bool ApplyDocumentsScreen::IsOEActive() {
    if (!oeActive_) {
        auto link = Connection().CompanyDBLinkRW();
        oeActive_ =
            link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "OE");
    }
    return *oeActive_;
}

void ApplyDocumentsScreen::ReleaseScreenObjects() {
    autoApply_.reset();
    platform::GuardedStep(Constants().className, [&] { model_.Clear(); });
    platform::GuardedStep(Constants().className, [&] { range_.reset(); });
    platform::GuardedStep(Constants().className, [&] { settings_.reset(); });
    runLog_.reset();
    if (applyTo_) applyTo_->Forget();
}

}  // namespace qz
