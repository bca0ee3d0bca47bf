// The battle model's registry and frame loop: the order of the frame's steps seen through
// recording objects, deletion once and only at the start of the next frame, delayed spawns,
// death counted once, reactors and pickups cleared from every list, the queries.
#include <gtest/gtest.h>

#include <sstream>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "app/SlowMotion.h"
#include "battle/BattleFixture.h"
#include "battle/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/GroupBuff.h"
#include "objects/SpriteEvent.h"
#include "objects/Pet.h"
#include "objects/PickupObj.h"
#include "objects/Projectile.h"
#include "objects/Reactor.h"
#include "objects/Skill.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "sprites/UnitSprite.h"

namespace zel::test {

namespace {

using Log = std::vector<std::string>;

// Probe objects stand in for the parts of a battle and write a line to one shared log when the
// model reaches them, so the order of a frame's steps can be compared as text. Some lines also
// carry model values at that moment, which shows which steps had already run. Added objects wait
// in an entering list, move to live, and are queued in removed before the next frame deletes them;
// the tests follow them through these lists. Probes keep a reference to a log local to the test,
// so a probe still in the model must be destroyed before that log is.
class ProbeUnit : public Unit {
public:
    ProbeUnit(Log& log, std::string name, unsigned serial) : Unit(TYPE_PLAYER, serial), log(log), name(std::move(name)) {
        camp = CAMP_HERO;
    }
    // Deletion is observed from the destructor, so a second line for one name would mean a second
    // delete.
    ~ProbeUnit() override { log.push_back(name + " deleted"); }
    // The line is written before Unit::update, so it shows the clock and the slow motion as the
    // frame's earlier steps left them.
    void update(float dt) override {
        std::ostringstream line;
        line << name << " update clock " << scene->battleStats.elapsedTime << " slow " << scene->slowMotion->remaining;
        log.push_back(line.str());
        Unit::update(dt);
        // Runs last, while the model is still going through its units, which lets a test add or
        // remove objects in the middle of that pass.
        if (onUpdate) onUpdate();
    }
    Log& log;
    std::string name;
    std::function<void()> onUpdate;
};

// Puts a log line in place of the update of any object class. The base update is not called, so a
// projectile does not fly and a reactor does nothing: what remains is the moment at which the
// model calls it.
template <class Base>
class Probe : public Base {
public:
    template <class... A>
    Probe(Log& log, std::string name, A&&... args) : Base(std::forward<A>(args)...), log(log), name(std::move(name)) {}
    void update(float) override { log.push_back(name + " update"); }
    Log& log;
    std::string name;
};

// Logs first and then does the real entry, so the enemy still joins the battle as usual.
class ProbeMob : public Mob {
public:
    ProbeMob(Log& log, unsigned serial) : Mob(1101, serial), log(log) {}
    void onEnterScene(const Vec3& p) override {
        log.push_back("pending enemy enters");
        Mob::onEnterScene(p);
    }
    Log& log;
};

// Replaces the camera's work with a snapshot. The size of the live list tells whether new units
// have joined, and the combo and level counts tell whether those steps came before or after the
// camera.
class ProbeCamera : public Camera {
public:
    ProbeCamera(GameScene* s, Log& log) : Camera(s), log(log) {}
    void update(float) override {
        std::ostringstream line;
        line << "camera live " << scene->units.live.size() << " combo " << scene->comboCount << " level "
             << LevelManager::instance().updates;
        log.push_back(line.str());
    }
    Log& log;
};

// Made without arguments by createWith, so log and model start null and must be set before the
// first frame calls updateCooldown.
class ProbeControls : public InputLayer {
public:
    void updateCooldown(Player*, float) override {
        std::ostringstream line;
        line << "controls combo " << model->comboCount << " level " << LevelManager::instance().updates;
        log->push_back(line.str());
    }
    Log* log = nullptr;
    GameScene* model = nullptr;
};

class ProbeHud : public BattleUILayer {
public:
    // Only hiding is logged, as showing the bar is not a step the order test looks for. The real
    // bar is not touched.
    void setMobHpVisible(bool visible) override {
        if (!visible) log->push_back("hud hides the enemy bar");
    }
    Log* log = nullptr;
};

class ProbeGroupBuff : public GroupBuff {
public:
    ProbeGroupBuff(Log& log, Unit* sender) : GroupBuff(ResourceManager::instance().getBuffData(5002), 1, sender, 0), log(log) {}
    // Called for a target when the buff runs out, so a buff with one target gives one line. The
    // base removal is left out.
    void removeSingleTarget(Unit*) override { log.push_back("group buff expires"); }
    Log& log;
};

class GameSceneTest : public BattleFixture {};

}  // namespace

TEST_F(GameSceneTest, FrameStepsRunInOrder) {
    Log log;
    // The battle stub is handed plain pointers to the HUD and the controls; these local holds keep
    // both alive for the test.
    eng::RefPtr<ProbeHud> probeHud(eng::createWith<ProbeHud>());
    probeHud->log = &log;
    battle_.hud = probeHud.get();
    auto* controls = eng::createWith<ProbeControls>();
    eng::RefPtr<InputLayer> holdControls(controls);
    controls->log = &log;
    controls->model = &model();
    battle_.inputLayer = controls;
    model().camera = std::make_unique<ProbeCamera>(&model(), log);

    auto* unit = new ProbeUnit(log, "unit", 1);
    auto* gone = new ProbeUnit(log, "gone", 2);
    // The scene is set before the unit is added because the probe's update reads the clock through
    // it.
    for (Unit* u : {static_cast<Unit*>(unit), static_cast<Unit*>(gone)}) {
        u->setScene(&model());
        model().addUnit(u);
    }
    auto* projectile = new Probe<Projectile>(log, "projectile", nullptr, 1u);
    auto* pickup = new Probe<PickupObj>(log, "pickup", 20001, 1, 1u);
    auto* reactor = new Probe<Reactor>(log, "reactor", ResourceManager::instance().getReactorData(3001), 1u);
    projectile->enterScene(&model(), {});
    pickup->enterScene(&model(), {});
    reactor->enterScene(&model(), {});
    ListenerHandle bossBar = ListenerHandle::listen(event::UPDATE_BOSS_HP, [&log] { log.push_back("boss bar"); });
    frame(0.f);  // everything joins
    // The joining frame wrote lines and counted a level update of its own. Both are wiped so that
    // the measured frame starts from an empty log and from level 0.
    log.clear();
    LevelManager::instance().updates = 0;

    // Frame state that each step changes.
    model().startSlowMotion(SlowMotion::LEVEL_0, 1.f);
    model().comboCount = 3;
    // At clock 0.1 the last hit is 10.1 s old, over the 7 s limit, so the combo of 3 lapses within
    // the measured frame.
    model().lastHitTime = -10.f;
    // 0.05 s is less than the 0.1 s frame, so the bar's time runs out in this frame. The pending
    // enemy's delay below is chosen the same way.
    model().mobHpBarTime = 0.05f;
    model().pendingMobs.add(0.05f, {100.f, 0.f, 100.f}, std::make_unique<ProbeMob>(log, 99));
    auto* gb = new ProbeGroupBuff(log, unit);
    model().addGroupBuff(std::unique_ptr<GroupBuff>(gb), GroupBuff::KIND_BATTLE);
    gb->addTarget(unit);
    // 0.95 plus the frame's 0.1 gives 1.05, which carries the buff over its end in this frame.
    gb->elapsed = 0.95f;
    // Queued before the frame, so its deletion must be the first line of the log.
    model().removeUnit(gone);
    unit->onUpdate = [&] {  // enters during the updates: joins after them
        auto* late = new ProbeUnit(log, "late", 3);
        late->setScene(&model());
        model().addUnit(late);
        unit->onUpdate = nullptr;
    };

    frame(0.1f);
    // The values place the steps. The clock reads 0.1 and slow motion 0.9, so both moved before
    // the units. The camera counts 2 live units: "unit" and "late", since "gone" is deleted and
    // the pending enemy is not in yet. "late" has no update line because it joined after the
    // updates. Between camera and controls the combo falls from 3 to 0 and the level count rises
    // from 0 to 1, so both steps lie between them.
    const Log expected = {
        "gone deleted",
        "unit update clock 0.1 slow 0.9",
        "projectile update",
        "pickup update",
        "reactor update",
        "camera live 2 combo 3 level 0",
        "controls combo 0 level 1",
        "hud hides the enemy bar",
        "pending enemy enters",
        "group buff expires",
        "boss bar",
    };
    EXPECT_EQ(log, expected);
    log.clear();
    frame(0.1f);
    EXPECT_EQ(log.at(0), "unit update clock 0.2 slow 0.8");
    // rfind from position 0 is a starts-with test. "late" is now updated straight after "unit", in
    // entry order.
    EXPECT_EQ(log.at(1).rfind("late update", 0), 0u);
    // The fixture's own HUD and controls go back in before the local holds end and free the
    // probes.
    battle_.hud = hud_.get();
    battle_.inputLayer = input_.get();
    // The model belongs to the fixture and would outlive the local log, into which the remaining
    // units still write when deleted.
    model_.reset();
}

TEST_F(GameSceneTest, TheComboCountsTheHerosHitsAndLapsesSevenSecondsAfterTheLast) {
    struct Case { float after; int count; };
    // The limit is strict: a gap of exactly 7 s keeps the combo at 2, and 7.1 s drops it to 0.
    for (const Case c : {Case{0.f, 2}, Case{6.9f, 2}, Case{7.f, 2}, Case{7.1f, 0}}) {
        SCOPED_TRACE(c.after);
        model().battlePhase = 1;
        // All cases use the same model, so the count and the clock are set anew each round.
        model().comboCount = 0;
        model().battleStats.elapsedTime = 10.f;
        model().incComboNumber(Object::CAMP_HERO);
        model().incComboNumber(Object::CAMP_MOB);  // only the hero's hits count
        model().incComboNumber(Object::CAMP_HERO);
        model().battleStats.elapsedTime = 10.f + c.after;
        model().updateComboNumber();
        EXPECT_EQ(model().comboCount, c.count);
        // Two hero hits make 2 and the enemy's hit adds nothing. The best combo stays at 2 even in
        // the case where the current one lapses.
        EXPECT_EQ(model().battleStats.maxCombo, 2);
    }
}

TEST_F(GameSceneTest, ARemovedUnitStaysLiveForTheRestOfItsFrame) {
    Log log;
    auto* unit = new ProbeUnit(log, "unit", 1);
    unit->setScene(&model());
    model().addUnit(unit);
    frame(0.f);
    // The unit removes itself from inside its own update. Deleting it there would destroy the
    // object whose method is running, so the model may only queue it.
    unit->onUpdate = [&] {
        model().removeUnit(unit);
        model().removeUnit(unit);  // once is enough
    };
    frame();
    EXPECT_EQ(model().units.live.size(), 1u);
    // One entry after two calls: a second entry for the same unit would lead to a second delete.
    EXPECT_EQ(model().units.removed.size(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "unit deleted"), 0);
    frame();
    EXPECT_TRUE(model().units.live.empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "unit deleted"), 1);
}

