#include "app/ActionCaster.h"

namespace zel {

ActionCaster& ActionCaster::instance() {
    static ActionCaster caster;
    return caster;
}

void ActionCaster::castPrompt(const std::string& text, eng::Node* /*parent*/, bool /*withBack*/) {
    castTexts.push_back(text);
}

void ActionCaster::powerAddAct(int oldPower, int newPower) { powerChanges.emplace_back(oldPower, newPower); }

void ActionCaster::clearPrompt() {
    castTexts.clear();
    powerChanges.clear();
}

}  // namespace zel
