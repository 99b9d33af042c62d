#include "range/RangeRunLog.h"

#include "frame/AccpacConnection.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/Locale.h"
#include "platform/erp/Session.h"
#include "platform/os/ThisProgram.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeContext.h"
#include "range/RangeFilterBuilder.h"
#include "range/RangeTexts.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::store::FieldType;

namespace {

constexpr int kLineWidth = 80;

std::string ScreenName(const AccpacConnection* connection) {
    if (connection == nullptr || !connection->ResUI()) return {};
    return connection->ResUI()->LoadString(RangeTexts::kScreenName);
}

}  // namespace

RangeRunLog::RangeRunLog(RangeContext& context, RangeFilterBuilder& filter)
    : cx_(context), setup_(context.setup), filter_(filter) {}

void RangeRunLog::LogAppend(std::int16_t iLogLevel, const std::string& sMessage) {
    if (holding_) {
        held_.emplace_back(iLogLevel, sMessage);
        return;
    }
    if (cx_.services.log != nullptr) cx_.services.log->WriteLog(iLogLevel, cx_.logFile, sMessage);
}

void RangeRunLog::ReleaseLog() {
    holding_ = false;
    std::vector<std::pair<std::int16_t, std::string>> lines = std::move(held_);
    held_.clear();
    for (const auto& [level, line] : lines) LogAppend(level, line);
}

void RangeRunLog::DropHeldLog() {
    holding_ = false;
    held_.clear();
}

void RangeRunLog::LogHeader(std::int16_t iLogLevel) {
    errorsReported_ = 0;
    LogAppend(iLogLevel, Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kTitleLine),
                                                      ScreenName(cx_.connection)));
    LogAppend(iLogLevel, cx_.connection != nullptr ? cx_.connection->BuildNumber() : std::string());
    LogAppend(iLogLevel, {});
    std::string user;
    if (cx_.connection != nullptr && cx_.connection->Session() &&
        cx_.connection->Session()->Platform() != nullptr) {
        user = cx_.connection->Session()->Platform()->UserID();
    }
    // Runs of several desktops may share the file: the computer and process tell them apart.
    std::string userLine = Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kUserLine), user);
    const std::string runBy = cx_.ResApp(RangeTexts::kRunByLine);
    if (!runBy.empty()) {
        userLine += " " + Globals::FormatStringEscaped(runBy, platform::os::ComputerName(),
                                                       platform::os::ProcessId());
    }
    LogAppend(iLogLevel, userLine);
    LogAppend(iLogLevel, {});
}

void RangeRunLog::LogRanges(std::int16_t iLogLevel, const std::string& sTitle) {
    LogAppend(iLogLevel, sTitle);
    const auto rangeLevel = static_cast<std::int16_t>(iLogLevel + 1);
    int written = 0;
    for (size_t row = 0; row < setup_.cbo.size(); ++row) {
        if (cx_.IsNoneEntry(setup_.cbo[row]->Text())) continue;
        LogAppend(rangeLevel, RangeLine(static_cast<int>(row)));
        ++written;
    }
    if (written == 0) LogAppend(rangeLevel, cx_.ResApp(RangeTexts::kAll));
    const std::string criteria = filter_.Criteria();
    if (!criteria.empty())
        LogAppend(iLogLevel,
                  Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kCriteriaLine), criteria));
    LogAppend(iLogLevel, {});
}

std::string RangeRunLog::RangeLine(int index) const {
    const auto row = static_cast<size_t>(index);
    std::string line = setup_.cbo[row]->Text() + " ";
    if (row < setup_.afeFrom.size()) {
        line += Globals::FormatStringEscaped("%s [%s]", cx_.ResApp(RangeTexts::kFrom),
                                             LogValue(*setup_.afeFrom[row]));
    }
    if (row < setup_.afeTo.size() && setup_.afeTo[row]->Visible()) {
        line += Globals::FormatStringEscaped(" %s [%s]", cx_.ResApp(RangeTexts::kTo),
                                             LogValue(*setup_.afeTo[row]));
    }
    return line;
}

std::string RangeRunLog::LogValue(const platform::ui::AccpacFieldEditControl& control) const {
    if (!control.Field()) return Globals::DefaultText(control.Value());
    const auto& def = control.Field()->Def();
    const bool listed = def.presentation == platform::store::kPresentList;
    switch (def.type) {
        case FieldType::Decimal: {
            platform::erp::FieldFormatter formatter(platform::erp::Locale::Default());
            formatter.Attach(def, control.Value());
            formatter.SetDecimals(def.decimals);
            return formatter.FormattedText();
        }
        case FieldType::Int16:
        case FieldType::Int32:
            return listed ? control.DisplayValue() : Globals::DefaultText(control.Value());
        case FieldType::Bool:
            if (listed) return control.DisplayValue();
            return cx_.ResApp(control.Value().ToBool() ? RangeTexts::kTrue : RangeTexts::kFalse);
        default:
            return Globals::DefaultText(control.Value());
    }
}

void RangeRunLog::LogErrors(std::int16_t iLevel) { LogErrors(iLevel, TakeErrors()); }

std::vector<platform::ErrorStack::Entry> RangeRunLog::TakeErrors() {
    if (cx_.connection == nullptr || !cx_.connection->Session()) return {};
    auto& errors = cx_.connection->Session()->Errors();
    std::vector<platform::ErrorStack::Entry> entries = errors.Entries();
    errors.Clear();
    return entries;
}

void RangeRunLog::LogErrors(std::int16_t iLevel,
                            const std::vector<platform::ErrorStack::Entry>& entries) {
    for (const auto& entry : entries) {
        const auto severity = static_cast<int>(entry.severity);
        if (severity == 0 || severity == static_cast<int>(platform::Severity::Error) ||
            severity == static_cast<int>(platform::Severity::Security)) {
            ++errorsReported_;
        }
        LogAppend(iLevel, entry.text);
    }
}

std::string RangeRunLog::LogFooter(std::int16_t iLogLevel, bool bCanceled) {
    const std::string footer = Globals::FormatStringEscaped(
        cx_.ResApp(bCanceled ? RangeTexts::kRunCancelled : RangeTexts::kRunCompleted),
        ScreenName(cx_.connection));
    LogAppend(iLogLevel, {});
    LogAppend(iLogLevel, footer);
    LogAppend(iLogLevel, std::string(kLineWidth, '='));
    return errorsReported_ > 0 ? footer + " " + cx_.ResApp(RangeTexts::kErrorsNote) : footer;
}

}  // namespace qz
