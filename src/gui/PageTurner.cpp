/*
 * Builds the column of page numbers with a button on either side, and keeps currentPage, the
 * marker and the listener in step. Both buttons end in turnPrev or turnPost, which change the page
 * first, then move the marker through updateCurrPage, and call the listener last, so a listener
 * that reads getCurrentPage sees the new page.
 */
#include "gui/PageTurner.h"

#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "gui/Button.h"

namespace zel {

PageTurner* PageTurner::createContentVer(const std::string& buttonFrame, const std::string& markerFrame, int pageCount,
                                         float fontSize) {
    return eng::createWith(new PageTurner(),
                           [&](PageTurner& p) { return p.initVer(buttonFrame, markerFrame, pageCount, fontSize); });
}

bool PageTurner::initVer(const std::string& buttonFrame, const std::string& markerFrame, int pages, float fontSize) {
    // Pages count from 0 while the labels show 1 upwards: labels[0] reads "1".
    if (!eng::Node::init() || pages < 1) return false;
    pageCount = pages;
    currentPage = 0;
    prevButton = Button::create(buttonFrame, 0, 0, 0, 0, 0, true);
    nextButton = Button::create(buttonFrame, 0, 0, 0, 0, 0, true);
    marker = eng::Sprite::createWithSpriteFrameName(markerFrame);
    if (!prevButton || !nextButton || !marker) return false;
    prevButton->setPosition(eng::Vec2(0.f, 92.f));
    prevButton->setScale(0.75f);
    prevButton->setTouchBeganListener([this](eng::Touch*, eng::Event*, Button::Key) {
        turnPrev();
        return true;
    });
    nextButton->setPosition(eng::Vec2(0.f, -70.f));
    nextButton->setScaleX(0.75f);
    // The negative Y scale turns the shared button frame upside down, so one frame serves both
    // directions.
    nextButton->setScaleY(-0.75f);
    nextButton->setTouchBeganListener([this](eng::Touch*, eng::Event*, Button::Key) {
        turnPost();
        return true;
    });
    addChild(prevButton);
    addChild(nextButton);
    addChild(marker, 0);

    const int h = static_cast<int>(marker->getContentSize().height);
    // Label i sits (i - 1) * h below top. With h = 30 and 3 pages, top is 90 / 2 = 45 and the
    // labels stand at 45, 15 and -15.
    const eng::Vec2 top(0.f, static_cast<float>(h * pageCount / 2));
    for (int i = 1; i <= pageCount; ++i) {
        eng::RefPtr<eng::Label> l(eng::Label::createWithTTF(gameFontConfig(fontSize, 1), std::to_string(i),
                                                            eng::TextHAlignment::CENTER));
        if (!l) return false;
        l->setTextColor(eng::Color4B(255, 255, 255, 255));
        l->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        l->setPosition(top - eng::Vec2(0.f, static_cast<float>((i - 1) * h)));
        addChild(l.get(), 1);
        labels.push_back(l);
    }
    return true;
}

void PageTurner::updateCurrPage() {
    // label() gives null for a page out of range, including the -1 held before initVer, so the
    // marker is not touched then.
    if (eng::Label* l = label(currentPage)) marker->setPosition(l->getPosition());
}

void PageTurner::turnPrev() {
    if (currentPage < 1) return;
    --currentPage;
    updateCurrPage();
    if (pageListener) pageListener(currentPage);
}

void PageTurner::turnPost() {
    // With 3 pages the last index is 2: a tap there changes nothing and the listener stays silent.
    if (currentPage >= pageCount - 1) return;
    ++currentPage;
    updateCurrPage();
    if (pageListener) pageListener(currentPage);
}

}  // namespace zel
