#pragma once
// A variant value: none, byte, int, float, double, bool, text, vector or map.
// A byte is a kind of its own, distinct from int.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { None, Byte, Integer, Float, Double, Boolean, String, Vector, Map };

    Value() = default;
    Value(unsigned char v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(ValueVector v) : v_(std::move(v)) {}
    Value(ValueMap v) : v_(std::move(v)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::None; }

    // Conversions in the usual engine manner: numbers convert between kinds,
    // text is parsed, anything else gives zero / false / empty.
    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, unsigned char, int, float, double, bool, std::string, ValueVector, ValueMap> v_;
};

}  // namespace eng
