#pragma once
// The test player: each frame it looks at the battle as a player sees it and answers only with
// the touches a player has, as host script events: the stick with finger 0, the attack, skill
// and potion buttons with finger 1, taps on stories, dialogues and overlays with finger 2.
//
// - A story, a cut scene's dialogue or the battle's opening overlay waiting for a tap: it lets
//   go of the controls and taps the overlay (every 12 frames); a gift offer is closed with its
//   BtnClose.
// - In the running battle: the nearest live enemy, else the nearest breakable reactor, is the
//   target. It walks to it (the stick), lines up in depth with it, stands off at the reach of
//   the first combo attack, turns to face it and holds the attack button; a skill button that is
//   shown, lit (enough SP) and past its cooldown is tapped when the target is within reach; the
//   potion button is tapped below 40 % health; a skill the hero has not learned is left alone (its
//   button only opens an offer). With no target it walks to an open portal, else on to the right.
//   It walks around gift boxes (a touch opens their offer) and, held by something it cannot see
//   (a borderline), steps aside in depth.
// - Anything else (menus, result screens) it leaves to the script.
// It reads the same state every run and draws nothing at random: the same game gives the same
// touches.
#include <vector>

#include "Script.h"
#include "engine/core/Geometry.h"

namespace zel {
class BattleScene;
class Object;
class Player;
}  // namespace zel

namespace test {

class TestPlayer {
public:
    // The events of this frame (before it runs).
    void play(long frame, std::vector<host::ScriptEvent>& out);
    // Lets go of whatever it holds (the player stops playing).
    void standAside(long frame, std::vector<host::ScriptEvent>& out) {
        frame_ = frame;
        letGo(out);
    }

private:
    void fight(long frame, zel::BattleScene* battle, std::vector<host::ScriptEvent>& out);
    const zel::Object* target(const zel::BattleScene* battle, const zel::Player* hero) const;
    // The stick pushed in direction (sx, sz) (each -1, 0 or 1); (0, 0) lets go.
    void stick(int sx, int sz, const zel::BattleScene* battle, std::vector<host::ScriptEvent>& out);
    // Finger 1 held on the attack button, or lifted.
    void attack(bool hold, const zel::BattleScene* battle, std::vector<host::ScriptEvent>& out);
    void tapButton(eng::Vec2 at, std::vector<host::ScriptEvent>& out);
    void letGo(std::vector<host::ScriptEvent>& out);

    long frame_ = 0;
    int stickX_ = 0, stickZ_ = 0;
    bool stickHeld_ = false;
    bool attackHeld_ = false;
    long buttonFreeAt_ = 0;    // finger 1 is up again from this frame
    long overlayTapAt_ = 0;    // the next tap on a story or overlay
    // Stuck detection: where the hero stood when the stick was last seen moving him.
    eng::Vec2 lastPlace_;
    long stillSince_ = 0;
    long sidestepUntil_ = 0;
    int sidestepZ_ = 0;
};

}  // namespace test
