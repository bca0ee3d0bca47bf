#include "app/ActionCaster.h"

namespace zel {

ActionCaster& ActionCaster::instance() {
    static ActionCaster caster;
    return caster;
}

void ActionCaster::reset() { *this = ActionCaster(); }

void ActionCaster::castPrompt(const std::string& text, eng::Node*, bool) { prompts.push_back(text); }

void ActionCaster::castErrorPrompt(int code, int) {
    if (code != 0) errorCodes.push_back(code);
}

void ActionCaster::achComAct(const std::string& text, int value, int type) { banners.push_back({text, value, type}); }

}  // namespace zel