TEST_F(GameSceneTest, DelayedEnemyEntersWhenItsTimeIsReached) {
    // The pointer comes back at once, although the enemy is still waiting and is not in mobTable.
    Mob* mob = model().genMob(1101, 300.f, 120.f, 0.f, 1.5f, 0);
    ASSERT_NE(mob, nullptr);
    // 0.25 is exact in binary, so the sum has no rounding error: five frames give 1.25 s and the
    // sixth gives exactly 1.5 s. Entry therefore happens when the delay is reached, not a frame
    // later.
    for (int i = 1; i <= 5; ++i) {
        frame(0.25f);
        EXPECT_TRUE(model().mobTable.empty()) << "frame " << i;
    }
    frame(0.25f);  // 1.5 s
    EXPECT_EQ(model().mobTable.size(), 1u);
    // The delay ends late in the frame, so the enemy is in the table and the entering list at once
    // but reaches the live list with the next frame.
    EXPECT_EQ(model().units.entering.size(), 1u);
    EXPECT_FLOAT_EQ(mob->pos.x, 300.f);
    EXPECT_FLOAT_EQ(mob->pos.z, 240.f);  // map depth 120: the ground is drawn at half height
    EXPECT_FLOAT_EQ(mob->pos.y, 0.f);
    frame(0.25f);
    EXPECT_EQ(model().units.live.size(), 1u);
    EXPECT_FALSE(model().isNoMob());
}

