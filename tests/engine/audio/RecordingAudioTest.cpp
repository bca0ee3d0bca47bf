/*
 * Floods eng::RecordingAudio with calls to show that its record stays bounded, while the call
 * count and the current music are kept apart from it.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"

namespace {

TEST(RecordingAudio, KeepsTheRecentCallsAndCountsThemAll) {
    eng::RecordingAudio audio;
    audio.playMusic("music/main.mp3", true);
    for (int i = 0; i < 10000; ++i) audio.playEffect("hit" + std::to_string(i) + ".mp3", false, 1, 0, 1);

    EXPECT_EQ(audio.callCount(), 10001u);
    // The size may swing between kKept and twice that, so old entries can go in blocks; the newest
    // stay at the end.
    EXPECT_LE(audio.calls().size(), 2 * eng::RecordingAudio::kKept) << "memory stays flat";
    EXPECT_GE(audio.calls().size(), eng::RecordingAudio::kKept);
    EXPECT_EQ(audio.calls().back(), "playEffect hit9999.mp3");
    EXPECT_EQ(audio.calls()[audio.calls().size() - 2], "playEffect hit9998.mp3");
    EXPECT_EQ(audio.currentMusic(), "music/main.mp3") << "state is not part of the record";

    // Clearing resets the count along with the record.
    audio.clearCalls();
    audio.stopAllEffects();
    EXPECT_EQ(audio.calls(), std::vector<std::string>{"stopAllEffects"});
    EXPECT_EQ(audio.callCount(), 1u);
}

}  // namespace
