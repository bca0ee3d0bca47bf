/*
 * Turns frame names into endless animations in steps a caller can chain: load a sheet, build the
 * numbered names, then make an action or a sprite already running it. Frames are looked up by name
 * in the shared cache, so the sheet must be loaded first.
 */
#include "gui/FrameLoop.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/Animation.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"

namespace zel::frames {

bool loadSheet(const std::string& sheet) {
    const std::string file = sheet + ".plist";
    if (eng::FileUtils::instance().fullPathFor(file).empty()) {
        ENG_ERROR("sprite sheet \"%s\" not found", file.c_str());
        return false;
    }
    return eng::SpriteFrameCache::instance().addSpriteFramesWithFile(file);
}

std::vector<std::string> numbered(const std::string& prefix, int count, const std::string& suffix) {
    std::vector<std::string> names;
    // A negative count would become a huge unsigned size in reserve, so it is held at 0 and the
    // result is empty.
    names.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

eng::Action* loopForever(const std::vector<std::string>& names, float delay) {
    std::vector<eng::SpriteFrame*> list;
    auto& cache = eng::SpriteFrameCache::instance();
    for (const auto& n : names) {
        eng::SpriteFrame* f = cache.getSpriteFrameByName(n);
        if (!f) {
            ENG_ERROR("sprite frame \"%s\" missing", n.c_str());
            return nullptr;
        }
        list.push_back(f);
    }
    // An empty list of names gives null as well, but without an error line.
    if (list.empty()) return nullptr;
    return eng::RepeatForever::create(eng::Animate::create(eng::Animation::createWithSpriteFrames(list, delay)));
}

eng::Sprite* loopingSprite(const std::vector<std::string>& names, float delay) {
    eng::SpriteFrame* first =
        names.empty() ? nullptr : eng::SpriteFrameCache::instance().getSpriteFrameByName(names.front());
    eng::Sprite* sprite = first ? eng::Sprite::createWithSpriteFrame(first) : eng::Sprite::create();
    // When the first frame exists but a later one is missing, the loop is null and the sprite
    // stands still on its first frame.
    if (eng::Action* loop = loopForever(names, delay)) sprite->runAction(loop);
    return sprite;
}

}  // namespace zel::frames
