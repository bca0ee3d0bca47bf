#pragma once
// The modal overlay host: a full-screen dark layer holding one piece of content chosen by its
// type. Its contents (title card, dialogue, result views, guide step) and its touch handling
// come with the overlay host; until then it keeps its type and guide row and shows nothing.
#include "engine/scene/Layer.h"

namespace zel {

struct GuideData;

class ShadowLayer : public eng::LayerColor {
public:
    enum SHADOW_TYPE {
        SHADOW_PRELOG = 0,
        SHADOW_DIALOG = 1,
        SHADOW_FAILED = 2,
        SHADOW_SUCCESS = 3,
        SHADOW_GUIDE = 4,
        SHADOW_DAILY = 6,
        SHADOW_PAUSE = 7,
        SHADOW_TIMEOUT = 8,
        SHADOW_ACCOUNT = 9,
        SHADOW_MASK = 10,
    };

    static ShadowLayer* create(int type);
    bool init(int type);

    int shadowType = -1;
    const GuideData* guideData = nullptr;  // not owned
};

}  // namespace zel
