#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

namespace {

constexpr float EDGE = 2.f;               // points a text may pass an edge by (outline, rounding)
constexpr uint8_t SOLID = 128;            // an image or panel this opaque hides what lies under it
constexpr float COVERED_SHARE = 0.25f;    // of a text's area under an image drawn above it
constexpr float BACKDROP = 6.f;           // times a text's area: an image it is set on

enum class Kind { Text, Image, Panel };

struct Drawn {
    Kind kind;
    Node* node;
    Rect rect;                   // world, clipped
    Rect natural;                // a text's ink box before its own box cuts it (world)
    Rect box;                    // a text's own box (world)
    std::optional<Rect> clip;    // the clipping ancestors' intersection
    std::optional<Rect> across;  // the edges of the scrolling lists around it that it does not scroll past
};

Rect worldRect(const AffineTransform& t, const Size& s) { return t.apply(Rect(0, 0, s.width, s.height)); }

std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

float area(const Rect& r) { return r.size.width * r.size.height; }

bool inside(const Rect& in, const Rect& out) {
    return in.getMinX() >= out.getMinX() - EDGE && in.getMaxX() <= out.getMaxX() + EDGE &&
           in.getMinY() >= out.getMinY() - EDGE && in.getMaxY() <= out.getMaxY() + EDGE;
}

bool isAncestor(const Node* a, const Node* n) {
    for (const Node* p = n; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\n") == std::string::npos; }

// The layout whose background a node is, or null.
const Layout* backgroundOf(const Node* n) {
    auto* layout = dynamic_cast<const Layout*>(n->getParent());
    if (!layout || layout->getBackGroundImage().name.empty()) return nullptr;
    return n->getLocalZOrder() < 0 ? layout : nullptr;
}

bool isPanel(const Node* n) {
    if (auto* layout = dynamic_cast<const Layout*>(n))
        return layout->getBackGroundColorType() == Layout::BackGroundColorType::Solid ||
               !layout->getBackGroundImage().name.empty();
    return false;
}

// The ink of a label: its lines as laid out, placed by its alignment inside its content size.
Rect inkOf(const Label& label) {
    const Size& s = label.getContentSize();
    float w = 0;
    for (float lw : label.getLineWidths()) w = std::max(w, lw);
    const float outline = float(label.getOutlineSize());
    w += 2 * outline;
    const float h = float(label.getStringNumLines()) * label.getLineHeight() + 2 * outline;
    float x = 0, y = s.height - h;
    if (label.getHorizontalAlignment() == TextHAlignment::CENTER) x = (s.width - w) / 2;
    if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) x = s.width - w;
    if (label.getVerticalAlignment() == TextVAlignment::CENTER) y = (s.height - h) / 2;
    if (label.getVerticalAlignment() == TextVAlignment::BOTTOM) y = 0;
    return Rect(x, y, w, h);
}

class Walk {
public:
    std::vector<Drawn> drawn;
    std::vector<std::pair<Node*, Rect>> buttons;  // the shown buttons and their world boxes

    void visit(Node* n, const AffineTransform& parent, std::optional<Rect> clip, std::optional<Rect> across) {
        if (!n->isVisible() || n->getDisplayedOpacity() == 0) return;
        const AffineTransform t = n->getNodeToParentTransform().concat(parent);
        std::optional<Rect> inner = clip;
        auto* layout = dynamic_cast<Layout*>(n);
        const bool clips = (layout && layout->isClippingEnabled()) || dynamic_cast<ClippingNode*>(n);
        if (clips) {
            Rect r = worldRect(t, n->getContentSize());
            if (auto* cn = dynamic_cast<ClippingNode*>(n)) {
                // A stencil of no size (a drawn shape) clips to a shape this check does not know.
                Node* st = cn->getStencil();
                if (!st || st->getContentSize().width <= 0 || st->getContentSize().height <= 0) r = Rect(-1e6f, -1e6f, 2e6f, 2e6f);
                else r = worldRect(st->getNodeToParentTransform().concat(t), st->getContentSize());
            }
            if (inner) {
                auto both = intersect(*inner, r);
                if (!both) return;
                inner = *both;
            } else {
                inner = r;
            }
            // A list scrolls its content along one direction: across it, what passes its edges
            // is cut, not scrolled away.
            if (auto* list = dynamic_cast<ScrollView*>(n); list && list->getDirection() != ScrollView::Direction::Both) {
                constexpr float FAR = 1e6f;
                Rect edges = r;
                if (list->getDirection() == ScrollView::Direction::Vertical) edges = Rect(r.getMinX(), -FAR, r.size.width, 2 * FAR);
                else edges = Rect(-FAR, r.getMinY(), 2 * FAR, r.size.height);
                if (across) {
                    auto both = intersect(*across, edges);
                    if (both) across = *both;
                } else {
                    across = edges;
                }
            }
        }
        const auto& kids = n->getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i], t, inner, across);
        self(n, t, inner, across);
        for (; i < kids.size(); ++i) visit(kids[i], t, inner, across);
    }

private:
    void self(Node* n, const AffineTransform& t, const std::optional<Rect>& clip, const std::optional<Rect>& across) {
        const Rect whole = worldRect(t, n->getContentSize());
        if (dynamic_cast<Button*>(n) && !clip) buttons.emplace_back(n, whole);
        std::optional<Rect> shown = clip ? intersect(*clip, whole) : std::optional<Rect>(whole);
        if (!shown) return;
        if (auto* label = dynamic_cast<Label*>(n)) {
            if (blank(label->getString())) return;
            const Rect natural = t.apply(inkOf(*label));
            auto ink = intersect(natural, whole);
            if (!ink) return;
            if (clip) ink = intersect(*clip, *ink);
            if (!ink) return;
            drawn.push_back({Kind::Text, n, *ink, natural, whole, clip, across});
            return;
        }
        if (n->getDisplayedOpacity() < SOLID) return;
        if (auto* layout = dynamic_cast<Layout*>(n);
            layout && layout->getBackGroundColorType() == Layout::BackGroundColorType::Solid &&
            layout->getBackGroundColorOpacity() >= SOLID) {
            drawn.push_back({Kind::Panel, n, *shown, {}, {}, clip});
            return;
        }
        if (dynamic_cast<LayerColor*>(n)) {
            drawn.push_back({Kind::Panel, n, *shown, {}, {}, clip});
            return;
        }
        if (dynamic_cast<Sprite*>(n) || dynamic_cast<Scale9Sprite*>(n))
            drawn.push_back({backgroundOf(n) ? Kind::Panel : Kind::Image, n, *shown, {}, {}, clip});
    }
};

