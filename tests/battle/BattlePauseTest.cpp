// Pauses of a battle held per reason: the first hold pauses, only the last release resumes, a
// release of a reason not held changes nothing, and a hold that asks for the still picture while
// the battle is already paused adds it.
#include <gtest/gtest.h>

#include "app/ActionCaster.h"
#include "app/ShellFixture.h"

namespace zel::test {
namespace {

using BattlePause = ShellFixture;

TEST_F(BattlePause, HeldPerReasonReleasedOnlyByItsHolder) {
    RecordingBattleScene* battle = runRecordingBattle();
    log.clear();
    using B = BattleScene;
    struct Step {
        bool hold;
        B::PauseReason reason;
        bool snapshot;  // of a hold
        bool pausedAfter;
        const char* call;  // the scene call the step makes, or null
    } const steps[] = {
        {false, B::PAUSE_OFFER, false, false, nullptr},           // nothing held: nothing to release
        {true, B::PAUSE_MENU, false, true, "scene.battlePause"},  // the first reason pauses (the menu: no picture)
        {true, B::PAUSE_OFFER, false, true, nullptr},
        {true, B::PAUSE_OFFER, false, true, nullptr},  // two offers at once
        {true, B::PAUSE_HERO_DEATH, true, true, "scene.takePauseSnapshot"},  // already paused: the picture is added
        {false, B::PAUSE_HERO_DEATH, false, true, nullptr},
        {false, B::PAUSE_OFFER, false, true, nullptr},
        {false, B::PAUSE_STORY, false, true, nullptr},  // not held
        {false, B::PAUSE_MENU, false, true, nullptr},   // one offer still holds it
        {false, B::PAUSE_OFFER, false, false, "scene.battleResume"},
        {false, B::PAUSE_OFFER, false, false, nullptr},
    };
    size_t calls = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        s.hold ? battle->holdPause(s.reason, s.snapshot) : battle->releasePause(s.reason);
        EXPECT_EQ(battle->isPaused(), s.pausedAfter);
        if (s.call) {
            ASSERT_EQ(log.size(), calls + 1);
            EXPECT_EQ(log.back(), s.call);
            ++calls;
        }
        EXPECT_EQ(log.size(), calls);
    }
    EXPECT_EQ(battle->pauseHolds(B::PAUSE_OFFER), 0);
}

// A notice raised before the pause (an achievement banner, a prompt) finishes its show and leaves:
// frozen by the pause it would stay over the screens that end the battle.
TEST_F(BattlePause, NoticesRaisedBeforeThePauseStillLeave) {
    RecordingBattleScene* battle = runRecordingBattle();
    ActionCaster::instance().clearPrompt();  // notices an earlier test left
    ActionCaster::instance().achComAct("Win {0} times", 7, 2);
    ActionCaster::instance().castPrompt("A prompt", battle, false);
    const std::vector<eng::Node*> notices = ActionCaster::instance().promptNodes();
    ASSERT_FALSE(notices.empty());
    battle->BattleScene::battlePause(false);
    frames(240);
    auto onScene = [&](const eng::Node* n) {
        for (; n; n = n->getParent())
            if (n == battle) return true;
        return false;
    };
    for (eng::Node* n : notices) EXPECT_FALSE(onScene(n));
    battle->BattleScene::battleResume();
}

}  // namespace
}  // namespace zel::test
