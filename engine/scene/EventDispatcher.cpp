/*
 * Delivers custom events by name, and touches by id, to listeners sorted afresh for each dispatch.
 * The dispatcher holds a reference to the listeners in listeners_ and toAdd_. depth_ counts nested
 * dispatches: while it is above zero, additions wait in toAdd_ and removals only clear
 * registered_, and endDispatch() settles both when the outermost dispatch ends. A touch starts in
 * touchBegan(), which records the listeners that claimed it; later moves, the end or a cancel go
 * through touchFollowUp() to those claimants alone.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {

// Draw order of the running scene's nodes: children with negative z, the node, the others.
void drawOrder(const Node* n, std::unordered_map<const Node*, int>& order, int& next) {
    // The first loop stops at the first child whose z is not negative, so the numbering relies on
    // the children being kept in z order. With childless children at z -1, 0 and 2, they get 0, 2
    // and 3, and the node itself gets 1.
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], order, next);
    order[n] = next++;
    for (; i < kids.size(); ++i) drawOrder(kids[i], order, next);
}

// Pausing is looked up for the node itself, while visibility is checked up to the root, so hiding
// a parent silences its whole subtree.
bool nodeActive(const Node* node) {
    if (!node->isRunning() || node->getScheduler()->isTargetPaused(node)) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    for (auto& [id, list] : listeners_)
        for (EventListener* l : list) {
            // Others may still hold the listener, so its state is reset: addListener() would
            // refuse one that is still marked as registered.
            l->registered_ = false;
            l->node_ = nullptr;
            l->release();
        }
    for (EventListener* l : toAdd_) {
        l->pendingAdd_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

// ---- registration ----

bool EventDispatcher::addListener(EventListener* l) {
    if (l->registered_ || l->pendingAdd_ || !l->checkAvailable()) { ENG_ERROR_LINE(); return false; }
    l->retain();
    // The number is given at the time of the request, not when a pending listener joins, so ties
    // keep the order of the add calls.
    l->seq_ = nextSeq_++;
    if (depth_ > 0) {
        l->pendingAdd_ = true;
        toAdd_.push_back(l);
    } else {
        l->registered_ = true;
        listeners_[l->id_].push_back(l);
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
    if (!l || !node) { ENG_ERROR_LINE(); return; }
    // Checked before the fields are written, so a refused second add leaves the listener's current
    // node and priority as they were.
    if (l->registered_ || l->pendingAdd_) { ENG_ERROR_LINE(); return; }
    l->node_ = node;
    l->fixedPriority_ = 0;
    if (!addListener(l)) l->node_ = nullptr;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
    // Zero is reserved: sorting and isActive() take it to mean a scene-graph listener.
    if (!l || priority == 0) { ENG_ERROR_LINE(); return; }
    if (l->registered_ || l->pendingAdd_) { ENG_ERROR_LINE(); return; }
    l->node_ = nullptr;
    l->fixedPriority_ = priority;
    addListener(l);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> cb) {
    EventListenerCustom* l = EventListenerCustom::create(name, std::move(cb));
    if (l) addEventListenerWithFixedPriority(l, 1);
    return l;
}

void EventDispatcher::removeEventListener(EventListener* l) {
    if (!l) return;
    // A pending listener is in no sorted list yet, so it can be dropped and released at once, even
    // during a dispatch.
    if (l->pendingAdd_) {
        l->pendingAdd_ = false;
        l->node_ = nullptr;
        std::erase(toAdd_, l);
        l->release();
        return;
    }
    if (!l->registered_) return;
    l->registered_ = false;
    l->node_ = nullptr;
    // Running dispatches hold plain pointers in their sorted lists, so the reference is kept until
    // endDispatch(); the cleared registered_ makes isActive() skip the listener meanwhile.
    if (depth_ > 0) {
        dirty_ = true;  // leaves the lists after the dispatch
        return;
    }
    auto it = listeners_.find(l->id_);
    if (it != listeners_.end()) std::erase(it->second, l);
    l->release();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // Victims are collected first because removeEventListener() edits the lists being walked.
    std::vector<EventListener*> victims;
    if (auto it = listeners_.find(name); it != listeners_.end())
        for (EventListener* l : it->second)
            if (l->registered_ && l->type_ == EventListener::Type::Custom) victims.push_back(l);
    for (EventListener* l : toAdd_)
        if (l->id_ == name && l->type_ == EventListener::Type::Custom) victims.push_back(l);
    for (EventListener* l : victims) removeEventListener(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    std::vector<EventListener*> victims;
    for (auto& [id, list] : listeners_)
        for (EventListener* l : list)
            if (l->registered_ && l->node_ == node) victims.push_back(l);
    for (EventListener* l : toAdd_)
        if (l->node_ == node) victims.push_back(l);
    for (EventListener* l : victims) removeEventListener(l);
    if (recursive)
        for (Node* c : node->getChildren()) removeEventListenersForTarget(c, true);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> victims(toAdd_);
    for (auto& [id, list] : listeners_)
        for (EventListener* l : list)
            if (l->registered_) victims.push_back(l);
    for (EventListener* l : victims) removeEventListener(l);
}

size_t EventDispatcher::listenerCount(const std::string& id) const {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const EventListener* l) { return l->registered_; }));
}

std::map<std::string, size_t> EventDispatcher::listenerCounts() const {
    std::map<std::string, size_t> counts;
    // Ids whose listeners have all gone keep an empty list in the map; the zero count leaves them
    // out.
    for (const auto& [id, list] : listeners_)
        if (const size_t n = listenerCount(id)) counts[id] = n;
    return counts;
}

// ---- dispatch ----

std::vector<EventListener*> EventDispatcher::sortedListeners(const std::string& id) const {
    std::vector<EventListener*> out;
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return out;
    bool anyNode = false;
    for (EventListener* l : it->second) {
        if (!l->registered_) continue;
        out.push_back(l);
        anyNode = anyNode || l->node_;
    }
    std::unordered_map<const Node*, int> order;
    // Numbering visits the whole running scene, so it is skipped when only fixed-priority
    // listeners are present.
    if (anyNode) {
        int next = 0;
        if (const Scene* s = Director::instance().getRunningScene()) drawOrder(s, order, next);
    }
    auto group = [](const EventListener* l) { return l->fixedPriority_ < 0 ? 0 : l->fixedPriority_ == 0 ? 1 : 2; };
    auto depthOf = [&order](const EventListener* l) {
        auto o = order.find(l->node_);
        // A node outside the running scene gets -1 and so sorts behind the nodes that are in it.
        return o == order.end() ? -1 : o->second;
    };
    // Listeners with priorities 5 and -2 and two nodes drawn 3rd and 7th are called in the order
    // -2, 7th, 3rd, 5.
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (ga == 1) {
            const int da = depthOf(a), db = depthOf(b);
            if (da != db) return da > db;  // front first
        } else if (a->fixedPriority_ != b->fixedPriority_) {
            return a->fixedPriority_ < b->fixedPriority_;
        }
        return a->seq_ < b->seq_;
    });
    return out;
}

bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_ || !l->checkAvailable()) return false;
    if (l->fixedPriority_ != 0) return true;
    return l->node_ && nodeActive(l->node_);
}

void EventDispatcher::call(EventListener* l, Event* event, const std::function<void()>& fn) {
    // The callback may remove this listener, which clears node_, or drop the last outside
    // reference to the node; both stay alive until the call returns.
    RefPtr<EventListener> keepListener(l);
    RefPtr<Node> keepNode(l->node_);
    event->currentTarget_ = l->node_;
    fn();
    event->currentTarget_ = nullptr;
}

void EventDispatcher::endDispatch() {
    // Removals are swept before additions join. A listener removed and added again in one dispatch
    // has an old entry here and a new one in toAdd_; setting registered_ first would keep the old
    // entry and list it twice.
    if (dirty_) {
        dirty_ = false;
        for (auto& [id, list] : listeners_) {
            std::vector<EventListener*> gone;
            std::erase_if(list, [&gone](EventListener* l) {
                if (l->registered_) return false;
                gone.push_back(l);
                return true;
            });
            for (EventListener* l : gone) l->release();
        }
    }
    std::vector<EventListener*> adds;
    adds.swap(toAdd_);
    for (EventListener* l : adds) {
        l->pendingAdd_ = false;
        l->registered_ = true;
        listeners_[l->id_].push_back(l);
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (event->getType() != Event::Type::Custom) { ENG_ERROR_LINE(); return; }  // touches come through touchBegan...
    const std::string id = static_cast<EventCustom*>(event)->getEventName();
    ++depth_;
    for (EventListener* l : sortedListeners(id)) {
        // Tested just before each call rather than while sorting, since an earlier callback may
        // have removed, disabled or hidden this one.
        if (!isActive(l)) continue;
        call(l, event, [&] { l->onEvent_(event); });
        if (event->isStopped()) break;
    }
    if (--depth_ == 0) endDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom e(name);
    e.setUserData(userData);
    dispatchEvent(&e);
}

// ---- touches ----

void EventDispatcher::touchBegan(int id, const Vec2& p) {
    // Shared ownership keeps the touch passed to callbacks valid even if one of them ends this
    // touch and erases its entry from touches_.
    auto claim = std::make_shared<Claim>();
    claim->touch = Touch(id, p);
    touches_[id] = claim;
    EventTouch ev(EventTouch::EventCode::Began);
    ++depth_;
    for (EventListener* l : sortedListeners(EventListenerTouchOneByOne::LISTENER_ID)) {
        if (!isActive(l)) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
        bool claimed = false;
        call(l, &ev, [&] { claimed = tl->onTouchBegan(&claim->touch, &ev); });
        // A listener that removed itself inside onTouchBegan() is not recorded, even if it
        // returned true.
        if (claimed && l->registered_) {
            claim->claimants.emplace_back(l);
            if (tl->isSwallowTouches()) break;
        }
        if (ev.isStopped()) break;
    }
    if (--depth_ == 0) endDispatch();
}

void EventDispatcher::touchFollowUp(int id, const Vec2* p, EventTouch::EventCode code) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    std::shared_ptr<Claim> claim = it->second;
    // A cancel passes no point, so the touch keeps its last position.
    if (p) claim->touch.moveTo(*p);
    // The entry goes before the callbacks run, so a touch with the same id begun from one of them
    // is not erased with the old one.
    if (code != EventTouch::EventCode::Moved) touches_.erase(it);
    EventTouch ev(code);
    ++depth_;
    const std::vector<RefPtr<EventListener>> claimants(claim->claimants);
    for (const auto& ref : claimants) {
        EventListener* l = ref.get();
        if (!isActive(l)) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
        const auto& fn = code == EventTouch::EventCode::Moved   ? tl->onTouchMoved
                         : code == EventTouch::EventCode::Ended ? tl->onTouchEnded
                                                                : tl->onTouchCancelled;
        if (fn) call(l, &ev, [&] { fn(&claim->touch, &ev); });
        // An active swallowing claimant ends the delivery even when it has no callback for this
        // phase.
        if (tl->isSwallowTouches() || ev.isStopped()) break;
    }
    if (--depth_ == 0) endDispatch();
}

void EventDispatcher::touchMoved(int id, const Vec2& p) { touchFollowUp(id, &p, EventTouch::EventCode::Moved); }

void EventDispatcher::touchEnded(int id, const Vec2& p) { touchFollowUp(id, &p, EventTouch::EventCode::Ended); }

void EventDispatcher::touchCancelled(int id) { touchFollowUp(id, nullptr, EventTouch::EventCode::Cancelled); }

}  // namespace eng
