#pragma once
// Endless frame animations of the menu decorations (pack glows, pet and skin figures): sprite
// sheets loaded on demand, frames named by the caller, each shown for a fixed time.
#include <string>
#include <vector>

namespace eng {
class Action;
class Sprite;
}  // namespace eng

namespace zel::frames {

// Adds "<sheet>.plist" to the sprite-frame cache once; false, with an error line, when the
// pack lacks it.
bool loadSheet(const std::string& sheet);
// The frames "<prefix><n><suffix>" for n = 0 .. count - 1.
std::vector<std::string> numbered(const std::string& prefix, int count, const std::string& suffix = ".png");
// The frames shown for ever, delay seconds each (autoreleased); null, with an error line
// naming the frame, when one of them is not in the cache.
eng::Action* loopForever(const std::vector<std::string>& frames, float delay);
// A sprite of the first frame running the loop; a bare sprite when the frames are missing.
eng::Sprite* loopingSprite(const std::vector<std::string>& frames, float delay);

}  // namespace zel::frames
