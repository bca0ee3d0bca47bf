#pragma once
// The rotating ring texture shared by every unit shadow: made on first use, redrawn once a
// battle frame, kept for the whole run.
namespace eng {
class RenderTexture;
class Sprite;
class Texture;
}  // namespace eng

namespace zel {

class Shadow {
public:
    static eng::Texture* getShadow2Tex();
    static void updateShadow2Tex(float dt);
    static float getRotation() { return shadow2Rotate_; }
    // Forgets the ring (tests start fresh).
    static void reset();

private:
    static eng::Sprite* shadow2Sprite_;
    static eng::RenderTexture* shadow2Tex_;
    static float shadow2Rotate_;
};

}  // namespace zel
