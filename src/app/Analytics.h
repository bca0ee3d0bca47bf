#pragma once
// The game-analytics service: the anonymous account, missions, the custom event
// "HeroState" and the diamond flows. The service in use records every call as one JSON line
// appended to "analytics.jsonl" in the writable directory.
#include <map>
#include <memory>
#include <string>

namespace zel {

class Analytics {
public:
    virtual ~Analytics() = default;

    // The Java VM of the host (a JavaVM*; null when the library runs outside a JVM), handed
    // over once at start.
    virtual void setJavaVM(void* vm) = 0;
    // The service's own id of this device.
    virtual std::string deviceId() const = 0;
    // Names the anonymous account.
    virtual void setAccount(const std::string& accountId) = 0;
    virtual void missionBegin(const std::string& mission) = 0;
    virtual void missionCompleted(const std::string& mission) = 0;
    virtual void missionFailed(const std::string& mission, const std::string& reason) = 0;
    virtual void onEvent(const std::string& name, const std::map<std::string, int>& values) = 0;
    // Diamonds spent on an item (the reason code as its name).
    virtual void onPurchase(const std::string& item, int count, double price) = 0;
    // Diamonds received, with the reason code as text.
    virtual void onReward(double amount, const std::string& reason) = 0;
};

// Appends one JSON line per call to writable directory + FILE_NAME.
class AnalyticsRecorder : public Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit AnalyticsRecorder(std::string deviceId = "local-device") : deviceId_(std::move(deviceId)) {}

    void setJavaVM(void* vm) override;
    void* javaVM() const { return javaVM_; }
    std::string deviceId() const override { return deviceId_; }
    void setAccount(const std::string& accountId) override;
    void missionBegin(const std::string& mission) override;
    void missionCompleted(const std::string& mission) override;
    void missionFailed(const std::string& mission, const std::string& reason) override;
    void onEvent(const std::string& name, const std::map<std::string, int>& values) override;
    void onPurchase(const std::string& item, int count, double price) override;
    void onReward(double amount, const std::string& reason) override;

    static std::string filePath();

private:
    std::string deviceId_;
    void* javaVM_ = nullptr;
};

// The service in use: a recorder until one is installed.
Analytics& analytics();
// Installs a service; null goes back to a fresh recorder.
void setAnalytics(std::unique_ptr<Analytics> service);

// The service's own call names for the diamond flows.
struct TDCCItem {
    static void onPurchase(const std::string& item, int number, int price) { analytics().onPurchase(item, number, price); }
};
struct TDCCVirtualCurrency {
    static void onReward(int amount, const std::string& reason) { analytics().onReward(amount, reason); }
};

}  // namespace zel
