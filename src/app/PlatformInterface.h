#pragma once
// The bridge to the host activity and the payment side of purchases.
//
// Calls to the host go through a PlatformHost (the JNI one on a phone, none on the desktop:
// the call is skipped). The host's messages (device id, quit answer, sound switch) may arrive
// on any thread: the post* entries copy the text and queue the work on the main thread, so
// deviceId_, the save documents and the UI are only touched there.
#include <string>
#include <string_view>

namespace zel {

// Static methods of the host activity that the game calls.
class PlatformHost {
public:
    virtual ~PlatformHost() = default;
    virtual void quitGame() = 0;
    virtual void logRemote(const std::string& text, int level) = 0;
    virtual void getDeviceId() = 0;
    virtual void getMusicEnabled() = 0;
    // Takes the payment of the purchase under way and answers later through
    // PlatformInterface::payCallBack; false when this host takes no payments, and the game's
    // own currencies pay at once.
    virtual bool pay(int /*shopId*/) { return false; }
};

class PlatformInterface {
public:
    // The host in use, or null (calls to the host are skipped). Not owned.
    static void setHost(PlatformHost* host);
    static PlatformHost* host();
    // The Java VM that loaded the library (a JavaVM*), or null outside a JVM; kept by the
    // library's load and unload hooks, through a process.
    static void setJavaVM(void* vm) { javaVM_ = vm; }
    static void* javaVM() { return javaVM_; }

    // Calls to the host.
    static void getDeviceRequest();
    static void getMusicEnable();
    // Saves (bag, store, equipment, pets, then a flush) and asks the host to quit.
    static void quitRequest();
    static void logRemote(int level, const std::string& text);

    // The host's messages, run on the main thread.
    static void setDeviceId(const std::string& text);
    static void quit(const std::string& text);
    static void soundInfo(const std::string& text);

    // The host's messages from any thread: copy the text (null reads "") and post the work
    // to the main-thread queue.
    static void postReturnInfo(const char* text);
    static void postQuitInfo(const char* text);
    static void postSoundInfo(const char* text);

    static const std::string& getDeviceId() { return deviceId_; }

    // Gold purchase: starts the purchase and answers it with 0 at once, unless the host takes
    // the payment and answers later. Refuses (error prompt 2) when the gold does not cover the
    // row's gold price; nothing while a purchase is under way.
    static void startPay(int shopId);
    // The payment's answer: 0 charges the row's prices and delivers the purchase under way
    // (unless the gold no longer covers it or the goods no longer fit); any other result charges
    // and delivers nothing. Both close the overlay and end the purchase.
    static void payCallBack(int result);
    static void resetPayItemId() { currPayItemId_ = -1; }
    static int currPayItemId() { return currPayItemId_; }

    // The channel named by the text of "config.properties": in the line of the key
    // ZV_CHANNEL_ID followed by "=" or a blank, what follows the line's last "=" or blank, the
    // line's end trimmed; "unknow" without that line.
    static std::string channelFrom(std::string_view properties);
    // A whole decimal integer in the int range, surrounding white space allowed; else 0.
    static int parseInt(std::string_view text);

    static constexpr const char* UNKNOWN_CHANNEL = "unknow";
    static constexpr int BILLS_VERSION = 10;

    // Back to the state of a new process (tests).
    static void reset();

private:
    static std::string deviceId_;
    static int currPayItemId_;
    static void* javaVM_;
};

}  // namespace zel
