// TEMPORARY stand-in until the reader core lands.
#include "resource/ResourceManager.h"

#include "engine/core/FileUtils.h"

namespace zel {

ResourceManager& ResourceManager::instance() {
    static ResourceManager rm;
    return rm;
}

std::string ResourceManager::getConfigData(const std::string& name) const {
    return eng::FileUtils::instance().readText(name).value_or(std::string());
}

std::string ResourceManager::getLangData(int) const { return {}; }

}  // namespace zel
