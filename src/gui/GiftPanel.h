#pragma once
// The gift-pack offer. So far only its type; the popup itself comes with the gift packs.
#include "engine/scene/Node.h"

namespace zel {

class GiftPanel : public eng::Node {
public:
    enum GiftType { GIFT_VIP = 0, GIFT_MARS = 1, GIFT_PET = 2, GIFT_STRENGTHEN = 3 };

    static GiftPanel* create(int type) { return eng::createWith<GiftPanel>(type); }
    bool init(int type) {
        giftType = type;
        return eng::Node::init();
    }

    int giftType = GIFT_VIP;
};

}  // namespace zel
