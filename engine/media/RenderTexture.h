#pragma once
// An off-screen target: nodes visited between begin() and end() are drawn into its texture
// (through the director's renderer; headless nothing is drawn but the calls stay balanced).
// Like a GL framebuffer, the texture's first row is the bottom of the picture, so its own
// sprite is flipped vertically, and a new sprite made from the texture shows it upside down.
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws a node (and its subtree) into the texture at its own position; only between begin and end.
    using Node::visit;
    void visit(Node* node);
    void end();
    // Fills the texture with a colour (begins and ends by itself when not drawing).
    void clear(float r, float g, float b, float a);

    bool isDrawing() const { return drawing_; }
    const Color4F& getClearColor() const { return clearColor_; }
    // Number of nodes visited into the texture since it was made.
    size_t getVisitCount() const { return visits_; }
    Texture* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_; }

private:
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // a child
    bool drawing_ = false;
    Color4F clearColor_{0.f, 0.f, 0.f, 0.f};
    size_t visits_ = 0;
};

}  // namespace eng
