#pragma once
// The race tests' checks: a failed one is reported on stderr and counted.
#include <cstdio>

namespace tsan {

inline int& failures() {
    static int n = 0;
    return n;
}

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures();
    }
}

}  // namespace tsan