TEST_F(GameSceneTest, EveryWayAnEnemyEntersStandsAtTwiceItsMapDepth) {
    // Map depths are the view's y of a ground point: the spawn points keep them, the story and
    // the summons give them.
    model().map->mobSpawnPoints = {{300.f, 60.f}, {420.f, 95.f}};
    // This flag is shared by the whole process and not part of the model, so it is put back at the
    // end of the test.
    GameContext::isStopMobMove = true;  // they stay where they entered
    struct Case {
        const char* what;
        std::function<Mob*()> make;
        float x, height, depth;
    } cases[] = {
        {"spawn point, on the ground", [&] { return model().genMob(1101, 0, false, 0.f, 0); }, 300.f, 0.f, 120.f},
        {"spawn point, from the sky", [&] { return model().genMob(1101, 1, true, 0.f, 0); }, 420.f, 500.f, 190.f},
        {"a point, after a delay", [&] { return model().genMob(1101, 250.f, 80.f, 0.f, 0.5f, 1); }, 250.f, 0.f, 160.f},
    };
    // The short form takes an index into the spawn points: 0 gives (300, 60) and 1 gives (420,
    // 95). The depths 60, 95 and 80 become 120, 190 and 160, while x is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mob* mob = c.make();
        ASSERT_NE(mob, nullptr);
        frames(31);  // a delayed one is in
        EXPECT_TRUE(model().isLive(mob));
        EXPECT_FLOAT_EQ(mob->pos.x, c.x);
        EXPECT_FLOAT_EQ(mob->pos.z, c.depth);
        // The physics body has its own copy of the depth, which must agree with the position from
        // the start.
        EXPECT_FLOAT_EQ(mob->physics->depth, c.depth);
        // The height is checked for the two cases on the ground; the 500 of the one from the sky
        // only keeps it out of this check.
        if (c.height == 0.f) EXPECT_FLOAT_EQ(mob->pos.y, 0.f);
        // Clears the field, so the next case starts without this enemy.
        model().removeUnit(mob);
        frame();
    }
    GameContext::isStopMobMove = false;
}

