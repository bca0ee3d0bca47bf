/*
 * Draws one rotating sprite into an off-screen texture that every caller shares. getShadow2Tex
 * makes both on demand, updateShadow2Tex turns the sprite and redraws the texture, and reset drops
 * them so that the next request builds them anew.
 */
#include "sprites/Shadow.h"

#include "engine/core/Ref.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

// The ring and its texture. Never destroyed: nothing of it is released among the static
// destructors, after the caches it reaches.
struct Ring {
    eng::RefPtr<eng::Sprite> sprite;
    eng::RefPtr<eng::RenderTexture> texture;
    float rotation = 0.f;
};

Ring& ring() {
    static Ring* r = new Ring();
    return *r;
}

}  // namespace

eng::Texture* Shadow::getShadow2Tex() {
    Ring& r = ring();
    // The test is on the texture, so a call after a failed one tries again.
    if (!r.texture) {
        r.sprite = eng::Sprite::createWithSpriteFrameName(asset::FRAME_RING);
        if (!r.sprite) return nullptr;
        const auto size = r.sprite->getContentSize();
        // Half the size centres the sprite in a texture made to its measure.
        r.sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        r.texture = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!r.texture) return nullptr;
    }
    return r.texture->getTexture();
}

void Shadow::updateShadow2Tex(float dt) {
    Ring& r = ring();
    // Until getShadow2Tex has succeeded there is nothing to draw and the angle stands still.
    if (!r.texture || !r.sprite) return;
    // The step follows time, not the frame count: a dt of 0.1 adds 10.
    r.rotation += 100 * dt;
    r.sprite->setRotation(r.rotation);
    r.texture->beginWithClear(0, 0, 0, 0);
    r.texture->visit(r.sprite.get());
    r.texture->end();
}

float Shadow::getRotation() { return ring().rotation; }

void Shadow::reset() {
    Ring& r = ring();
    r.sprite.reset();
    r.texture.reset();
    r.rotation = 0;
}

}  // namespace zel
