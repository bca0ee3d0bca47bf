#pragma once
// An owned, nullable text held by a configuration record. It behaves like the plain
// C text pointer the readers hand out (null when the key was absent), but frees itself
// with its record. Standard layout, so records that hold it can be filled by offset.
#include <cstddef>
#include <string>
#include <string_view>

namespace zel {

class CfgText {
public:
    CfgText() = default;
    explicit CfgText(std::string_view s) { assign(s); }
    ~CfgText() { delete[] p_; }
    CfgText(const CfgText&) = delete;
    CfgText& operator=(const CfgText&) = delete;
    CfgText(CfgText&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    CfgText& operator=(CfgText&& o) noexcept {
        if (this != &o) {
            delete[] p_;
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }

    void assign(std::string_view s);
    void clear() {
        delete[] p_;
        p_ = nullptr;
    }

    // Null when absent.
    const char* get() const { return p_; }
    operator const char*() const { return p_; }  // NOLINT: reads like the text pointer it replaces
    bool isNull() const { return p_ == nullptr; }
    // The text, empty when absent.
    std::string str() const { return p_ ? std::string(p_) : std::string(); }
    std::string_view view() const { return p_ ? std::string_view(p_) : std::string_view(); }

private:
    char* p_ = nullptr;
};

}  // namespace zel
