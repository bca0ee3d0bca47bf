#pragma once
// The dialogue panel a cut-scene overlay shows for each entry: the speakers' portraits on the
// left and the right (a new speaker slides in after the old one slid out; the one who speaks
// is lit, the other dimmed), the speaker's name and the typewriter line. A tap completes the
// line, the next tap closes the entry through the line-end callback.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/media/Label.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace zel {

struct CutSceneData;
class ScrollDailog;

// The speaker's display name: a language text for the known speakers, text 0 for others.
std::string getCharName(const std::string& key);
// Whether the key is one of the known speakers.
bool isSpeakerKey(const std::string& key);

class CutScenePanel : public eng::Node {
public:
    static constexpr float SLIDE_TIME = 0.2f;
    static constexpr int BYTES_PER_LINE = 51;

    static CutScenePanel* create() { return eng::createWith<CutScenePanel>(); }
    ~CutScenePanel() override;
    bool init() override;

    // The overlay host's answer to a closed entry.
    void setCloseCallback(std::function<void()> fn) { lineEndCallback = std::move(fn); }
    void updateCutSceneView(const CutSceneData* entry);
    void onSkipClick();
    void update(float dt) override;

    int getViewStage() const { return viewStage; }
    eng::Sprite* getLeftPortrait() const { return leftPortrait; }
    eng::Sprite* getRightPortrait() const { return rightPortrait; }
    eng::Label* getNameLabel() const { return nameLabel.get(); }
    ScrollDailog* getTalkContent() const { return talkContent; }

private:
    void fetchContentLabel();
    // Shows the side's speaker: a new one slides in, the same one stays where it is.
    void placePortrait(bool right, bool changed);
    // Slides the side's portrait off the screen and removes it.
    void slidePortraitOut(bool right);
    void delayUpdate();
    eng::Sprite* makePortrait(const std::string& speaker, bool flipped);

    std::string leftSpeaker, rightSpeaker;
    eng::Sprite* leftPortrait = nullptr;  // children, or null
    eng::Sprite* rightPortrait = nullptr;
    bool leftChanged = false, rightChanged = false;
    int sidesPending = -1;
    int viewStage = -3;
    eng::RefPtr<eng::Label> nameLabel;
    ScrollDailog* talkContent = nullptr;  // child
    std::string linesText;
    std::function<void()> lineEndCallback;
};

}  // namespace zel
