/*
 * Loads the apply-from documents: LoadRows empties the model and both grids, FetchDocuments walks
 * the data source, and AppendApplyFromRow has the reader put each document in the model before the
 * grid gets its row. Failures and engine messages are queued on the session during the load and
 * shown at the end, apart from the full-grid message, which is shown at once. The reader is made
 * on first use and shared with Auto Apply and processing.
 */
#include "frame/AccpacConnection.h"
#include "frame/ScreenRequests.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr int kFieldCustomer = 1;
constexpr int kFieldDocument = 2;
constexpr int kFieldDocumentType = 10;
constexpr int kCreditNote = 3;
constexpr int kOrderByDate = 4;
constexpr long kCountText = 1025;
constexpr long kGridFull = 26138;

}  // namespace

// The reader of the model, made once the views are open.
ApplyFromDocuments& ApplyDocumentsScreen::Reader() {
    // The view pointers are taken once and kept, so the first call has to come after
    // OpenScreenViews. CloseScreenViews drops the reader, and the next call makes a new one with
    // the views open then.
    if (!reader_) {
        ApplyViews views;
        views.documents = &RangeSource().View();
        views.customers = views_.Find("AR0024");
        views.schedules = views_.Find("AR0037");
        views.pending = views_.Find("AR0450");
        ApplyReadCallbacks callbacks;
        // An unknown currency gives no value instead of a guessed number of decimals, leaving the
        // reader to decide.
        callbacks.currencyDecimals = [this](const std::string& code) -> std::optional<int> {
            const auto currency = Connection().GetCurrency(code);
            if (!currency) return std::nullopt;
            return currency->decimals;
        };
        callbacks.message = [this](const ApplyMessage& message) { QueueMessage(message); };
        reader_ = std::make_unique<ApplyFromDocuments>(views, model_, std::move(callbacks));
    }
    return *reader_;
}

// A failure ends the fetch; the rows loaded so far stay, the closing steps run and the user
// is told once what stopped the load.
void ApplyDocumentsScreen::LoadRows() {
    SaveOptions();
    // The model, the reader and both grids are emptied together; a grid left filled would still
    // show documents the model no longer holds.
    model_.Clear();
    Reader().Reset();
    agDocuments_->SetRowCount(0);
    applyTo_->Forget();
    ClearApplyFromGrid();
    // Loading is switched off again after a failed fetch too, because GuardedStep catches the
    // failure instead of letting it leave this method.
    applyFrom_.SetLoading(true);
    Range()->SetStaticFilter(choices_.TypeFilter());
    platform::PlatformError failure;
    const bool fetched = platform::GuardedStep(
        Constants().className, [&] { FetchDocuments(); }, &failure);
    applyFrom_.SetLoading(false);
    // The fetch may have changed the source's order. It is put back in a step of its own, so a
    // failure here does not keep the first row from being shown.
    platform::GuardedStep(Constants().className, [&] { RangeSource().SetOrder(0); });
    if (Range()->RowsCount() > 0) {
        // The first document is selected and its schedules shown only now, once loading is off and
        // the rows are complete.
        platform::GuardedStep(Constants().className, [&] {
            Range()->SetActiveRow(0);
            applyFrom_.ShowSchedules(0);
        });
    }
    // Problems met on the way are told once, after the load.
    if (!fetched) QueueLoadStopped(failure);
    Reader().ReportPendingFailures();
    ShowQueued();
}

