/*
 * Turns analytics calls into compact JSON objects, one per line, appended to the recorder's file.
 * The recorder's methods hand record a call name and a lambda; record owns the buffer, the outer
 * object and the file, and the lambda only adds its fields. Callers reach the current service
 * through analytics(), and setAnalytics replaces the pointer held in service().
 */
#include "app/Analytics.h"

#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace zel {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The static is built on first use, so the service exists however early the first call comes.
std::unique_ptr<Analytics>& service() {
    static std::unique_ptr<Analytics> s = std::make_unique<AnalyticsRecorder>();
    return s;
}

// The length is passed along, so a value with an embedded null character is written whole.
void key(Writer& w, const char* k, const std::string& v) {
    w.Key(k);
    w.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
}

// Writes {"call": call, ...fill...} as one line.
template <class Fill>
void record(const char* call, Fill fill) {
    rapidjson::StringBuffer buf;
    Writer w(buf);
    w.StartObject();
    w.Key("call");
    w.String(call);
    fill(w);
    w.EndObject();
    // Opened and closed per call, so no handle stays open between calls. Append mode writes at the
    // end of the file, and binary mode keeps the newline a single byte. A failed open only logs an
    // error line.
    std::ofstream out(AnalyticsRecorder::filePath(), std::ios::app | std::ios::binary);
    out << buf.GetString() << '\n';
    if (!out) ENG_ERROR_LINE();
}

}  // namespace

std::string AnalyticsRecorder::filePath() { return eng::FileUtils::instance().writableDir() + FILE_NAME; }

void AnalyticsRecorder::setJavaVM(void* vm) {
    javaVM_ = vm;
    record("setJavaVM", [&](Writer& w) {
        w.Key("vm");
        w.Bool(vm != nullptr);
    });
}

void AnalyticsRecorder::setAccount(const std::string& accountId) {
    record("setAccount", [&](Writer& w) {
        key(w, "account", accountId);
        key(w, "type", "anonymous");
    });
}

void AnalyticsRecorder::missionBegin(const std::string& mission) {
    record("missionBegin", [&](Writer& w) { key(w, "mission", mission); });
}

void AnalyticsRecorder::missionCompleted(const std::string& mission) {
    record("missionCompleted", [&](Writer& w) { key(w, "mission", mission); });
}

void AnalyticsRecorder::missionFailed(const std::string& mission, const std::string& reason) {
    record("missionFailed", [&](Writer& w) {
        key(w, "mission", mission);
        key(w, "reason", reason);
    });
}

void AnalyticsRecorder::onEvent(const std::string& name, const std::map<std::string, int>& values) {
    record("event", [&](Writer& w) {
        key(w, "name", name);
        w.Key("values");
        w.StartObject();
        // The map iterates in key order, so b=2, a=1 is written as {"a":1,"b":2}.
        for (const auto& [k, v] : values) {
            w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
            w.Int(v);
        }
        w.EndObject();
    });
}

void AnalyticsRecorder::onPurchase(const std::string& item, int count, double price) {
    record("purchase", [&](Writer& w) {
        key(w, "item", item);
        w.Key("count");
        w.Int(count);
        w.Key("price");
        w.Double(price);
    });
}

void AnalyticsRecorder::onReward(double amount, const std::string& reason) {
    record("reward", [&](Writer& w) {
        w.Key("amount");
        w.Double(amount);
        key(w, "reason", reason);
    });
}

Analytics& analytics() { return *service(); }

// The assignment destroys the previous service, so a reference obtained earlier from analytics()
// must not be kept across this call.
void setAnalytics(std::unique_ptr<Analytics> s) {
    service() = s ? std::move(s) : std::make_unique<AnalyticsRecorder>();
}

}  // namespace zel
