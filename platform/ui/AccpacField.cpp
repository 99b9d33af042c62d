/*
 * Gives the blank of a field type as a zero, false or empty text of that same type, so a blank
 * Int16 stays a 16-bit 0 and is not widened to Int32.
 */
#include "platform/ui/AccpacField.h"

namespace platform::ui {

Variant BlankValue(store::FieldType type) {
    switch (type) {
        case store::FieldType::Text:
            return Variant(std::string());
        case store::FieldType::Date:
            return Variant::FromDate(0);
        case store::FieldType::Time:
            return Variant::FromTime(0);
        case store::FieldType::Bool:
            return Variant(false);
        case store::FieldType::Real:
            return Variant(0.0);
        case store::FieldType::Decimal:
            return Variant(Decimal());
        case store::FieldType::Int16:
            return Variant(static_cast<std::int16_t>(0));
        case store::FieldType::Int32:
            return Variant(static_cast<std::int32_t>(0));
    }
    // A type that no case names gets a default-made Variant.
    return Variant();
}

}  // namespace platform::ui
