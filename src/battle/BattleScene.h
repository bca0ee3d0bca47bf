#pragma once
// The battle scene. So far only its input layer, which purchases refresh.
namespace zel {

class InputLayer;

class BattleScene {
public:
    InputLayer* inputLayer = nullptr;
};

}  // namespace zel
