/*
 * Runs a particle emitter from its settings to its triangles. The init methods fill in the
 * settings, from a dictionary or from a count alone; each update() then emits new particles, ages
 * and moves the living ones, and may take a finished emitter out of the tree. A particle gets its
 * own rates of change at birth, so a later change of the colour, size or spin settings reaches
 * only new particles. draw() reads the particle list without changing it and sends it off as one
 * batch.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "engine/core/Codec.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/Plist.h"
#include "engine/media/Quad.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr int kMaxParticles = 100000;
constexpr size_t kMaxImageBytes = 64u << 20;  // an embedded image, once inflated

Color4F color(const ValueMap& d, const char* prefix) {
    const std::string p = prefix;
    return {plist::getFloat(d, p + "Red"), plist::getFloat(d, p + "Green"), plist::getFloat(d, p + "Blue"),
            plist::getFloat(d, p + "Alpha")};
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    // Until autorelease() the object belongs to this function, which is why a failed init deletes
    // it directly.
    if (p->initWithFile(plistFile)) return static_cast<ParticleSystem*>(p->autorelease());
    delete p;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = new ParticleSystem();
    if (p->initWithTotalParticles(count)) return static_cast<ParticleSystem*>(p->autorelease());
    delete p;
    return nullptr;
}

bool ParticleSystem::initWithTotalParticles(int count) {
    // Refusing bad counts before the reserve keeps a damaged file from asking for a huge or
    // negative amount of memory.
    if (count <= 0 || count > kMaxParticles) return false;
    totalParticles_ = count;
    particles_.reserve(size_t(count));
    anchor_ = {0.5f, 0.5f};
    return true;
}

void ParticleSystem::setTotalParticles(int n) {
    totalParticles_ = std::clamp(n, 0, kMaxParticles);
    // Lowering the limit drops the surplus from the end of the list at once, without waiting for
    // those particles to expire.
    if (int(particles_.size()) > totalParticles_) particles_.resize(size_t(totalParticles_));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string path = FileUtils::instance().fullPathFor(plistFile);
    // This text stays in place when the path lookup fails; otherwise the plist reader replaces it
    // with its own reason.
    std::string why = "not found";
    auto dict = path.empty() ? std::nullopt : plist::readAt(path, &why);
    if (!dict) {
        ENG_ERROR("particle file \"%s\": %s", plistFile.c_str(), why.c_str());
        return false;
    }
    return initWithDictionary(*dict, std::filesystem::path(path).parent_path().string(), plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dir, const std::string& fileName) {
    using namespace plist;
    // Comes first because the default emission rate further down divides totalParticles_ by the
    // lifespan.
    if (!initWithTotalParticles(getInt(d, "maxParticles"))) {
        ENG_ERROR("particle file \"%s\": maxParticles %d", fileName.c_str(), getInt(d, "maxParticles"));
        return false;
    }
    duration_ = getFloat(d, "duration", DURATION_INFINITY);
    mode_ = getInt(d, "emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
    angle_ = getFloat(d, "angle");
    angleVar_ = getFloat(d, "angleVariance");
    life_ = getFloat(d, "particleLifespan");
    lifeVar_ = getFloat(d, "particleLifespanVariance");
    startSize_ = getFloat(d, "startParticleSize");
    startSizeVar_ = getFloat(d, "startParticleSizeVariance");
    endSize_ = getFloat(d, "finishParticleSize");
    endSizeVar_ = getFloat(d, "finishParticleSizeVariance");
    startSpin_ = getFloat(d, "rotationStart");
    startSpinVar_ = getFloat(d, "rotationStartVariance");
    endSpin_ = getFloat(d, "rotationEnd");
    endSpinVar_ = getFloat(d, "rotationEndVariance");
    startColor_ = color(d, "startColor");
    startColorVar_ = color(d, "startColorVariance");
    endColor_ = color(d, "finishColor");
    endColorVar_ = color(d, "finishColorVariance");
    sourcePosition_ = {getFloat(d, "sourcePositionx"), getFloat(d, "sourcePositiony")};
    posVar_ = {getFloat(d, "sourcePositionVariancex"), getFloat(d, "sourcePositionVariancey")};
    gravity_ = {getFloat(d, "gravityx"), getFloat(d, "gravityy")};
    speed_ = getFloat(d, "speed");
    speedVar_ = getFloat(d, "speedVariance");
    radialAccel_ = getFloat(d, "radialAcceleration");
    radialAccelVar_ = getFloat(d, "radialAccelVariance");
    tangentialAccel_ = getFloat(d, "tangentialAcceleration");
    tangentialAccelVar_ = getFloat(d, "tangentialAccelVariance");
    // Particles start at the file's maximum radius and travel to its minimum one, so max maps to
    // start and min to end.
    startRadius_ = getFloat(d, "maxRadius");
    startRadiusVar_ = getFloat(d, "maxRadiusVariance");
    endRadius_ = getFloat(d, "minRadius");
    endRadiusVar_ = getFloat(d, "minRadiusVariance");
    rotatePerSecond_ = getFloat(d, "rotatePerSecond");
    rotatePerSecondVar_ = getFloat(d, "rotatePerSecondVariance");
    const int pos = getInt(d, "positionType", 0);
    positionType_ = pos == 1 ? PositionType::RELATIVE : pos == 2 ? PositionType::GROUPED : PositionType::FREE;
    // Without an explicit rate, the emitter is kept about full: 100 particles living 2 seconds
    // give 50 per second. A lifespan of zero gives rate 0, which emits nothing, and avoids the
    // division.
    emissionRate_ = getFloat(d, "emissionRate", life_ > 0 ? float(totalParticles_) / life_ : 0.f);
    blend_.src = uint32_t(getInt(d, "blendFuncSource", int(blend::ONE)));
    blend_.dst = uint32_t(getInt(d, "blendFuncDestination", int(blend::ONE_MINUS_SRC_ALPHA)));
    if (blend_.src == blend::SRC_ALPHA) blend_.src = blend::ONE;  // textures are premultiplied

    const std::string texName = getString(d, "textureFileName");
    // The name comes from the file and is joined to a folder path, so it has to pass the name
    // check first. The plist's own folder is tried before the general search.
    if (!texName.empty() && FileUtils::isSafeName(texName)) {
        const std::string texPath = (std::filesystem::path(dir) / texName).string();
        std::error_code ec;
        if (std::filesystem::is_regular_file(texPath, ec)) texture_ = TextureCache::instance().addImageAtPath(texPath);
        else if (FileUtils::instance().exists(texName)) texture_ = TextureCache::instance().addImage(texName);
    }
    if (!texture_) {
        // An embedded image: base64 of its gzip or zlib compressed PNG.
        const std::string data = getString(d, "textureImageData");
        if (!data.empty()) {
            std::vector<uint8_t> packed, png;
            std::string why;
            std::optional<Image> img;
            // The steps short-circuit, so `why` holds the reason of the first one that failed. The
            // size limit stops a small compressed string from inflating without bound.
            if (codec::decodeBase64(data, packed, why) && codec::inflate(packed, kMaxImageBytes, png, why))
                img = decodePng(png.data(), png.size(), &why);
            // Embedded data that is present but does not decode fails the whole load, whereas
            // having no texture at all only warns below.
            if (!img) {
                ENG_ERROR("particle file \"%s\": textureImageData: %s", fileName.c_str(), why.c_str());
                return false;
            }
            texture_ = Texture::createWithImage(std::move(*img), TextureCache::instance().keepsPixels());
        }
    }
    if (!texture_) ENG_WARN("particle file \"%s\": no texture (\"%s\"); particles are not drawn", fileName.c_str(), texName.c_str());
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Updates run only between onEnter() and onExit(), so an emitter off the stage neither emits
    // nor ages.
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::rnd() {
    std::uniform_real_distribution<float> d(-1.f, 1.f);
    return d(cosmeticRandom());
}

void ParticleSystem::addParticle() {
    Particle p;
    // A particle whose lifetime comes out as zero is still added, then dropped by the ageing loop
    // of the same update().
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * rnd());
    p.pos = {sourcePosition_.x + posVar_.x * rnd(), sourcePosition_.y + posVar_.y * rnd()};
    auto clamp01 = [](float v) { return std::clamp(v, 0.f, 1.f); };
    const Color4F s{clamp01(startColor_.r + startColorVar_.r * rnd()), clamp01(startColor_.g + startColorVar_.g * rnd()),
                    clamp01(startColor_.b + startColorVar_.b * rnd()), clamp01(startColor_.a + startColorVar_.a * rnd())};
    const Color4F e{clamp01(endColor_.r + endColorVar_.r * rnd()), clamp01(endColor_.g + endColorVar_.g * rnd()),
                    clamp01(endColor_.b + endColorVar_.b * rnd()), clamp01(endColor_.a + endColorVar_.a * rnd())};
    p.color = s;
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.deltaColor = {(e.r - s.r) / ttl, (e.g - s.g) / ttl, (e.b - s.b) / ttl, (e.a - s.a) / ttl};
    p.size = std::max(0.f, startSize_ + startSizeVar_ * rnd());
    // A negative end size means the particle keeps its starting size for life.
    if (endSize_ < 0) p.deltaSize = 0.f;
    else p.deltaSize = (std::max(0.f, endSize_ + endSizeVar_ * rnd()) - p.size) / ttl;
    p.rotation = startSpin_ + startSpinVar_ * rnd();
    p.deltaRotation = (endSpin_ + endSpinVar_ * rnd() - p.rotation) / ttl;
    // Records where the emitter is at birth, in the space its position type calls for. draw()
    // subtracts the same expression taken at draw time, so the two must stay in step.
    p.startPos = positionType_ == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO)
                 : positionType_ == PositionType::RELATIVE ? position_ : Vec2::ZERO;
    const float a = (angle_ + angleVar_ * rnd()) * kDegToRad;
    if (mode_ == Mode::GRAVITY) {
        const float speed = speed_ + speedVar_ * rnd();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * rnd();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd();
    } else {
        p.radius = startRadius_ + startRadiusVar_ * rnd();
        p.deltaRadius = (endRadius_ + endRadiusVar_ * rnd() - p.radius) / ttl;
        p.angle = a;
        // Held in radians per second despite the field's name, to match p.angle.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * rnd()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float rate = 1.f / emissionRate_;
        // Time is saved up only while there is room, so a full emitter does not release a burst
        // when places free up.
        if (int(particles_.size()) < totalParticles_) emitCounter_ += dt;
        else emitCounter_ = 0.f;
        // The remainder carries over to the next frame: at 50 per second the interval is 0.02, so
        // a step of 0.05 emits two particles and keeps 0.01.
        while (int(particles_.size()) < totalParticles_ && emitCounter_ >= rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // A negative duration never ends. The branch below keeps the same clock, so an emitter
        // with no emission rate still stops on time.
        if (duration_ >= 0 && duration_ <= elapsed_) stopSystem();
    } else if (active_) {
        elapsed_ += dt;
        if (duration_ >= 0 && duration_ <= elapsed_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and `i` stays put, so the moved one is processed
            // next. This removes in constant time but does not keep the list in order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::GRAVITY) {
            // The radial direction points away from the emitter's own origin, not from the source
            // position. At the origin itself it has no direction, so it becomes zero, and the
            // tangential one with it.
            const float len = p.pos.length();
            const Vec2 radial = len > 0 ? p.pos * (1.f / len) : Vec2::ZERO;
            // The radial direction turned a quarter turn counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 acc = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius at every step, overwriting the one set
            // at birth. Angle 0 with radius 10 gives (-10, 0).
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Kept as the last step, because leaving the parent may release the last reference to this
    // object and no member may be touched afterwards.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // A timed emitter reports its full duration once stopped, even when it was stopped early.
    elapsed_ = duration_ >= 0 ? duration_ : elapsed_;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::draw(Renderer* r, const AffineTransform& transform) {
    if (!r || !texture_ || particles_.empty()) return;
    // Must match how addParticle() chose startPos for each position type.
    const Vec2 here = positionType_ == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO)
                      : positionType_ == PositionType::RELATIVE ? position_ : Vec2::ZERO;
    std::vector<RenderVertex> v;
    v.reserve(particles_.size() * 6);
    const QuadUV uv{0.f, 1.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f};
    for (const Particle& p : particles_) {
        // Cancels the emitter's movement since birth: born with the emitter at x = 100 and drawn
        // with it at 130, the particle is shifted by -30. For GROUPED both terms are zero, so
        // particles move with the emitter.
        const Vec2 c = p.pos + (p.startPos - here);
        const float h = p.size / 2;
        auto b = [](float x) { return uint8_t(std::lround(std::clamp(x, 0.f, 1.f) * 255.f)); };
        // Colours are premultiplied to suit the default blend: red at alpha 0.5 and full opacity
        // becomes (128, 0, 0, 128). Node opacity enters through `a`, so it scales all four
        // channels.
        const float a = std::clamp(p.color.a, 0.f, 1.f) * float(displayedOpacity_) / 255.f;
        const Color4B col{b(p.color.r * a), b(p.color.g * a), b(p.color.b * a), b(a)};
        // Rotated about the particle's centre (clockwise degrees).
        const float rad = -p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        const AffineTransform local{cs, sn, -sn, cs, c.x, c.y};
        appendQuad(v, local.concat(transform), Rect(-h, -h, p.size, p.size), uv, col);
    }
    // One texture and one blend function serve all the particles, so a single call draws them.
    r->drawTriangles(texture_.get(), v, blend_, nullptr);
}

}  // namespace eng
