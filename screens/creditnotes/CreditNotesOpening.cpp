#include "frame/HelpIDs.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr long kHelpContext = 6106;

}  // namespace

void CreditNotesScreen::OpenDataSources() {
    try {
        BindDataSource(*adsOEINVH_, true);
        BindDataSource(*adsOEINVHO_, true);
        BindDataSource(*adsCSOPTFD_, false);
        BindDataSource(*adsOEOFD_, false);
        adsOEINVH_->Compose({&adsOEINVHO_->View()});
        adsOEINVHO_->Compose({&adsOEINVH_->View()});
        mCreditNote_ = std::make_unique<OECreditNote>();
        mCreditNote_->OPEN_(Connection());
        mQueryLink_ = std::make_unique<DBLink>();
        if (!mQueryLink_->OPEN_(Connection()))
            throw platform::PlatformError(platform::errors::kObjectMissing, Constants().className,
                                          App(26021));
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        platform::GuardedStep(Constants().className, [&] { ClearScreenHook(); });
        platform::GuardedStep(Constants().className, [&] { CloseDataSources(); });
        throw failure;
    }
}

bool CreditNotesScreen::OrderEntryActive() {
    auto link = Connection().CompanyDBLinkRW();
    return link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "OE");
}

bool CreditNotesScreen::InitScreen() {
    bool ready = false;
    try {
        SetVisibleFlag("cmdCancel", false);
        for (const char* hidden : {"dsFrame", "cmdSelectAll", "cmdSelectNone"})
            SetVisibleFlag(hidden, false);
        if (!Connection().INICreate()) {
            PutErrorAndShow(Globals::FormatStringEscaped(App(26022), Connection().ProductName()));
            return false;
        }
        if (!OrderEntryActive()) {
            PutErrorAndShow(App(26200));
            return false;
        }
        if (!Globals::CanChangeView(*adsOEINVH_)) {
            PutErrorAndShow(Globals::FormatStringEscaped(App(26238), UI(101)));
            return false;
        }
        HelpIDs::SetHelpContextIDs(Surface(), kHelpContext);
        settings_ = std::make_unique<SessionRangeSettings>(Connection());
        links_ =
            std::make_unique<CreditNoteGridLinks>(CreditNoteGridLinks::Setup{*this, *adsOEINVH_});
        InitRangeModule();
        RefreshScreen();
        LoadOptions();
        const ui::Control& process = Surface().Get("cmdProcess");
        Surface()
            .Get("cmdCancel")
            .Move(process.Left(), process.Top(), process.Width(), process.Height());
        ready = true;
    } catch (...) {
        Connection().PutError(platform::CurrentError(Constants().className).Description());
        Connection().ShowErrors();
    }
    return ready;
}

void CreditNotesScreen::CloseDataSources() {
    for (ui::AccpacDataSource* source : {adsOEINVH_, adsOEINVHO_, adsCSOPTFD_, adsOEOFD_}) {
        if (source != nullptr)
            platform::GuardedStep(Constants().className, [&] { source->SetActive(false); });
    }
    platform::GuardedStep(Constants().className, [&] {
        if (mCreditNote_) mCreditNote_->CLOSE_();
        mCreditNote_.reset();
    });
    platform::GuardedStep(Constants().className, [&] {
        if (mQueryLink_) mQueryLink_->CLOSE_();
        mQueryLink_.reset();
    });
}

void CreditNotesScreen::ReleaseScreenObjects() {
    platform::GuardedStep(Constants().className, [&] { links_.reset(); });
    platform::GuardedStep(Constants().className, [&] { range_.reset(); });
    platform::GuardedStep(Constants().className, [&] { settings_.reset(); });
    platform::GuardedStep(Constants().className, [&] { runLog_.reset(); });
    invoiceDates_.clear();
}

platform::store::View* CreditNotesScreen::CreditNoteHeader() const {
    return mCreditNote_ ? mCreditNote_->view(OECreditNote::kHeader) : nullptr;
}

platform::store::View* CreditNotesScreen::CreditNoteDetail() const {
    return mCreditNote_ ? mCreditNote_->view(OECreditNote::kDetail) : nullptr;
}

}  // namespace qz
