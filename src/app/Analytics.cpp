#include "app/Analytics.h"

namespace zel {
namespace {
std::unique_ptr<AnalyticsSink>& sink() {
    static std::unique_ptr<AnalyticsSink> s = std::make_unique<AnalyticsRecorder>();
    return s;
}
}  // namespace

void AnalyticsRecorder::itemPurchase(const std::string& item, int number, int price) {
    calls.push_back("onPurchase " + item + " " + std::to_string(number) + " " + std::to_string(price));
}

void AnalyticsRecorder::currencyReward(int amount, const std::string& reason) {
    calls.push_back("onReward " + std::to_string(amount) + " " + reason);
}

AnalyticsSink& analytics() { return *sink(); }

void setAnalytics(std::unique_ptr<AnalyticsSink> s) { sink() = s ? std::move(s) : std::make_unique<AnalyticsRecorder>(); }

}  // namespace zel
