#pragma once
// The feedback caster: prompts, the tip queue, error prompts, the achievement banner and
// the guide hands.
//
// So far it keeps what it was asked to show (texts, codes, banners, freed hands); the
// labels, animations and the tip timer come with the feedback caster.
#include <deque>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace zel {

class ActionCaster {
public:
    struct Banner {
        std::string text;
        int value = 0;
        int type = 0;
    };

    static ActionCaster& instance();
    void reset();

    void castPrompt(const std::string& text, eng::Node* parent, bool withBack);
    void castPromptTips(const std::string& text) { tipQueue.push_back(text); }
    void castErrorPrompt(int code, int amount);
    void achComAct(const std::string& text, int value, int type);
    void freeGuideHand(int guideId) { freedHandIds.push_back(guideId); }

    std::deque<std::string> tipQueue;
    std::vector<std::string> prompts;   // texts shown at once
    std::vector<int> errorCodes;        // error prompts shown, by code
    std::vector<Banner> banners;        // achievement banners shown
    std::vector<int> freedHandIds;
};

}  // namespace zel
