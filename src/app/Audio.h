/*
 * Gives the game one set of static calls for sound, so no audio object is created or passed
 * around. Background music is controlled without an id, while a playing effect is paused, resumed
 * or stopped by the unsigned id playEffect returns; preloading and unloading go by name.
 */
#pragma once
// The game's sound facade. Sounds are named without extension; nothing plays
// while the option disableSound is set.
#include <string>

namespace zel {

class Audio {
public:
    static bool isPreLoaded;

    // Appends the extension without looking at the name, so "click" becomes "click.mp3" and a name
    // that already has one ends in ".mp3.mp3".
    static std::string getPlatformSound(const std::string& name) { return name + ".mp3"; }

    static void preloadBackgroundMusic(const std::string& name);
    static void playBackgroundMusic(const std::string& name, bool loop);
    static void stopBackgroundMusic(bool release);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void rewindBackgroundMusic();
    static bool willPlayBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static float getBackgroundMusicVolume();
    static void setBackgroundMusicVolume(float volume);

    static float getEffectsVolume();
    static void setEffectsVolume(float volume);
    static unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                               float gain = 1.0f);
    static void pauseEffect(unsigned id);
    static void pauseAllEffects();
    static void resumeEffect(unsigned id);
    static void resumeAllEffects();
    static void stopEffect(unsigned id);
    static void stopAllEffects();
    static void preloadEffect(const std::string& name);
    static void unloadEffect(const std::string& name);

    static void enableSound(bool on);
    static void preloadCommonEffect();
};

}  // namespace zel
