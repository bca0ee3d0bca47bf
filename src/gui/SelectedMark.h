#pragma once
// Four arrows round a box, each bobbing outward and back for ever.
#include "engine/scene/Node.h"

namespace eng { class Sprite; }

namespace zel {

class SelectedMark : public eng::Node {
public:
    static constexpr const char* SHEET = "Common1";
    static constexpr const char* FRAME = "Common/selected.png";

    static SelectedMark* createWithParam(int width, int height);
    bool initWithParam(int width, int height);
    void onEnter() override;

    eng::Sprite* left = nullptr;  // children
    eng::Sprite* right = nullptr;
    eng::Sprite* top = nullptr;
    eng::Sprite* bottom = nullptr;
};

}  // namespace zel
