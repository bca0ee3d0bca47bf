/*
 * Sends custom events and touches through the director's EventDispatcher and compares which
 * listeners ran, and in what order. Custom events reach listeners by name and priority, while
 * touch listeners are bound to nodes and are asked from the topmost drawn node downwards. The
 * answer to onTouchBegan decides who gets the rest of that touch. Several tests change the
 * listener list or destroy nodes from inside a callback, where the dispatcher must neither call a
 * removed listener nor free what is still executing. Dispatch is synchronous, so the callbacks can
 * write to locals of the test.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/EventDispatcher.h"

using namespace eng;
using enginetest::SceneTest;

namespace {

TEST_F(SceneTest, CustomEventsWithAndWithoutPayload) {
    EventDispatcher* d = director().getEventDispatcher();
    std::vector<std::string> log;
    int payload = 42;
    // The payload is an untyped pointer and is null when the event is sent without one, so it is
    // tested before the cast. Sender and listener have to agree on its type, here int.
    d->addCustomEventListener("hit", [&](EventCustom* e) {
        log.push_back(e->getUserData() ? "hit " + std::to_string(*static_cast<int*>(e->getUserData())) : "hit");
    });
    // Lower numbers run first. A listener added by addCustomEventListener lands between -5 and 9,
    // whatever the order of registration.
    d->addEventListenerWithFixedPriority(
        EventListenerCustom::create("hit", [&](EventCustom*) { log.push_back("early"); }), -5);
    d->addEventListenerWithFixedPriority(
        EventListenerCustom::create("hit", [&](EventCustom*) { log.push_back("late"); }), 9);
    d->dispatchCustomEvent("hit");
    d->dispatchCustomEvent("hit", &payload);
    // A name without listeners is accepted and does nothing.
    d->dispatchCustomEvent("miss");
    EXPECT_EQ(log, (std::vector<std::string>{"early", "hit", "late", "early", "hit 42", "late"}));
    // Removal goes by name and takes the fixed-priority listeners too, so the log stays at two
    // dispatches of three entries.
    d->removeCustomEventListeners("hit");
    d->dispatchCustomEvent("hit");
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(SceneTest, FixedPriorityZeroIsRefused) {
    EventDispatcher* d = director().getEventDispatcher();
    EventListenerCustom* l = EventListenerCustom::create("e", [](EventCustom*) {});
    // Zero is not rounded to a neighbouring priority; the listener simply stays unregistered.
    d->addEventListenerWithFixedPriority(l, 0);
    EXPECT_FALSE(l->isRegistered());
}

// Adds and removals made during a dispatch: a removed listener gets no further calls, an added
// one joins after the dispatch.
TEST_F(SceneTest, ListenersAddedOrRemovedDuringADispatch) {
    EventDispatcher* d = director().getEventDispatcher();
    std::vector<std::string> log;
    EventListenerCustom* victim = nullptr;
    EventListenerCustom* self = nullptr;
    // The closure captures self and victim by reference because both are assigned only after it
    // has been created. By value it would hold two null pointers.
    self = d->addCustomEventListener("e", [&](EventCustom*) {
        log.push_back("self");
        // The listener removes itself while its own closure is running, and the following lines
        // still read the captures. The dispatcher therefore has to keep the listener alive until
        // the callback returns.
        d->removeEventListener(self);
        d->removeEventListener(victim);
        d->addCustomEventListener("e", [&](EventCustom*) { log.push_back("added"); });
    });
    victim = d->addCustomEventListener("e", [&](EventCustom*) { log.push_back("victim"); });
    d->dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    // Self and victim are gone, and the one left is the listener added during the dispatch, which
    // has not run yet.
    EXPECT_EQ(d->listenerCount("e"), 1u);
    d->dispatchCustomEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
}

TEST_F(SceneTest, AddedAndRemovedInTheSameDispatchNeverRuns) {
    EventDispatcher* d = director().getEventDispatcher();
    int runs = 0;
    d->addCustomEventListener("e", [&](EventCustom*) {
        // Both dispatches add and remove a fresh listener. The second would expose one that was
        // still waiting to join after its removal.
        EventListenerCustom* l = d->addCustomEventListener("e", [&](EventCustom*) { ++runs; });
        d->removeEventListener(l);
    });
    d->dispatchCustomEvent("e");
    d->dispatchCustomEvent("e");
    EXPECT_EQ(runs, 0);
}

TEST_F(SceneTest, StopPropagationEndsACustomDispatch) {
    EventDispatcher* d = director().getEventDispatcher();
    int second = 0;
    d->addCustomEventListener("e", [](EventCustom* e) { e->stopPropagation(); });
    d->addCustomEventListener("e", [&](EventCustom*) { ++second; });
    d->dispatchCustomEvent("e");
    EXPECT_EQ(second, 0);
}

// ---- touches ----

struct TouchRole {
    // The return value of onTouchBegan. A listener that claims the touch gets its moves and its
    // end; one that declines hears no more of it.
    bool claims = true;
    // Hides the touch from the nodes behind, but only when the listener also claims it.
    bool swallows = false;
    bool stops = false;  // stopPropagation in began
};

struct TouchCase {
    const char* name;
    TouchRole front, back;
    std::vector<std::string> log;  // began/moved/ended per listener, front first
};

// Joins the scene fixture with a table of cases, so each row runs on a fixture of its own.
class TouchTest : public SceneTest, public ::testing::WithParamInterface<TouchCase> {};

// Two nodes on the running scene: "front" drawn above "back".
TEST_P(TouchTest, ClaimSwallowAndStop) {
    const TouchCase& c = GetParam();
    Scene* scene = runScene();
    std::vector<std::string> log;
    auto add = [&](const char* name, int z, const TouchRole& how) {
        Node* n = Node::create();
        scene->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(how.swallows);
        // The name and role are captured by value because the callback runs after this helper has
        // returned; the log is shared by reference.
        l->onTouchBegan = [&log, name, how](Touch*, Event* e) {
            log.push_back(std::string(name) + " began");
            if (how.stops) e->stopPropagation();
            return how.claims;
        };
        l->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(std::string(name) + " moved"); };
        l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(std::string(name) + " ended"); };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    };
    // Registration runs against the expected order, so a dispatcher that went by registration
    // would fail here.
    add("back", 1, c.back);  // registered first, drawn below
    add("front", 2, c.front);
    EventDispatcher* d = director().getEventDispatcher();
    d->touchBegan(0, {1, 1});
    d->touchMoved(0, {2, 2});
    d->touchEnded(0, {3, 3});
    d->touchMoved(0, {4, 4});  // after the end: nobody
    EXPECT_EQ(log, c.log) << c.name;
}

// An empty role claims without swallowing. When the front declines, its swallow flag has no effect
// and the back takes the whole touch. Stopping and claiming are separate: a front that stops keeps
// the back from hearing began, but gets moved and ended only if it also claimed.
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchTest,
    ::testing::Values(
        TouchCase{"both claim",
                  {},
                  {},
                  {"front began", "back began", "front moved", "back moved", "front ended", "back ended"}},
        TouchCase{"front swallows", {true, true, false}, {}, {"front began", "front moved", "front ended"}},
        TouchCase{"front declines", {false, true, false}, {}, {"front began", "back began", "back moved", "back ended"}},
        TouchCase{"stop without claiming", {false, false, true}, {}, {"front began"}},
        TouchCase{"claim and stop", {true, false, true}, {}, {"front began", "front moved", "front ended"}},
        TouchCase{"nobody claims", {false, false, false}, {false, false, false}, {"front began", "back began"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "both claim" becomes
        // "both_claim".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A listener's node that is invisible (itself or an ancestor), paused or off stage gets nothing.
struct InactiveCase {
    const char* name;
    // Makes the listener or its node inactive, given the scene, the parent, the node and the
    // listener.
    std::function<void(Scene*, Node* parent, Node* node, EventListener* l)> make;
};

class InactiveTouchTest : public SceneTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(InactiveTouchTest, GetsNothing) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* node = Node::create();
    parent->addChild(node);
    scene->addChild(parent);
    int began = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // The comma counts the call and then claims the touch.
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    // Runs after registration, so the state has to be looked at when the touch arrives and not
    // when the listener is added.
    GetParam().make(scene, parent, node, l);
    director().getEventDispatcher()->touchBegan(0, {1, 1});
    EXPECT_EQ(began, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Touches, InactiveTouchTest,
    ::testing::Values(InactiveCase{"invisible", [](Scene*, Node*, Node* n, EventListener*) { n->setVisible(false); }},
                      InactiveCase{"invisible parent", [](Scene*, Node* p, Node*, EventListener*) { p->setVisible(false); }},
                      InactiveCase{"paused", [](Scene*, Node*, Node* n, EventListener*) { n->pause(); }},
                      InactiveCase{"scheduler paused",
                                   [](Scene*, Node*, Node* n, EventListener*) { n->getScheduler()->pauseAllTargets(); }},
                      InactiveCase{"off stage",
                                   [](Scene* s, Node* p, Node*, EventListener*) {
                                       // The retain and the later autorelease pass a reference to
                                       // the pool, so parent and node outlive the removal. Passing
                                       // false skips the cleanup, which leaves being off stage as
                                       // the reason for the silence.
                                       p->retain();
                                       s->removeChild(p, false);
                                       p->autorelease();
                                   }},
                      InactiveCase{"disabled", [](Scene*, Node*, Node*, EventListener* l) { l->setEnabled(false); }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SceneTest, TouchOrderFollowsDrawOrderNotRegistration) {
    Scene* scene = runScene();
    Node* layer = Node::create();
    // The z of 5 orders the layer among the scene's children only; its own children are ordered
    // inside it.
    scene->addChild(layer, 5);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* under = Node::create();
    layer->addChild(a, 1);
    layer->addChild(b, 1);      // same z, later: drawn above a
    layer->addChild(under, -1);  // drawn below the layer itself
    std::vector<std::string> log;
    auto listen = [&](Node* n, const char* name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&log, name](Touch*, Event* e) {
            log.push_back(name);
            EXPECT_NE(e->getCurrentTarget(), nullptr);
            // Declining lets the touch travel on, so one touch visits the four nodes.
            return false;
        };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    };
    // Registered in draw order, exactly the reverse of the expected touch order.
    listen(under, "under");
    listen(layer, "layer");
    listen(a, "a");
    listen(b, "b");
    director().getEventDispatcher()->touchBegan(3, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "layer", "under"}));
}

TEST_F(SceneTest, TouchLocationsAndTheClaimantsOnly) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    // Claims by touch id, so two touches that are down together get different answers from one
    // listener.
    l->onTouchBegan = [&](Touch* t, Event*) { return t->getId() == 1; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // The delta is measured from the previous location: {15, 12} - {10, 10} = {5, 2}. The
        // start stays at {10, 10}.
        seen.push_back(t->getDelta());
        seen.push_back(t->getStartLocation());
    };
    l->onTouchCancelled = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    EventDispatcher* d = director().getEventDispatcher();
    d->touchBegan(1, {10, 10});
    d->touchBegan(2, {50, 50});  // declined
    d->touchMoved(2, {60, 60});
    d->touchMoved(1, {15, 12});
    // A cancel carries no location, so the callback sees the last one known, {15, 12}.
    d->touchCancelled(1);
    EXPECT_EQ(seen, (std::vector<Vec2>{{5, 2}, {10, 10}, {15, 12}}));
}

// A node removed (and so destroyed) inside its own callbacks lives until the callback returns.
TEST_F(SceneTest, NodeRemovedInsideItsTouchCallback) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    // Drains the pool, which leaves the scene as the only owner. Without this frame the pool would
    // keep the node alive and the test would prove nothing.
    frames(1);
    ASSERT_EQ(n->refCount(), 1u);
    std::string name;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch*, Event* e) {
        e->getCurrentTarget()->removeFromParent();
        // The target is used after its last owner let go, so the dispatcher must hold a reference
        // during the call. The node has no name, which leaves just "alive".
        name = e->getCurrentTarget()->getName() + "alive";
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    director().getEventDispatcher()->touchBegan(0, {0, 0});
    director().getEventDispatcher()->touchEnded(0, {0, 0});
    EXPECT_EQ(name, "alive");
    // The node's listener went with it, although the test never removed it by hand.
    EXPECT_EQ(director().getEventDispatcher()->listenerCount(EventListenerTouchOneByOne::LISTENER_ID), 0u);
}

TEST_F(SceneTest, ListenerOfANodeDestroyedByAnEarlierListenerIsSkipped) {
    Scene* scene = runScene();
    Node* front = Node::create();
    Node* back = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    // The pool lets go of both nodes here, so the removal below really destroys back.
    frames(1);
    int backCalls = 0;
    auto* lf = EventListenerTouchOneByOne::create();
    lf->onTouchBegan = [&](Touch*, Event*) {
        back->removeFromParent();  // back is destroyed here
        // Declines, so the touch would go on to back if that still existed. The dispatcher has to
        // notice the loss before it uses the listener or its node.
        return false;
    };
    auto* lb = EventListenerTouchOneByOne::create();
    lb->onTouchBegan = [&](Touch*, Event*) { return ++backCalls, false; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(lf, front);
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(lb, back);
    director().getEventDispatcher()->touchBegan(0, {0, 0});
    EXPECT_EQ(backCalls, 0);
}

TEST_F(SceneTest, RemovingListenersForATarget) {
    Scene* scene = runScene();
    Node* p = Node::create();
    Node* c = Node::create();
    p->addChild(c);
    scene->addChild(p);
    EventDispatcher* d = director().getEventDispatcher();
    for (Node* n : {p, c}) {
        auto* l = EventListenerCustom::create("e", [](EventCustom*) {});
        // Custom listeners can be bound to a node as well, which makes them removable by target.
        d->addEventListenerWithSceneGraphPriority(l, n);
    }
    d->addCustomEventListener("e", [](EventCustom*) {});
    // True includes the descendants, so the listener of c goes too. The one that remains was added
    // without a node.
    d->removeEventListenersForTarget(p, true);
    EXPECT_EQ(d->listenerCount("e"), 1u);
}

}  // namespace
