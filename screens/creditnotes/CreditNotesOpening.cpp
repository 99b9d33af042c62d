/*
 * Opens and closes what the credit-note screen needs beyond the shared range screen: the
 * credit-note views, a database link for the existing-note query and the grid's drill-down links.
 * The views and the link are made in OpenScreenViews and given up in CloseScreenViews, while the
 * drill-down links live from PrepareOpening to ReleaseScreen.
 */
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/OptionalFieldSources.h"
#include "range/views/OEINVH.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"

namespace qz {

void CreditNotesScreen::OpenScreenViews() {
    OptionalFieldSources::Compose(RangeSource(), *Source("adsOEINVHO"));
    mCreditNote_ = std::make_unique<OECreditNote>();
    mCreditNote_->OPEN_(Connection());
    mQueryLink_ = std::make_unique<DBLink>();
    // A failed open is raised as an error, because without this link no invoice could be checked
    // for an existing credit note and each would be left out of the list.
    if (!mQueryLink_->OPEN_(Connection()))
        throw platform::PlatformError(platform::errors::kObjectMissing, Constants().className,
                                      App(26021));
}

// A missing company link counts as not active, so opening is refused instead of failing later.
bool CreditNotesScreen::OrderEntryActive() {
    auto link = Connection().CompanyDBLinkRW();
    return link && link->Platform() != nullptr && Globals::IsAppActive(*link->Platform(), "OE");
}

// Each refusal shows its own message before returning false, so the caller has nothing more to
// report.
bool CreditNotesScreen::CanOpen() {
    if (!OrderEntryActive()) {
        PutErrorAndShow(App(26200));
        return false;
    }
    if (!Globals::CanChangeView(RangeSource())) {
        PutErrorAndShow(Globals::FormatStringEscaped(App(26238), UI(101)));
        return false;
    }
    return true;
}

void CreditNotesScreen::PrepareOpening() {
    links_ =
        std::make_unique<CreditNoteGridLinks>(CreditNoteGridLinks::Setup{*this, RangeSource()});
}

void CreditNotesScreen::CreateRangeFields() {
    Range()->CreateRangeFields(*OEINVH::InvoiceRangeFields());
}

void CreditNotesScreen::CloseScreenViews() {
    // Two separate steps, so a failure in closing the views still lets the link be closed. The
    // null checks allow for an opening that stopped halfway.
    platform::GuardedStep(Constants().className, [&] {
        if (mCreditNote_) mCreditNote_->CLOSE_();
        mCreditNote_.reset();
    });
    platform::GuardedStep(Constants().className, [&] {
        if (mQueryLink_) mQueryLink_->CLOSE_();
        mQueryLink_.reset();
    });
}

void CreditNotesScreen::ReleaseScreen() {
    links_.reset();
    invoiceDates_.clear();
}

// Null before the views are opened and after they are closed. CreateOptionFields uses the result
// unchecked, so it must run in between.
platform::store::View* CreditNotesScreen::CreditNoteHeader() const {
    return mCreditNote_ ? mCreditNote_->view(OECreditNote::kHeader) : nullptr;
}

platform::store::View* CreditNotesScreen::CreditNoteDetail() const {
    return mCreditNote_ ? mCreditNote_->view(OECreditNote::kDetail) : nullptr;
}

}  // namespace qz
