// "config.properties" as the host's device id message reads it: the channel goes into the
// save store's "Bills" document, which must then read back with that channel. The same bytes
// also go through the number parse of the host's quit and sound messages.
#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "app/PlatformInterface.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    const fuzz::TempRoot& root = fuzz::useTempRoot();
    eng::FileUtils::instance().setWritableDir(root.dir() + "/save/");
    zel::DataCenter::instance().initDB();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    fuzz::tempRoot().write("config.properties", text);
    zel::PlatformInterface::setDeviceId("fuzz-device");
    auto& dc = zel::DataCenter::instance();
    const std::string stored = dc.getDB(zel::DataCenter::BILLS);
    rapidjson::Document bills;
    if (!eng::json::parse(stored, bills) || eng::json::getString(bills, "channel") != zel::PlatformInterface::channelFrom(text))
        std::abort();
    zel::PlatformInterface::parseInt(text);
    return 0;
}
