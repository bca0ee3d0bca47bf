/*
 * Forwards to the engine's layout loader and logs failures; callers must still handle null.
 */
#include "app/LayoutCfg.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace zel::vorc {

eng::ui::Widget* getLayoutCfg(const std::string& fileName) {
    eng::ui::Widget* root = eng::ui::loadLayout(fileName);
    if (!root) ENG_ERROR_LINE();
    return root;
}

}  // namespace zel::vorc
