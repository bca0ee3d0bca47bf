#include "sprites/SkeletonEvents.h"

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"
#include "resource/ResourceManager.h"

namespace zel::sp {

void getEventsSpecialNames(const std::string& skeletonName, const std::string& eventName,
                           std::vector<std::string>& out) {
    auto data = ResourceManager::instance().findSkelData(skeletonName);
    if (!data) return;
    for (const auto& animation : data->animations) {
        const auto& timelines = animation->timelines();
        for (auto it = timelines.rbegin(); it != timelines.rend(); ++it) {
            if ((*it)->kind() != eng::skel::Timeline::Kind::Event) continue;
            for (const auto& e : static_cast<const eng::skel::EventTimeline&>(**it).events()) {
                if (!e.data || e.data->name.compare(0, eventName.size(), eventName) != 0) continue;
                if (e.intValue > 0) out.push_back(std::to_string(e.intValue));
            }
            break;  // the last event timeline only
        }
    }
}

}  // namespace zel::sp
