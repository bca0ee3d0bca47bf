#pragma once
// Sound through SDL2_mixer. Files are looked up through the search paths; a missing
// or unreadable sound is a warning, never a failure.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace eng {

class SdlMixerAudio final : public AudioBackend {
public:
    // Null when no audio device can be opened.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool willPlayMusic() const override;
    bool isMusicPlaying() const override;
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float v) override;

    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float v) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeEffect(unsigned id) override;
    void resumeAllEffects() override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

private:
    SdlMixerAudio() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
