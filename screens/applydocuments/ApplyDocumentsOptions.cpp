#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

// Every failure is dropped: a choice that cannot be read keeps the control as it is.
void ApplyDocumentsScreen::LoadOptions() {
    platform::GuardedStep(Constants().className, [&] { range_->GetDefaults(); });
    choices_.Load(Connection(), Constants().className);
}

void ApplyDocumentsScreen::SaveOptions() {
    platform::PlatformError failure;
    const bool saved = platform::GuardedStep(
        Constants().className,
        [&] {
            range_->SaveDefaults();
            choices_.Save(Connection());
        },
        &failure);
    if (!saved) PutErrorAndShow(Globals::FormatString(App(26030), UI(101), failure.Number()));
}

void ApplyDocumentsScreen::mnuFile_ResetDefaults_Click() {
    if (!BeforeClick("mnuFile_ResetDefaults_Click")) return;
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] {
        if (range_) range_->ResetDefaults();
    });
    step([&] { choices_.Reset(Connection(), Constants().className); });
    step([&] { SetupGrid(); });
    step([&] { ClearApplyToGrid(); });
    step([&] { Connection().ClearGridProperties(agDocuments_->Name()); });
    step([&] { EnableAfterProcessing(); });
    FireAfterCtlClick(Constants().className, "mnuFile_ResetDefaults_Click");
}

}  // namespace qz
