#include <cstring>

#include "frame/AccpacConnection.h"
#include "frame/HelpIDs.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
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

const char* const kReadOnlySources[] = {"adsAROBL", "adsAROBLO"};

}  // namespace

void ApplyDocumentsScreen::OpenDataSources() {
    try {
        for (ui::AccpacDataSource* source : sources_) {
            bool readOnly = false;
            for (const char* name : kReadOnlySources) readOnly |= source->Name() == name;
            BindDataSource(*source, readOnly);
        }
        views_.Open(Connection().CompanyDBLinkRW()->ViewOpener());
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        platform::GuardedStep(Constants().className, [&] { ClearScreenHook(); });
        platform::GuardedStep(Constants().className, [&] { CloseDataSources(); });
        throw failure;
    }
}

void ApplyDocumentsScreen::CloseDataSources() {
    for (ui::AccpacDataSource* source : sources_)
        platform::GuardedStep(Constants().className, [&] { source->SetActive(false); });
    ReleaseViews();
}

void ApplyDocumentsScreen::ReleaseViews() {
    reader_.reset();
    views_.Release(Constants().className);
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
        choices_.FillOrders({App(22171), App(22170), App(22179)});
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
