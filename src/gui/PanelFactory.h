#pragma once
// The one way the main menu hub opens its panels, so that the hub includes none of them and
// later panels slot in here.
#include "engine/scene/Node.h"

namespace zel {

enum class HubPanel {
    Levels,        // MissonPanel
    Arena,         // ArenaPanel
    Endless,       // EndlessPanel
    Achievements,  // AchievementPanel
    Quests,        // QuestPanel
    Settings,      // SetPanel
    DailySign,     // DailyPanel
    Hero,          // HeroPropPanel
    Pets,          // PetPanel
    Skills,        // HeroSkillPanel
    KingRoad,      // KingRoadPanel
    Strengthen,    // EquipStrengthenPanel (opened from the item tooltip)
    Refine,        // EquipItemRefinePanel (opened from the item tooltip)
};

// Allocated, constructed, initialised and autoreleased; null (and deleted) when init fails.
eng::Node* createHubPanel(HubPanel id);

}  // namespace zel
