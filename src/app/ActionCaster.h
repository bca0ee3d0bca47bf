#pragma once
// The feedback caster: floating prompts, the power change effect and the other short-lived
// feedback. Only the operations the progress records call so far, and without drawing: the
// prompts and effects on screen come with the feedback caster itself.
#include <string>
#include <utility>
#include <vector>

namespace eng { class Node; }

namespace zel {

class ActionCaster {
public:
    static ActionCaster& instance();

    // A floating prompt on parent. For now its text is only kept in castTexts.
    void castPrompt(const std::string& text, eng::Node* parent, bool withBack);
    // The combat-power change effect. For now the change is only kept in powerChanges.
    void powerAddAct(int oldPower, int newPower);
    // Forgets what was cast (run on every scene switch).
    void clearPrompt();

    std::vector<std::string> castTexts;
    std::vector<std::pair<int, int>> powerChanges;
};

}  // namespace zel
