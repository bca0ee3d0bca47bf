#include "progress/QuestManager.h"

namespace zel {

QuestManager& QuestManager::getInstance() {
    static QuestManager manager;
    return manager;
}

void QuestManager::reset() {
    questsByType_.clear();
    awardCount = 0;
    colorChangeType = 0;
    updates.clear();
}

void QuestManager::addQuestItem(std::shared_ptr<QuestData> quest) {
    if (!quest) return;
    const int type = quest->type;
    questsByType_[type].push_back(std::move(quest));
}

QuestData* QuestManager::getQuestData(int type, int id) const {
    auto it = questsByType_.find(type);
    if (it == questsByType_.end() || it->second.empty()) return nullptr;
    for (const auto& q : it->second)
        if (q->id == id) return q.get();
    return it->second.back().get();
}

}  // namespace zel
