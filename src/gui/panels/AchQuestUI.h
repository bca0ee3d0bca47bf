#pragma once
// One row of the achievement list or of the daily-quest list: the name (with the stage in roman
// numerals for achievements, in the quality's colour for quests), the description with the
// progress, the rewards of the current stage (times the quality's rate for quests), and the
// buttons to go where it is earned, to take the reward, or to raise a quest's quality.
#include <string>
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/PayCheckPanel.h"

namespace zel {

struct Achievement;
struct QuestData;

class AchQuestUI : public eng::Node {
public:
    static constexpr const char* LAYOUT = "AchQuestUILayer.ExportJson";
    static constexpr int FIRST_ACHIEVEMENT = 1;
    static constexpr int LAST_ACHIEVEMENT = 16;
    static constexpr float FLASH_IN = 0.12f;
    static constexpr float FLASH_OUT = 0.04f;
    static constexpr int TARGET_Z = 11;

    // Reward icon modes.
    static constexpr int ICONS_EXP_GOLD = 1;
    static constexpr int ICONS_DIAMOND_EXP = 2;
    static constexpr int ICONS_DIAMOND_GOLD = 3;

    static AchQuestUI* create(int id, bool isAchievement) { return eng::createWith<AchQuestUI>(id, isAchievement); }
    ~AchQuestUI() override;
    bool init(int id, bool isAchievement);
    void onEnter() override;
    void onExit() override;

    void setIconVisible(int mode);
    void initAchievePanel(int id);
    void initQuestPanel(int type);
    void onTouchAchGo(eng::Ref* sender, int phase);
    void onTouchAchGet(eng::Ref* sender, int phase);
    void onTouchQueGo(eng::Ref* sender, int phase);
    void onTouchQueGet(eng::Ref* sender, int phase);
    void onTouchAddQua(eng::Ref* sender, int phase);
    void addQuaUseDia();
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);
    void achQuestSuccess();
    static void playAwardEffect(int diamonds, int exp, int gold);
    // A taken reward: its prompt, then the diamonds and gold (with the reasons given)
    // and the experience.
    static void grantAward(int diamonds, int exp, int gold, int cashReason, int moneyReason);

    // The roman numeral of a stage (1-based); empty, with the error line, beyond the list.
    std::string romanNumeral(unsigned stage) const;
    // The panel a go button of this achievement or quest opens, with the common-number row
    // of its story condition (0: none); false when it has no go target.
    static bool goTarget(int id, bool isAchievement, int* panel, int* conditionRow);

    int getId() const { return id; }
    bool achievementRow() const { return isAchievement; }
    bool canGoNow() const { return canGo; }
    eng::ui::Widget* getLayout() const { return rootLayout; }
    eng::ui::Widget* button(const char* group, const char* name) const;
    PayCheckPanel* getPayDialog() const { return payDialog.get(); }

private:
    eng::ui::Widget* widget(const char* name) const;
    void setText(const char* name, const std::string& text) const;
    void showRewards(int diamonds, int exp, int gold);
    void go(int panelId, int conditionRow);

    int id = 0;
    bool isAchievement = true;
    eng::ui::Widget* rootLayout = nullptr;  // child
    std::vector<std::string> romanNumerals;
    Achievement* achievement = nullptr;  // held by the achievement manager
    QuestData* quest = nullptr;          // held by the quest manager
    bool canGo = true;
    eng::RefPtr<PayCheckPanel> payDialog;
    ListenerHandle touchListener;
    ListenerGroup listeners;
};

}  // namespace zel
