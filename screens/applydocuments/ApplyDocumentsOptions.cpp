#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

// Every failure is dropped: a choice that cannot be read keeps the control as it is.
void ApplyDocumentsScreen::LoadOptions() {
    RangeScreen::LoadOptions();
    choices_.Load(Connection(), Constants().className);
}

void ApplyDocumentsScreen::SaveOptions() {
    platform::PlatformError failure;
    const bool saved = platform::GuardedStep(
        Constants().className,
        [&] {
            Range()->SaveDefaults();
            choices_.Save(Connection());
        },
        &failure);
    if (!saved) PutErrorAndShow(Globals::FormatString(App(26030), UI(101), failure.Number()));
}

// The document choices, the apply-to grid and its saved layout; each step on its own.
void ApplyDocumentsScreen::ResetScreenOptions() {
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { choices_.Reset(Connection(), Constants().className); });
    step([&] { applyTo_->Clear(); });
    step([&] { Connection().ClearGridProperties(agDocuments_->Name()); });
}

}  // namespace qz
