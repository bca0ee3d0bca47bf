#include "app/LayoutCfg.h"

#include "engine/core/Log.h"

namespace zel::vorc {

// The layout loader is not part of the platform layer yet.
eng::ui::Widget* getLayoutCfg(const std::string& fileName) {
    ENG_ERROR("layout loader unavailable: %s", fileName.c_str());
    ENG_ERROR_LINE();
    return nullptr;
}

}  // namespace zel::vorc
