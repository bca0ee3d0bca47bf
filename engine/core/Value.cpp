#include "engine/core/Value.h"

#include <cstdlib>
#include <sstream>

namespace eng {

namespace {
template <class T>
T numberOf(const Value& v) {
    switch (v.type()) {
        case Value::Type::Byte: return static_cast<T>(v.asByte());
        case Value::Type::Integer: return static_cast<T>(v.asInt());
        case Value::Type::Float: return static_cast<T>(v.asFloat());
        case Value::Type::Double: return static_cast<T>(v.asDouble());
        case Value::Type::Boolean: return static_cast<T>(v.asBool() ? 1 : 0);
        case Value::Type::String: return static_cast<T>(std::strtod(v.asString().c_str(), nullptr));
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
    if (auto p = std::get_if<std::string>(&v_)) return std::atoi(p->c_str());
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
    if (auto p = std::get_if<std::string>(&v_)) return !(p->empty() || *p == "0" || *p == "false");
    return numberOf<double>(*this) != 0.0;
}
std::string Value::asString() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    std::ostringstream os;
    switch (type()) {
        case Type::Byte: os << static_cast<int>(asByte()); break;
        case Type::Integer: os << std::get<int>(v_); break;
        case Type::Float: os << std::get<float>(v_); break;
        case Type::Double: os << std::get<double>(v_); break;
        case Type::Boolean: os << (std::get<bool>(v_) ? "true" : "false"); break;
        default: break;
    }
    return os.str();
}
const ValueVector& Value::asVector() const {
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
