#include "app/ActionCaster.h"

namespace zel {

ActionCaster& ActionCaster::instance() {
    static ActionCaster caster;
    return caster;
}

void ActionCaster::castPrompt(const std::string& text, eng::Node* /*parent*/, bool /*withBack*/) {
    castTexts.push_back(text);
}

void ActionCaster::castErrorPrompt(int code, int /*amount*/) {
    if (code != 0) errorCodes.push_back(code);
}

void ActionCaster::powerAddAct(int oldPower, int newPower) { powerChanges.emplace_back(oldPower, newPower); }

void ActionCaster::achComAct(const std::string& text, int value, int type) { banners.push_back({text, value, type}); }

void ActionCaster::clearPrompt() {
    castTexts.clear();
    powerChanges.clear();
    tipQueue.clear();
}

}  // namespace zel
