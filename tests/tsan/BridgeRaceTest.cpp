// The host's three natives called from a second thread (as the host's own threads do) while
// the main thread writes and flushes the save store and runs the queued work, under
// ThreadSanitizer. No JVM: a JNIEnv whose string calls read a jstring as the C text it points at.
#include <jni.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameContext.h"
#include "app/PlatformInterface.h"
#include "data/DataCenter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/Value.h"
#include "info/GlobalInfo.h"
#include "RaceCheck.h"

extern "C" {
void Java_org_zelzorv_Ostrevalin_ReturnInfo(JNIEnv* e, jobject, jstring text);
void Java_org_zelzorv_Ostrevalin_QuitInfo(JNIEnv* e, jobject, jstring text);
void Java_org_zelzorv_Ostrevalin_SoundInfo(JNIEnv* e, jobject, jstring text);
}

namespace {

// Hands back the pointer itself and reports "no copy", so the release function below has nothing
// to free.
const char* JNICALL utfChars(JNIEnv*, jstring s, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_FALSE;
    return reinterpret_cast<const char*>(s);
}
void JNICALL releaseUtfChars(JNIEnv*, jstring, const char*) {}
void JNICALL exceptionClear(JNIEnv*) {}
jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }

// The result borrows the buffer of s, so the string must stay alive and unmodified until the
// native returns; a temporary would do only within the same full expression.
jstring jtext(const std::string& s) { return reinterpret_cast<jstring>(const_cast<char*>(s.c_str())); }


}  // namespace

int main() {
    JNINativeInterface_ table{};
    table.GetStringUTFChars = utfChars;
    table.ReleaseStringUTFChars = releaseUtfChars;
    table.ExceptionClear = exceptionClear;
    table.ExceptionCheck = exceptionCheck;
    JNIEnv env{};
    env.functions = &table;

    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/zel-tsan-XXXXXX" : "/tmp/zel-tsan-XXXXXX";
    if (!mkdtemp(pattern.data())) return 1;
    const std::string dir = pattern;
    std::ofstream(dir + "/config.properties") << "ZV_CHANNEL_ID = 1042\n";
    auto& fu = eng::FileUtils::instance();
    fu.setRoot(dir);
    fu.setWritableDir(dir + "/");
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    auto& dc = zel::DataCenter::instance();
    dc.initDB();
    zel::GameContext::setGlobalInfo(zel::GlobalInfo::create());
    eng::AutoreleasePool::instance().drain();  // held by the game context alone

    constexpr int kCalls = 500;
    std::vector<std::string> ids;
    for (int i = 0; i < kCalls; ++i) ids.push_back("device-" + std::to_string(i));
    const std::string on = "1", off = "0";
    std::atomic<bool> done{false};

    std::thread host([&] {
        for (int i = 0; i < kCalls; ++i) {
            Java_org_zelzorv_Ostrevalin_ReturnInfo(&env, nullptr, jtext(ids[i]));
            Java_org_zelzorv_Ostrevalin_SoundInfo(&env, nullptr, i % 2 ? jtext(on) : nullptr);
            Java_org_zelzorv_Ostrevalin_QuitInfo(&env, nullptr, jtext(off));  // "0": no quit
            std::this_thread::sleep_for(std::chrono::microseconds(300));  // spread over many main-thread rounds
        }
        done = true;
    });
    int money = 0;
    while (!done) {
        dc.setGlobalBase("money", eng::Value(++money));
        dc.flush(false);
        eng::TaskQueue::main().drain();
    }
    host.join();
    eng::TaskQueue::main().drain();
    dc.flush(false);
    // A commit posted while the writer was busy waits in the queue for its next round.
    dc.sync();
    eng::TaskQueue::main().drain();

    tsan::check(zel::PlatformInterface::getDeviceId() == ids.back(), "the last device id wins");
    tsan::check(!dc.getDB(zel::DataCenter::BILLS).empty(), "Bills written");
    tsan::check(eng::TaskQueue::main().pending() == 0, "queue drained");

    zel::GameContext::reset();
    dc.reset();
    eng::setLogSink(nullptr);
    std::filesystem::remove_all(dir);
    std::printf("%s: %d native calls from a second thread, %d flushes\n", tsan::failures() ? "FAILED" : "passed",
                kCalls * 3, money);
    return tsan::failures() ? 1 : 0;
}
