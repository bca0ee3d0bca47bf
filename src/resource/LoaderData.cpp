/*
 * Holds the work lists of one load: the package loader fills them, drains them item by item, and
 * empties them through init() when the load ends.
 */
#include "resource/LoaderData.h"

#include "resource/PackageLoader.h"

namespace zel {

LoaderData* LoaderData::create() { return eng::createWith<LoaderData>(); }

bool LoaderData::init() {
    commonSkeletons.clear();
    readyNames.clear();
    readySkins.clear();
    mobNames.clear();
    mobSkins.clear();
    effectNames.clear();
    reactorNames.clear();
    soundNames.clear();
    projectileIds.clear();
    return true;
}

LoaderData* LoaderData::makeDgnLoaderData(int level) {
    PackageLoader::instance()->preLoad(level);
    return PackageLoader::instance()->getLoaderData();
}

// The two skin lists are left out because they run parallel to their name lists.
bool LoaderData::empty() const {
    return commonSkeletons.empty() && readyNames.empty() && mobNames.empty() && effectNames.empty() &&
           reactorNames.empty() && soundNames.empty() && projectileIds.empty();
}

}  // namespace zel
