#pragma once
// A vertical page selector: numbered labels in a column, a marker on the current page and two
// buttons, above and below (upside down), that turn to the previous and the next page.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace zel {

class Button;

class PageTurner : public eng::Node {
public:
    static PageTurner* createContentVer(const std::string& buttonFrame, const std::string& markerFrame, int pageCount,
                                        float fontSize);
    bool initVer(const std::string& buttonFrame, const std::string& markerFrame, int pageCount, float fontSize);

    // Each turns one page when there is one, moves the marker and tells the listener.
    void turnPrev();
    void turnPost();
    void updateCurrPage();

    int getCurrentPage() const { return currentPage; }
    eng::Label* label(int page) const { return page >= 0 && page < static_cast<int>(labels.size()) ? labels[page].get() : nullptr; }
    eng::Sprite* getMarker() const { return marker; }

    std::function<void(int)> pageListener;  // nothing in the game sets it

private:
    int pageCount = 0;
    int currentPage = -1;
    Button* prevButton = nullptr;  // children
    Button* nextButton = nullptr;
    std::vector<eng::RefPtr<eng::Label>> labels;
    eng::Sprite* marker = nullptr;
};

}  // namespace zel
