#pragma once
// A node showing a texture rectangle or a sprite frame. Its content size is the frame's
// untrimmed size; a trimmed frame is drawn at its offset inside it.
#include <string>

#include "engine/media/BlendFunc.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class GLProgram;

class Sprite : public Node {
public:
    static Sprite* create();                         // no texture; draws nothing
    static Sprite* create(const std::string& file);  // a texture file, whole
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (after the frame cache's error line) when the frame is unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Replaces the texture and shows all of it.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    // The rectangle in texture pixels (top-left origin, upright size); sets the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // Offset of the drawn rectangle inside the content size.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame (and logs) when the name is unknown.
    void setSpriteFrame(const std::string& name);
    // The frame shown now (a new frame object when it was not set from one).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // A shader program for drawing; null is the renderer's default.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;

    void draw(Renderer* r, const AffineTransform& transform) override;

protected:
    void updateOffset();

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame last set, if any
    Rect rect_;
    bool rotated_ = false;
    Vec2 unflippedOffset_;   // frame offset (centre-relative)
    Vec2 offsetPosition_;    // bottom-left of the drawn rectangle in the content
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_;
    RefPtr<Ref> program_;
};

}  // namespace eng
