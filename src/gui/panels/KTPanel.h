#pragma once
// A test panel for the community and leaderboard proxy, whose operations do nothing. Nothing
// constructs it.
#include "app/KTProxy.h"
#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace zel {

class KTPanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "KTPanel.ExportJson";
    static constexpr const char* BOARD = "10001";

    static KTPanel* create() { return eng::createWith<KTPanel>(); }
    KTPanel() = default;
    ~KTPanel() override;
    bool init() override;

    void uploadScoreHandler(eng::Ref* sender, int phase);
    void getRankHandler(eng::Ref* sender, int phase);
    void autoLoginHandler(eng::Ref*, int) {}
    void handLoginHandler(eng::Ref* sender, int phase);
    void isLoginHandler(eng::Ref* sender, int phase);
    void getInfoHandler(eng::Ref* sender, int phase);

    KT::KTProxy* getProxy() const { return proxy.get(); }
    // Replaces the proxy the buttons talk to (a service that is not the empty one).
    void setProxy(KT::KTProxy* p) {
        if (p) proxy = p;
    }

private:
    eng::RefPtr<KT::KTProxy> proxy;
    ListenerHandle shield_;  // the taps over the panel
};

}  // namespace zel
