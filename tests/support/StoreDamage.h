#pragma once
// Damage as a failing flash card leaves it: 64 bytes of the page that holds the store's
// primary-key index, its cell pointers, overwritten with zeros. In a file whose table was created
// first, that index has its root on page 3; every look-up by key then answers "absent".
#include <cstdint>
#include <fstream>
#include <string>

namespace zel::test {

inline constexpr int kKeyIndexPage = 3;

inline bool damageKeyIndex(const std::string& path) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[18] = {};
    if (!f.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const uint32_t raw = (header[16] << 8) | header[17];
    const uint32_t pageSize = raw == 1 ? 65536u : raw;
    const std::string zeros(64, '\0');
    f.seekp(static_cast<std::streamoff>(pageSize) * (kKeyIndexPage - 1) + 8);
    return static_cast<bool>(f.write(zeros.data(), static_cast<std::streamsize>(zeros.size())));
}

}  // namespace zel::test
