#include "progress/AchievementManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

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
}

bool AchievementManager::addAchievementItem(std::shared_ptr<Achievement> achievement) {
    if (!achievement) return false;
    updateCurData(*achievement);
    return achievements_.emplace(achievement->type, std::move(achievement)).second;
}

Achievement* AchievementManager::getAchievement(int id) const {
    auto it = achievements_.find(id);
    return it == achievements_.end() ? nullptr : it->second.get();
}

void AchievementManager::splitString(const std::string& text, std::vector<std::string>& out, char separator) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

long long AchievementManager::getCur(const std::string& text, unsigned index) {
    if (index == 0) return 0;
    std::vector<std::string> pieces;
    splitString(text, pieces, '|');
    if (index > pieces.size()) return 0;
    const std::string& piece = pieces[index - 1];
    errno = 0;
    long long v = std::strtoll(piece.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : v;
}

namespace {
int clampInt(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
}  // namespace

void AchievementManager::updateCurData(Achievement& a) {
    const unsigned i = a.achIndex;
    a.curObj = static_cast<unsigned>(a.obj ? getCur(*a.obj, i) : 0);
    a.curGold = clampInt(a.gold ? getCur(*a.gold, i) : 0);
    a.curCash = clampInt(a.cash ? getCur(*a.cash, i) : 0);
    a.curExp = clampInt(a.exps ? getCur(*a.exps, i) : 0);
}

}  // namespace zel
