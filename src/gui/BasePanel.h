#pragma once
// The base of every full-screen menu panel: a money bar with the account's gold and diamonds,
// a title image chosen by the panel's type and a back button that closes the panel.
// Subclass constructors set panelType; the creator runs init and adds the panel.
#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace zel {

class BasePanel : public eng::Node {
public:
    enum Type {
        TYPE_EQUIP = 1,
        TYPE_PET = 2,
        TYPE_SKILL = 3,
        TYPE_LEVEL = 6,
        TYPE_KING_ROAD = 8,
        TYPE_ACHIEVE = 9,
        TYPE_QUEST = 10,
        TYPE_ENDLESS = 11,
        TYPE_ARENA = 12,
    };
    // closeMode values.
    static constexpr int CLOSE_AT_ONCE = 0;
    static constexpr int CLOSE_WITH_FADE = 1;
    static constexpr const char* LAYOUT = "BasePanel.ExportJson";
    static constexpr float CLOSE_FADE = 0.5f;

    BasePanel();
    bool init() override;

    void updateMoney();
    void backHandler(eng::Ref* sender, int phase);
    virtual void backToMain();
    virtual void switchPage(int page) { (void)page; }

    // The title image of a type ("Main/txtPet.png"), or null for a type without one.
    static const char* titleImage(int type);
    // Closing a panel of this type posts "CastDailyPanel".
    static bool castsDailyPanel(int type);
    // The application is ending: a panel that goes then posts nothing and calls no other screen.
    static bool appEnding();

    int closeMode = CLOSE_WITH_FADE;
    int panelType = 0;

protected:
    eng::ui::Widget* root_ = nullptr;  // child
    eng::ui::Text* txtMoney_ = nullptr;
    eng::ui::Text* txtDiamond_ = nullptr;
    ListenerHandle moneyListener_;
    ListenerHandle shieldListener_;  // the clear layer's touches
};

}  // namespace zel
