/*
 * Tells the player why progress cannot be saved and decides whether a purchase may go on. Both
 * functions get the cause from DataCenter, put it into a language text and show it as a prompt;
 * whichever takes the pending notice first spares the player a second one.
 */
#include "app/SaveNotice.h"

#include <string>

#include "app/ActionCaster.h"
#include "data/DataCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "resource/ResourceManager.h"

namespace zel::savenotice {
namespace {

std::string withCause(int textId, const std::string& cause) {
    std::string text = ResourceManager::instance().getLangData(textId);
    // Only the first mark is replaced; a text without one is shown unchanged.
    const size_t at = text.find("|0|");
    if (at != std::string::npos) text.replace(at, 3, cause);
    return text;
}

}  // namespace

void update() {
    auto& director = eng::Director::instance();
    eng::Scene* scene = director.getRunningScene();
    // Returning before the notice is taken leaves it pending for a later frame.
    if (!scene || director.isInTransition()) return;
    if (auto cause = DataCenter::instance().takeSaveNotice())
        ActionCaster::instance().castPrompt(withCause(TEXT_CANNOT_SAVE, *cause), scene, true);
}

bool purchasesOpen() {
    DataCenter& dc = DataCenter::instance();
    if (dc.canSave()) return true;
    dc.takeSaveNotice();  // this prompt tells the cause as well
    ActionCaster::instance().castPrompt(withCause(TEXT_PURCHASES_CLOSED, dc.saveFailure()),
                                        eng::Director::instance().getRunningScene(), true);
    return false;
}

}  // namespace zel::savenotice
