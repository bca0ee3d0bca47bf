#pragma once
// The battle HUD. Its bars, timers and warnings come with the HUD; until then the operations
// the game context forwards to do nothing.
#include "engine/scene/Layer.h"

namespace zel {

class BattleUILayer : public eng::Layer {
public:
    virtual void enableGo(bool on) { (void)on; }
    virtual void enableBossWarning() {}
    virtual void enableWpTry(bool on) { (void)on; }
    virtual void enableWarningDouble() {}
    virtual void enableWarningSp() {}
};

}  // namespace zel
