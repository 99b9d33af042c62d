/*
 * Takes the screen from opened views to an empty, ready state and back. CanOpen checks the
 * application and the right to change batches, PrepareOpening tests the saved grid layout before
 * SetupApplyToGrid binds the session store, and AfterOpening clears the grid and the queue. On the
 * way out the reader goes before its views, and ReleaseScreen empties the model between the two
 * grids. Most setup steps are guarded singly, so one failure does not stop the rest.
 */
#include <cstring>

#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/SessionGridLayoutStore.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsApps.h"

namespace qz {

namespace ui = platform::ui;

void ApplyDocumentsScreen::OpenScreenViews() {
    views_.Open(Connection().CompanyDBLinkRW()->ViewOpener());
}

// The reader holds the views: it goes first.
void ApplyDocumentsScreen::CloseScreenViews() {
    reader_.reset();
    views_.Release(Constants().className);
    links_.Forget();
}

bool ApplyDocumentsScreen::CanOpen() {
    auto link = Connection().CompanyDBLinkRW();
    if (link->Platform() == nullptr ||
        !Globals::IsAppActive(*link->Platform(), "AR", std::string("56A"))) {
        PutErrorAndShow(App(26132));
        return false;
    }
    // Processing writes through this source, so a user who may not change it is stopped at
    // opening, not after applying documents.
    if (!Globals::CanChangeView(*Source("adsARBTA"))) {
        PutErrorAndShow(App(26335));
        return false;
    }
    return true;
}

void ApplyDocumentsScreen::PrepareOpening() {
    CheckSavedGridLayout(*agDocuments_);
    // The position of a text in this list is the order index that FetchDocuments and
    // DocumentOrderOf work with.
    choices_.FillOrders({App(22171), App(22170), App(22179)});
}

// A saved column order that leaves columns out belongs to an older grid: it is dropped.
void ApplyDocumentsScreen::CheckSavedGridLayout(ui::AccpacGrid& grid) {
    platform::Bytes saved;
    if (!Connection().GetPropertyArray(grid.Name() + "_O", saved)) return;
    // The saved bytes are read as 4-byte integers; a remainder shorter than that is ignored.
    const size_t entries = saved.size() / 4;
    size_t position = entries;
    int zeros = 0;
    for (size_t i = 0; i < entries; ++i) {
        std::int32_t value = 0;
        std::memcpy(&value, saved.data() + i * 4, 4);
        // One zero can be a column number, so the second is taken as the end. For 0, 1, 2, 0, 0
        // the position is 3: a grid of 3 columns keeps its layout, one of 6 drops it. Without a
        // second zero all entries count.
        if (value == 0 && ++zeros == 2) {
            position = i;
            break;
        }
    }
    if (static_cast<int>(position) < grid.ColumnCount())
        Connection().ClearGridProperties(grid.Name());
}

// The apply-to grid set up and empty, both counts shown; nothing queued.
void ApplyDocumentsScreen::AfterOpening() {
    SetupApplyToGrid();
    applyTo_->Clear();
    ShowApplyFromCount();
    Connection().ClearErrors();
}

// Application text 22145 names an e-mail delivery method here: the field names itself.
std::string ApplyDocumentsScreen::CustomerNumberTitle() const {
    return RangeSource().Fields().ByNumber(1).Description();
}

// Drill-down buttons, the customer column with national accounts, the user's saved layout.
void ApplyDocumentsScreen::SetupApplyToGrid() {
    // Failures are dropped step by step: a missing button or layout leaves a grid that still
    // works.
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    TitleApplyToColumns();
    step([&] { agDocuments_->SetRowCount(0); });
    step([&] {
        for (int column : {static_cast<int>(kToCustomer), static_cast<int>(kToDocument)})
            agDocuments_->SetCustomCellButton(column, 3, nullptr);
    });
    // The customer column is shown only with national accounts licensed, where a schedule may
    // belong to another customer than the apply-from document.
    step([&] { agDocuments_->ShowColumn(kToCustomer, Connection().NationalAccountsLicensed()); });
    step([&] {
        auto* session = Connection().Session() ? Connection().Session()->Platform() : nullptr;
        if (session != nullptr)
            agDocuments_->BindSession(std::make_shared<ui::SessionGridLayoutStore>(*session));
    });
    step([&] {
        if (links_.OrderEntryActive())
            agDocuments_->SetCustomCellButton(kToOrderNumber, 3, nullptr);
    });
}

void ApplyDocumentsScreen::ReleaseScreen() {
    applyFrom_.Release();
    platform::GuardedStep(Constants().className, [&] { model_.Clear(); });
    // The screen can be released before AddResultControls has made the apply-to grid, hence the
    // test.
    if (applyTo_) applyTo_->Forget();
}

}  // namespace qz
