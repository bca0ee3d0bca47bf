/*
 * Maps each hub panel id to a concrete panel class and returns the new panel as a plain node. All
 * the panel headers are included here because creating a panel, and converting its pointer to the
 * node base, needs the complete class.
 */
#include "gui/PanelFactory.h"

#include "gui/MissonPanel.h"
#include "gui/panels/AchievementPanel.h"
#include "gui/panels/ArenaPanel.h"
#include "gui/panels/DailyPanel.h"
#include "gui/panels/EquipItemRefinePanel.h"
#include "gui/panels/EquipStrengthenPanel.h"
#include "gui/panels/EndlessPanel.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/panels/HeroSkillPanel.h"
#include "gui/panels/KingRoadPanel.h"
#include "gui/panels/PetPanel.h"
#include "gui/panels/QuestPanel.h"
#include "gui/panels/SetPanel.h"

namespace zel {

namespace {
// The return type does the upcast, so every case below yields the same pointer type whatever panel
// it names.
template <class T>
eng::Node* make() {
    return eng::createWith<T>();
}
}  // namespace

eng::Node* createHubPanel(HubPanel id) {
    switch (id) {
        case HubPanel::Levels: return make<MissonPanel>();
        case HubPanel::Arena: return make<ArenaPanel>();
        case HubPanel::Endless: return make<EndlessPanel>();
        case HubPanel::Achievements: return make<AchievementPanel>();
        case HubPanel::Quests: return make<QuestPanel>();
        case HubPanel::Settings: return make<SetPanel>();
        case HubPanel::DailySign: return make<DailyPanel>();
        case HubPanel::Hero: return make<HeroPropPanel>();
        case HubPanel::Pets: return make<PetPanel>();
        case HubPanel::Skills: return make<HeroSkillPanel>();
        case HubPanel::KingRoad: return make<KingRoadPanel>();
        case HubPanel::Strengthen: return make<EquipStrengthenPanel>();
        case HubPanel::Refine: return make<EquipItemRefinePanel>();
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new enumerator lacks its own case.
    return nullptr;
}

}  // namespace zel
