// The JNI side of the bridge: the natives of org.zelzorv.Ostrevalin and the static methods
// of org.zelzorv.ZelZorvActivity that the game calls. Built when a JDK is present.
#ifdef ZEL_HAVE_JNI

#include <jni.h>

#include <string>

#include "app/JniBridge.h"
#include "app/PlatformInterface.h"
#include "engine/core/Log.h"

namespace zel {
namespace {

constexpr const char* ACTIVITY_CLASS = "org/zelzorv/ZelZorvActivity";

JavaVM* g_vm = nullptr;
jclass g_activity = nullptr;  // global reference, taken while the library loads

// The calling thread's environment, attaching a native thread on first use.
JNIEnv* env() {
    if (!g_vm) return nullptr;
    JNIEnv* e = nullptr;
    if (g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_OK) return e;
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    return e;
}

// A static method of the activity class; on failure the pending Java exception is cleared
// and the error line written.
jmethodID staticMethod(JNIEnv* e, const char* name, const char* sig) {
    if (!e || !g_activity) {
        ENG_ERROR_LINE();
        return nullptr;
    }
    jmethodID m = e->GetStaticMethodID(g_activity, name, sig);
    if (!m || e->ExceptionCheck()) {
        e->ExceptionClear();
        ENG_ERROR_LINE();
        return nullptr;
    }
    return m;
}

// Calls a static void method and clears whatever it throws; false when it was not called.
template <class... Args>
bool callStatic(const char* name, const char* sig, Args... args) {
    JNIEnv* e = env();
    jmethodID m = staticMethod(e, name, sig);
    if (!m) return false;
    e->CallStaticVoidMethod(g_activity, m, args...);
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        ENG_ERROR_LINE();
    }
    return true;
}

class JniHost : public PlatformHost {
public:
    void quitGame() override { callStatic("quitGame", "()V"); }
    void getDeviceId() override { callStatic("getDeviceId", "()V"); }
    void getMusicEnabled() override { callStatic("getMusicEnabled", "()V"); }
    void logRemote(const std::string& text, int level) override {
        JNIEnv* e = env();
        if (!e) return;
        jstring s = e->NewStringUTF(text.c_str());
        if (!s) {
            e->ExceptionClear();
            ENG_ERROR_LINE();
            return;
        }
        callStatic("logRemote", "(Ljava/lang/String;I)V", s, static_cast<jint>(level));
        e->DeleteLocalRef(s);
    }
};

JniHost g_jniHost;

// The Java text as UTF-8 (null reads ""), released before the work is posted.
template <class Post>
void withText(JNIEnv* e, jstring text, Post post) {
    if (!text) {
        post("");
        return;
    }
    const char* utf = e->GetStringUTFChars(text, nullptr);
    if (!utf) {
        e->ExceptionClear();
        post("");
        return;
    }
    const std::string copy = utf;
    e->ReleaseStringUTFChars(text, utf);
    post(copy.c_str());
}

}  // namespace

bool callActivityStatic(const char* name, const char* sig) { return callStatic(name, sig); }

}  // namespace zel

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    zel::g_vm = vm;
    JNIEnv* e = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Looked up here, where the class loader of the loading code finds the host's classes.
    if (jclass local = e->FindClass(zel::ACTIVITY_CLASS)) {
        zel::g_activity = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
    } else {
        e->ExceptionClear();
        ENG_ERROR_LINE();
    }
    zel::PlatformInterface::setHost(&zel::g_jniHost);
    zel::PlatformInterface::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    if (zel::PlatformInterface::host() == &zel::g_jniHost) zel::PlatformInterface::setHost(nullptr);
    zel::g_activity = nullptr;
    zel::g_vm = nullptr;
    zel::PlatformInterface::setJavaVM(nullptr);
}

JNIEXPORT void JNICALL Java_org_zelzorv_Ostrevalin_ReturnInfo(JNIEnv* e, jobject, jstring text) {
    zel::withText(e, text, zel::PlatformInterface::postReturnInfo);
}

JNIEXPORT void JNICALL Java_org_zelzorv_Ostrevalin_QuitInfo(JNIEnv* e, jobject, jstring text) {
    zel::withText(e, text, zel::PlatformInterface::postQuitInfo);
}

JNIEXPORT void JNICALL Java_org_zelzorv_Ostrevalin_SoundInfo(JNIEnv* e, jobject, jstring text) {
    zel::withText(e, text, zel::PlatformInterface::postSoundInfo);
}

}  // extern "C"

#endif  // ZEL_HAVE_JNI
