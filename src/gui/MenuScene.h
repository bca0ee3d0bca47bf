#pragma once
// The menu scene: the main menu hub and the tooltip layer above it, kept for the whole run.
// On entry it starts the hub's tutorial guide until that guide is done.
#include "engine/scene/Scene.h"

namespace zel {

class MainUILayer;
class TipsUILayer;

class MenuScene : public eng::Scene {
public:
    static constexpr const char* NAME = "MenuScene";

    static constexpr int HUB_GUIDE = 22;
    static constexpr int TIPS_Z = 10;

    bool init() override;
    void onEnter() override;
    MainUILayer* getMainUILayer() const { return mainLayer_; }
    TipsUILayer* getTipsUILayer() const { return tipsLayer_; }

private:
    MainUILayer* mainLayer_ = nullptr;  // children
    TipsUILayer* tipsLayer_ = nullptr;
};

}  // namespace zel
