#pragma once
// What one load of the resource loader still has to build, list by list.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace zel {

class LoaderData : public eng::Ref {
public:
    static LoaderData* create();  // autoreleased, every list empty
    bool init();
    // The lists of one level (the loader's preLoad).
    static LoaderData* makeDgnLoaderData(int level);

    bool empty() const;

    std::vector<std::string> commonSkeletons;  // built first, with skin -1
    // Skeletons whose textures have all arrived, names and skins side by side.
    std::vector<std::string> readyNames;
    std::vector<int> readySkins;
    std::vector<std::string> mobNames;
    std::vector<int> mobSkins;  // -1: no skin
    std::set<std::string> effectNames;
    std::vector<std::string> reactorNames;
    std::set<std::string> soundNames;
    std::set<std::string> projectileIds;  // named by "projectile" events of built skeletons
};

}  // namespace zel
