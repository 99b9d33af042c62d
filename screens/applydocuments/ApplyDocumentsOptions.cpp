#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "range/CheckBoxOptions.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr const char* kOrderBy = "ORDERBY";

// The saved document-type choices: keyword, box, state after Reset Defaults.
struct SavedBox {
    const char* keyword;
    platform::ui::CheckBox* ApplyDocumentsScreen::*box;
    bool resetTicked;
};

}  // namespace

// Every failure is dropped: a choice that cannot be read keeps the control as it is.
void ApplyDocumentsScreen::LoadOptions() {
    static const SavedBox kBoxes[] = {
        {"INCLRC", &ApplyDocumentsScreen::chkReceipts_, true},
        {"INCLPP", &ApplyDocumentsScreen::chkPrepayments_, true},
        {"INCLUC", &ApplyDocumentsScreen::chkUnappliedCash_, true},
        {"INCLCN", &ApplyDocumentsScreen::chkCreditNotes_, false},
    };
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] { range_->GetDefaults(); });
    for (const SavedBox& saved : kBoxes)
        step([&] { LoadCheckBoxOption(Connection(), *(this->*saved.box), saved.keyword); });
    step([&] {
        const std::string order = Connection().GetProperty(kOrderBy, "");
        cbDocumentOrder_->SetListIndex(order == "1" ? 1 : order == "2" ? 2 : 0);
    });
}

void ApplyDocumentsScreen::SaveOptions() {
    static const std::pair<const char*, platform::ui::CheckBox * ApplyDocumentsScreen::*> kBoxes[] =
        {{"INCLRC", &ApplyDocumentsScreen::chkReceipts_},
         {"INCLPP", &ApplyDocumentsScreen::chkPrepayments_},
         {"INCLUC", &ApplyDocumentsScreen::chkUnappliedCash_},
         {"INCLCN", &ApplyDocumentsScreen::chkCreditNotes_}};
    platform::PlatformError failure;
    const bool saved = platform::GuardedStep(
        Constants().className,
        [&] {
            range_->SaveDefaults();
            for (const auto& [keyword, box] : kBoxes)
                SaveCheckBoxOption(Connection(), *(this->*box), keyword);
            Connection().SetProperty(kOrderBy, std::to_string(DocumentOrderIndex()));
        },
        &failure);
    if (!saved) PutErrorAndShow(Globals::FormatString(App(26030), UI(101), failure.Number()));
}

void ApplyDocumentsScreen::ResetOptions() {
    for (const char* keyword : {"INCLRC", "INCLPP", "INCLUC", "INCLCN", kOrderBy})
        platform::GuardedStep(Constants().className, [&] { Connection().ClearProperty(keyword); });
    for (platform::ui::CheckBox* box : {chkReceipts_, chkPrepayments_, chkUnappliedCash_})
        box->SetState(1);
    chkCreditNotes_->SetState(0);
    cbDocumentOrder_->SetListIndex(0);
}

void ApplyDocumentsScreen::mnuFile_ResetDefaults_Click() {
    if (!BeforeClick("mnuFile_ResetDefaults_Click")) return;
    const auto step = [this](auto&& work) { platform::GuardedStep(Constants().className, work); };
    step([&] {
        if (range_) range_->ResetDefaults();
    });
    step([&] { ResetOptions(); });
    step([&] { SetupGrid(); });
    step([&] { ClearApplyToGrid(); });
    step([&] { Connection().ClearGridProperties(agDocuments_->Name()); });
    step([&] { EnableAfterProcessing(); });
    FireAfterCtlClick(Constants().className, "mnuFile_ResetDefaults_Click");
}

}  // namespace qz
