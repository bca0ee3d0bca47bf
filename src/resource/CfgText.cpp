/*
 * Copies the new text before freeing the old, so s may view this object's own text.
 */
#include "resource/CfgText.h"

#include <cstring>

namespace zel {

void CfgText::assign(std::string_view s) {
    char* p = new char[s.size() + 1];
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    delete[] p_;
    p_ = p;
}

}  // namespace zel
