// The dialogue box: the portrait's slide and the text that starts when it ends, a portrait that
// is not there, a second show during the slide, and lines timed by their drawn width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ShellFixture.h"
#include "app/VisibleRect.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "plot/LabelClippingNode.h"
#include "plot/ScrollDailog.h"
#include "plot/TalkDialog.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

class TalkDialogTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        VisibleRect::init(false);  // the 800 x 480 logical frame
        scene = runPlainScene();
        ResourceManager::instance().loadFontData();
        PackageLoader::instance()->genUIPackage("Plot0");
        dialog = TalkDialog::create();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog);
        errors.clear();
    }
    static float visibleWidth() { return VisibleRect::getVisibleRect().size.width; }
    size_t errorsWith(const std::string& text) const {
        size_t n = 0;
        for (const std::string& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    eng::Scene* scene = nullptr;
    TalkDialog* dialog = nullptr;  // held by the scene
};

// A portrait of "-1", an empty name or a name the sheet lacks shows no picture; the text still
// starts when the slide ends, 0.2 s later. Only a name the sheet lacks writes an error line.
TEST_F(TalkDialogTest, WithoutAPortraitTheTextStartsAfterTheSlide) {
    const struct {
        const char* portrait;
        bool shown;
        size_t errorLines;
    } cases[] = {{"Orin", true, 0}, {"-1", false, 0}, {"", false, 1}, {"Nobody", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("portrait \"") + c.portrait + "\"");
        errors.clear();
        int started = 0;
        dialog->show(TALK_DIALOG_LEFT, "Hold the gate.", "Orin", c.portrait, 1, [&] { ++started; });
        EXPECT_EQ(dialog->getPortrait()->isVisible(), c.shown);
        EXPECT_FALSE(dialog->getNameLabel()->isVisible());
        frames(6);
        EXPECT_FALSE(dialog->isStarted()) << "not during the slide";
        frames(8);
        EXPECT_TRUE(dialog->isStarted());
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(dialog->getNameLabel()->isVisible());
        EXPECT_EQ(dialog->getNameLabel()->getString(), "Orin");
        EXPECT_EQ(errorsWith("portrait frame"), c.errorLines);
        if (c.shown) {  // slid in from the left by its own width
            const float w = dialog->getPortrait()->getContentSize().width;
            EXPECT_NEAR(dialog->getPortrait()->getPositionX(), -visibleWidth() / 2 + w / 2, 1e-3);
        }
        frames(240);
        EXPECT_TRUE(dialog->getConfirmArrow()->isVisible()) << "the text is out";
    }
}

// A second show during the first one's slide replaces it: one slide, the second speaker's text,
// the second callback once, the first never.
TEST_F(TalkDialogTest, ASecondShowWithinTheSlideReplacesTheFirst) {
    int first = 0, second = 0;
    dialog->show(TALK_DIALOG_LEFT, "First words.", "Orin", "Orin", 1, [&] { ++first; });
    frames(6);  // 0.1 s into the slide
    dialog->show(TALK_DIALOG_RIGHT, "Second words.", "Sefa", "Sefa", -1, [&] { ++second; });
    frames(9);  // past where the first slide would have ended
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0) << "the second slide still runs";
    frames(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(dialog->isStarted());
    EXPECT_EQ(dialog->getNameLabel()->getString(), "Sefa");
    EXPECT_EQ(dialog->getTalkContent()->getLine(0)->getText(), "Second words.");
    const float w = dialog->getPortrait()->getContentSize().width;
    EXPECT_NEAR(dialog->getPortrait()->getPositionX(), visibleWidth() / 2 - w / 2, 1e-3) << "in from the right";
    EXPECT_FLOAT_EQ(dialog->getPortrait()->getScaleX(), -1.f);
    frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A line is as wide as its label draws it, and is timed by that width: narrow letters take less
// than a three-byte character each.
TEST_F(TalkDialogTest, ALineIsTimedByItsDrawnWidth) {
    const std::string text = "iiiiiiiiii";
    dialog->show(TALK_DIALOG_LEFT, text, "Orin", "-1", 1, nullptr);
    const LabelClippingNode* line = dialog->getTalkContent()->getLine(0);
    FontConfig font = ResourceManager::instance().getFontConfig();
    eng::Label* measure = eng::Label::createWithTTF(
        eng::TTFConfig(font.fontFilePath, 18, font.distanceFieldEnabled, 1), text);
    ASSERT_NE(measure, nullptr);
    EXPECT_FLOAT_EQ(line->getTextWidth(), measure->getContentSize().width);
    EXPECT_GT(line->getTextWidth(), 0.f);
    EXPECT_LT(line->getTextWidth(), std::ceil(text.size() / 3.f) * (18 + 2)) << "narrower than the byte rule";
    EXPECT_FLOAT_EQ(line->getDuration(), line->getTextWidth() / (visibleWidth() - 200));
}

}  // namespace
}  // namespace zel::test
