/*
 * Runs the conversion from the Convert button and keeps its log. cmdConvert_Click builds a key
 * generator and a ContactConversion, has the settings and data validated, and then runs the
 * conversion between DisableForProcessing and EnableAfterProcessing. The conversion reaches the
 * screen only through the hooks, texts and sides that MakeConversion hands it. LogErrors and the
 * hook around it share loggedMessageCount_, which starts again at zero for each run.
 */
#include "frame/AccpacConnection.h"
#include "platform/base/ErrorStack.h"
#include "platform/store/View.h"
#include "platform/ui/ProgressBar.h"
#include "screens/convertcontacts/ContactKeyGenerator.h"
#include "screens/convertcontacts/ConvertContactsScreen.h"
#include "screens/convertcontacts/CrmSetupCheck.h"
#include "screens/convertcontacts/DBLinkContactSql.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr const char* kClassName = "AccpacQZ6109UICtrl";

}  // namespace

void ConvertContactsScreen::LogAppend(std::int16_t& iLogLevel, std::string& sMessage) {
    Connection().WriteLog(iLogLevel, logFileName_, sMessage);
}

// Moves the session's messages into the log: each is written at the given level, then the stack is
// cleared so that the next call does not log them again. Without a connection or session nothing
// happens and the count stays as it is.
void ConvertContactsScreen::LogErrors(std::int16_t& iLevel) {
    if (!HasConnection() || !Connection().Session()) return;
    platform::ErrorStack& errors = Connection().Session()->Errors();
    const int count = errors.Count();
    for (int i = 0; i < count; ++i) {
        std::string text = errors.Text(i);
        LogAppend(iLevel, text);
    }
    loggedMessageCount_ += count;
    errors.Clear();
}

void ConvertContactsScreen::cmdOpenLog_Click() {
    RunCommand(
        "cmdOpenLog_Click",
        [this] {
            if (Connection().LogExists(logFileName_))
                Connection().OpenLogFile(logFileName_);
            else
                PutErrorAndShow(App(26154));
        },
        false);
}

// Gathers one side of the conversion, customers or vendors. When that side's application is
// inactive its views were not opened, so the pointers are null and the title is left unset.
ContactSide ConvertContactsScreen::Side(bool customers) {
    ContactSide side;
    const std::string id = customers ? "QZ0440" : "QZ0450";
    side.contacts = ViewOf(id);
    // The id is captured by value because the conversion calls this after Side has returned.
    side.openBrowse = [this, id] { return OpenBrowse(id); };
    side.parent = ViewOf(customers ? "AR0024" : "AP0015");
    side.link = ViewOf(customers ? "AR0222" : "AP0222");
    side.table = customers ? "QZCUSCT" : "QZVENCT";
    if (side.contacts != nullptr)
        side.title = Globals::FormatStringEscaped(UI(1018), {side.contacts->Def().description});
    return side;
}

// The run's texts are collected up front. The end of a section and the finished run share text
// 26046.
ContactConversionTexts ConvertContactsScreen::RunTexts() const {
    ContactConversionTexts texts;
    texts.sectionStart = App(26255);
    texts.sectionEnd = App(26046);
    texts.status = UI(1010);
    texts.keyLine = UI(1019);
    texts.orphanDeleted = UI(1023);
    texts.runFailed = UI(1026);
    texts.screenTitle = UI(101);
    texts.finished = App(26046);
    texts.cancelled = App(26015);
    texts.failed = UI(1025);
    texts.convertedCount = UI(1020);
    texts.failedCount = UI(1021);
    texts.loggedCount = UI(1022);
    texts.queryFailed = "System Error. Query failed. Query=";
    return texts;
}

