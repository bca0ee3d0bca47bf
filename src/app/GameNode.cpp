/*
 * Keeps a subtree on the battle-world scheduler: the constructor adopts it when one exists, and
 * both addChild forms pass the node's own scheduler to a parentless child before the base class
 * attaches it.
 */
#include "app/GameNode.h"

#include "app/GameContext.h"

namespace zel {

GameNode* GameNode::create() { return eng::createWith<GameNode>(); }

GameNode::GameNode() {
    if (GameContext::gameScheduler) setScheduler(GameContext::gameScheduler.get());
}

void GameNode::addChild(eng::Node* child, int z, int tag) {
    if (child && !child->getParent()) child->setScheduler(getScheduler());
    eng::Node::addChild(child, z, tag);
}

void GameNode::addChild(eng::Node* child, int z, const std::string& name) {
    if (child && !child->getParent()) child->setScheduler(getScheduler());
    eng::Node::addChild(child, z, name);
}

}  // namespace zel
