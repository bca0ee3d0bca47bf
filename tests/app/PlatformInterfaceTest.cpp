// The host side of the bridge without a JVM: the channel rule, the natives' number reading,
// the hand-over to the main thread, quit and sound, and the analytics recorder's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/Analytics.h"
#include "app/Audio.h"
#include "engine/core/TaskQueue.h"
#include "progress/ProgressFixture.h"

namespace zel::test {
namespace {

// A missing key gives "unknow", while a key followed by "=" and nothing else gives an empty
// string, so callers can tell the two apart. The key must end at a separator:
// "ZV_CHANNEL_ID_OLD=5" and "ZV_CHANNEL_ID1042" do not match.
TEST(Channel, TakesTheValueOfItsLine) {
    struct Case {
        const char* text;
        const char* channel;
    } cases[] = {
        {"", "unknow"},
        {"OTHER=7\n", "unknow"},
        {"ZV_CHANNEL_ID=1042", "1042"},
        {"ZV_CHANNEL_ID= 1042\n", "1042"},
        {"ZV_CHANNEL_ID = 1042\r\n", "1042"},
        {"# build\nZV_CHANNEL_ID=1042\nZV_OTHER=a b\n", "1042"},
        {"ZV_CHANNEL_ID_OLD=5\n", "unknow"},
        {"ZV_CHANNEL_ID=\n", ""},
        // A blank separates the key as well as "=": the last "=" or blank of the line counts.
        {"ZV_CHANNEL_ID 1042", "1042"},
        {"ZV_CHANNEL_ID\t1042\r\n", "1042"},
        {"# build\nZV_CHANNEL_ID 1042\nZV_OTHER=a b\n", "1042"},
        {"ZV_CHANNEL_ID = a=1042", "1042"},
        {"ZV_CHANNEL_ID", "unknow"},
        {"ZV_CHANNEL_ID1042", "unknow"},
    };
    for (const auto& c : cases) {
        // PrintToString escapes the line breaks and tabs, which keeps a failing case readable on
        // one line.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(PlatformInterface::channelFrom(c.text), c.channel);
    }
}

// Blanks around the number are accepted, but any other trailing character voids it: "1x" gives 0,
// not 1. A value too large for an int also gives 0 and is not clamped, while 2147483647, the
// largest int, still passes.
TEST(NativeNumbers, WholeIntegersInRangeElseZero) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"1", 1},  {"0", 0},  {" 12 ", 12}, {"-3", -3},         {"+4", 4},
                 {"abc", 0}, {"1x", 0}, {"", 0},      {"99999999999", 0}, {"2147483647", 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlatformInterface::parseInt(c.text), c.value);
    }
}

class RecordingHost : public PlatformHost {
public:
    // Notes whether the base document was still unsaved at the moment of the call, which lets a
    // test prove the order of saving and quitting.
    void quitGame() override { calls.push_back(std::string("quitGame dirty=") + (DataCenter::instance().isDirty("G_Base") ? "1" : "0")); }
    void logRemote(const std::string& text, int level) override { calls.push_back("logRemote " + text + " " + std::to_string(level)); }
    void getDeviceId() override { calls.push_back("getDeviceId"); }
    void getMusicEnabled() override { calls.push_back("getMusicEnabled"); }
    std::vector<std::string> calls;
};

class BridgeTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/zel-bridge-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        eng::FileUtils::instance().setWritableDir(dir + "/");
    }
    void TearDown() override {
        // Tasks still queued run while the fixture's state exists, so none spills over into the
        // next test. The directory goes last, as those tasks may write to it.
        eng::TaskQueue::main().drain();
        ProgressFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    void writeProperties(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the root is set.
        std::ofstream(dir + "/config.properties") << text;
        eng::FileUtils::instance().setRoot(dir);
    }
    std::string dir;
};

TEST_F(BridgeTest, NativesFromAnotherThreadOnlyEnqueue) {
    writeProperties("ZV_CHANNEL_ID= 1042\n");
    // Sound starts switched on, so that the "0" posted below makes a visible change once it is
    // handled.
    account().setSound(true, false);
    // The fixture may have queued tasks already, so the test checks growth and not an absolute
    // count.
    const size_t before = eng::TaskQueue::main().pending();
    std::thread host([] {
        PlatformInterface::postReturnInfo("abc");
        PlatformInterface::postSoundInfo("0");
        PlatformInterface::postQuitInfo(nullptr);
    });
    // Joining first guarantees that all three posts are in before they are counted.
    host.join();
    EXPECT_EQ(eng::TaskQueue::main().pending(), before + 3);
    EXPECT_EQ(PlatformInterface::getDeviceId(), "");
    EXPECT_EQ(dc().getCacheDoc(DataCenter::BILLS), nullptr);
    EXPECT_TRUE(account().audioOn) << "the sound answer waits for the main thread";

    // The test's thread plays the main thread here. Handling the device answer stores the id,
    // fills the bills document with it and the channel, and writes that document out.
    eng::TaskQueue::main().drain();
    EXPECT_EQ(PlatformInterface::getDeviceId(), "abc");
    const auto* bills = dc().getCacheDoc(DataCenter::BILLS);
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(eng::json::getString(*bills, "uid"), "abc");
    EXPECT_EQ(eng::json::getString(*bills, "channel"), "1042");
    EXPECT_EQ(eng::json::getInt(*bills, "version"), 10);
    EXPECT_FALSE(dc().isDirty(DataCenter::BILLS)) << "flushed";
    EXPECT_FALSE(account().audioOn);
    EXPECT_FALSE(eng::Director::instance().isEnded()) << "a null quit answer reads 0";
}

