/*
 * Carries messages between the game and its host, and runs one purchase at a time from start to
 * answer. Outgoing calls go straight to the registered host; incoming texts pass through a post*
 * entry, which queues the matching static handler. A purchase begins in startPay, which records
 * its shop id in currPayItemId_, and ends in payCallBack, which charges, delivers and frees that
 * slot. Both exit paths write the save to disk before the game ends.
 */
#include "app/PlatformInterface.h"

#include <cctype>
#include <charconv>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/SaveNotice.h"
#include "data/DataCenter.h"
#include "app/Audio.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Director.h"
#include "info/GlobalInfo.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

std::string PlatformInterface::deviceId_;
// -1 means no purchase is under way; startPay refuses while any other value stands here.
int PlatformInterface::currPayItemId_ = -1;
void* PlatformInterface::javaVM_ = nullptr;

namespace {

PlatformHost* g_host = nullptr;

// The result is a view into the caller's text and must not outlive it. The casts matter because
// isspace is undefined for the negative values that bytes above 127 take where char is signed.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Copies the host's text now; the work runs on the main thread.
void postCopy(const char* text, void (*run)(const std::string&)) {
    // The queued task owns this string, so the caller's buffer need only last until the call
    // returns. Building a std::string from a null pointer would be undefined.
    std::string copy = text ? text : "";
    eng::TaskQueue::main().post([run, copy = std::move(copy)] { run(copy); });
}

}  // namespace

void PlatformInterface::setHost(PlatformHost* host) { g_host = host; }
PlatformHost* PlatformInterface::host() { return g_host; }

void PlatformInterface::getDeviceRequest() {
    if (g_host) g_host->getDeviceId();
}

void PlatformInterface::getMusicEnable() {
    if (g_host) g_host->getMusicEnabled();
}

void PlatformInterface::quitRequest() {
    DataCenter::updateData();
    DataCenter::instance().flush(false);
    DataCenter::instance().sync();  // on disk before the host ends the process
    if (g_host) g_host->quitGame();
}

void PlatformInterface::logRemote(int level, const std::string& text) {
    if (g_host) g_host->logRemote(text, level);
}

int PlatformInterface::parseInt(std::string_view text) {
    text = trim(text);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped here: "+7" gives
    // 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text: "12a" stops at the letter and gives 0, and so does
    // 2147483648, which overflows int. Callers cannot tell these from a real 0.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return v;
}

std::string PlatformInterface::channelFrom(std::string_view properties) {
    static constexpr std::string_view KEY = "ZV_CHANNEL_ID";
    size_t start = 0;
    // A last line without a newline sets end to size() and start to size() + 1, which ends the
    // loop.
    while (start <= properties.size()) {
        size_t end = properties.find('\n', start);
        if (end == std::string_view::npos) end = properties.size();
        // The trim also removes a carriage return, so files with CRLF line ends read the same.
        const std::string_view line = trim(properties.substr(start, end - start));
        // The key, then "=" or a blank: the channel is what follows the line's last "=" or blank.
        if (line.size() > KEY.size() && line.starts_with(KEY)) {
            // This index exists because the line is longer than the key. Asking for a separator
            // here keeps a longer key such as ZV_CHANNEL_ID2=x from matching.
            const char sep = line[KEY.size()];
            // "ZV_CHANNEL_ID = abc" gives "abc", since the last blank stands before it;
            // "ZV_CHANNEL_ID=" gives an empty string, not UNKNOWN_CHANNEL.
            if (sep == '=' || sep == ' ' || sep == '\t') return std::string(line.substr(line.find_last_of("= \t") + 1));
        }
        start = end + 1;
    }
    return UNKNOWN_CHANNEL;
}

void PlatformInterface::setDeviceId(const std::string& text) {
    deviceId_ = text;
    const auto properties = eng::FileUtils::instance().readText("config.properties");
    const std::string channel = properties ? channelFrom(*properties) : UNKNOWN_CHANNEL;
    auto& dc = DataCenter::instance();
    dc.initHeroBills(channel, BILLS_VERSION, deviceId_);
    dc.flush(false);
}

