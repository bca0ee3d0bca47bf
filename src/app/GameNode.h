#pragma once
// A node of the battle world: it and every descendant run on GameContext::gameScheduler, so a
// battle pause stops them all while the HUD and the rest of the game go on.
#include <string>

#include "engine/scene/Node.h"

namespace zel {

class GameNode : public eng::Node {
public:
    static GameNode* create();
    GameNode();

    using eng::Node::addChild;
    // Both forms hand this node's scheduler to the child before adding it (the shorter forms
    // end in these).
    void addChild(eng::Node* child, int z, int tag);
    void addChild(eng::Node* child, int z, const std::string& name) override;
};

}  // namespace zel
