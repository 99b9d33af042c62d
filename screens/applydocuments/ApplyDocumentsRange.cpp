/*
 * Sets up what the apply-documents screen lets the user select by and the columns its grid shows.
 * The range module receives the range fields and a type filter from the screen, while a field hook
 * decides whether the national-account range is created. The grid object builds and configures its
 * own columns on the same data source.
 */
#include "frame/AccpacConnection.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/RangeRecord.h"
#include "range/views/AROBL.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kFieldNationalAccount = 7;
constexpr long kApplyTitle = 22058;

}  // namespace

void ApplyDocumentsScreen::ConnectEngine(RangeModule& engine) {
    // The handler keeps this screen and the engine by reference, so both must live as long as the
    // engine can raise the event.
    engine.Events().OnFieldRange = [this, &engine](Dictionary& record, bool& handled) {
        Range_FieldRange(engine, record, handled);
    };
    engine.SetStaticFilter(choices_.TypeFilter());
}

void ApplyDocumentsScreen::CreateRangeFields() {
    Range()->CreateRangeFields(*AROBL::RangeFields());
}

void ApplyDocumentsScreen::CreateScreenFields() {
    applyFrom_.CreateColumns(RangeSource(), [this](long text) { return App(text); });
}

// The national-account range exists only where national accounts are available.
void ApplyDocumentsScreen::Range_FieldRange(RangeModule& engine, Dictionary& record,
                                            bool& handled) {
    ui::AccpacDataSource& documents = RangeSource();
    const auto& field = documents.Fields().ByNumber(kFieldNationalAccount);
    if (!platform::os::EqualsNoCase(RangeRecord::Text(record, "Name"), field.Name())) return;
    if (Connection().NationalAccountsLicensed()) {
        engine.CreateRangeField(
            FieldRef::OfDataSource(documents, field.Index()), RangeRecord::Text(record, "viewid"),
            static_cast<std::int16_t>(RangeRecord::Number(record, "order")), {});
    }
    // Set even without the licence: the field is then claimed but no range is created for it.
    // Other fields return earlier with the flag untouched.
    handled = true;
}

void ApplyDocumentsScreen::SetupScreenGrid() {
    applyFrom_.Setup(Connection().NationalAccountsLicensed(), App(kApplyTitle),
                     [this](const std::function<void()>& work) {
                         platform::GuardedStep(Constants().className, work);
                     });
}

}  // namespace qz
