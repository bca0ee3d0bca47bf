#include "battle/PauseSnapshot.h"

#include "engine/media/GLProgram.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "resource/ResourceManager.h"

namespace zel {

eng::Sprite* makePauseSnapshot(eng::Node* node, const eng::Size& size, const eng::Vec2& origin) {
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (!node || w <= 0 || h <= 0) return nullptr;
    eng::RenderTexture* first = eng::RenderTexture::create(w, h);
    eng::RenderTexture* second = eng::RenderTexture::create(w, h);
    if (!first || !second) return nullptr;
    // The area is drawn into the texture's own area, from its origin.
    const eng::Vec2 at = node->getPosition();
    node->setPosition(at.x - origin.x, at.y - origin.y);
    first->begin();
    first->visit(node);
    first->end();
    node->setPosition(at);
    // A target's rows run bottom up: both passes draw their texture flipped to keep it upright.
    eng::Sprite* blurred = eng::Sprite::createWithTexture(first->getTexture());
    blurred->setAnchorPoint(eng::Vec2(0.f, 0.f));
    blurred->setFlippedY(true);
    if (eng::GLProgram* blur = ResourceManager::instance().getShader(SHADER_BLUR)) {
        blur->setUniformVec2("resolution", eng::Vec2(size.width, size.height));
        blur->setUniformFloat("blurRadius", 10.f);
        blur->setUniformFloat("sampleNum", 7.f);
        blurred->setGLProgram(blur);
    }
    second->begin();
    second->visit(blurred);
    second->end();
    eng::Sprite* snapshot = eng::Sprite::createWithTexture(second->getTexture());
    snapshot->setFlippedY(true);
    return snapshot;
}

}  // namespace zel
