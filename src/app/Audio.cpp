/*
 * Puts a mute switch in front of the engine's audio backend. Each call checks the switch first and
 * is dropped, or answers with a fixed value, while sound is disabled. Sound names go through
 * getPlatformSound() on the way to the engine, for preloading, playing and unloading alike, so the
 * same name reaches the same sound.
 */
#include "app/Audio.h"

#include "app/SoundNames.h"
#include "engine/audio/Audio.h"
#include "resource/TuningGlobals.h"

namespace zel {

bool Audio::isPreLoaded = false;

namespace {
// Read afresh on each call, so a change of the option takes effect at once. Stop and pause are
// dropped as well while it is set, so they do not silence music that is already playing.
bool muted() { return option::disableSound != 0; }
eng::AudioBackend& engine() { return eng::audio(); }
}  // namespace

void Audio::preloadBackgroundMusic(const std::string& name) {
    if (!muted()) engine().preloadMusic(getPlatformSound(name));
}
void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    if (!muted()) engine().playMusic(getPlatformSound(name), loop);
}
void Audio::stopBackgroundMusic(bool release) {
    if (!muted()) engine().stopMusic(release);
}
void Audio::pauseBackgroundMusic() {
    if (!muted()) engine().pauseMusic();
}
void Audio::resumeBackgroundMusic() {
    if (!muted()) engine().resumeMusic();
}
void Audio::rewindBackgroundMusic() {
    if (!muted()) engine().rewindMusic();
}
bool Audio::willPlayBackgroundMusic() { return !muted() && engine().willPlayMusic(); }
bool Audio::isBackgroundMusicPlaying() { return !muted() && engine().isMusicPlaying(); }
// While muted this reports full volume, whatever the engine's level is.
float Audio::getBackgroundMusicVolume() { return muted() ? 1.0f : engine().musicVolume(); }
void Audio::setBackgroundMusicVolume(float volume) {
    if (!muted()) engine().setMusicVolume(volume);
}

float Audio::getEffectsVolume() { return muted() ? 1.0f : engine().effectsVolume(); }
void Audio::setEffectsVolume(float volume) {
    if (!muted()) engine().setEffectsVolume(volume);
}
unsigned Audio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    // A muted call returns 0 in place of an engine id.
    return muted() ? 0 : engine().playEffect(getPlatformSound(name), loop, pitch, pan, gain);
}
void Audio::pauseEffect(unsigned id) {
    if (!muted()) engine().pauseEffect(id);
}
void Audio::pauseAllEffects() {
    if (!muted()) engine().pauseAllEffects();
}
void Audio::resumeEffect(unsigned id) {
    if (!muted()) engine().resumeEffect(id);
}
void Audio::resumeAllEffects() {
    if (!muted()) engine().resumeAllEffects();
}
void Audio::stopEffect(unsigned id) {
    if (!muted()) engine().stopEffect(id);
}
void Audio::stopAllEffects() {
    if (!muted()) engine().stopAllEffects();
}
void Audio::preloadEffect(const std::string& name) {
    if (!muted()) engine().preloadEffect(getPlatformSound(name));
}
void Audio::unloadEffect(const std::string& name) {
    if (!muted()) engine().unloadEffect(getPlatformSound(name));
}

void Audio::enableSound(bool on) {
    // Switches by volume only: sounds keep running at zero, and turning on sets 1.0 rather than an
    // earlier level. The mute option is not changed, and while it is set both calls do nothing.
    setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    setEffectsVolume(on ? 1.0f : 0.0f);
}

void Audio::preloadCommonEffect() {
    // The flag is set only past the mute check, so a call made while muted leaves the preload to a
    // later one.
    if (muted() || isPreLoaded) return;
    isPreLoaded = true;
    for (const char* name : sound::COMMON_PRELOAD) preloadEffect(name);
}

}  // namespace zel
