#include "range/RangeRecord.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacDataSource.h"
#include "support/Collection.h"

namespace qz::RangeRecord {

using platform::Variant;

std::string Text(const Dictionary& record, const std::string& key) {
    std::string text;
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

std::vector<int> Numbers(const Dictionary& record, const std::string& key) {
    std::vector<int> numbers;
    const Variant value = record.Item(Variant(key));
    if (value.IsEmpty()) return numbers;
    if (auto list = value.As<Collection>()) {
        for (int i = 1; i <= list->Count(); ++i) numbers.push_back(list->Item(i).ToInt32());
    } else if (value.IsArray()) {
        for (const auto& item : value.ToArray()->items) numbers.push_back(item.ToInt32());
    } else {
        numbers.push_back(value.ToInt32());
    }
    return numbers;
}

std::string OptionalFieldDescription(const platform::ui::AccpacDataSource& setup) {
    std::string description = setup.Field("FDESC").Value().ToText();
    if (description.empty()) description = setup.Field("OPTFIELD").Value().ToText();
    return description;
}

}  // namespace qz::RangeRecord
