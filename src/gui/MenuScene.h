#pragma once
// The menu scene: the main menu hub and the tooltip layer above it, kept for the whole run.
// Both layers are still empty stand-ins (see MainUILayer, TipsUILayer).
#include "engine/scene/Scene.h"

namespace zel {

class MainUILayer;
class TipsUILayer;

class MenuScene : public eng::Scene {
public:
    static constexpr const char* NAME = "MenuScene";

    bool init() override;
    MainUILayer* getMainUILayer() const { return mainLayer_; }
    TipsUILayer* getTipsUILayer() const { return tipsLayer_; }

private:
    MainUILayer* mainLayer_ = nullptr;  // children
    TipsUILayer* tipsLayer_ = nullptr;
};

}  // namespace zel
