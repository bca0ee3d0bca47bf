#pragma once
// The battle model. So far only the revive a purchase asks for.
namespace zel {

class GameScene {
public:
    void heroRevive() { ++revives; }

    int revives = 0;
};

}  // namespace zel
