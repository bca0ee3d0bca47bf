#pragma once
// The feedback caster: floating prompts and their queue, error prompts by code, the power
// change effect, the achievement banner and the guide hands. Only the operations the
// progress code calls so far, and without drawing: each keeps what it was asked to show;
// the prompts and effects on screen come with the feedback caster itself.
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace eng { class Node; }

namespace zel {

class ActionCaster {
public:
    struct Banner {
        std::string text;
        int value = 0;
        int type = 0;
    };

    static ActionCaster& instance();
    // Back to the state of a fresh process (tests).
    void reset() { *this = ActionCaster(); }

    // A floating prompt on parent. For now its text is only kept in castTexts.
    void castPrompt(const std::string& text, eng::Node* parent, bool withBack);
    // Queues a prompt to show after the ones before it.
    void castPromptTips(const std::string& text) { tipQueue.push_back(text); }
    // The prompt of a result code (0 shows nothing). For now the code is kept in errorCodes.
    void castErrorPrompt(int code, int amount);
    // The combat-power change effect. For now the change is only kept in powerChanges.
    void powerAddAct(int oldPower, int newPower);
    // The achievement banner. For now kept in banners.
    void achComAct(const std::string& text, int value, int type);
    // Takes the hand of a guide step off screen.
    void freeGuideHand(int guideId) { freedHandIds.push_back(guideId); }
    // Forgets what was cast (run on every scene switch).
    void clearPrompt();

    std::vector<std::string> castTexts;
    std::vector<std::pair<int, int>> powerChanges;
    std::deque<std::string> tipQueue;
    std::vector<int> errorCodes;
    std::vector<Banner> banners;
    std::vector<int> freedHandIds;
};

}  // namespace zel
