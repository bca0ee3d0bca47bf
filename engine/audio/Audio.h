#pragma once
// The audio interface: background music and sound effects. Names are file names.
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Implementations are owned and destroyed through this type, hence the virtual destructor.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    virtual bool willPlayMusic() const = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float v) = 0;

    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float v) = 0;
    // Returns the id that the pause, resume and stop calls for a single effect take.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

// Plays nothing and records every call as one text line ("playEffect slash.mp3"). Only the
// most recent calls are kept (at least `kKept`), so a long run holds flat memory.
class RecordingAudio final : public AudioBackend {
public:
    void preloadMusic(const std::string& f) override { rec("preloadMusic " + f); }
    void playMusic(const std::string& f, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override { rec("rewindMusic"); }
    // True while a name is held, so also when paused or stopped without release; isMusicPlaying is
    // false in both cases.
    bool willPlayMusic() const override { return !music_.empty(); }
    bool isMusicPlaying() const override { return playing_; }
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float v) override;
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float v) override;
    // Pitch, pan and gain do not reach the recorded line; only the name and the loop flag do.
    unsigned playEffect(const std::string& f, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override { rec("pauseEffect " + std::to_string(id)); }
    void pauseAllEffects() override { rec("pauseAllEffects"); }
    void resumeEffect(unsigned id) override { rec("resumeEffect " + std::to_string(id)); }
    void resumeAllEffects() override { rec("resumeAllEffects"); }
    void stopEffect(unsigned id) override { rec("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { rec("stopAllEffects"); }
    void preloadEffect(const std::string& f) override { rec("preloadEffect " + f); }
    void unloadEffect(const std::string& f) override { rec("unloadEffect " + f); }

    static constexpr size_t kKept = 256;
    // The recent calls, oldest first: every call since clearCalls() while fewer than kKept.
    const std::vector<std::string>& calls() const { return calls_; }
    // Every call since clearCalls(), kept or not.
    size_t callCount() const { return count_; }
    void clearCalls() {
        calls_.clear();
        count_ = 0;
    }
    const std::string& currentMusic() const { return music_; }

private:
    void rec(std::string s);
    std::vector<std::string> calls_;
    size_t count_ = 0;
    std::string music_;
    bool playing_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

// The backend in use; a recording one until a host installs another.
AudioBackend& audio();
// Takes ownership and destroys the previous backend, so do not keep a reference from audio()
// across this call.
void setAudio(std::unique_ptr<AudioBackend> backend);

}  // namespace eng
