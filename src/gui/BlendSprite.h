#pragma once
// A brightened copy of a sprite-sheet frame: the frame drawn into an off-screen texture and a
// tint colour added over it with the blend (destination colour, one), so each pixel's colour
// grows by colour x itself (doubled, clamped, with the buttons' (1, 1, 1, 0.3)). The node has the
// frame's size and anchor (0.5, 0.5), so it stands centred on its position like a sprite.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class RenderTexture;
class Sprite;
}  // namespace eng

namespace zel {

class BlendSprite : public eng::Node {
public:
    static BlendSprite* createWithContent(const std::string& frameName, const eng::Color4F& colour);
    bool initWithContent(const std::string& frameName, const eng::Color4F& colour);

    eng::Sprite* getContentSprite() const { return contentSprite.get(); }
    eng::Sprite* getTintSprite() const { return tintSprite.get(); }
    eng::RenderTexture* getContentTexture() const { return contentTexture.get(); }
    eng::RenderTexture* getTintTexture() const { return tintTexture.get(); }
    eng::Sprite* getResultSprite() const { return resultSprite; }

private:
    eng::RefPtr<eng::Sprite> contentSprite;
    eng::RefPtr<eng::RenderTexture> contentTexture;
    eng::RefPtr<eng::RenderTexture> tintTexture;
    eng::RefPtr<eng::Sprite> tintSprite;
    eng::Sprite* resultSprite = nullptr;  // a child
};

}  // namespace zel
