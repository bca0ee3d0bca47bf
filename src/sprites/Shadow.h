#pragma once
// The rotating ring texture shared by every unit shadow: made on first use, redrawn once a
// battle frame, kept for the whole run.
namespace eng {
class Texture;
}  // namespace eng

namespace zel {

class Shadow {
public:
    static eng::Texture* getShadow2Tex();
    static void updateShadow2Tex(float dt);
    static float getRotation();
    // Forgets the ring (tests start fresh).
    static void reset();
};

}  // namespace zel
