/*
 * Loads a backend module with dlopen, finds its entry function by name and has it build the
 * window, which the caller then owns; each failure returns null and puts the reason in why when
 * one was passed.
 */
#include "engine/app/Desktop.h"

#include <dlfcn.h>

namespace eng {

std::unique_ptr<Desktop> openDesktop(const std::string& modulePath, const Size& frameSize, const char* title,
                                     std::string* why) {
    // RTLD_NOW resolves the module's functions here, so an absent library shows up as a null
    // handle instead of at a later call.
    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        if (why) *why = dlerror();
        return nullptr;
    }
    auto open = reinterpret_cast<DesktopOpenFn>(dlsym(module, kDesktopOpenSymbol));
    if (!open) {
        if (why) *why = modulePath + ": no " + kDesktopOpenSymbol;
        return nullptr;
    }
    std::unique_ptr<Desktop> desktop(open(frameSize.width, frameSize.height, title));
    if (!desktop && why) *why = "no window could be opened";
    return desktop;
}

}  // namespace eng
