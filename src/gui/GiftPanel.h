#pragma once
// The offer popup of one gift pack. The pack layouts, the purchase button and the open and
// close animations come with the gift packs; until then it is an empty full-screen layer.
#include "engine/scene/Layer.h"

namespace zel {

class GiftPanel : public eng::LayerColor {
public:
    enum GiftType { GIFT_VIP = 0, GIFT_MARS = 1, GIFT_PET = 2, GIFT_STRENGTHEN = 3 };

    static GiftPanel* create(int type) { return eng::createWith<GiftPanel>(type); }
    bool init(int type) {
        giftType = type;
        return eng::LayerColor::init(eng::Color4B(0, 0, 0, 150));
    }

    int giftType = GIFT_VIP;
};

}  // namespace zel
