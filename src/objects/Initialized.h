#pragma once
// A battle object just made: freed when init(object) fails, else handed to the caller, which
// gives it to the battle (whose lists own it) or frees it.
#include <memory>

namespace zel {

template <class T, class Init>
T* initialized(std::unique_ptr<T> made, Init&& init) {
    if (!made || !init(*made)) return nullptr;
    return made.release();
}

}  // namespace zel
