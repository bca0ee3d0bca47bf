/*
 * Plays music and effects through SDL2_mixer, loading a file on first use and caching the result
 * by name, so preload, play and unload calls share the same two maps. Starting an effect yields a
 * number that later pause, resume and stop calls turn back into a mixer channel. The current music
 * name outlives a plain stop and is cleared only when the music is released.
 */
#include "engine/backend/SdlMixerAudio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

struct SdlMixerAudio::Impl {
    // A null value marks a file that could not be found or loaded, so the disk is not tried again
    // until the entry is erased.
    std::map<std::string, Mix_Music*> music;
    std::map<std::string, Mix_Chunk*> chunks;
    std::string current;
    // Effect ids map to the channel they play on and that channel's generation.
    std::map<unsigned, int> channels;
    unsigned nextId = 1;

    // Playback is halted before the sounds it reads from are freed, and they are freed while the
    // mixer is still open.
    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [k, c] : chunks) Mix_FreeChunk(c);
        for (auto& [k, m] : music) Mix_FreeMusic(m);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::string resolve(const std::string& file) {
        std::string path = FileUtils::instance().fullPathFor(file);
        if (path.empty()) ENG_WARN("sound not found: %s", file.c_str());
        return path;
    }
    Mix_Music* loadMusic(const std::string& file) {
        if (auto it = music.find(file); it != music.end()) return it->second;
        Mix_Music* m = nullptr;
        if (std::string path = resolve(file); !path.empty()) {
            m = Mix_LoadMUS(path.c_str());
            if (!m) ENG_WARN("cannot load music %s: %s", file.c_str(), Mix_GetError());
        }
        music[file] = m;
        return m;
    }
    Mix_Chunk* loadChunk(const std::string& file) {
        if (auto it = chunks.find(file); it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        if (std::string path = resolve(file); !path.empty()) {
            c = Mix_LoadWAV(path.c_str());
            if (!c) ENG_WARN("cannot load sound %s: %s", file.c_str(), Mix_GetError());
        }
        chunks[file] = c;
        return c;
    }
    // Gives -1 for an id that was stopped, never issued, or lost its channel to a newer sound.
    // Callers must test for it, because SDL_mixer takes -1 to mean all channels.
    int channelOf(unsigned id) const {
        auto it = channels.find(id);
        return it == channels.end() ? -1 : it->second;
    }
};

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENG_WARN("no audio device: %s", SDL_GetError());
        return nullptr;
    }
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ENG_WARN("cannot open audio: %s", Mix_GetError());
        // No Impl exists yet to undo the subsystem start, so it is undone here; after this point
        // ~Impl does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(32);
    std::unique_ptr<SdlMixerAudio> a(new SdlMixerAudio());
    a->impl_ = std::make_unique<Impl>();
    return a;
}

SdlMixerAudio::~SdlMixerAudio() = default;

void SdlMixerAudio::preloadMusic(const std::string& file) { impl_->loadMusic(file); }

void SdlMixerAudio::playMusic(const std::string& file, bool loop) {
    impl_->current = file;
    if (Mix_Music* m = impl_->loadMusic(file)) Mix_PlayMusic(m, loop ? -1 : 1);
}
void SdlMixerAudio::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release) {
        // Erasing the entry makes the next play load the file afresh, even if the earlier load had
        // failed.
        if (auto it = impl_->music.find(impl_->current); it != impl_->music.end()) {
            if (it->second) Mix_FreeMusic(it->second);
            impl_->music.erase(it);
        }
        impl_->current.clear();
    }
}
void SdlMixerAudio::pauseMusic() { Mix_PauseMusic(); }
void SdlMixerAudio::resumeMusic() { Mix_ResumeMusic(); }
void SdlMixerAudio::rewindMusic() { Mix_RewindMusic(); }
bool SdlMixerAudio::willPlayMusic() const { return !impl_->current.empty(); }
// Mix_PlayingMusic stays true while music is paused, hence the second test.
bool SdlMixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void SdlMixerAudio::setMusicVolume(float v) {
    musicVolume_ = v;
    Mix_VolumeMusic(static_cast<int>(v * MIX_MAX_VOLUME));
}

void SdlMixerAudio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    Mix_Volume(-1, static_cast<int>(v * MIX_MAX_VOLUME));
}
unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = impl_->loadChunk(file);
    if (!c) return 0;
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // All channels are busy. Ids start at 1, so 0 can stand for "nothing was started".
    if (ch < 0) return 0;
    // A channel keeps the volume of its previous sound, so it is set on each play: effects volume
    // 0.5 with gain 0.5 gives 32 of 128.
    Mix_Volume(ch, static_cast<int>(effectsVolume_ * gain * MIX_MAX_VOLUME));
    // Left and right always sum to 254: pan 0 gives 127 and 127, pan 0.5 gives 64 and 190, pan 1
    // gives 0 and 254.
    const auto right = static_cast<Uint8>(127 + 127 * std::max(-1.f, std::min(1.f, pan)));
    Mix_SetPanning(ch, static_cast<Uint8>(254 - right), right);
    const unsigned id = impl_->nextId++;
    // Drops the id of the finished sound that used this channel before; otherwise stopping that
    // old id would cut off the new sound.
    std::erase_if(impl_->channels, [ch](const auto& kv) { return kv.second == ch; });
    impl_->channels[id] = ch;
    return id;
}
void SdlMixerAudio::pauseEffect(unsigned id) {
    if (int ch = impl_->channelOf(id); ch >= 0) Mix_Pause(ch);
}
void SdlMixerAudio::pauseAllEffects() { Mix_Pause(-1); }
void SdlMixerAudio::resumeEffect(unsigned id) {
    if (int ch = impl_->channelOf(id); ch >= 0) Mix_Resume(ch);
}
void SdlMixerAudio::resumeAllEffects() { Mix_Resume(-1); }
void SdlMixerAudio::stopEffect(unsigned id) {
    if (int ch = impl_->channelOf(id); ch >= 0) Mix_HaltChannel(ch);
    impl_->channels.erase(id);
}
void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    impl_->channels.clear();
}
void SdlMixerAudio::preloadEffect(const std::string& file) { impl_->loadChunk(file); }
void SdlMixerAudio::unloadEffect(const std::string& file) {
    auto it = impl_->chunks.find(file);
    if (it == impl_->chunks.end()) return;
    // The argument -1 only asks for the channel count. A channel still reports its last chunk
    // after finishing, so Mix_Playing is tested too, and matches are halted before the chunk is
    // freed.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (it->second && Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    if (it->second) Mix_FreeChunk(it->second);
    impl_->chunks.erase(it);
}

}  // namespace eng
