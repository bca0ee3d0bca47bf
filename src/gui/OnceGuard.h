#pragma once

namespace zel {

// A control that leaves the scene (switches scenes, starts a battle) acts on its first tap only.
class OnceGuard {
public:
    bool take() {
        if (used_) return false;
        used_ = true;
        return true;
    }
    bool used() const { return used_; }

private:
    bool used_ = false;
};

}  // namespace zel