TEST_F(GameSceneTest, AnEnemysSummonsStandBehindAndAheadOfIt) {
    Mob* caster = spawnMob(1101, 600.f, 200.f);
    frame(0.f);
    // Only the id is filled in, as it is what selects the summoning skill. The row is declared
    // before the skill and so outlives it.
    SkillData row;
    row.id = Skill::SUMMON_SKILL_ID;
    std::unique_ptr<Skill> summon(Skill::makeSkill(&row));
    ASSERT_NE(summon, nullptr);
    summon->setOwner(caster);
    // Ends the cast directly, without playing the caster's animation. The frame after it lets the
    // summoned enemies join.
    summon->finishCast();
    frame(0.f);
    std::map<unsigned, Mob*> byKind;
    model().foreachMob([&](Mob* m) { byKind[m->mobId] = m; });
    // The three kinds are the caster and its two summons.
    ASSERT_EQ(byKind.size(), 3u);
    // Checked before indexing, because operator[] on a missing kind would insert a null pointer
    // that the next lines dereference.
    ASSERT_TRUE(byKind.count(11301) && byKind.count(11401));
    // The caster's view y raised and lowered by 100: 200 in depth either way.
    EXPECT_FLOAT_EQ(byKind[11301]->pos.z, 400.f);
    // The caster's depth of 200 is a view y of 100. Raised by 100 it is 200, which is depth 400;
    // lowered by 100 it is 0, which is depth 0.
    EXPECT_FLOAT_EQ(byKind[11401]->pos.z, 0.f);
    EXPECT_FLOAT_EQ(byKind[11301]->pos.x, 600.f);
    EXPECT_FLOAT_EQ(byKind[11401]->pos.x, 600.f);
}

TEST_F(GameSceneTest, AnEnemyWhoseSkeletonCannotBeLoadedIsNotMade) {
    EXPECT_EQ(spawnMob(1199), nullptr);  // its row names the skeleton "hollow", not in the fixture
    // A frame is run so that anything left queued by the refused spawn would show up in the lists.
    frame();
    EXPECT_TRUE(model().mobTable.empty());
    EXPECT_TRUE(model().units.entering.empty());
    EXPECT_TRUE(model().isNoMob());
}

TEST_F(GameSceneTest, AReactorWhoseSkeletonCannotBeLoadedIsNotBuilt) {
    // Its row names the skeleton "hollow": refused with a smoke entry too, and nothing is placed.
    EXPECT_EQ(model().addReactor(3099, 100.f, 0.f, 100.f, false), nullptr);
    EXPECT_EQ(model().addReactor(3099, 100.f, 0.f, 100.f, true), nullptr);
    frame();
    EXPECT_TRUE(model().reactors.entering.empty());
    EXPECT_TRUE(model().reactors.live.empty());
    EXPECT_TRUE(model().pendingReactors.empty());
    // A reactor with a loadable skeleton is still accepted, so the refusals above come from the
    // row and not from the state of the model.
    EXPECT_NE(model().addReactor(3001, 100.f, 0.f, 100.f, false), nullptr);
}

