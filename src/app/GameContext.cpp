#include "app/GameContext.h"

#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "info/GlobalInfo.h"

namespace zel {

GlobalInfo* GameContext::globalInfo = nullptr;
CharInfo* GameContext::charInfo = nullptr;
std::vector<int> GameContext::pendingPurchases;

void GameContext::setGlobalInfo(GlobalInfo* info) {
    if (info) info->retain();
    if (globalInfo) globalInfo->release();
    globalInfo = info;
    if (!info) charInfo = nullptr;
}

void GameContext::initSelectedChar(int prof) {
    DataCenter::instance().initSelectedChar(prof);
    if (globalInfo) globalInfo->initSelectedChar(prof);
}

void GameContext::payConfirm(int shopId, bool /*ask*/) {
    ENG_LOG("purchase of shop row %d requested; purchases are not built yet", shopId);
    pendingPurchases.push_back(shopId);
}

}  // namespace zel
