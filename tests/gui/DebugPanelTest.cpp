// The developer panel: its inputs, the refusals of empty inputs, and entering a level past the
// story lock with the lock back in force afterwards.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "gui/DebugPanel.h"
#include "info/GlobalInfo.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

// The touch phase on which the panel's handlers act.
constexpr int END = 2;

// Opens the panel over a plain scene, with no battle running. The two options are globals that
// outlive a test, so their values are saved first and put back afterwards. The panel pointer is
// borrowed from GameContext and is no longer valid once the panel is removed, unless a test holds
// its own reference.
class DebugPanelTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        savedFree = option::dgnFree;
        savedEnergy = option::levelEnergy;
        // A fixed cost makes the energy left after entering a level predictable.
        option::levelEnergy = 10;
        runPlainScene();
        GameContext::openDebugPanel(true);
        panel = GameContext::debugPanel_.get();
        ASSERT_NE(panel, nullptr);
        // Drops prompts raised while the panel was opened, so the tests see just their own.
        clearPrompts();
    }
    void TearDown() override {
        option::dgnFree = savedFree;
        option::levelEnergy = savedEnergy;
        ShellFixture::TearDown();
    }
    void input(const std::string& id, const std::string& count) {
        panel->getIdInput()->setString(id);
        panel->getCountInput()->setString(count);
    }
    int savedFree = 0, savedEnergy = 0;
    DebugPanel* panel = nullptr;
};

TEST_F(DebugPanelTest, BuildsItsFieldsAndButtons) {
    EXPECT_EQ(panel->getParent(), director().getRunningScene());
    EXPECT_EQ(panel->getLocalZOrder(), GameContext::Z_DEBUG_PANEL);
    EXPECT_EQ(panel->getIdInput()->getString(), "");
    EXPECT_EQ(panel->getCountInput()->getString(), "1");
    const std::pair<const char*, const char*> titles[] = {
        {"btn_1", "genMob"}, {"btn_1_0", "genItem"}, {"btn_1_1", "addBuff"}, {"btn_1_2", "enterLevel"}};
    for (const auto& [name, title] : titles) {
        // The cast gives null both for a missing widget and for one that is not a button, so one
        // check covers both.
        auto* b = dynamic_cast<eng::ui::Button*>(eng::ui::findWidget(panel, name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->getTitleText(), title);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Index 0 is the id and index 1 the count. Empty text reads as 0, which is the value the handlers
// refuse.
TEST_F(DebugPanelTest, InputsReadAsNumbersEmptyAsZero) {
    input("", "");
    EXPECT_EQ(panel->getInputNum(0), 0);
    EXPECT_EQ(panel->getInputNum(1), 0);
    input("1203", "7");
    EXPECT_EQ(panel->getInputNum(0), 1203);
    EXPECT_EQ(panel->getInputNum(1), 7);
}

// The handlers differ in what they require. genMob wants an id above zero and accepts an empty
// count, while genItem, addBuff and genPickup refuse when either needed number is missing or zero.
TEST_F(DebugPanelTest, MissingInputsGiveTheirToasts) {
    struct Case {
        // The lambdas capture nothing, so they convert to plain function pointers and can sit in
        // the table.
        void (*handler)(DebugPanel&, int phase);
        const char* id;
        const char* count;
        const char* toast;  // or null: accepted
    } const cases[] = {
        {[](DebugPanel& p, int ph) { p.genMob(nullptr, ph); }, "", "1", "Plz input mob id~"},
        {[](DebugPanel& p, int ph) { p.genMob(nullptr, ph); }, "-3", "1", "Plz input mob id~"},
        {[](DebugPanel& p, int ph) { p.genMob(nullptr, ph); }, "1001", "", nullptr},
        {[](DebugPanel& p, int ph) { p.genItem(nullptr, ph); }, "20001", "0", "Plz input item id and item num~"},
        {[](DebugPanel& p, int ph) { p.genItem(nullptr, ph); }, "", "5", "Plz input item id and item num~"},
        {[](DebugPanel& p, int ph) { p.genItem(nullptr, ph); }, "20001", "5", nullptr},
        {[](DebugPanel& p, int ph) { p.addBuff(nullptr, ph); }, "1012", "", "Plz input buff id and buff level~"},
        {[](DebugPanel& p, int ph) { p.addBuff(nullptr, ph); }, "1012", "1", nullptr},
        {[](DebugPanel& p, int ph) { p.genPickup(nullptr, ph); }, "0", "1", "Plz input item id and item num~"},
        {[](DebugPanel& p, int ph) { p.genPickup(nullptr, ph); }, "20001", "2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.count);
        input(c.id, c.count);
        clearPrompts();
        // Even an input that would be refused must raise no toast before the touch ends.
        c.handler(*panel, 1);  // not the end of a touch
        EXPECT_TRUE(prompts().empty());
        c.handler(*panel, END);
        if (c.toast) {
            EXPECT_EQ(prompts(), std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(prompts().empty()) << "outside battle an accepted input does nothing";
        }
    }
}

// Level 7 lies past a progress of 2, so it can be entered only with the lock lifted. The panel
// lifts it for its own call and restores the earlier value; both values are tried, so that a
// restore to a fixed 0 or 1 would fail.
TEST_F(DebugPanelTest, EnterLevelPassesTheStoryLockOnceAndRemovesThePanel) {
    for (int wasFree : {0, 1}) {
        SCOPED_TRACE(wasFree);
        // The first pass removes the panel from SetUp, so the second has to open a new one.
        if (!GameContext::debugPanel_) GameContext::openDebugPanel(true);
        panel = GameContext::debugPanel_.get();
        option::dgnFree = wasFree;
        account().levelProgress = 2;
        account().setEnergy(100);
        clearPrompts();
        // Keeps the panel alive after GameContext lets go of it, so its parent and reference count
        // can still be read.
        eng::RefPtr<DebugPanel> watch(panel);
        input("7", "1");
        panel->enterLevel(nullptr, END);
        EXPECT_EQ(option::dgnFree, wasFree) << "the option gets its value back";
        EXPECT_TRUE(prompts().empty()) << "a level past the progress is not refused";
        // 100 minus the cost of 10 set in SetUp.
        EXPECT_EQ(account().energy, 90) << "the battle is entered";
        EXPECT_EQ(GameContext::debugPanel_, nullptr);
        EXPECT_EQ(watch->getParent(), nullptr);
        // References waiting in the pool would still be counted, so they are released before the
        // count is read.
        eng::AutoreleasePool::instance().drain();
        EXPECT_EQ(watch->refCount(), 1u) << "only the test keeps it";

        // The lock is in force again for everyone else.
        GameContext::switchToBattleScene(8, true);
        // Level 8 is also past the progress: with the option at 0 it is refused with a prompt,
        // with 1 it goes through silently.
        EXPECT_EQ(prompts().empty(), wasFree == 1);
        // Closes the loading view and starts a plain scene again, so the next pass has a running
        // scene to open its panel on.
        GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 0, 0);
        director().reset();
        runPlainScene();
    }
}

}  // namespace
}  // namespace zel::test