TEST_F(GameSceneTest, DeathIsCountedOnceAndTheBodyRemovedOnce) {
    Mob* mob = spawnMob();
    frame(0.f);
    // The first blow already kills. The second and the explicit die() reach a corpse and must add
    // neither a kill nor a level death.
    mob->addHp(-5000);
    mob->addHp(-5000);
    mob->die();
    EXPECT_EQ(mob->liveState, LIVE_CORPSE);
    EXPECT_EQ(model().battleStats.kills, 1);
    EXPECT_EQ(LevelManager::instance().mobDeaths, 1);
    // Corpse to dead once; later completions change nothing.
    mob->setLiveState(LIVE_DEAD);
    // The state only moves forward: a repeated LIVE_DEAD changes nothing, and LIVE_CORPSE cannot
    // bring back an earlier stage.
    mob->setLiveState(LIVE_DEAD);
    mob->setLiveState(LIVE_CORPSE);
    EXPECT_EQ(mob->liveState, LIVE_DEAD);
    // The body fades out (1.5 s), then goes once; it is in no running scene here, so its
    // actions are resumed by hand.
    EXPECT_TRUE(model().units.removed.empty());
    mob->sprite->getAnimation()->resume();
    // 100 steps of 1/60 s make about 1.67 s, enough for the 1.5 s fade. Only the engine's
    // scheduler is stepped, not the model, so the body is queued in removed but not yet deleted.
    for (int i = 0; i < 100; ++i) eng::Director::instance().getScheduler()->update(1.f / 60);
    EXPECT_EQ(model().units.removed.size(), 1u);
    EXPECT_TRUE(model().isNoMob());
    frame();
    EXPECT_TRUE(model().units.live.empty());
    EXPECT_TRUE(model().mobTable.empty());
}

TEST_F(GameSceneTest, KillsCountOnlyHostileEnemiesWhileTheBattleRuns) {
    spawnHero();
    Mob* friendly = spawnMob();
    // An enemy object in the hero's camp is no hostile kill, so the camp decides and not the type.
    friendly->camp = Object::CAMP_HERO;
    friendly->die();
    EXPECT_EQ(model().battleStats.kills, 0);
    // Phase 2 is the ended battle: deaths in it are not counted.
    model().battlePhase = 2;
    spawnMob()->die();
    EXPECT_EQ(model().battleStats.kills, 0);
    model().battlePhase = 1;
    // With the level marked finished, the next counted death ends the battle.
    LevelManager::instance().finished = true;
    Mob* last = spawnMob();
    Mob* other = spawnMob();
    last->die();
    EXPECT_EQ(model().battleStats.kills, 1);  // the battle ends: the rest die uncounted
    // The phase must change before the rest are killed, or the second enemy would bring the count
    // to 2.
    EXPECT_EQ(model().battlePhase, 2);
    EXPECT_FALSE(other->isAlive());
    // The deaths caused by the ending must not end the battle again.
    EXPECT_EQ(battle_.battleEnds, 1);
}

TEST_F(GameSceneTest, ClearingReactorsDeletesEachOnceFromEveryList) {
    Reactor* live = model().addReactor(3001, 100.f, 0.f, 100.f, false);
    Reactor* removed = model().addReactor(3001, 200.f, 0.f, 100.f, false);
    frame(0.f);
    // Queued but not yet deleted, this one is in both the live and the removed list, so clearing
    // must not delete it once for each.
    model().removeReactor(removed);
    model().addReactor(3001, 300.f, 0.f, 100.f, false);  // still entering
    model().addReactor(3001, 400.f, 0.f, 100.f, true);   // pending behind its smoke
    ASSERT_NE(live, nullptr);
    // Called between frames, when no list is being walked, so the deletion is immediate and all
    // four lists are empty at once.
    model().clearReactors();
    EXPECT_TRUE(model().reactors.live.empty());
    EXPECT_TRUE(model().reactors.entering.empty());
    EXPECT_TRUE(model().reactors.removed.empty());
    EXPECT_TRUE(model().pendingReactors.empty());
    // One more frame would touch a pointer left behind in a list.
    frame();
}