// Needs MT0100 and sql_ to be present, as both are dereferenced; cmdConvert_Click tests them
// first. The hooks capture the screen, so the conversion must not outlive it.
std::unique_ptr<ContactConversion> ConvertContactsScreen::MakeConversion(
    ContactKeyGenerator& keys) {
    ContactConversionHooks hooks;
    hooks.log = [this](std::int16_t level, const std::string& text) {
        // Copied because LogAppend takes a modifiable string.
        std::string line = text;
        LogAppend(level, line);
    };
    hooks.logErrors = [this](std::int16_t level) {
        // LogErrors returns nothing, so the number of messages logged by this call is the growth
        // of the running total: from 3 to 5 gives 2.
        const std::int32_t before = loggedMessageCount_;
        LogErrors(level);
        return loggedMessageCount_ - before;
    };
    hooks.putError = [this](const std::string& text) { Connection().PutError(text); };
    hooks.showStatus = [this](const std::string& text) { ShowStatus(text); };
    hooks.stepProgress = [this](std::int32_t steps) { StepProgress(steps); };
    hooks.cancelRequested = [this] { return CheckCancel(); };
    return std::make_unique<ContactConversion>(ContactConversion::Setup{
        *ViewOf("MT0100"), Side(true), Side(false), keys, *sql_, RunTexts(), hooks});
}

// The tests stop at the first failure, and the question to the user comes last, once there is
// known to be something to convert.
bool ConvertContactsScreen::ValidateConversion(ContactConversion& conversion) {
    if (!ValidateKeySegments()) return false;
    const std::string setup = CheckCrmSetup(Connection().OptionalFieldsLicensed(), ViewOf("MT0410"),
                                            ViewOf("MT0405"), {UI(1011), UI(1012)});
    if (!setup.empty()) {
        PutErrorAndShow(setup);
        return false;
    }
    const std::optional<std::int32_t> count = conversion.CountContactsToConvert();
    // No count means that the counting failed, which gets a different message from a count of
    // zero.
    if (!count) {
        PutErrorAndShow(UI(1024));
        return false;
    }
    if (*count <= 0) {
        PutErrorAndShow(UI(1016));
        return false;
    }
    return AskYesNo(UI(1017), UIName());
}

// Yields to the message loop last, when the busy state and the progress frame are already set.
void ConvertContactsScreen::DisableForProcessing() {
    loggedMessageCount_ = 0;
    EnterBusy();
    ShowStatus("");
    SetVisibleFlag("frmProgress", true);
    YieldToMessageLoop();
}

void ConvertContactsScreen::EnableAfterProcessing() {
    ShowStatus("");
    SetVisibleFlag("frmProgress", false);
    if (progressBar_ != nullptr) progressBar_->SetPosition(0);
    LeaveBusy();
    YieldToMessageLoop();
}

void ConvertContactsScreen::cmdConvert_Click() {
    if (ViewOf("MT0100") == nullptr || !sql_) return;
    // Declared before the conversion that uses it, so it is destroyed after it.
    ContactKeyGenerator keys(KeySettings(), ContactKeySize(),
                             ViewOf("MT0100")->GetFields().ByNumber(1).Name(), *sql_);
    std::unique_ptr<ContactConversion> conversion = MakeConversion(keys);
    if (!ValidateConversion(*conversion)) return;
    DisableForProcessing();
    platform::GuardedStep(kClassName, [&] {
        // The settings are logged and saved only after validation and the user's consent.
        LogKeySettings(0);
        SaveKeySettings();
        // Counted again for the progress range; if this count fails, the range is 0 to 0 and the
        // run still starts.
        const std::int32_t count = conversion->CountContactsToConvert().value_or(0);
        if (progressBar_ != nullptr) progressBar_->SetRange(0, count);
        conversion->Run(0);
    });
    // Asked for after the guarded step and not inside it, since the summary texts also cover
    // cancelled and failed runs.
    std::string summary = conversion->WriteSummary(0);
    Connection().PutMessage(summary);
    Connection().ShowErrors();
    EnableAfterProcessing();
}

}  // namespace qz
