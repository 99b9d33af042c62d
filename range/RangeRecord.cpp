/*
 * Reads typed values out of parsed records, running each lookup and conversion as one guarded step
 * so that a failure leaves the default set beforehand.
 */
#include "range/RangeRecord.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacDataSource.h"

namespace qz::RangeRecord {

using platform::Variant;

std::string Text(const Dictionary& record, const std::string& key) {
    std::string text;
    // The assignment is the last act of the step, so a failed lookup or conversion leaves the text
    // empty.
    platform::GuardedStep("RangeRecord", [&] { text = record.Item(Variant(key)).ToText(); });
    return text;
}

int Number(const Dictionary& record, const std::string& key) {
    int number = 0;
    platform::GuardedStep("RangeRecord", [&] { number = record.Item(Variant(key)).ToInt32(); });
    return number;
}

bool Flag(const Dictionary& record, const std::string& key) {
    bool flag = false;
    platform::GuardedStep("RangeRecord", [&] { flag = record.Item(Variant(key)).ToBool(); });
    return flag;
}

std::string OptionalFieldDescription(const platform::ui::AccpacDataSource& setup) {
    std::string description = setup.Field("FDESC").Value().ToText();
    if (description.empty()) description = setup.Field("OPTFIELD").Value().ToText();
    return description;
}

}  // namespace qz::RangeRecord
