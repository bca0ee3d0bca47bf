// Starts a JVM, loads the game library through the Java host stand-in and talks to it the
// way the phone's host does: the three natives, and the quit call-back.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Analytics.h"
#include "app/AppEntry.h"
#include "app/GameContext.h"
#include "app/JniBridge.h"
#include "app/PlatformInterface.h"
#include "data/DataCenter.h"
#include "engine/audio/Audio.h"
#include "engine/app/Application.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Director.h"
#include "info/GlobalInfo.h"

namespace {

// One JVM serves the whole test process, and these three globals give every helper its way into
// it. Tests call the Java host class, which calls the natives in the loaded library; the natives
// put their work on the main task queue, and a test drains that queue by hand before it checks the
// result. The fixture rebuilds the shared singletons around each test, because they outlive it.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jclass g_activity = nullptr;

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A named string, since the option holds a bare pointer into it that must stay valid until
        // the JVM is created.
        std::string classPath = std::string("-Djava.class.path=") + ZEL_JAVA_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        // This local reference can stay in a global: the thread that created the JVM never
        // detaches or returns to Java, so nothing frees it.
        g_activity = g_env->FindClass("org/zelzorv/ZelZorvActivity");
        ASSERT_NE(g_activity, nullptr);
        jmethodID load = g_env->GetStaticMethodID(g_activity, "loadCore", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring path = g_env->NewStringUTF(ZEL_GAME_LIBRARY);
        g_env->CallStaticVoidMethod(g_activity, load, path);
        // A failed load shows up as a pending Java exception, not as a return value.
        ASSERT_FALSE(g_env->ExceptionCheck()) << "System.load of " << ZEL_GAME_LIBRARY;
        g_env->DeleteLocalRef(path);
    }
    // The JVM stays up until the process ends: a JVM cannot be created twice.
};

// Calls ZelZorvActivity.report(which, text) (null text when text is null): the host's
// thread calls the native named `which`.
void report(const char* which, const char* text) {
    jmethodID m = g_env->GetStaticMethodID(g_activity, "report", "(Ljava/lang/String;Ljava/lang/String;)V");
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(m, nullptr);
    jstring w = g_env->NewStringUTF(which);
    jstring t = text ? g_env->NewStringUTF(text) : nullptr;
    g_env->CallStaticVoidMethod(g_activity, m, w, t);
    ASSERT_FALSE(g_env->ExceptionCheck());
    // References are freed by hand because this thread has no return to Java that would free them.
    g_env->DeleteLocalRef(w);
    if (t) g_env->DeleteLocalRef(t);
}

// Gives -1 for an unknown field, so a missing counter fails a "before + 1" check: -1 against 0.
int staticInt(const char* field) {
    jfieldID f = g_env->GetStaticFieldID(g_activity, field, "I");
    return f ? g_env->GetStaticIntField(g_activity, f) : -1;
}

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/zel-jni-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. The channel comes back as "1042" in the installation record.
        std::ofstream(dir + "/config.properties") << "ZV_CHANNEL_ID = 1042\n";
        auto& fu = eng::FileUtils::instance();
        fu.setRoot(dir);
        fu.setWritableDir(dir + "/");
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
        auto& dc = zel::DataCenter::instance();
        dc.reset();
        dc.initDB();  // without the tables: their defaults' error lines are not this test's
        errors.clear();
        zel::GameContext::setGlobalInfo(zel::GlobalInfo::create());
        // Drained only once the context has the account; the pointer taken next keeps nothing
        // alive itself.
        eng::AutoreleasePool::instance().drain();
        account = zel::GameContext::globalInfo.get();
        eng::setAudio(std::make_unique<eng::RecordingAudio>());
    }
    void TearDown() override {
        // Leftover tasks run first, while the state they may use still exists, and cannot spill
        // into the next test.
        eng::TaskQueue::main().drain();
        // The sink captures this fixture, so it must go before the fixture does.
        eng::setLogSink(nullptr);
        account = nullptr;
        zel::GameContext::reset();
        zel::DataCenter::instance().reset();
        // Without this, the ended state set by the quit test would carry over to later tests.
        eng::Director::instance().reset();
        std::filesystem::remove_all(dir);
    }

    // The cast is unchecked and holds only while the recorder installed by SetUp is the current
    // audio.
    eng::RecordingAudio& audio() { return static_cast<eng::RecordingAudio&>(eng::audio()); }

    std::string dir;
    zel::GlobalInfo* account = nullptr;  // held by the game context
    std::vector<std::string> errors;
};

