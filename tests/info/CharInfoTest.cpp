// The hero record: experience and levels, level records, the demonstration copy, skills and
// talents, stats and power.
#include <gtest/gtest.h>

#include "engine/media/Label.h"
#include "engine/scene/Scene.h"

#include <algorithm>

#include "items/RecordsFixture.h"
#include "objects/Player.h"
#include "resource/ItemData.h"

namespace zel::test {
namespace {

class CharInfoTest : public RecordsFixture {
protected:
    // Counts over the whole sound log, so a test must clear the log just before the step it
    // measures.
    int levelUps() const {
        return static_cast<int>(std::count(sounds->calls().begin(), sounds->calls().end(),
                                           std::string("playEffect role_levelup.mp3")));
    }
    // The plain level is the row key for profession 0 only; record 2 at level 1 uses key 20001.
    // The row must exist, because the pointer is read without a check.
    static int need(int level) { return ResourceManager::instance().getProfData(level)->exp; }
};

// A gain pays each level's need in turn and keeps the rest. From level 10, 11197 pays 3080, 3710
// and 4400, which leaves 7 at level 13 with three sounds. Level 50 is the top: a gain that reaches
// its need of 75080 sets the experience to 0 and plays no sound. From 49, 147195 pays 72110, and
// the 75085 left over is dropped the same way.
TEST_F(CharInfoTest, ExperienceAcrossLevels) {
    struct Case {
        const char* name;
        int level, exp, gain;
        int wantLevel, wantExp, wantLevelUps;
    } cases[] = {
        {"below the need", 1, 0, 100, 1, 100, 0},
        {"exactly one level", 1, 0, 110, 2, 0, 1},
        {"three levels from 10, remainder kept", 10, 0, 3080 + 3710 + 4400 + 7, 13, 7, 3},
        {"at 50 a gain reaching the need zeroes experience", 50, 75000, 100, 50, 0, 0},
        {"at 50 below the need adds", 50, 10, 100, 50, 110, 0},
        {"from 49 into 50 and beyond", 49, 0, 72110 + 75080 + 5, 50, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero().setLevel(c.level);
        hero().setExp(c.exp);
        // Cleared after the two setters so that only sounds from addExp are counted.
        sounds->clearCalls();
        hero().addExp(c.gain);
        EXPECT_EQ(hero().level, c.wantLevel);
        EXPECT_EQ(hero().exp, c.wantExp);
        EXPECT_EQ(levelUps(), c.wantLevelUps);
        EXPECT_EQ(stored("ZS_Base", "level"), c.wantLevel);
        EXPECT_EQ(stored("ZS_Base", "exp"), c.wantExp);
        // The need has to follow the level just reached, otherwise the next gain would be measured
        // against the old level's need.
        EXPECT_EQ(hero().levelexp(), need(c.wantLevel));
    }
}

// The need must be right before updateProp has run. If it read as 0, each level would count as
// paid for and a small gain would climb to the top.
TEST_F(CharInfoTest, AHeroNeverComputedKnowsItsNeed) {
    // A record made but never selected has not run updateProp.
    eng::RefPtr<CharInfo> other(CharInfo::create(2));
    EXPECT_EQ(other->levelexp(), ResourceManager::instance().getProfData(20001)->exp);
    other->addExp(50);
    EXPECT_EQ(other->level, 1) << "does not jump to level 50";
    EXPECT_EQ(other->exp, 50);

    // An unknown need never levels up.
    hero().levelExp = 0;
    // With a need of 0 the gain is only added: 10 stays 10 and the level stays 1.
    hero().addExp(10);
    EXPECT_EQ(hero().level, 1);
    EXPECT_EQ(hero().exp, 10);
}

// A level outside 1 to 50 has to be pulled to the nearer end when the record is read.
TEST_F(CharInfoTest, StoredLevelsOutsideTheRangeAreClamped) {
    struct Case {
        int storedLevel, readLevel;
    } cases[] = {{0, 1}, {-4, 1}, {77, 50}, {50, 50}, {12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        dc().setCache("ZS_Base", "level", eng::Value(c.storedLevel));
        errors.clear();
        // A second record is made for each case, because the stored level is read on creation and
        // hero() already exists.
        eng::RefPtr<CharInfo> h(CharInfo::create(0));
        EXPECT_EQ(h->level, c.readLevel);
        // An error is logged exactly when the level had to be changed, so 50 and 12 load silently.
        EXPECT_EQ(errors.empty(), c.storedLevel == c.readLevel);
        // Shows that the clamped level can be computed with and gives real stats, not just a
        // number in range.
        h->updateProp();
        EXPECT_GT(h->power(), 0);
    }
}

// The steps build on one another in the record of level 5. Grade and time are better when lower,
// combo when higher, and each is kept separately. In the last step grade 0 and combo 30 replace 2
// and 10, while time 70 loses to the 60 already held.
TEST_F(CharInfoTest, LevelRecordImprovements) {
    struct Step {
        const char* name;
        int level, grade, combo;
        float time;
        bool saved;
        int wantGrade, wantCombo;
        float wantTime;
    } steps[] = {
        {"first win", 5, 2, 10, 80, true, 2, 10, 80},
        {"worse in every way", 5, 3, 4, 95, false, 2, 10, 80},
        {"only faster", 5, 3, 4, 60, true, 2, 10, 60},
        {"better grade and combo", 5, 0, 30, 70, true, 0, 30, 60},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const std::string before = docText("G_LevelRecord");
        hero().updateLevelRecord(s.level, s.grade, s.combo, s.time);
        // Comparing the document's text shows whether the call wrote anything: a result that is
        // worse in every way must leave it untouched.
        EXPECT_EQ(docText("G_LevelRecord") != before, s.saved);
        const LevelRecord* r = hero().getLevelRecord(s.level);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->grade, s.wantGrade);
        EXPECT_EQ(r->maxCombo, s.wantCombo);
        EXPECT_FLOAT_EQ(r->time, s.wantTime);
    }
    EXPECT_EQ(stored("G_Base", "levelProgress"), 5);
    EXPECT_EQ(stored("G_Base", "maxCombo"), 30);

    // Ids from 80001 up count on the king road, with the progress being the id less 80000.
    // Recording 80003 leaves the box flag as it was; moving on to 80004 takes it back to false, so
    // the box can be earned again.
    dc().setCache("G_KingRoad", "isGetBox", eng::Value(true));
    hero().updateLevelRecord(80003, 1, 1, 1);
    EXPECT_EQ(stored("G_KingRoad", "progress"), 3);
    EXPECT_TRUE(eng::json::getBool(*dc().getCacheDoc("G_KingRoad"), "isGetBox"));
    hero().updateLevelRecord(80004, 1, 1, 1);
    EXPECT_EQ(account().krProgress, 4);
    EXPECT_FALSE(eng::json::getBool(*dc().getCacheDoc("G_KingRoad"), "isGetBox", true));
    EXPECT_EQ(stored("G_Base", "levelProgress"), 5) << "only story levels move the story progress";
}

TEST_F(CharInfoTest, TheFakeHeroChangesNothing) {
    // The caller owns the returned record and must release it, as the end of the test does.
    CharInfo* fake = hero().genFakeCharInfo();
    EXPECT_TRUE(fake->isFake);
    EXPECT_EQ(fake->weaponId, 106);
    EXPECT_EQ(fake->fashionId, 1);
    EXPECT_EQ(fake->skills[0], 10139);
    EXPECT_EQ(fake->skills[3], 10439);
    std::vector<std::string> before;
    const char* keys[] = {"G_Base", "ZS_Base", "ZS_Skill", "G_LevelRecord", "G_Arena", "G_KingRoad"};
    // Snapshots are taken in the order of keys, since the check below pairs the two lists by
    // index.
    for (const char* k : keys) before.push_back(docText(k));
    const int level = fake->level;
    // From here each changing call is made once on the copy. All of them must return without
    // touching the copy's own fields, the documents or the account.
    fake->addExp(100000);
    fake->setLevel(30);
    fake->setExp(5);
    fake->setWeaponId(101);
    fake->setFashionId(0, true);
    fake->learnSkill(10400);
    fake->upgradeSkill(10139, true);
    fake->upgradeTalentMax(100);
    fake->updateLevelRecord(7, 0, 99, 1);
    fake->updateProp();
    EXPECT_FALSE(fake->canUpgradeSkill(10100, false));
    EXPECT_EQ(fake->level, level);
    EXPECT_EQ(fake->exp, 0);
    // Power stays 0 even though updateProp was called, so the copy never reports a power that
    // could be stored as a record.
    EXPECT_EQ(fake->power(), 0);
    EXPECT_EQ(fake->getLevelRecord(7), nullptr);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(docText(keys[i]), before[i]) << keys[i];
    // upgradeSkill was called with payment on, so an unchanged balance shows that the copy is not
    // charged either.
    EXPECT_EQ(account().getMoney(), 2500);
    fake->release();
}

// The first digit of an id is its save type, and ids from 50000 are talents. A skill's chain is
// the hundreds digit alone, so 12305 gives 300. A talent keeps all the hundreds above 50000, so
// 59999 gives 9900. The last two digits are the level within the chain.
TEST_F(CharInfoTest, SkillIdArithmetic) {
    struct Case {
        int id;
        bool talent;
        int chain, saveType;
    } cases[] = {
        {10100, false, 100, 1}, {10239, false, 200, 1}, {12305, false, 300, 1}, {12439, false, 400, 1},
        {50100, true, 100, 5},  {50219, true, 200, 5},  {59999, true, 9900, 5},  {49999, false, 900, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CharInfo::isTalent(c.id), c.talent);
        EXPECT_EQ(c.talent ? CharInfo::talentChain(c.id) : CharInfo::skillChain(c.id), c.chain);
        EXPECT_EQ(CharInfo::saveType(c.id), c.saveType);
    }
    // The new hero has levels 0 of chains 100 to 300.
    EXPECT_EQ(hero().getCurSkillIdInChain(200), 10200);
    EXPECT_EQ(hero().getCurSkillIdInChain(400), 10400) << "level 0 of a missing chain";
    EXPECT_EQ(hero().getCurTalentIdInChain(100), 50100);
    // The hero holds 10200, not 10215: hasSkill compares chains and ignores the level. The same
    // goes for hasTalent.
    EXPECT_TRUE(hero().hasSkill(10215));
    EXPECT_FALSE(hero().hasSkill(10415));
    EXPECT_FALSE(hero().hasTalent(50100));
    errors.clear();
    // Chain 1200 is out of range for both lookups. Each logs one error, and the expected text
    // includes the line number, so a change to that number in the log call fails here.
    hero().getCurSkillIdInChain(1200);
    hero().getCurTalentIdInChain(1200);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("jni/../../Classes/info/CharInfo function:getCurSkillIdInChain line:384"), std::string::npos);
    EXPECT_NE(errors[1].find("function:getCurTalentIdInChain line:614"), std::string::npos);
}

// Skills and talents share one array of nine entries, where 0 marks a free one. The new hero fills
// the first three, so skill 10400 lands at index 3 and talent 50100 at index 4.
TEST_F(CharInfoTest, LearningAndUpgrading) {
    const size_t writes = dc().store().writeCount();
    hero().learnSkill(10400);
    EXPECT_EQ(hero().skills[3], 10400);
    EXPECT_GT(dc().store().writeCount(), writes) << "learning flushes";
    // The match is on raw text, so key order and spacing in the saved document matter as well.
    EXPECT_NE(docText("ZS_Skill").find(R"({"type":1,"chain":400,"id":10400,"param":0})"), std::string::npos);

    // A copy, not a reference, so the comparison below sees any change made by the two refused
    // calls.
    const auto skills = hero().skills;
    hero().learnSkill(10405);  // chain already held
    hero().learnSkill(10900);  // no row
    EXPECT_EQ(hero().skills, skills);

    hero().learnTalent(50100);
    EXPECT_EQ(hero().skills[4], 50100);
    EXPECT_TRUE(hero().hasTalent(50117));
    EXPECT_NE(docText("ZS_Skill").find(R"({"type":5,"chain":100,"id":50100,"param":0})"), std::string::npos);

    // Paid upgrade: the gold and diamonds of the current row.
    EXPECT_FALSE(hero().canUpgradeSkill(10101, true)) << "needs level 2";
    EXPECT_TRUE(hero().canUpgradeSkill(10100, true));
    hero().upgradeSkill(10100, true);
    EXPECT_EQ(hero().getCurSkillIdInChain(100), 10101);
    EXPECT_EQ(account().getMoney(), 2500 - 200);
    // The upgrade does not refuse for lack of diamonds but lets the balance fall below zero, so a
    // caller has to ask canUpgradeSkill first.
    hero().upgradeSkill(10400, true);
    EXPECT_EQ(account().getCash(), -10);
    EXPECT_EQ(questNum(3), 10) << "the diamonds spent count for the quest";

    hero().upgradeTalent(50100, true);
    EXPECT_EQ(hero().getCurTalentIdInChain(100), 50101);
    EXPECT_EQ(account().getMoney(), 2500 - 200 - 300);
    EXPECT_EQ(account().getCash(), -10) << "talents cost gold only";

    // The hero does not hold talent chain 200 yet. The call both adds it and climbs to its last
    // level, 50219, which takes a sixth entry.
    hero().upgradeTalentMax(200);
    EXPECT_EQ(hero().getCurTalentIdInChain(200), 50219);
    hero().upgradeSkillMax(300);
    EXPECT_EQ(hero().getCurSkillIdInChain(300), 10339);
    EXPECT_EQ(account().getMoney(), 2500 - 500) << "whole chains are not paid here";

    // A chain without rows ends the climb at once instead of looping.
    const auto before = hero().skills;
    hero().upgradeTalentMax(900);
    EXPECT_EQ(hero().skills, before);

    // Nine entries taken: nothing more is learned.
    for (int chain = 300; chain <= 900 && std::count(hero().skills.begin(), hero().skills.end(), 0) > 0; chain += 100)
        hero().learnTalent(50000 + chain);
    const auto full = hero().skills;
    // Id 51000 is chain 1000, which the loop above never reaches, so the refusal cannot come from
    // a chain already held.
    hero().learnTalent(50000 + 900 + 100);
    EXPECT_EQ(hero().skills, full);
}

// Stands in for the battle's player. It counts the calls without running the base method, so the
// test can see that updateProp tells the player exactly once.
class CountingPlayer : public Player {
public:
    void refreshProps() override { ++refreshes; }
    int refreshes = 0;
};

// Power is (atk * 5 + def * 15 + hp * 2 + crt * 120) / 10, rounded down. With blade and pet that
// is (345 + 540 + 1264 + 720) / 10 = 286. Vip adds 500 atk and 800 hp, which gives (2845 + 540 +
// 2864 + 720) / 10 = 696.
TEST_F(CharInfoTest, PowerWithVipEquipmentAndPets) {
    // Level 1 of profession 0: atk 37, def 22, hp 472, crt 5. Worn: the Plain Ashguard Blade
    // (atk 12, def 2, hp 10, crt 1, refine level 0). Pet 0 at level 1: atk 20, def 12, hp 150.
    struct Case {
        const char* name;
        bool vip, wornBlade, pet0;
        int atk, def, hp, crt, power;
    } cases[] = {
        {"bare", false, false, false, 37, 22, 472, 5, (185 + 330 + 944 + 600) / 10},
        {"with the blade", false, true, false, 49, 24, 482, 6, (245 + 360 + 964 + 720) / 10},
        {"blade and pet", false, true, true, 69, 36, 632, 6, 286},
        {"vip, blade and pet", true, true, true, 569, 36, 1432, 6, 696},
    };
    CountingPlayer player;
    hero().player = &player;
    auto& director = eng::Director::instance();
    // The gains are looked up among the running scene's children, so a scene has to be running
    // before the first updateProp.
    director.runWithScene(eng::Scene::create());
    director.mainLoop(0);
    eng::Node* lastGain = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dc().setCache("G_Gift", "Vip", eng::Value(c.vip));
        // The stored flag alone is not enough: updateGift has to read it into the account before
        // the stats are computed.
        account().updateGift();
        EquipSlot* weapon = BagMgr::instance().equipSlots[0];
        weapon->item.reset(c.wornBlade ? EquipBlessItem::create(10010, 0, 0) : nullptr);
        PetMgr::instance().setPetState(0, c.pet0 ? 1 : 0);
        // Read after the setup steps, so that a refresh caused by them is not counted for
        // updateProp.
        const int refreshes = player.refreshes;
        hero().updateProp();
        EXPECT_EQ(hero().atk(), c.atk);
        EXPECT_EQ(hero().def(), c.def);
        EXPECT_EQ(hero().maxHp(), c.hp);
        EXPECT_EQ(hero().crtRate(), c.crt);
        EXPECT_EQ(hero().power(), c.power);
        EXPECT_EQ(player.refreshes, refreshes + 1);
        for (eng::Node* n : director.getRunningScene()->getChildren())
            if (n->getName() == "powerAdd") lastGain = n;
    }
    // The player lives on this function's stack. The pointer is cleared before the first ASSERT
    // below, which could leave the function early and leave the hero with a dangling pointer.
    hero().player = nullptr;
    EXPECT_EQ(stored("G_Arena", "maxPower"), 696);
    EXPECT_EQ(achNum(4), 696u);
    // The last power gain on screen shows 696 - 286 once its digits have rolled.
    ASSERT_NE(lastGain, nullptr);
    // Holds the node while frames run; if the scene drops it in the meantime, the labels can still
    // be read.
    eng::RefPtr<eng::Node> keep(lastGain);
    // 42 frames of 1/60 second are 0.7 seconds.
    for (int i = 0; i < 42; ++i) director.mainLoop(1.f / 60);
    std::string shown;
    for (eng::Node* n : lastGain->getChildren())
        if (auto* l = dynamic_cast<eng::Label*>(n)) shown = l->getString();
    EXPECT_EQ(shown, "410");

    hero().addDmg(0.5f);
    hero().addDef(1.0f);
    // 569 * 1.5 is 853.5, cut to 853; the defence of 36 doubles to 72.
    EXPECT_EQ(hero().atk(), 853);
    EXPECT_EQ(hero().def(), 72);
    EXPECT_EQ(hero().power(), 696) << "battle multipliers do not enter the power";

    // A profession without rows counts as zero stats, with the error line.
    errors.clear();
    eng::RefPtr<CharInfo> nobody(CharInfo::create(1));
    nobody->updateProp();
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(nobody->maxSp(), 0);
}

}  // namespace
}  // namespace zel::test
