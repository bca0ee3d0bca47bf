#pragma once
// The dialogue box at the bottom of the screen: a portrait sliding in from the left or the
// right, the speaker's name, a typewriter text and a bobbing arrow once the text is out.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace zel {

class ScrollDailog;

enum TalkDialogType : int { TALK_DIALOG_LEFT = -1, TALK_DIALOG_RIGHT = 1 };

class TalkDialog : public eng::Node {
public:
    static constexpr float SLIDE_TIME = 0.2f;
    static TalkDialog* create() { return eng::createWith<TalkDialog>(); }
    bool init() override;

    // portrait "-1" shows no picture; portraitScaleX -1 mirrors it.
    void show(int side, const std::string& content, const std::string& name, const std::string& portrait,
              int portraitScaleX, std::function<void()> onStart);
    bool isStarted() const;
    void endDailog();
    void introCharMoveEnd();
    void talkEnd();

    ScrollDailog* getTalkContent() const { return talkContent; }
    eng::Sprite* getPortrait() const { return portrait; }
    eng::Sprite* getConfirmArrow() const { return confirmArrow; }
    eng::Label* getNameLabel() const { return nameLabel; }

private:
    ScrollDailog* talkContent = nullptr;  // children, held by the node tree
    eng::Sprite* portrait = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* confirmArrow = nullptr;
    eng::Label* nameLabel = nullptr;
    std::function<void()> onStart;
};

}  // namespace zel
