#pragma once
// Reading skeleton data of the cache directly.
#include <string>
#include <vector>

namespace zel::sp {

// For every animation of the cached skeleton, in its last event timeline, each event whose name
// begins with eventName and whose integer value is above 0 appends that integer in decimal.
// Nothing for a skeleton that is not cached or failed to parse; never builds one.
void getEventsSpecialNames(const std::string& skeletonName, const std::string& eventName,
                           std::vector<std::string>& out);

}  // namespace zel::sp