TEST_F(GameSceneTest, ClearingReactorsFromAnUpdateWaitsForTheNextFrame) {
    Log log;
    auto* unit = new ProbeUnit(log, "unit", 1);
    unit->setScene(&model());
    model().addUnit(unit);
    model().addReactor(3001, 100.f, 0.f, 100.f, false);
    frame(0.f);
    // Here the model is in the middle of its updates, so clearing may only queue the objects;
    // freeing them would pull entries out from under the running pass.
    unit->onUpdate = [&] {
        model().clearReactors();
        model().clearDropoutObjs();
        unit->onUpdate = nullptr;
    };
    model().genPickupObjs(20001, 1, 10.f, 0.f, 10.f);
    frame();
    // One reactor and one pickup are queued, and the next frame deletes them.
    EXPECT_EQ(model().reactors.removed.size(), 1u);
    EXPECT_EQ(model().pickups.removed.size(), 1u);
    frame();
    EXPECT_TRUE(model().reactors.live.empty());
    EXPECT_TRUE(model().pickups.live.empty());
    model_.reset();  // before the log goes
}

TEST_F(GameSceneTest, ClearingDropsForgetsNothingHalfWay) {
    model().genPickupObjs(20001, 1, 10.f, 0.f, 10.f);
    model().genPickupObjs(20001, 2, 20.f, 0.f, 10.f);
    frame(0.f);
    // The drops of 20001 are now both live and queued for removal, while the 20002 made next is
    // still entering. The clear below has to empty all three lists and free each drop once.
    model().removePickupObjsByItemId(20001);
    model().genPickupObjs(20002, 1, 30.f, 0.f, 10.f);
    model().clearDropoutObjs();
    EXPECT_TRUE(model().pickups.live.empty());
    EXPECT_TRUE(model().pickups.entering.empty());
    EXPECT_TRUE(model().pickups.removed.empty());
    frame();
}

TEST_F(GameSceneTest, OppositeUnitsInEntryOrderWithoutPets) {
    Player* hero = spawnHero();
    Mob* a = spawnMob(1101, 700.f);
    Mob* b = spawnMob(1101, 650.f);
    ASSERT_TRUE(hero->spawnPet(1, 1));
    frame(0.f);
    std::vector<Unit*> out;
    model().getOppositeUnits(hero, out);
    // The enemy at 700 comes before the one at 650 because it was added first; position plays no
    // part in the order.
    EXPECT_EQ(out, (std::vector<Unit*>{a, b}));
    out.clear();
    model().getOppositeUnits(a, out);
    // The pet shares the hero's camp, yet it is left out of what an enemy is given.
    EXPECT_EQ(out, (std::vector<Unit*>{hero}));
    // The model owns the pet; the hero only refers to it.
    ASSERT_EQ(hero->pets.size(), 1u);
    Pet* pet = hero->pets.begin()->second;
    EXPECT_EQ(pet->owner, hero);
    EXPECT_EQ(pet->camp, Object::CAMP_HERO);
    // The pet outlives its owner. Deleting the hero must clear the pet's pointer to it, or the pet
    // would keep a dangling one.
    model().removeUnit(hero);
    frame();
    EXPECT_EQ(pet->owner, nullptr);
    EXPECT_EQ(model().heroUnit(), nullptr);
}

TEST_F(GameSceneTest, Hostility) {
    struct Case {
        int from, to;
        bool hostile;
    };
    Object a(Object::TYPE_PLAYER, 1), b(Object::TYPE_MOB, 2);
    // The relation is not symmetric: 250 is not hostile toward 999, but 999 is hostile toward 250.
    // Equal camps are not hostile to each other.
    for (const Case& c : {Case{100, 250, true}, Case{250, 999, false}, Case{999, 250, true}, Case{999, 100, false},
                          Case{100, 100, false}, Case{250, 0, true}, Case{999, 999, false}}) {
        a.camp = c.from;
        b.camp = c.to;
        EXPECT_EQ(a.isHostile(&b), c.hostile) << c.from << " toward " << c.to;
    }
}

