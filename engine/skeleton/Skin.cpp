/*
 * Files attachments under a slot and name pair: setting the same pair again replaces the old
 * entry, and looking up a missing pair gives null.
 */
#include "engine/skeleton/Skin.h"

namespace eng::skel {

void Skin::setAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    attachments_[{slotIndex, name}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find({slotIndex, name});
    return it == attachments_.end() ? nullptr : it->second.get();
}

}  // namespace eng::skel
