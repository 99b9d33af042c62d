#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"

namespace platform {

// Base of every object a Variant can hold.
class Object {
  public:
    virtual ~Object() = default;
};

class Variant;

// An array held in a Variant: items with the lower bound they are numbered from.
struct VariantArray {
    int lowerBound = 0;
    std::vector<Variant> items;
    int UpperBound() const { return lowerBound + static_cast<int>(items.size()) - 1; }
};

enum class VariantType {
    kEmpty,
    kNull,
    kBool,
    kInt16,
    kInt32,
    kInt64,
    kDouble,
    kDecimal,
    kCurrency,
    kText,
    kDate,
    kTime,
    kBytes,
    kObject,
    kArray
};

struct DateValue {
    Date value = 0;
    friend bool operator==(const DateValue&, const DateValue&) = default;
};
struct TimeValue {
    Time value = 0;
    friend bool operator==(const TimeValue&, const TimeValue&) = default;
};
struct NullValue {
    friend bool operator==(const NullValue&, const NullValue&) = default;
};
using Bytes = std::vector<std::uint8_t>;

// A value of any of the platform's types. Conversions follow the platform's coercion rules
// and throw PlatformError 13 (type mismatch) when a value cannot be converted.
class Variant {
  public:
    Variant() = default;
    Variant(bool v) : value_(v) {}
    Variant(std::int16_t v) : value_(v) {}
    Variant(std::int32_t v) : value_(v) {}
    Variant(std::int64_t v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(const Decimal& v) : value_(v) {}
    Variant(const Currency& v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(DateValue v) : value_(v) {}
    Variant(TimeValue v) : value_(v) {}
    Variant(Bytes v) : value_(std::move(v)) {}
    Variant(std::shared_ptr<Object> v) : value_(std::move(v)) {}
    Variant(std::shared_ptr<VariantArray> v) : value_(std::move(v)) {}

    static Variant Null() {
        Variant v;
        v.value_ = NullValue{};
        return v;
    }
    static Variant FromDate(Date d) { return Variant(DateValue{d}); }
    static Variant FromTime(Time t) { return Variant(TimeValue{t}); }
    static Variant NewArray(int lowerBound, int count);

    VariantType Type() const { return static_cast<VariantType>(value_.index()); }
    bool IsEmpty() const { return Type() == VariantType::kEmpty; }
    bool IsNull() const { return Type() == VariantType::kNull; }
    bool IsNumeric() const;
    bool IsArray() const { return Type() == VariantType::kArray; }
    bool IsObject() const { return Type() == VariantType::kObject; }

    // Empty gives "" (and 0, False); Null fails every conversion but ToText of a Null is "".
    std::string ToText() const;
    bool ToBool() const;
    std::int64_t ToInt64() const;
    std::int32_t ToInt32() const;
    std::int16_t ToInt16() const;
    double ToDouble() const;
    Decimal ToDecimal() const;
    Currency ToCurrency() const;
    Date ToDate() const;
    Time ToTime() const;
    Bytes ToBytes() const;
    std::shared_ptr<Object> ToObject() const;
    std::shared_ptr<VariantArray> ToArray() const;

    // Makes the value the text `text`; a value that holds text already keeps its buffer.
    void SetText(std::string_view text);
    // The text the value holds, without a copy; nullptr when it holds no text.
    const std::string* HeldText() const { return std::get_if<std::string>(&value_); }
    // The bytes the value holds, without a copy; nullptr when it holds none.
    const Bytes* HeldBytes() const { return std::get_if<Bytes>(&value_); }

    template <typename T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(ToObject());
    }

    // Same type and value (arrays and objects by identity).
    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

  private:
    using Storage =
        std::variant<std::monostate, NullValue, bool, std::int16_t, std::int32_t, std::int64_t,
                     double, Decimal, Currency, std::string, DateValue, TimeValue, Bytes,
                     std::shared_ptr<Object>, std::shared_ptr<VariantArray>>;
    Storage value_;
};

}  // namespace platform