TEST_F(GameSceneTest, PortalsByActivation) {
    auto& portals = model().map->portals;
    portals["open"] = std::make_unique<Portal>(0.f, 0.f, 100.f, 100.f);
    portals["open"]->setActivate(Portal::ACTIVE);
    // Its activation is left at the default, the state in which a portal opens only when no enemy
    // is left.
    portals["cleared"] = std::make_unique<Portal>(200.f, 0.f, 100.f, 100.f);
    portals["shut"] = std::make_unique<Portal>(400.f, 0.f, 100.f, 100.f);
    portals["shut"]->setActivate(Portal::INACTIVE);
    std::vector<std::unique_ptr<PortalData>> rows;
    for (const char* name : {"open", "cleared", "shut"}) {
        rows.push_back(std::make_unique<PortalData>());
        rows.back()->name = name;
    }
    spawnMob();
    // The point (50, 50) lies in the first area. The answer is the caller's own row, matched to
    // the map's portal by name.
    EXPECT_EQ(model().checkEnterPortal(rows, {50.f, 50.f}), rows[0].get());
    EXPECT_EQ(model().checkEnterPortal(rows, {250.f, 50.f}), nullptr);
    EXPECT_EQ(model().checkEnterPortal(rows, {450.f, 50.f}), nullptr);
    model().killMobs();
    // With the enemies dead the default portal opens without a further frame, while the inactive
    // one stays shut.
    EXPECT_EQ(model().checkEnterPortal(rows, {250.f, 50.f}), rows[1].get());
    EXPECT_EQ(model().checkEnterPortal(rows, {450.f, 50.f}), nullptr);
    const eng::Vec2 p = model().getPortPos("cleared");
    // x is the middle of 200 to 300, and y is a quarter of the area's height of 100.
    EXPECT_FLOAT_EQ(p.x, 250.f);
    EXPECT_FLOAT_EQ(p.y, 25.f);
}

