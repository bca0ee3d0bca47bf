// The desktop backend module: a window and its renderer (SDL2, OpenGL) and the sound device
// (SDL2_mixer) behind the core's Desktop interface.
#include "engine/app/Desktop.h"
#include "engine/backend/SdlMixerAudio.h"
#include "engine/backend/SdlWindow.h"

namespace eng {
namespace {

class SdlDesktop final : public Desktop {
public:
    explicit SdlDesktop(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}
    bool pumpEvents() override { return window_->pumpEvents(); }
    Renderer* renderer() const override { return window_->renderer(); }
    std::unique_ptr<AudioBackend> openAudio() override { return SdlMixerAudio::open(); }
    void shootNextFrame(const std::string& path, ShotDone done) override {
        window_->shootNextFrame(path, std::move(done));
    }

private:
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace
}  // namespace eng

extern "C" __attribute__((visibility("default"))) eng::Desktop* eng_desktop_open(float width, float height,
                                                                                const char* title) {
    auto window = eng::SdlWindow::open(eng::Size(width, height), title);
    return window ? new eng::SdlDesktop(std::move(window)) : nullptr;
}