std::string pathOf(const Node* n) {
    std::string path;
    for (const Node* p = n; p; p = p->getParent()) {
        if (p->getName().empty()) continue;
        path = path.empty() ? p->getName() : p->getName() + "/" + path;
    }
    return path.empty() ? "-" : path;
}

std::string describe(const Drawn& d) {
    auto* label = static_cast<const Label*>(d.node);
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f) %.0fx%.0f", d.rect.origin.x, d.rect.origin.y, d.rect.size.width,
                  d.rect.size.height);
    return "'" + label->getString() + "' (" + pathOf(d.node) + ")" + where;
}

// The screen part a node belongs to: the holder of its topmost widget (the panel or dialog object
// that loaded the layout), or that widget when it is set on a layer or a scene; without a widget
// above it, its ancestor set on a layer or a scene.
const Node* partOf(const Node* n) {
    auto onStage = [](const Node* p) {
        return !p->getParent() || dynamic_cast<const Layer*>(p->getParent()) || dynamic_cast<const Scene*>(p->getParent());
    };
    const Node* top = nullptr;
    for (const Node* p = n; p; p = p->getParent())
        if (dynamic_cast<const Widget*>(p)) top = p;
    if (top) return onStage(top) ? top : top->getParent();
    const Node* p = n;
    while (!onStage(p)) p = p->getParent();
    return p;
}

// The rectangle a text must stay inside: its nearest panel ancestor's, or null for the screen.
const Node* panelOf(const Node* n) {
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (isPanel(p)) return p;
    return nullptr;
}

}  // namespace

