/*
 * Turns whatever a Value holds into the type the caller asks for. A numeric accessor returns a
 * matching alternative at once and otherwise calls numberOf, which calls the accessor of the held
 * type. That second accessor matches directly, so the mutual recursion ends there. Kinds with no
 * sensible conversion give zero, false or empty.
 */
#include "engine/core/Value.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <type_traits>

namespace eng {

namespace {
// A number as T. Values beyond T's range are held at its bounds and NaN reads as 0 for
// integers: the plain conversion is undefined there, and the numbers come from files.
template <class T>
T narrow(double d) {
    if constexpr (std::is_integral_v<T>) {
        if (std::isnan(d)) return T{};
        // The bounds are tested before the cast, which then only drops the fraction: as a byte,
        // 300.7 gives 255, -4 gives 0 and 65.9 gives 65.
        if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
        if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        return static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, float>) {
        // Infinities become the largest finite float of their sign; NaN fails both comparisons and
        // stays NaN.
        return d > FLT_MAX ? FLT_MAX : d < -FLT_MAX ? -FLT_MAX : static_cast<float>(d);
    } else {
        return static_cast<T>(d);
    }
}

template <class T>
T numberOf(const Value& v) {
    switch (v.type()) {
        case Value::Type::Byte: return static_cast<T>(v.asByte());
        case Value::Type::Integer: return static_cast<T>(v.asInt());
        case Value::Type::Float: return narrow<T>(v.asFloat());
        case Value::Type::Double: return narrow<T>(v.asDouble());
        case Value::Type::Boolean: return static_cast<T>(v.asBool() ? 1 : 0);
        // strtod reads the leading number and ignores the rest: "12abc" gives 12, and text without
        // a number gives 0.
        case Value::Type::String: return narrow<T>(std::strtod(v.asString().c_str(), nullptr));
        default: return T{};
    }
}
}  // namespace

unsigned char Value::asByte() const {
    if (auto p = std::get_if<unsigned char>(&v_)) return *p;
    return numberOf<unsigned char>(*this);
}
int Value::asInt() const {
    if (auto p = std::get_if<int>(&v_)) return *p;
    // Text is read as a whole decimal number here, not through strtod, so "1e3" gives 1 while
    // asDouble gives 1000.
    if (auto p = std::get_if<std::string>(&v_)) {
        // atoi's result is undefined out of range: held at the bounds.
        const long n = std::strtol(p->c_str(), nullptr, 10);
        return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
             : n < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                   : static_cast<int>(n);
    }
    return numberOf<int>(*this);
}
float Value::asFloat() const {
    if (auto p = std::get_if<float>(&v_)) return *p;
    return numberOf<float>(*this);
}
double Value::asDouble() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    return numberOf<double>(*this);
}
bool Value::asBool() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    // The match is exact, so "0.0" and "False" both count as true.
    if (auto p = std::get_if<std::string>(&v_)) return !(p->empty() || *p == "0" || *p == "false");
    return numberOf<double>(*this) != 0.0;
}
std::string Value::asString() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    std::ostringstream os;
    switch (type()) {
        // Without the cast the stream would write a character: 65 must give "65", not "A".
        case Type::Byte: os << static_cast<int>(asByte()); break;
        case Type::Integer: os << std::get<int>(v_); break;
        // The stream's default precision keeps six significant digits, so 1234567 comes out as
        // 1.23457e+06.
        case Type::Float: os << std::get<float>(v_); break;
        case Type::Double: os << std::get<double>(v_); break;
        case Type::Boolean: os << (std::get<bool>(v_) ? "true" : "false"); break;
        default: break;
    }
    return os.str();
}
const ValueVector& Value::asVector() const {
    // Being static, the empty vector outlives the call, so the returned reference stays valid.
    static const ValueVector empty;
    if (auto p = std::get_if<ValueVector>(&v_)) return *p;
    return empty;
}
const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    if (auto p = std::get_if<ValueMap>(&v_)) return *p;
    return empty;
}

}  // namespace eng
