#pragma once
// The developer panel: spawns a mob, gives the hero an item, a buff or a pickup, and enters any
// level. Two text fields give the numbers: an id ("Input_2") and a count or level
// ("Input_Debug"). GameContext::openDebugPanel(true) makes and adds it; nothing in the game
// opens it.
#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Ref;
namespace ui {
class TextField;
class Widget;
}  // namespace ui
}  // namespace eng

namespace zel {

class GameScene;

class DebugPanel : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "Debug.ExportJson";

    static DebugPanel* create() { return eng::createWith<DebugPanel>(); }
    bool init() override;

    // Touch handlers; each acts on the end of a touch. genPickup is bound to no button.
    void genMob(eng::Ref* sender, int phase);
    void genItem(eng::Ref* sender, int phase);
    void addBuff(eng::Ref* sender, int phase);
    void enterLevel(eng::Ref* sender, int phase);
    void genPickup(eng::Ref* sender, int phase);
    // 0: the id field, 1: the count field; 0 for an empty text.
    int getInputNum(int which) const;

    eng::ui::TextField* getIdInput() const { return idInput; }
    eng::ui::TextField* getCountInput() const { return countInput; }

private:
    void bind(const char* name, const char* title, void (DebugPanel::*handler)(eng::Ref*, int));
    // On the end of a touch: act with both fields when both hold at least 1, else the prompt.
    void actOnBoth(int phase, const char* prompt, void (*act)(GameScene&, int, int));

    eng::ui::Widget* layout = nullptr;
    eng::ui::TextField* idInput = nullptr;
    eng::ui::TextField* countInput = nullptr;
};

}  // namespace zel