TEST_F(JniBridge, ReturnInfoIsQueuedThenRecordsTheInstallation) {
    // Counted relative to now, so tasks queued during set-up do not matter.
    const size_t before = eng::TaskQueue::main().pending();
    report("ReturnInfo", "abc");
    // The host's thread only queued the work.
    EXPECT_EQ(eng::TaskQueue::main().pending(), before + 1);
    EXPECT_EQ(zel::PlatformInterface::getDeviceId(), "");
    EXPECT_EQ(zel::DataCenter::instance().getCacheDoc(zel::DataCenter::BILLS), nullptr);

    eng::TaskQueue::main().drain();
    EXPECT_EQ(zel::PlatformInterface::getDeviceId(), "abc");
    const auto* bills = zel::DataCenter::instance().getCacheDoc(zel::DataCenter::BILLS);
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(eng::json::getString(*bills, "uid"), "abc");
    EXPECT_EQ(eng::json::getString(*bills, "channel"), "1042");
    EXPECT_FALSE(zel::DataCenter::instance().getDB(zel::DataCenter::BILLS).empty()) << "flushed";
}

TEST_F(JniBridge, NullDeviceIdReadsEmpty) {
    report("ReturnInfo", nullptr);
    eng::TaskQueue::main().drain();
    EXPECT_EQ(zel::PlatformInterface::getDeviceId(), "");
}

TEST_F(JniBridge, HostAnswersTheDeviceRequestThroughReturnInfo) {
    zel::PlatformInterface::getDeviceRequest();
    eng::TaskQueue::main().drain();
    EXPECT_EQ(zel::PlatformInterface::getDeviceId(), "desktop-host");
}

// The text is read as a number and anything but zero means on, so "7" gives full volume, 1.0. Text
// that is no number, or too large, means off: cut to 32 bits, 99999999999 would be 1215752191 and
// wrongly switch the sound on.
TEST_F(JniBridge, SoundInfoSetsVolumesAndSwitches) {
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"abc", false}, {"7", true}, {"99999999999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        audio().clearCalls();
        report("SoundInfo", c.text);
        EXPECT_TRUE(audio().calls().empty()) << "nothing before the main thread runs it";
        eng::TaskQueue::main().drain();
        EXPECT_EQ(audio().musicVolume(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ(audio().effectsVolume(), c.on ? 1.0f : 0.0f);
        const auto* base = zel::DataCenter::instance().getCacheDoc(zel::DataCenter::G_BASE);
        ASSERT_NE(base, nullptr);
        // The default is the opposite of the expected value, so a missing key fails too.
        EXPECT_EQ(eng::json::getBool(*base, "AudioOn", !c.on), c.on);
        EXPECT_EQ(eng::json::getBool(*base, "MusicOn", !c.on), c.on);
    }
}

TEST_F(JniBridge, QuitInfoEndsOnlyOnNonZero) {
    report("QuitInfo", "0");
    eng::TaskQueue::main().drain();
    EXPECT_FALSE(eng::Director::instance().isEnded());
    report("QuitInfo", "x1");
    eng::TaskQueue::main().drain();
    EXPECT_FALSE(eng::Director::instance().isEnded());
    report("QuitInfo", "1");
    eng::TaskQueue::main().drain();
    EXPECT_TRUE(eng::Director::instance().isEnded());
}

TEST_F(JniBridge, QuitRequestSavesThenCallsTheHost) {
    account->addMoney(25, 1007);
    // The counter lives in the Java class and lasts as long as the JVM, hence the comparison with
    // its earlier value.
    const int before = staticInt("quitCalls");
    zel::PlatformInterface::quitRequest();
    EXPECT_EQ(staticInt("quitCalls"), before + 1);
    EXPECT_FALSE(zel::DataCenter::instance().isDirty(zel::DataCenter::G_BASE)) << "saved before the call";
}

TEST_F(JniBridge, FailedLookupClearsTheExceptionAndWritesTheErrorLine) {
    errors.clear();
    // A failed JNI lookup leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared. The valid call further down shows that the environment still works.
    EXPECT_FALSE(zel::callActivityStatic("noSuchMethod", "()V"));
    EXPECT_FALSE(g_env->ExceptionCheck());
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    ASSERT_EQ(errors.size(), 1u) << all;
    EXPECT_NE(errors[0].find("function:"), std::string::npos);
    EXPECT_TRUE(zel::callActivityStatic("getMusicEnabled", "()V"));
    // An absolute count: another test that requests the music state earlier in this process would
    // change it.
    EXPECT_EQ(staticInt("musicRequests"), 1);
}

TEST_F(JniBridge, TheStartEntryHandsTheLoadingJavaVmToTheAnalyticsService) {
    EXPECT_EQ(zel::PlatformInterface::javaVM(), g_vm) << "kept by the library's load hook";
    auto recorder = std::make_unique<zel::AnalyticsRecorder>();
    // Taken before the move; it stays valid until the service is replaced at the end.
    zel::AnalyticsRecorder* service = recorder.get();
    zel::setAnalytics(std::move(recorder));
    // The service must be installed by now, because creating the application is what hands it the
    // JVM.
    std::unique_ptr<eng::Application> app(zel_create_application());
    EXPECT_NE(app, nullptr);
    EXPECT_EQ(service->javaVM(), g_vm);
    // The application goes first, so the service is still there during its destruction.
    app.reset();
    zel::setAnalytics(nullptr);
}

}  // namespace

// GoogleTest takes ownership of the environment, hence the bare new. It must be registered before
// the run, which sets it up ahead of the first test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