void ApplyDocumentsScreen::FetchDocuments() {
    ui::AccpacDataSource& documents = RangeSource();
    documents.RecordClear();
    const int order = choices_.OrderIndex();
    // Choices 1 and 2 both read by order 4, other choices by order 0. The order has to be set
    // before Browse, which starts the reading.
    documents.SetOrder(order == 1 || order == 2 ? kOrderByDate : 0);
    documents.Browse(Range()->BrowseFilter(), true);
    while (documents.Fetch()) {
        // Cancelling returns normally, so the rows loaded so far stay and LoadRows does not report
        // a stopped load.
        if (CheckCancel()) return;
        auto& fields = documents.Fields();
        // Credit notes skip the optional-field test and are listed directly. For other types a
        // filter for this one document is built, such as IDCUST="1200" and IDINVC="IN01", with the
        // values quoted so that a quote mark inside them does not break it.
        if (fields.ByNumber(kFieldDocumentType).Value().ToInt32() != kCreditNote) {
            const std::string filter = Globals::FormatStringEscaped(
                "IDCUST=\"%s\" and IDINVC=\"%s\"",
                Globals::QuoteFilterValue(fields.ByNumber(kFieldCustomer).Value().ToText()),
                Globals::QuoteFilterValue(fields.ByNumber(kFieldDocument).Value().ToText()));
            if (!Range()->FilterByOptionalField(filter)) continue;
        }
        AppendApplyFromRow();
        ShowApplyFromCount();
        // Tested after each append, so the grid never passes kMaxRows. The order is reset before
        // the message, as the user may take a while to close it.
        if (Range()->RowsCount() >= RangeModule::kMaxRows) {
            Range()->SetActiveRow(0);
            documents.SetOrder(0);
            Connection().PutMessage(Globals::FormatString(App(kGridFull), Range()->RowsCount(),
                                                          Range()->Description()));
            Connection().ShowErrors();
            return;
        }
    }
}

// The document the data source stands on becomes a row; a document that ends the load throws.
void ApplyDocumentsScreen::AppendApplyFromRow() {
    // A skipped document leaves no row and the load goes on. An outcome other than Added is thrown
    // with the engine's message as text, which ends the fetch in LoadRows.
    const qz::ApplyFromRow added = Reader().AddApplyFromDocument();
    if (added.outcome == ApplyFromOutcome::Skipped) return;
    if (added.outcome != ApplyFromOutcome::Added)
        throw platform::PlatformError(platform::errors::kInvalidCall, Constants().className,
                                      MessageText(added.failure));
    applyFrom_.Append(*added.document, added.customer);
}

// What stopped the load, unless already queued, and how many documents it listed.
void ApplyDocumentsScreen::QueueLoadStopped(const platform::PlatformError& failure) {
    ScreenRequests::QueueFailureOnce(*this, failure);
    Connection().PutMessage(
        Globals::FormatString(UI(applytext::kLoadStopped), std::to_string(Range()->RowsCount())));
}

void ApplyDocumentsScreen::ClearApplyFromGrid() {
    Range()->ClearGrid();
    SetEnabledFlag("ag100017", false);
    SetEnabledFlag("cmdAutoApply", false);
    ShowApplyFromCount();
}

void ApplyDocumentsScreen::ShowApplyFromCount() {
    // The range may not exist yet, in which case the label shows 0.
    const int rows = Range() != nullptr ? Range()->RowsCount() : 0;
    lblNumApplyFrom_->SetCaption(Globals::FormatString("%s: %i", UI(kCountText), rows));
}

void ApplyDocumentsScreen::ShowApplyToCount() {
    lblNumApplyTo_->SetCaption(
        Globals::FormatString("%s: %i", UI(kCountText), agDocuments_->RowCount()));
}

// The engine's message in the screen's words.
std::string ApplyDocumentsScreen::MessageText(const ApplyMessage& message) const {
    // The message carries a text number and its values; the values fill the placeholders in their
    // given order.
    Globals::VariantList values;
    for (const std::string& value : message.values) values.emplace_back(value);
    return Globals::FormatString(UI(message.textId), values);
}

// What the session queued, shown.
void ApplyDocumentsScreen::ShowQueued() {
    // An empty queue opens no message window, so this can be called after an action whether or not
    // it failed.
    if (Connection().Session() && Connection().Session()->Errors().Count() > 0)
        Connection().ShowErrors();
}

// The engine's message on the session's queue.
void ApplyDocumentsScreen::QueueMessage(const ApplyMessage& message) {
    Connection().PutBySeverity(message.severity, MessageText(message));
}

}  // namespace qz
