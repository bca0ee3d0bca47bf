/*
 * Keeps a text log of audio calls with just enough state to answer queries about the music, and
 * holds the process-wide backend that audio() hands out and setAudio() replaces.
 */
#include "engine/audio/Audio.h"

namespace eng {

void RecordingAudio::rec(std::string s) {
    // At 512 lines the oldest 256 go in one erase, so the next call leaves 257 and the shifting
    // cost comes rarely.
    if (calls_.size() == 2 * kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept);
    calls_.push_back(std::move(s));
    ++count_;
}

void RecordingAudio::playMusic(const std::string& f, bool loop) {
    music_ = f;
    playing_ = true;
    rec("playMusic " + f + (loop ? " loop" : ""));
}
void RecordingAudio::stopMusic(bool release) {
    playing_ = false;
    if (release) music_.clear();
    rec("stopMusic");
}
void RecordingAudio::pauseMusic() {
    playing_ = false;
    rec("pauseMusic");
}
void RecordingAudio::resumeMusic() {
    // Only a remembered track can resume: stopMusic(true) forgets the name, stopMusic(false) keeps
    // it.
    playing_ = !music_.empty();
    rec("resumeMusic");
}
void RecordingAudio::setMusicVolume(float v) {
    musicVolume_ = v;
    rec("setMusicVolume " + std::to_string(v));
}
void RecordingAudio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    rec("setEffectsVolume " + std::to_string(v));
}
unsigned RecordingAudio::playEffect(const std::string& f, bool loop, float, float, float) {
    rec("playEffect " + f + (loop ? " loop" : ""));
    return nextId_++;
}

namespace {
std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<RecordingAudio>();
    return b;
}
}  // namespace

AudioBackend& audio() { return *slot(); }
void setAudio(std::unique_ptr<AudioBackend> backend) {
    // Null installs a fresh recorder, so audio() has an object to return. References taken from
    // audio() earlier dangle after the swap.
    slot() = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
}

}  // namespace eng
