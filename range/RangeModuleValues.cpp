/*
 * Converts the values of From and To controls to setting texts and back, by the type and
 * presentation of the bound field. SetFieldValue reads a saved text and passes it to
 * SetControlValue, and GetFieldValue writes one. The two sides have to agree on the form of the
 * text, so change them together.
 */
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/RangeModule.h"
#include "range/RangeValues.h"
#include "support/GlobalsControls.h"

// Moving the values of From and To controls to and from texts (defaults and saved choices).
namespace qz {

using platform::Variant;
using platform::store::FieldType;
using platform::ui::AccpacFieldEditControl;

namespace {

void PutControlValue(AccpacFieldEditControl& afe, const Variant& value) {
    // A bound field takes the value itself; the control is set directly only when it has none.
    if (afe.Field()) {
        afe.Field()->Put(value);
    } else {
        afe.SetValue(value);
    }
}

}  // namespace

void RangeModule::SetDate(AccpacFieldEditControl& afe, const std::string& sValue) {
    platform::GuardedStep("RangeModule",
                          [&] { PutControlValue(afe, RangeValues::ParseDate(sValue)); });
}

void RangeModule::SetTime(AccpacFieldEditControl& afe, const std::string& sValue) {
    platform::GuardedStep("RangeModule",
                          [&] { PutControlValue(afe, RangeValues::ParseTime(sValue)); });
}

void RangeModule::SetControlValue(AccpacFieldEditControl& afe, const std::string& value) {
    // The conversion depends on the field's definition, so SetupFields must have bound a field
    // before values are restored.
    if (!afe.Field()) return;
    const auto& def = afe.Field()->Def();
    // Dates and times are tested before the presentation, or a plain one would receive the raw
    // text instead of a parsed value.
    if (def.type == FieldType::Date) {
        SetDate(afe, value);
    } else if (def.type == FieldType::Time) {
        SetTime(afe, value);
    } else if (def.presentation == platform::store::kPresentPlain ||
               def.presentation == platform::store::kPresentMask) {
        platform::GuardedStep("RangeModule", [&] { afe.SetValue(Variant(value)); });
    } else if (def.presentation == platform::store::kPresentList) {
        platform::GuardedStep("RangeModule",
                              [&] { afe.Field()->Put(RangeValues::ListValue(def, value)); });
    }
}

void RangeModule::SetFieldValue(AccpacFieldEditControl& afe, const std::string& keyword) {
    if (services_.settings == nullptr) return;
    platform::GuardedStep(
        "RangeModule", [&] { SetControlValue(afe, services_.settings->GetProperty(keyword, {})); });
}

void RangeModule::GetFieldValue(AccpacFieldEditControl& afe, const std::string& keyword) {
    if (services_.settings == nullptr) return;
    // A control without a field is treated as text and saved as it is displayed.
    const FieldType type = afe.Field() ? afe.Field()->Def().type : FieldType::Text;
    std::string text;
    if (type == FieldType::Date) {
        text = Globals::DateControlValueText(afe);
    } else if (type == FieldType::Time) {
        text = Globals::ControlValueText(afe);
    } else {
        text = afe.Text();
    }
    // An empty text is stored too, and replaces an earlier value.
    services_.settings->SetProperty(keyword, text);
}

}  // namespace qz
