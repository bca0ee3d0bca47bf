#include "progress/AchievementManager.h"

#include "resource/TextFields.h"

namespace zel {

AchievementManager& AchievementManager::instance() {
    static AchievementManager manager;
    return manager;
}

void AchievementManager::reset() {
    achievements_.clear();
    awardCount = 0;
    awardRow = 0;
    isListReady = false;
    reports.clear();
}

bool AchievementManager::addAchievementItem(std::shared_ptr<Achievement> achievement) {
    if (!achievement) return false;
    updateCurData(*achievement);
    const int id = achievement->type;
    return achievements_.try_emplace(id, std::move(achievement)).second;
}

Achievement* AchievementManager::getAchievement(int id) const {
    auto it = achievements_.find(id);
    return it == achievements_.end() ? nullptr : it->second.get();
}

void AchievementManager::splitString(std::string_view text, std::vector<std::string>& out, char separator) {
    for (auto& piece : splitAll(text, separator)) out.push_back(std::move(piece));
}

int AchievementManager::getCur(std::string_view text, unsigned index) {
    if (index == 0) return 0;
    const std::vector<std::string> pieces = splitAll(text, '|');
    return index <= pieces.size() ? textInt(pieces[index - 1]) : 0;
}

void AchievementManager::updateCurData(Achievement& a) {
    const unsigned i = a.achIndex;
    a.curObj = static_cast<unsigned>(getCur(a.obj.view(), i));
    a.curGold = getCur(a.gold.view(), i);
    a.curCash = getCur(a.cash.view(), i);
    a.curExp = getCur(a.exps.view(), i);
}

}  // namespace zel