void PlatformInterface::quit(const std::string& text) {
    // Zero and any text parseInt cannot read count as a refusal, and the game runs on.
    if (parseInt(text) == 0) return;
    DataCenter::updateData();
    DataCenter::instance().flush(false);
    DataCenter::instance().sync();  // on disk before the process ends
    eng::Director::instance().end();
}

void PlatformInterface::soundInfo(const std::string& text) {
    const bool on = parseInt(text) != 0;
    // The volumes are set before the account check, so the switch is heard even while no account
    // is loaded.
    Audio::setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    Audio::setEffectsVolume(on ? 1.0f : 0.0f);
    GlobalInfo* account = GameContext::globalInfo.get();
    if (!account) {
        ENG_ERROR_LINE();
        return;
    }
    account->setSound(on, false);
    account->setSound(on, true);
}

void PlatformInterface::postReturnInfo(const char* text) { postCopy(text, &PlatformInterface::setDeviceId); }
void PlatformInterface::postQuitInfo(const char* text) { postCopy(text, &PlatformInterface::quit); }
void PlatformInterface::postSoundInfo(const char* text) { postCopy(text, &PlatformInterface::soundInfo); }

namespace {

// The gold check of a purchase; error prompt 2 when the gold does not cover the row's price.
bool goldCovers(const ShopData& row, const GlobalInfo& account) {
    // A price of zero or less means no gold is asked. Equal gold is enough: 100 gold covers a
    // price of 100, while 99 brings the prompt.
    if (row.moneyCost <= 0 || account.getMoney() >= row.moneyCost) return true;
    ActionCaster::instance().castErrorPrompt(2, row.moneyCost);
    return false;
}

}  // namespace

void PlatformInterface::startPay(int shopId) {
    if (currPayItemId_ != -1) return;
    const ShopData* row = ResourceManager::instance().getShopData(shopId);
    // The row is tested first, so an unknown id ends silently instead of bringing up the prompt of
    // purchasesOpen.
    if (!row || !savenotice::purchasesOpen()) return;
    GlobalInfo* account = GameContext::globalInfo.get();
    if (!account) {
        ENG_ERROR_LINE();
        return;
    }
    // The callers check the gold first; a caller that skipped it is refused here.
    if (!goldCovers(*row, *account) || !GameContext::canDeliver(shopId)) return;
    // The id must be in place before the host is asked: payCallBack reads it, both in the direct
    // call below and when a host answers from inside pay().
    currPayItemId_ = shopId;
    if (g_host && g_host->pay(shopId)) return;
    payCallBack(0);
}

void PlatformInterface::payCallBack(int result) {
    const int shopId = currPayItemId_;
    // A repeated answer finds -1 here and charges nothing.
    if (result == 0 && shopId != -1) {
        // Charged only for what is delivered: a later answer checks again what may have changed.
        const ShopData* row = ResourceManager::instance().getShopData(shopId);
        GlobalInfo* account = GameContext::globalInfo.get();
        if (row && account && goldCovers(*row, *account) && GameContext::canDeliver(shopId)) {
            if (row->diamondCost > 0) account->addCash(-row->diamondCost, shopId);
            if (row->moneyCost > 0) account->addMoney(-row->moneyCost, shopId);
            GameContext::payCallBack(shopId);
        }
    }
    // Uses the id saved at the top. The slot is freed last, so a startPay reached during delivery
    // or closing is still refused.
    GameContext::payClose(true, shopId);
    resetPayItemId();
}

// javaVM_ is kept, as it belongs to the process and not to one run of the game.
void PlatformInterface::reset() {
    deviceId_.clear();
    currPayItemId_ = -1;
    g_host = nullptr;
}

}  // namespace zel
