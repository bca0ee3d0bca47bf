#pragma once
// Small pieces the screens that end a battle share: their labels, outlines and blinks, the
// level they report on, the endless result, the rarity glow, the bag, and the one-shot guard of
// controls that leave the scene.
#include <string>

#include "battle/LevelIds.h"
#include "engine/core/Geometry.h"

namespace eng {
class Action;
class Label;
class Node;
}  // namespace eng

namespace zel {

struct SceneData;
struct LevelDescData;

// A "Zorv.ttf" label of the given size with a black outline (0: none).
eng::Label* makeScreenLabel(const std::string& text, float size, int outline,
                            const eng::Color4B& colour = eng::Color4B(255, 255, 255, 255));
// A black outline of 1 on a text widget; anything else is left alone.
void outlineBlack(eng::Node* textWidget);
// Two blinks every 2 s, forever.
eng::Action* blinkForever(float period = 2.f, int times = 2);

// The running level: its id, the record of its last scene, its description record.
int currentLevelId();
const SceneData* currentLastScene();
const LevelDescData* currentLevelDesc();
constexpr int ENDLESS_LEVEL_TYPE = 6;

// A control that leaves the scene (switches scenes, starts a battle) acts on its first tap only.
class OnceGuard {
public:
    bool take() {
        if (used_) return false;
        used_ = true;
        return true;
    }
    bool used() const { return used_; }

private:
    bool used_ = false;
};


// The score and wave number of the endless run that just ended (0 without a running level).
struct EndlessResult {
    int score = 0;
    int wave = 0;
};
EndlessResult endlessResult();

// The rarity effect over an equipment icon ("zise" rarity 3, "chengse" rarity 4), or null for
// any other item or when the effect is not in the pack.
eng::Node* makeRarityEffect(int itemId, float scale);

// The drop tip of a result screen: "GrpLottoTip" placed beside the slot (in the space of the
// group that holds the tip) with the item's name in its rarity colour in "TxtTip".
void showDropTip(eng::Node* root, const char* layout, const char* tipGroup, eng::Node* slot, int itemId);

// The bag-full toast (language 313) on the running scene.
void castBagFull();
// Puts count of item id into the bag when it fits; false (nothing added) otherwise.
bool addToBag(int itemId, int count);
}  // namespace zel
