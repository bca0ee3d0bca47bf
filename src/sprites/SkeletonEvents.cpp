/*
 * Reads box extents and event details out of skeletons without playing anything. Two functions
 * work on an object the caller passes in, and two look a skeleton up by name in the resource
 * manager. Nothing is stored between calls, and a missing object leaves the output argument as it
 * was or counts as 0 events.
 */
#include "sprites/SkeletonEvents.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "resource/ResourceManager.h"

namespace zel::sp {

int getBoudingBox(Rect2D& rect, const eng::skel::SkeletonAnimation* animation, const std::string& slot,
                  const std::string& attachment) {
    if (!animation) return 1;
    std::vector<float> v;
    if (!animation->getBoundingBoxVertices(slot, attachment, v)) return 1;
    // The box starts inside out so that the first vertex sets all four sides, even at negative
    // coordinates: (-2, -5) and (-3, -1) give minima (-3, -5) and maxima (-2, -1).
    Rect2D r{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};  // the lowest float, not the smallest positive one
    // Coordinates come as x, y pairs; the i + 1 test drops an unpaired last value.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        r.minX = std::min(r.minX, v[i]);
        r.maxX = std::max(r.maxX, v[i]);
        r.minY = std::min(r.minY, v[i + 1]);
        r.maxY = std::max(r.maxY, v[i + 1]);
    }
    rect = r;
    return 0;
}

void getDieSoundNames(const eng::skel::Animation* animation, std::string& out) {
    if (!animation) return;
    const auto& timelines = animation->timelines();
    for (auto it = timelines.rbegin(); it != timelines.rend(); ++it) {
        if ((*it)->kind() != eng::skel::Timeline::Kind::Event) continue;
        for (const auto& e : static_cast<const eng::skel::EventTimeline&>(**it).events()) {
            // A name shorter than five characters simply fails the comparison. A match without
            // text is passed over, so a later event can still supply the name.
            if (e.name().compare(0, 5, "sound") == 0 && !e.stringValue.empty()) {
                out = e.stringValue;
                return;
            }
        }
    }
}

int getAnimationEventNumber(const std::string& skeletonName, const std::string& animationName,
                            const std::string& prefix) {
    auto data = ResourceManager::instance().findSkelData(skeletonName);
    return data ? data->countEvents(animationName, prefix) : 0;
}

void getEventsSpecialNames(const std::string& skeletonName, const std::string& eventName,
                           std::vector<std::string>& out) {
    auto data = ResourceManager::instance().findSkelData(skeletonName);
    if (!data) return;
    for (const auto& animation : data->animations) {
        const auto& timelines = animation->timelines();
        for (auto it = timelines.rbegin(); it != timelines.rend(); ++it) {
            if ((*it)->kind() != eng::skel::Timeline::Kind::Event) continue;
            for (const auto& e : static_cast<const eng::skel::EventTimeline&>(**it).events()) {
                // An event without data has no name to test and is skipped; an empty eventName
                // matches every event that has data.
                if (!e.data || e.data->name.compare(0, eventName.size(), eventName) != 0) continue;
                // Order and duplicates are kept: values 5, 0, 5 append "5" twice.
                if (e.intValue > 0) out.push_back(std::to_string(e.intValue));
            }
            break;  // the last event timeline only
        }
    }
}

}  // namespace zel::sp