TEST_F(BridgeTest, WithoutConfigTheChannelIsUnknown) {
    // The directory is empty, so there is no properties file to read a channel from.
    eng::FileUtils::instance().setRoot(dir);
    PlatformInterface::setDeviceId("dev");
    EXPECT_EQ(eng::json::getString(*dc().getCacheDoc(DataCenter::BILLS), "channel"), "unknow");
}

TEST_F(BridgeTest, SoundAnswerSetsVolumesAndSwitches) {
    // The answer is read as a number and anything but 0 means on: "2" switches sound on, while
    // "abc" reads as 0 and switches it off.
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"abc", false}, {"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlatformInterface::soundInfo(c.text);
        EXPECT_EQ(Audio::getBackgroundMusicVolume(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(Audio::getEffectsVolume(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(account().audioOn, c.on);
        EXPECT_EQ(account().musicOn, c.on);
        // The default is the opposite of the expected value, so a missing key fails the check
        // instead of passing by chance.
        EXPECT_EQ(eng::json::getBool(*dc().getCacheDoc(DataCenter::G_BASE), "AudioOn", !c.on), c.on);
        EXPECT_EQ(eng::json::getBool(*dc().getCacheDoc(DataCenter::G_BASE), "MusicOn", !c.on), c.on);
    }
}

TEST_F(BridgeTest, QuitSavesFirst) {
    RecordingHost host;
    PlatformInterface::setHost(&host);
    // The change marks the base document unsaved; "dirty=0" below then shows that the save came
    // before the host was told to quit.
    account().addMoney(10, 1007);
    PlatformInterface::quitRequest();
    EXPECT_EQ(host.calls, std::vector<std::string>{"quitGame dirty=0"});
    PlatformInterface::getDeviceRequest();
    PlatformInterface::getMusicEnable();
    PlatformInterface::logRemote(2, "hi");
    // The quit, device, music and log requests each reached the host once.
    EXPECT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls.back(), "logRemote hi 2");

    PlatformInterface::quit("0");
    EXPECT_FALSE(eng::Director::instance().isEnded());
    // Makes the document unsaved again, so the last check covers the save made by the confirmed
    // quit and not the earlier one.
    account().addMoney(10, 1007);
    PlatformInterface::quit("1");
    EXPECT_TRUE(eng::Director::instance().isEnded());
    EXPECT_FALSE(dc().isDirty(DataCenter::G_BASE));
}

TEST_F(BridgeTest, TheRecorderAppendsOneJsonLinePerCall) {
    // The recorder's file lands in the fixture's temporary directory, which is why the lines are
    // read from there.
    setAnalytics(std::make_unique<AnalyticsRecorder>("dev-1"));
    analytics().setAccount(analytics().deviceId());
    analytics().missionBegin("12");
    analytics().missionFailed("12", "timeout");
    analytics().onEvent("HeroState", {{"heroLevel", 7}, {"mission", 12}});
    // The sign picks the kind of line: -30 becomes a purchase priced 30.0 with 102 as its item,
    // and +40 a reward with 4 as its reason.
    account().addCash(-30, 102);
    account().addCash(40, 4);
    account().addCash(40, 50012);  // purchase deliveries are no reward
    // The recorder is still alive at this point, so each line has to reach the file during its own
    // call and not at the recorder's end.
    std::ifstream in(dir + "/analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Comparing the full list also proves that the 50012 delivery left no line: seven calls yield
    // six.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"call":"setAccount","account":"dev-1","type":"anonymous"})",
                         R"({"call":"missionBegin","mission":"12"})",
                         R"({"call":"missionFailed","mission":"12","reason":"timeout"})",
                         R"({"call":"event","name":"HeroState","values":{"heroLevel":7,"mission":12}})",
                         R"({"call":"purchase","item":"102","count":1,"price":30.0})",
                         R"({"call":"reward","amount":40.0,"reason":"4"})",
                     }));
}

}  // namespace
}  // namespace zel::test
