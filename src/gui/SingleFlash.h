#pragma once
// The item level-up flash: three copies of the item's frame shrink onto it one after another;
// the first to land blinks a white flash over the item, the third raises an arrow, then the
// whole flash removes itself.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Action;
class ClippingNode;
class Sprite;
}  // namespace eng

namespace zel {

class SingleFlash : public eng::Node {
public:
    static constexpr const char* ARROW_SHEET = "Common1";
    static constexpr const char* ARROW_FRAME = "Common/upArrow.png";

    static SingleFlash* createWithSpriteName(const std::string& frameName, float scale);
    bool initWithSpriteName(const std::string& frameName, float scale);
    void onEnter() override;

    int getDoneCount() const { return doneCount; }
    eng::ClippingNode* getClipper() const { return clipper; }
    eng::Sprite* getUpArrow() const { return upArrow.get(); }

private:
    void copyLanded();

    eng::ClippingNode* clipper = nullptr;  // child until it has blinked
    eng::Sprite* baseSprite = nullptr;     // child
    eng::RefPtr<eng::Sprite> upArrow;
    std::array<eng::RefPtr<eng::Sprite>, 3> copies;
    int doneCount = 0;
    eng::RefPtr<eng::Action> shrinkAction;
    bool started = false;
};

}  // namespace zel
