#pragma once
// Reading skeleton data of the cache directly.
#include <string>
#include <vector>

#include "objects/Rect2D.h"

namespace eng::skel {
class Animation;
class SkeletonAnimation;
}  // namespace eng::skel

namespace zel::sp {

// The extent of the bounding box `attachment` in `slot` of the skeleton node, in skeleton
// space: 0 on success, 1 when there is no such box (rect unchanged). Maxima start at the
// smallest positive normal float, so a maximum is never below it.
int getBoudingBox(Rect2D& rect, const eng::skel::SkeletonAnimation* animation, const std::string& slot,
                  const std::string& attachment);

// The text of the first event named "sound..." with a text value, scanning the animation's
// event timelines from the last to the first; out unchanged when there is none.
void getDieSoundNames(const eng::skel::Animation* animation, std::string& out);

// Events of the cached skeleton's animation whose names begin with prefix; 0 when the skeleton
// or the animation is missing.
int getAnimationEventNumber(const std::string& skeletonName, const std::string& animationName,
                            const std::string& prefix);

// For every animation of the cached skeleton, in its last event timeline, each event whose name
// begins with eventName and whose integer value is above 0 appends that integer in decimal.
// Nothing for a skeleton that is not cached or failed to parse; never builds one.
void getEventsSpecialNames(const std::string& skeletonName, const std::string& eventName,
                           std::vector<std::string>& out);

}  // namespace zel::sp