std::vector<std::string> checkLayout(Node* root, const Size& screen) {
    std::vector<std::string> faults;
    if (!root) return faults;
    Walk walk;
    walk.visit(root, root->getParent() ? root->getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY,
               std::nullopt, std::nullopt);
    const auto& d = walk.drawn;
    const Rect view(0, 0, screen.width, screen.height);

    // A text under anything opaque of another screen part drawn after it (a panel or dialog
    // opened over it) is hidden; one under a panel of its own part drawn after it is a fault.
    std::vector<bool> hidden(d.size(), false);
    std::vector<const Drawn*> under(d.size(), nullptr);
    for (size_t i = 0; i < d.size(); ++i) {
        if (d[i].kind != Kind::Text) continue;
        const Node* part = partOf(d[i].node);
        for (size_t j = i + 1; j < d.size() && !hidden[i]; ++j) {
            if (d[j].kind == Kind::Text) continue;
            // A colour layer is a dim laid over what it covers (a list or dialog opened over it).
            const bool other = partOf(d[j].node) != part || dynamic_cast<const LayerColor*>(d[j].node);
            if (d[j].kind == Kind::Image && !other) continue;
            const Node* owner = d[j].node;
            if (const Layout* bg = backgroundOf(owner)) owner = bg;
            if (isAncestor(owner, d[i].node)) continue;
            auto both = intersect(d[i].rect, d[j].rect);
            if (!both) continue;
            if (other) hidden[i] = true;
            else if (both->size.width > EDGE && both->size.height > EDGE && !under[i]) under[i] = &d[j];
        }
    }

    for (size_t i = 0; i < d.size(); ++i) {
        if (d[i].kind != Kind::Text || hidden[i]) continue;
        const Drawn& text = d[i];
        const std::string name = describe(text);
        if (!intersect(text.rect, view)) continue;  // scrolled or paged away
        if (under[i]) faults.push_back("under " + pathOf(under[i]->node) + ": " + name);
        if (!inside(text.rect, view)) faults.push_back("off the screen: " + name);
        if (const Node* panel = panelOf(text.node)) {
            const Rect pr = worldRect(panel->getNodeToWorldTransform(), panel->getContentSize());
            if (!inside(text.rect, pr)) faults.push_back("off its panel " + pathOf(panel) + ": " + name);
        }
        // A text set on a backdrop of its part (an image or panel under it, much larger than
        // it) stays on one.
        bool onBackdrop = false, offBackdrop = false;
        const Drawn* crossed = nullptr;
        for (size_t j = 0; j < i; ++j) {
            if (d[j].kind == Kind::Text || partOf(d[j].node) != partOf(text.node)) continue;
            if (area(d[j].rect) < BACKDROP * area(text.rect) || !intersect(d[j].rect, text.rect)) continue;
            if (inside(text.rect, d[j].rect)) onBackdrop = true;
            else if (!crossed) crossed = &d[j], offBackdrop = true;
        }
        if (offBackdrop && !onBackdrop) faults.push_back("off its backdrop " + pathOf(crossed->node) + ": " + name);
        // A text is set on what is larger than it (a plate, a button), never on a check box: an
        // image of its part drawn under it that is a check box's or no larger than the text (a
        // medal, an icon) is a picture it is printed over.
        for (size_t j = 0; j < i; ++j) {
            if (d[j].kind != Kind::Image || partOf(d[j].node) != partOf(text.node) || isAncestor(d[j].node, text.node)) continue;
            const bool box = dynamic_cast<const CheckBox*>(d[j].node) || dynamic_cast<const CheckBox*>(d[j].node->getParent());
            if ((!box && area(d[j].rect) > area(text.rect)) || inside(text.rect, d[j].rect)) continue;
            auto both = intersect(text.rect, d[j].rect);
            if (both && both->size.width > EDGE && both->size.height > EDGE &&
                area(*both) > COVERED_SHARE * std::min(area(text.rect), area(d[j].rect))) {
                faults.push_back("over the image " + pathOf(d[j].node) + ": " + name);
                break;
            }
        }
        if (!inside(text.natural, text.box) || (text.clip && !inside(text.natural, *text.clip) && inside(text.box, *text.clip)) ||
            (text.across && !inside(text.natural, *text.across)))
            faults.push_back("cut by its box: " + name);
        for (size_t j = i + 1; j < d.size(); ++j) {
            if (hidden[j]) continue;
            if (d[j].kind == Kind::Image && partOf(d[j].node) != partOf(text.node)) continue;
            if (d[j].kind == Kind::Text) {
                auto both = intersect(text.rect, d[j].rect);
                if (both && both->size.width > EDGE && both->size.height > EDGE)
                    faults.push_back("overlaps " + describe(d[j]) + ": " + name);
            } else if (d[j].kind == Kind::Image && !isAncestor(d[j].node, text.node)) {
                auto both = intersect(text.rect, d[j].rect);
                if (both && area(*both) > COVERED_SHARE * area(text.rect))
                    faults.push_back("covered by the image " + pathOf(d[j].node) + ": " + name);
            }
        }
    }
    // A button stands inside its panel and the screen (one in a scrolled list is the list's).
    for (const auto& [button, box] : walk.buttons) {
        const std::string name = "button " + pathOf(button);
        bool covered = false;
        for (const auto& later : d)
            if (later.kind != Kind::Text && partOf(later.node) != partOf(button) && !isAncestor(later.node, button) &&
                inside(box, later.rect))
                covered = true;
        if (covered) continue;
        if (!inside(box, view)) faults.push_back("off the screen: " + name);
        if (const Node* panel = panelOf(button)) {
            const Rect pr = worldRect(panel->getNodeToWorldTransform(), panel->getContentSize());
            if (!inside(box, pr)) faults.push_back("off its panel " + pathOf(panel) + ": " + name);
        }
        // Set on a backdrop of its part (an image under it, much larger than it), it stays on one.
        bool onBackdrop = false;
        const Drawn* crossed = nullptr;
        for (const auto& under : d) {
            if (under.kind == Kind::Text || partOf(under.node) != partOf(button) || isAncestor(button, under.node)) continue;
            if (area(under.rect) < BACKDROP * area(box) || !intersect(under.rect, box)) continue;
            if (inside(box, under.rect)) onBackdrop = true;
            else if (!crossed) crossed = &under;
        }
        if (crossed && !onBackdrop) faults.push_back("off its backdrop " + pathOf(crossed->node) + ": " + name);
    }
    return faults;
}

}  // namespace eng::ui
