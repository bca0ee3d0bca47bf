#pragma once
// The community and leaderboard service. This build has none: every operation is empty; a
// service plugs in by overriding them.
#include <string>

#include "engine/core/Ref.h"

namespace KT {

class KTProxy : public eng::Ref {
public:
    static KTProxy* create() { return eng::createWith<KTProxy>(); }
    bool init() { return true; }

    virtual void showKT() {}
    virtual void showLoginView() {}
    virtual bool isLogin() const { return false; }
    virtual void reportScore(const std::string&) {}
    virtual void getSelfLeaderboard(const std::string&, int) {}
    virtual void getGlobalLeaderboard(const std::string&) {}
    virtual void getUserProfile(const std::string&) {}
};

}  // namespace KT
