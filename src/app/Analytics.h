#pragma once
// The game-analytics calls on diamond flows. They go to the installed sink; the platform
// bridge installs the sender to the service, and until one is installed a recorder keeps them.
#include <memory>
#include <string>
#include <vector>

namespace zel {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void itemPurchase(const std::string& item, int number, int price) = 0;
    virtual void currencyReward(int amount, const std::string& reason) = 0;
};

// Keeps every call as one text line ("onPurchase 102 1 32", "onReward 50 4").
class AnalyticsRecorder final : public AnalyticsSink {
public:
    void itemPurchase(const std::string& item, int number, int price) override;
    void currencyReward(int amount, const std::string& reason) override;
    std::vector<std::string> calls;
};

AnalyticsSink& analytics();
void setAnalytics(std::unique_ptr<AnalyticsSink> sink);

// The service's own call names.
struct TDCCItem {
    static void onPurchase(const std::string& item, int number, int price) { analytics().itemPurchase(item, number, price); }
};
struct TDCCVirtualCurrency {
    static void onReward(int amount, const std::string& reason) { analytics().currencyReward(amount, reason); }
};

}  // namespace zel
