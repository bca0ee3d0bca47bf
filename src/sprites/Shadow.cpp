#include "sprites/Shadow.h"

#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "resource/CodeAssets.h"

namespace zel {

eng::Sprite* Shadow::shadow2Sprite_ = nullptr;
eng::RenderTexture* Shadow::shadow2Tex_ = nullptr;
float Shadow::shadow2Rotate_ = 0.f;

eng::Texture* Shadow::getShadow2Tex() {
    if (!shadow2Tex_) {
        shadow2Sprite_ = eng::Sprite::createWithSpriteFrameName(asset::FRAME_RING);
        if (!shadow2Sprite_) return nullptr;
        shadow2Sprite_->retain();
        const auto size = shadow2Sprite_->getContentSize();
        shadow2Sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
        shadow2Tex_ = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!shadow2Tex_) return nullptr;
        shadow2Tex_->retain();
    }
    return shadow2Tex_->getTexture();
}

void Shadow::updateShadow2Tex(float dt) {
    if (!shadow2Tex_ || !shadow2Sprite_) return;
    shadow2Rotate_ += 100 * dt;
    shadow2Sprite_->setRotation(shadow2Rotate_);
    shadow2Tex_->beginWithClear(0, 0, 0, 0);
    shadow2Tex_->visit(shadow2Sprite_);
    shadow2Tex_->end();
}

void Shadow::reset() {
    if (shadow2Sprite_) shadow2Sprite_->release();
    if (shadow2Tex_) shadow2Tex_->release();
    shadow2Sprite_ = nullptr;
    shadow2Tex_ = nullptr;
    shadow2Rotate_ = 0;
}

}  // namespace zel
