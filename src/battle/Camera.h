#pragma once
// The horizontal follow camera of the battle: it follows its focus at most 10 px a frame
// inside the act area, runs scripted moves while the story holds it, and adds a decaying
// random shake on the cosmetic stream.
namespace zel {

class GameScene;
class Object;

// Amplitude 1, 4 or 7 px for 0-2, 3-5, 6-8; in each three: both axes, x only, y only.
enum ShakeType : int {
    SHAKE_LIGHT, SHAKE_LIGHT_X, SHAKE_LIGHT_Y,
    SHAKE_MEDIUM, SHAKE_MEDIUM_X, SHAKE_MEDIUM_Y,
    SHAKE_HEAVY, SHAKE_HEAVY_X, SHAKE_HEAVY_Y,
};

class Camera {
public:
    static constexpr float FOLLOW_STEP = 10.f;

    explicit Camera(GameScene* scene);
    virtual ~Camera() = default;

    void setFocus(Object* object) { focus = object; }
    // One battle frame: a scripted move while the camera is locked, else a follow step; then
    // the shake.
    virtual void update(float dt);
    // Snaps to the focus (after a scene change).
    void relocate();
    // One follow step toward the focus.
    void updateFocus();
    // Starts a shake of a ShakeType for seconds; other types and durations <= 0 are ignored.
    virtual void shake(int type, float seconds, int flag);
    // A scripted move to targetX at speed px/s; a speed <= 0 snaps there.
    void move(float targetX, float speed);
    // The ground point at the centre of the view, in world x and depth.
    void getViewportGroundCenter(float& outX, float& outZ) const;
    void updateViewport();
    void updateShake(float dt, float& outX, float& outY);

    float x = 0.f;
    float y = 0.f;
    float viewWidth = 800.f;
    float viewHeight = 480.f;
    float halfWidth = 400.f;
    float minX = 0.f, maxX = 0.f;
    GameScene* scene = nullptr;
    Object* focus = nullptr;
    bool shaking = false;
    float shakeX = 0.f, shakeY = 0.f;
    float shakeDuration = 0.f, shakeTime = 0.f;
    float moveTarget = 0.f, moveRemaining = 0.f, moveSpeed = 0.f;
    int shakes = 0;  // shakes started

private:
    void follow(bool limited);
};

}  // namespace zel
