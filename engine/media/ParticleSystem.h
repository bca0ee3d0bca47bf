#pragma once
// A particle emitter read from the usual particle .plist keys (gravity and radius modes).
// Its state advances in update() once it is on the stage: emission at `emissionRate` per
// second up to `totalParticles`, each particle living `life` ± `lifeVar` seconds, the emitter
// stopping after `duration` seconds (-1 = forever) and, with auto-remove, leaving its parent
// once stopped and empty. Randomness comes from the cosmetic stream. Drawing needs a renderer.
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/media/BlendFunc.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.f;
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    struct Particle {
        Vec2 pos, startPos;
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // radius mode
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    // From a .plist through FileUtils; null and an error line when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);
    bool initWithFile(const std::string& plistFile);
    // `dir` is the folder of the plist, for its texture file; `fileName` names it in error lines.
    // False with an error line when the dictionary cannot be used (an embedded image that does
    // not decode included).
    bool initWithDictionary(const ValueMap& dict, const std::string& dir, const std::string& fileName = "");
    bool initWithTotalParticles(int count);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void stopSystem();   // no more emission; living particles finish
    void resetSystem();  // all particles gone, emitting again from the start
    bool isActive() const { return active_; }
    bool isFull() const { return int(particles_.size()) >= totalParticles_; }
    int getParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    float getElapsed() const { return elapsed_; }

    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int n);
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getLife() const { return life_; }
    void setLife(float l) { life_ = l; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode m) { mode_ = m; }
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float s) { speed_ = s; }
    void setAngle(float a) { angle_ = a; }
    void setStartSize(float s) { startSize_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }

    void setTexture(Texture* t) { texture_ = t; }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* r, const AffineTransform& transform) override;

private:
    void addParticle();
    float rnd();  // -1..1

    std::vector<Particle> particles_;
    int totalParticles_ = 0;
    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 0.f;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    Mode mode_ = Mode::GRAVITY;
    PositionType positionType_ = PositionType::FREE;

    Vec2 sourcePosition_, posVar_;
    float life_ = 1.f, lifeVar_ = 0.f;
    float angle_ = 90.f, angleVar_ = 0.f;
    float startSize_ = 1.f, startSizeVar_ = 0.f, endSize_ = -1.f, endSizeVar_ = 0.f;  // endSize -1: = start
    float startSpin_ = 0.f, startSpinVar_ = 0.f, endSpin_ = 0.f, endSpinVar_ = 0.f;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    // gravity mode
    Vec2 gravity_;
    float speed_ = 0.f, speedVar_ = 0.f, radialAccel_ = 0.f, radialAccelVar_ = 0.f;
    float tangentialAccel_ = 0.f, tangentialAccelVar_ = 0.f;
    // radius mode
    float startRadius_ = 0.f, startRadiusVar_ = 0.f, endRadius_ = 0.f, endRadiusVar_ = 0.f;
    float rotatePerSecond_ = 0.f, rotatePerSecondVar_ = 0.f;

    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace eng
