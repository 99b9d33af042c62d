/*
 * Writes one run's section of the log and produces its summary text. LogHeader comes first because
 * it zeroes errorsReported_; LogRanges then lists the chosen rows and criteria. LogErrors moves
 * the session's messages into the log and raises the count, so it has to run before LogFooter,
 * which reads that count for the text it returns. Lines pass through LogAppend, which drops them
 * when there is no log service, while counting and the returned summary go on as usual.
 */
#include "frame/AccpacConnection.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/Locale.h"
#include "platform/erp/Session.h"
#include "platform/os/ThisProgram.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeModule.h"
#include "range/RangeTexts.h"
#include "support/GlobalsFormat.h"

// The range engine's part of the run log: header, the selection, the session's messages and
// the footer whose text is the run's summary.
namespace qz {

using platform::store::FieldType;

namespace {

constexpr int kLineWidth = 80;

// Gives an empty name without a connection or its resources, so header and footer can still be
// built.
std::string ScreenName(const AccpacConnection* connection) {
    if (connection == nullptr || !connection->ResUI()) return {};
    return connection->ResUI()->LoadString(RangeTexts::kScreenName);
}

}  // namespace

void RangeModule::LogAppend(std::int16_t iLogLevel, const std::string& sMessage) {
    if (services_.log != nullptr) services_.log->WriteLog(iLogLevel, logFile_, sMessage);
}

void RangeModule::LogHeader(std::int16_t iLogLevel) {
    // Without this reset, errors counted in an earlier run would put the errors note on this run's
    // summary.
    errorsReported_ = 0;
    LogAppend(iLogLevel,
              Globals::FormatStringEscaped(ResApp(RangeTexts::kTitleLine), ScreenName(conAccpac_)));
    LogAppend(iLogLevel, conAccpac_ != nullptr ? conAccpac_->BuildNumber() : std::string());
    LogAppend(iLogLevel, {});
    std::string user;
    if (conAccpac_ != nullptr && conAccpac_->Session() &&
        conAccpac_->Session()->Platform() != nullptr) {
        user = conAccpac_->Session()->Platform()->UserID();
    }
    // Runs of several desktops may share the file: the computer and process tell them apart.
    std::string userLine = Globals::FormatStringEscaped(ResApp(RangeTexts::kUserLine), user);
    const std::string runBy = ResApp(RangeTexts::kRunByLine);
    // An empty resource text leaves computer and process out, and the line ends after the user.
    if (!runBy.empty()) {
        userLine += " " + Globals::FormatStringEscaped(runBy, platform::os::ComputerName(),
                                                       platform::os::ProcessId());
    }
    LogAppend(iLogLevel, userLine);
    LogAppend(iLogLevel, {});
}

void RangeModule::LogRanges(std::int16_t iLogLevel, const std::string& sTitle) {
    LogAppend(iLogLevel, sTitle);
    // Range lines get a level number one above the title: with a title at 1 they go out at 2. The
    // criteria line and the closing blank line return to the title's level.
    const auto rangeLevel = static_cast<std::int16_t>(iLogLevel + 1);
    int written = 0;
    for (size_t row = 0; row < cbo.size(); ++row) {
        if (IsNoneEntry(cbo[row]->Text())) continue;
        LogAppend(rangeLevel, RangeLine(static_cast<int>(row)));
        ++written;
    }
    // Rows standing on the none entry were skipped, so zero means that no row restricts the run.
    if (written == 0) LogAppend(rangeLevel, ResApp(RangeTexts::kAll));
    const std::string criteria = Criteria();
    if (!criteria.empty())
        LogAppend(iLogLevel,
                  Globals::FormatStringEscaped(ResApp(RangeTexts::kCriteriaLine), criteria));
    LogAppend(iLogLevel, {});
}

// With the resource words From and To, a row reads like "Customer From [100] To [200]". The index
// must be a valid row, as it is not checked here.
std::string RangeModule::RangeLine(int index) const {
    const auto row = static_cast<size_t>(index);
    std::string line = cbo[row]->Text() + " ";
    if (row < afeFrom.size()) {
        line += Globals::FormatStringEscaped("%s [%s]", ResApp(RangeTexts::kFrom),
                                             LogValue(*afeFrom[row]));
    }
    // SetupFields fills the To control even for fields that do not show it, so visibility decides
    // whether its value belongs in the line.
    if (row < afeTo.size() && afeTo[row]->Visible()) {
        line += Globals::FormatStringEscaped(" %s [%s]", ResApp(RangeTexts::kTo),
                                             LogValue(*afeTo[row]));
    }
    return line;
}

std::string RangeModule::LogValue(const platform::ui::AccpacFieldEditControl& control) const {
    if (!control.Field()) return Globals::DefaultText(control.Value());
    const auto& def = control.Field()->Def();
    const bool listed = def.presentation == platform::store::kPresentList;
    switch (def.type) {
        case FieldType::Decimal: {
            platform::erp::FieldFormatter formatter(platform::erp::Locale::Default());
            formatter.Attach(def, control.Value());
            // The decimals come from the field's definition, because SetupRangeControl sets the
            // control's own number of decimals to -1.
            formatter.SetDecimals(def.decimals);
            return formatter.FormattedText();
        }
        case FieldType::Int16:
        case FieldType::Int32:
            return listed ? control.DisplayValue() : Globals::DefaultText(control.Value());
        case FieldType::Bool:
            // A yes/no field that offers the all entry does not get here: OfferAllEntry has made
            // it an Int16 list, which the case above logs by its display value.
            if (listed) return control.DisplayValue();
            return ResApp(control.Value().ToBool() ? RangeTexts::kTrue : RangeTexts::kFalse);
        default:
            return Globals::DefaultText(control.Value());
    }
}

void RangeModule::LogErrors(std::int16_t iLevel) {
    if (conAccpac_ == nullptr || !conAccpac_->Session()) return;
    auto& errors = conAccpac_->Session()->Errors();
    for (const auto& entry : errors.Entries()) {
        const auto severity = static_cast<int>(entry.severity);
        // Severity 0, Error and Security count as errors; other messages are logged but leave the
        // summary as it is.
        if (severity == 0 || severity == static_cast<int>(platform::Severity::Error) ||
            severity == static_cast<int>(platform::Severity::Security)) {
            ++errorsReported_;
        }
        LogAppend(iLevel, entry.text);
    }
    // Emptying the list keeps a second call from logging and counting the same messages again.
    errors.Clear();
}

std::string RangeModule::LogFooter(std::int16_t iLogLevel, bool bCanceled) {
    const std::string footer = Globals::FormatStringEscaped(
        ResApp(bCanceled ? RangeTexts::kRunCancelled : RangeTexts::kRunCompleted),
        ScreenName(conAccpac_));
    LogAppend(iLogLevel, {});
    LogAppend(iLogLevel, footer);
    LogAppend(iLogLevel, std::string(kLineWidth, '='));
    // The errors note goes only into the returned text; the footer line in the log was written
    // without it.
    return errorsReported_ > 0 ? footer + " " + ResApp(RangeTexts::kErrorsNote) : footer;
}

}  // namespace qz
