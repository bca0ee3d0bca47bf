#pragma once
// Interval actions on a node's position, opacity, scale, visibility and colour.
#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

namespace eng {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& to);
    bool init(float duration, const Vec2& to);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 to_, from_;
};

// Relative: moves of the node made meanwhile (another MoveBy, the game) add to it.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, from_, previous_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float toX_ = 1.f, toY_ = 1.f, fromX_ = 1.f, fromY_ = 1.f;
};

// A camera orbiting the node, as it looks under the orthographic projection: the azimuth (about
// the vertical axis) narrows the node's width by its cosine, the elevation its height. Angles in
// degrees, moving linearly from their start by their delta; the node's scale at start is its
// face-on scale unless one is given (a node left edge-on by an earlier turn). A quarter turn from
// 0 by -90 turns a card edge-on; from 90 by -90 it turns in.
class OrbitView : public ActionInterval {
public:
    static OrbitView* create(float duration, float azimuth, float deltaAzimuth, float elevation = 0.f,
                             float deltaElevation = 0.f);
    bool init(float duration, float azimuth, float deltaAzimuth, float elevation, float deltaElevation);
    OrbitView* withFaceScale(float sx, float sy);
    OrbitView* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float azimuth_ = 0.f, deltaAzimuth_ = 0.f, elevation_ = 0.f, deltaElevation_ = 0.f;
    float faceX_ = 1.f, faceY_ = 1.f;
    bool faceGiven_ = false;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // the inverse factors
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float byX_ = 1.f, byY_ = 1.f, fromX_ = 1.f, fromY_ = 1.f;
};

// Toggles visibility `times` times; restores the visibility it found when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& c);
    bool init(float duration, const Color3B& c);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B to_, from_;
};

}  // namespace eng
