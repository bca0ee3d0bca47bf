#pragma once
// The community and leaderboard service. This build has none: every operation is empty.
#include <string>

#include "engine/core/Ref.h"

namespace KT {

class KTProxy : public eng::Ref {
public:
    static KTProxy* create() { return eng::createWith<KTProxy>(); }
    bool init() { return true; }

    void showKT() {}
    void showLoginView() {}
    bool isLogin() const { return false; }
    void reportScore(const std::string&) {}
    void getSelfLeaderboard(const std::string&, int) {}
    void getGlobalLeaderboard(const std::string&) {}
    void getUserProfile(const std::string&) {}
};

}  // namespace KT
