#pragma once
// The horizontal follow camera of the battle with a decaying shake.
//
// Stand-in: the view stays where it is put (x, y); following, scripted moves and the shake
// come with the camera.
namespace zel {

class GameScene;
class Object;

class Camera {
public:
    explicit Camera(GameScene* scene) : scene(scene) {}
    virtual ~Camera() = default;

    void setFocus(Object* object) { focus = object; }
    virtual void update(float dt);
    // Starts a shake of a ShakeType (0 to 8) for seconds.
    virtual void shake(int type, float seconds, int flag);
    // The ground point at the centre of the view, in world x and depth.
    void getViewportGroundCenter(float& outX, float& outZ) const;

    float x = 0.f;
    float y = 0.f;
    float viewWidth = 800.f;
    float viewHeight = 480.f;
    GameScene* scene = nullptr;
    Object* focus = nullptr;
    int shakes = 0;  // shakes asked for
};

}  // namespace zel
