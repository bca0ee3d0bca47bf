#pragma once
// The feedback caster: short-lived feedback on screen. Floating prompts and the tip queue,
// error prompts by result code, damage numbers and the combo counter of the battle, the
// combat-power gain, the achievement banner, frame animations and the tutorial guide hands.
// It also keeps nodes alive until the next frame (pushDelayNode).
//
// What it casts removes itself from the screen when its animation ends; the lists below keep
// their references until clearPrompt / clearFrameAnimation / clearGuideHands.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {
class Action;
class Label;
class Node;
class Sprite;
class Texture;
}  // namespace eng
namespace eng::skel { class SkeletonAnimation; }

namespace zel {

class ActionCaster {
public:
    static constexpr int ACTION_DAMAGE_MOVE = 0;
    static constexpr int ACTION_DAMAGE_FADE = 1;
    static constexpr int ACTION_COMBO_SCALE = 2;
    static constexpr int TEXTURE_DAMAGE = 0;
    static constexpr int TEXTURE_COMBO = 1;
    static constexpr int TEXTURE_COMBONUM = 2;
    static constexpr int TEXTURE_CRITICAL = 3;
    static constexpr int TEXTURE_CRITICAALNUM = 4;  // never loaded
    static constexpr float TIP_INTERVAL = 0.8f;  // least time between two queued prompts

    static ActionCaster& instance();
    // Drops everything cast and stored, unscheduled (tests start fresh).
    void reset();

    // The stored actions and number textures; the deferred release every frame.
    void init();

    // Places the node at pos (when given), adds it to parent at z when it has no parent, and
    // runs a clone of the stored action (unless actionId is -1).
    void cast(eng::Node* node, eng::Node* parent, int actionId, const eng::Vec2* pos, int z);
    eng::Action* fetchAction(int id) const;  // an autoreleased clone, or null
    eng::Texture* fetchTexture(int id) const;

    // A floating gold text at the visible centre; a prompt without a parent is kept in the
    // list but not shown.
    void castPrompt(const std::string& text, eng::Node* parent, bool withBack);
    void castPromptTips(const std::string& text) { tipQueue.push_back(text); }
    // Shows the next queued prompt on the running scene once TIP_INTERVAL has passed.
    void updatePromptTips(float dt);
    void clearPrompt();
    // The prompt of a check's result code (0 shows nothing; 2 offers the strengthen pack).
    void castErrorPrompt(int code, int amount);

    // A critical hit's number and the "critical" sprite rise and fade on parent (the HUD).
    void castDamage(int value, eng::Node* parent, bool isCritical, bool isHero, const eng::Vec2& pos, int dir);
    // The battle's combo counter on the battle HUD; nothing outside a battle.
    void castCombo(int count, bool hide);
    void castLang(const std::string& text, eng::Node* parent, const eng::Vec2& pos, int z);
    void castPic(eng::Node* parent, int kind, const eng::Vec2& pos, int z);

    // The combat-power gain on the running scene: rolling digits, then the difference.
    void powerAddAct(int oldPower, int newPower);
    // The achievement banner on the running scene: its medal at the left, the text beside it; it
    // comes in to ACHIEVEMENT_TOAST_Y, stands, then fades.
    static constexpr float ACHIEVEMENT_TOAST_Y = 160.f;
    void achComAct(const std::string& text, int value, int type);
    // Fills an achievement text: type 1 a chapter and level, 5 and 10 a rarity name, else the value.
    static std::string achievementText(const std::string& text, int value, int type);

    // The item level-up flash of the frame at the visible centre of the running scene, z 1000;
    // null without a running scene or the frame.
    eng::Node* castItemLevelupFeedback(const std::string& spriteName, float scale);

    eng::Sprite* castFrameAnimation(const std::string& name, eng::Node* parent, int frameCount, float delay,
                                    const eng::Vec2& pos, int z, bool keep);
    void clearFrameAnimation();

    // A "hand" skeleton on the running scene (guide row "scene" 1) or the overlay host (the
    // running scene when there is none). A recast replaces and removes the earlier hand.
    void castGuideHand(int guideId, int kind, const eng::Vec2& pos);
    void freeGuideHand(int guideId);
    void clearGuideHands();
    void visibleGuideHands(bool visible);

    void pushDelayNode(eng::Node* node);
    void performDelay();

    // Observers. Every achievement banner asked for, shown or not (no running scene).
    struct Banner {
        std::string text;
        int value = 0;
        int type = 0;
    };
    const std::vector<Banner>& getBanners() const { return banners; }
    std::vector<std::string> promptTexts() const;
    eng::skel::SkeletonAnimation* getGuideHand(int guideId) const;
    const std::map<int, eng::RefPtr<eng::skel::SkeletonAnimation>>& getGuideHands() const { return guideHands; }
    const std::vector<int>& getFreedHandIds() const { return freedHandIds; }
    const std::deque<std::string>& getTipQueue() const { return tipQueue; }
    float getTipTimer() const { return tipTimer; }
    eng::Sprite* getComboSprite() const { return comboSprite.get(); }
    eng::Label* getComboNumber() const { return comboNumber.get(); }
    size_t frameAnimationCount() const { return frameAnimations.size(); }
    size_t delayNodeCount() const { return delayNodes.size(); }
    size_t promptBackCount() const { return promptBacks.size(); }
    // The prompts and banners raised so far, their labels included.
    std::vector<eng::Node*> promptNodes() const;

private:
    ActionCaster() = default;
    eng::Label* makeGoldLabel(const std::string& text, float size) const;

    eng::RefPtr<eng::Sprite> comboSprite;
    eng::RefPtr<eng::Label> comboNumber;
    std::map<int, eng::RefPtr<eng::Texture>> textures;
    std::map<int, eng::RefPtr<eng::Action>> actions;
    std::map<int, eng::RefPtr<eng::skel::SkeletonAnimation>> guideHands;
    std::vector<int> freedHandIds;
    std::deque<std::string> tipQueue;
    float tipTimer = 0;
    std::vector<eng::RefPtr<eng::Label>> promptLabels;
    std::vector<eng::RefPtr<eng::Node>> promptBacks;
    std::vector<eng::RefPtr<eng::Sprite>> frameAnimations;
    std::vector<eng::RefPtr<eng::Node>> delayNodes;
    std::vector<Banner> banners;
    bool scheduled = false;
};

}  // namespace zel
