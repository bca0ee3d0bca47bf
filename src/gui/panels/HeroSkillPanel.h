#pragma once
// The skill screen of the main menu: four skill tabs of the current hero, the selected skill
// now and at its next level, one level for gold (or diamonds where the row asks them), the
// whole chain for diamonds, and the "Mars" pack offer for a skill not yet learned. The hero
// record holds skills and charges; the panel checks every currency it charges first.
#include "app/ListenerHandle.h"
#include "gui/BasePanel.h"
#include "gui/panels/ScreenWidgets.h"

namespace zel {

class PayCheckPanel;
struct SkillData;

class HeroSkillPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "HeroSkillUILayer.ExportJson";
    static constexpr int TAB_FIRST = 600, ICON_FIRST = 700, TAB_STEP = 10;
    static constexpr int TAG_UNLOCK = 121, TAG_LEVEL_ONE = 122, TAG_LEVEL_ALL = 123;
    static constexpr int MODE_UNLOCK = 1, MODE_TO_TOP = 2, MODE_ONE_LEVEL = 3;
    static constexpr int UNLOCK_DIAMONDS = 60;
    static constexpr int SHOP_TO_TOP = 90001;
    static constexpr int TOP_LEVEL = 39;  // id mod 100 of a chain's top

    HeroSkillPanel();
    ~HeroSkillPanel() override;
    bool init() override;

    void initSkillGrpInfo();
    void setFontContour();
    void initSkillVisible();
    void updateSkillPropInfo(int skillIndex);
    void setTextInfoVisible(bool visible);
    void setLockInfoVisible(bool visible);
    void showUnlockInfo(int) {}

    void skillTabTouchHandler(eng::Ref* sender, int phase);
    void skillTabSwitch(int tag);
    void skillBtnTouchedHander(eng::Ref* sender, int phase);
    void levelUpTabSwitch(int tag);
    void onTouchLevelUpOneBtn();
    void onTouchLevelUpComBtn();
    void onTouchUnlockSkill(bool);

    void useDiaPanel();
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);
    // A level of the selected skill; pay: its row's gold and diamonds are charged (both
    // checked first), otherwise it was paid already (the "Shop_UpdateSkill" purchase).
    void upgradeSuccess(bool pay);
    void toMaxSuccess();

    // The skill index 1 to 4 of a tab or icon tag, 0 for another tag.
    static int skillOfTag(int tag);
    // The x offset of the third text of a column from its attack text.
    static float desOffset(int attack, float attackPct);
    // The diamond price the dialog shows and the purchase charges, by mode.
    int dialogPrice(int mode) const;

    int getPayMode() const { return payMode; }
    int getSelectedTabTag() const { return selectedTabTag; }
    int getSelectedSkillId() const { return selectedSkillId; }
    PayCheckPanel* dialog() const { return payDialog.get(); }
    const growth::ScreenWidgets& widgets() const { return ui; }

private:
    int chainBase(int skillIndex) const;
    int shownSkill() const { return selectedTabTag / 10 % 10 + 1; }
    eng::ui::Widget* tab(int s) const;  // s 0 to 3
    void showColumn(const SkillData* row, bool next);
    void afterLevelUp(int oldId);

    eng::ui::Widget* layout = nullptr;  // child
    eng::ui::Widget* grpTabSkill = nullptr;
    eng::ui::Widget* grpLevel = nullptr;
    eng::ui::Widget* grpLocked = nullptr;
    eng::ui::Widget* grpSkillProp = nullptr;
    eng::RefPtr<PayCheckPanel> payDialog;
    ListenerHandle dialogShield;
    int payMode = 0;
    int pricedSkill = -1;  // the skill the shown dialog priced
    int selectedTabTag = -1;
    int selectedSkillId = -1;
    ListenerGroup events;
    growth::ScreenWidgets ui;
};

}  // namespace zel