TEST_F(GameSceneTest, TimeLimitCountsDownThenPausesOnce) {
    model().timeLimit = 60.f;
    int frames = 0;
    // At 0.1 s a frame the 60 s take about 600 frames. The cap of 10000 makes the test fail, not
    // hang, if the dialog does not come.
    while (battle_.continueDialogs == 0 && frames < 10000) {
        frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(battle_.continueDialogs, 1);
    EXPECT_GE(model().battleStats.elapsedTime, 60.f);
    const int beeps = effectPlays("countDown");
    // 0.1 has no exact binary value, so the summed clock can meet a boundary a frame early or
    // late; one beep of difference is allowed.
    EXPECT_GE(beeps, 9);
    EXPECT_LE(beeps, 10);
    EXPECT_LT(hud().timeMeter, 0.f);
}

TEST_F(GameSceneTest, NarrowAreaHoldsUnitsInTheMiddle) {
    // The sides keep a margin of 80. In an area from 100 to 220 the limits would be 180 and 140,
    // which cross, so x goes to the middle, 160. The depth of 500 is cut to the area's far edge,
    // 50.
    model().map->actRect = eng::Rect(100.f, 0.f, 120.f, 50.f);  // narrower than 160
    float x = 0.f, z = 500.f;
    model().trimXZ(&x, &z);
    EXPECT_FLOAT_EQ(x, 160.f);
    EXPECT_FLOAT_EQ(z, 50.f);
    model().map->actRect = eng::Rect(0.f, 0.f, 1000.f, 400.f);
    x = 5.f;
    model().trimXZ(&x, &z);
    // In an area 1000 wide the limits do not cross, and x = 5 is moved to the left margin, 80.
    EXPECT_FLOAT_EQ(x, 80.f);
}

TEST_F(GameSceneTest, TearDownDeletesEverythingOnce) {
    Player* hero = spawnHero();
    hero->spawnPet(0, 12);
    spawnMob(1102);
    spawnMob();
    frame(0.f);
    // Leaves one unit in both the live and the removed list. With the enemy and the reactor still
    // pending and the pickup entering, the teardown meets objects in different stages of their
    // life.
    model().removeUnit(model().units.live.back());
    model().genMob(1101, 10.f, 10.f, 0.f, 3.f, 0);
    model().addReactor(3001, 1.f, 0.f, 1.f, true);
    model().genPickupObjs(20001, 1, 1.f, 1.f, 1.f);
    ProjectileFactory::make(1, hero, 0.f, 0.f, 0.f);  // no row: nothing made
    model_.reset();  // the sanitizer build reports leaks and double deletes
    SUCCEED();
}

TEST_F(GameSceneTest, MapChangeAndDarkening) {
    eng::RefPtr<eng::Node> world(eng::Node::create());
    battle_.worldLayer = world.get();
    Player* hero = spawnHero();
    model().enterChangeEffect();
    EXPECT_TRUE(model().changingMap);
    EXPECT_TRUE(hero->hasBuff(Unit::MAP_CHANGE_BUFF_ID));
    model().exitChangeEffect();
    EXPECT_FALSE(model().changingMap);

    model().darkMap(true);
    ASSERT_NE(battle_.darkLayer.get(), nullptr);
    EXPECT_EQ(battle_.darkLayer->getParent(), world.get());
    EXPECT_EQ(battle_.darkLayer->getLocalZOrder(), GameScene::DARK_LAYER_Z);
    // The count of 1 after the second call shows that the layer already there is used again and
    // not stacked.
    model().darkMap(true);  // again: still one layer
    EXPECT_EQ(world->getChildrenCount(), 1u);
    model().darkMap(false);
    // Lightening the map takes the layer off the world but does not free it, so its parent can
    // still be read.
    EXPECT_EQ(battle_.darkLayer->getParent(), nullptr);
    // The model goes while the world node still exists. The plain pointer is cleared after that,
    // as the node is released with this test.
    model_.reset();
    battle_.worldLayer = nullptr;
}

TEST_F(GameSceneTest, SoundEventsPickFromTheirGroup) {
    Object obj(Object::TYPE_PLAYER, 1);
    SpriteEvent e;
    e.type = 5;
    e.strValue = "sword";
    std::string last;
    // Two picks could differ by luck; over twenty, a missing rule against repeats would very
    // likely show.
    for (int i = 0; i < 20; ++i) {
        audio_->clearCalls();
        obj.handleSound(e);
        ASSERT_EQ(audio_->calls().size(), 1u);
        const std::string played = audio_->calls()[0];
        EXPECT_EQ(played.rfind("playEffect sword", 0), 0u) << played;
        EXPECT_NE(played, last);  // never the same member twice in a row
        last = played;
    }
    e.strValue = "defend";
    audio_->clearCalls();
    obj.handleSound(e);
    EXPECT_EQ(audio_->calls(), std::vector<std::string>{"playEffect defend.mp3"});
}

TEST_F(GameSceneTest, AttackNumbersStartFromTheProcessCounter) {
    Object a(Object::TYPE_PLAYER, 1), b(Object::TYPE_MOB, 1);
    EXPECT_EQ(b.attackSeqno, a.attackSeqno + 1);
    // The object's own next number equals the one b started with. It counts up from its own start;
    // a draw from the shared counter would have been one higher.
    EXPECT_EQ(a.nextAttackSeqno(), b.attackSeqno);
    // Both have serial 1, so the type must be part of the key.
    EXPECT_NE(a.guid.key(), b.guid.key());
    EXPECT_TRUE(a.guid < b.guid || b.guid < a.guid);
    // The counters are shared by the process. After the reset, attack numbers and enemy instance
    // ids start at 1 again.
    GameScene::resetProcessState();
    Object c(Object::TYPE_PLAYER, 2);
    EXPECT_EQ(c.attackSeqno, 1u);
    EXPECT_EQ(spawnMob()->instanceId, 1);
}

}  // namespace zel::test

namespace zel::test {
namespace {

class UnitLookupTest : public BattleFixture {};

TEST_F(UnitLookupTest, AUnitIsFoundByItsGuidFromItsEntryUntilItIsRemoved) {
    Mob* first = spawnMob(1101, 600.f, 100.f);
    Mob* second = spawnMob(1101, 700.f, 100.f);
    // The ids are copied because the first enemy is deleted later in the test, after which its own
    // guid may no longer be read.
    const GUID firstId = first->guid, secondId = second->guid;
    ASSERT_FALSE(firstId == secondId);
    EXPECT_EQ(model().findUnit(firstId), first) << "entering";
    frame();
    EXPECT_EQ(model().findUnit(firstId), first) << "live";
    EXPECT_EQ(model().findUnit(secondId), second);
    model().removeUnit(first);
    // The lookup stops finding a unit as soon as it is queued for removal, although the object
    // exists until the next frame.
    EXPECT_EQ(model().findUnit(firstId), nullptr) << "removed this frame";
    frame();
    EXPECT_EQ(model().findUnit(firstId), nullptr) << "deleted";
    EXPECT_EQ(model().findUnit(secondId), second);
    // A known type with an unused serial gives null, so the type alone does not match.
    EXPECT_EQ(model().findUnit(GUID{firstId.type, 99999}), nullptr);
}

}  // namespace
}  // namespace zel::test
